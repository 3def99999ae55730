// Toasts of any length, to see how the lanes hold words that the game's own seldom reach.
#include "drive/Driver.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const DriverCommand ToastCommand("toast", [](Driver& game, DriverCommand::Arguments& arguments) {
    ViewManager::Instance()->Toast(std::string(arguments.Rest()));
    game.Frame();
    return Json::object();
});

/// The table's news: shown only while the table is open.
const DriverCommand GameToastCommand("game_toast", [](Driver& game, DriverCommand::Arguments& arguments) {
    ViewManager::Instance()->GameToast(std::string(arguments.Rest()));
    game.Frame();
    return Json::object();
});

}  // namespace
}  // namespace velmora
