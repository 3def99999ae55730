/*
 * Passes calls on to the NetworkManager: Create hands out its shared request, and the three
 * senders go through Submit with different flags, which does nothing when the instance is null.
 */
#include "net/Requests.h"

#include "net/NetworkManager.h"

namespace velmora::Requests {
namespace {

void Submit(ServerRequest& request, bool onlyAuthorized, bool verbose) {
    if (auto* network = NetworkManager::Instance()) network->SendRequest(request, onlyAuthorized, verbose);
}

}  // namespace

ServerRequest& Create(std::string_view command) {
    return NetworkManager::CreateRequest(command);
}

void Send(ServerRequest& request) {
    Submit(request, true, true);
}

void SendQuietly(ServerRequest& request) {
    Submit(request, true, false);
}

void SendBeforeAuthorization(ServerRequest& request) {
    Submit(request, false, true);
}

}  // namespace velmora::Requests
