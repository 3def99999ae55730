/*
 * Adds a contact button to the settings by constructing a constant at namespace scope; a tap on it
 * opens the feedback view through ViewManager.
 */
#include "screens/settings/SettingsPlaces.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const SettingsButton Registration(20, {.Name = "contact_us",
                                       .Icon = "support_agent",
                                       .Label = Localised("Settings.ContactUs"),
                                       .Style = theme::Teal,
                                       .Tap = [] { ViewManager::Instance()->Show(ViewKey::SendFeedback); }});

}  // namespace
}  // namespace velmora
