// The social switches among the settings: whether other players' invitations and friend requests reach the player.
// The friend manager and the table's dispatcher read them from the device record.

#include "core/StorageManager.h"
#include "screens/settings/SettingsPlaces.h"

namespace velmora {
namespace {

const SettingsSwitch TableInvites(40, {.Name = "table_invites",
                                       .Icon = "mail",
                                       .Label = Localised("Settings.TableInvites"),
                                       .Key = SharedSwitch::TableInvites});

const SettingsSwitch FriendRequests(50, {.Name = "friend_requests",
                                         .Icon = "person_add",
                                         .Label = Localised("Settings.FriendRequests"),
                                         .Key = SharedSwitch::FriendRequests});

}  // namespace
}  // namespace velmora
