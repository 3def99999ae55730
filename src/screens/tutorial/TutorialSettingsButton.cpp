/*
 * Adds a tutorial button to the settings, whose tap closes them and then starts the tutorial.
 */
#include "model/tutorial/TutorialManager.h"
#include "screens/settings/SettingsPlaces.h"

namespace velmora {
namespace {

Task<> StartTutorial() {
    // Awaited, so that the tutorial does not start until the closing has finished.
    co_await CloseSettings();
    TutorialManager::Instance()->StartTutorial();
}

const SettingsButton Registration(10, {.Name = "tutorial",
                                       .Icon = "school",
                                       .Label = Localised("Settings.Tutorial"),
                                       .Style = theme::Plum,
                                       .Tap = [] { StartTutorial(); }});

}  // namespace
}  // namespace velmora
