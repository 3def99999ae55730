/*
 * Each method builds one server command, adds its arguments as named fields and hands it to Send;
 * all are static, keep no state and return nothing about the outcome.
 */
#include "model/admin/AdminServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void AdminServices::SendAnnouncement(const std::string& title, const std::string& message) {
    Send(Create(AdminBroadcast).Put("title", title).Put("message", message));
}

void AdminServices::PauseServer() {
    Send(Create(AdminPauseServer));
}

void AdminServices::UpdateServer() {
    Send(Create(AdminUpdateServer));
}

void AdminServices::AutoMute(int hours) {
    Send(Create(AdminMuteUser).Put("h", hours));
}

}  // namespace velmora
