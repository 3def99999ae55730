/*
 * Defines the settings switch for table chat, whose Apply passes the new state to ChatManager.
 */
#include "core/StorageManager.h"
#include "model/chat/ChatManager.h"
#include "screens/settings/SettingsPlaces.h"

namespace velmora {
namespace {

// This object is built during static initialisation; ChatManager is looked up only when Apply
// runs, so it need not exist before then.
const SettingsSwitch TableChat(60, {.Name = "table_chat",
                                    .Icon = "chat",
                                    .Label = Localised("Settings.TableChat"),
                                    .Key = SharedSwitch::TableChat,
                                    .Apply = [](bool isOn) { ChatManager::Instance()->SetIsTableChatEnabled(isOn); }});

}  // namespace
}  // namespace velmora
