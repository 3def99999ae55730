// Commands that give the signed-in player what would otherwise take games to earn.
#include "drive/Driver.h"
#include "local_server/chests/Chests.h"
#include "local_server/rewards/UnclaimedRewards.h"

namespace velmora {
namespace {

// Give answers false both for an unknown chest and for a player without a free slot, hence the
// double message. A word that is no number throws from std::stoi before the server is asked.
const DriverCommand Chest("chest", [](Driver& driver, DriverCommand::Arguments& arguments) {
    auto& server = driver.Server();
    if (!server.Get<server::Chests>().Give(server.Player(), std::stoi(arguments.Word())))
        throw std::runtime_error("no such chest, or no free slot");
    driver.Frame();
    return Json::object();
});

// The amount is read as 64 bits, so it may exceed 2147483647. No frame is run here, unlike after
// `chest`, so the game gets its next turn with a later command.
const DriverCommand Unclaimed("unclaimed", [](Driver& driver, DriverCommand::Arguments& arguments) {
    auto& server = driver.Server();
    server.Get<server::UnclaimedRewards>().Grant(server.Player(), server::Currency::Chips, std::stoll(arguments.Word()),
                                                 "driver");
    return Json::object();
});

}  // namespace
}  // namespace velmora
