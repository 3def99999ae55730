/*
 * Answers `score N` by adding N league points to the local server's player, with anything below
 * zero counted as 0.
 */
#include "drive/Driver.h"
#include "local_server/leagues/Leagues.h"

namespace velmora {
namespace {

const DriverCommand Score("score", [](Driver& game, DriverCommand::Arguments& arguments) {
    const auto points = static_cast<std::int64_t>(std::max(arguments.Number(), 0.0));
    game.Server().Get<server::Leagues>().AddScore(game.Server().Player(), points);
    game.Frame();
    return Json::object();
});

}  // namespace
}  // namespace velmora
