/*
 * Builds one server command for each inbox action and sends it; the methods return nothing and
 * leave InboxManager's state untouched.
 */
#include "model/inbox/InboxServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void InboxServices::GetInbox() {
    Send(Create(InboxGet));
}

void InboxServices::MarkInboxAsRead(int id) {
    Send(Create(InboxMarkAsRead).Put("id", id));
}

void InboxServices::ReadAnnouncement(int id) {
    Send(Create(InboxReadAnnouncement).Put("id", id));
}

}  // namespace velmora
