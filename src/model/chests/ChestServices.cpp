/*
 * Sends the player's chest commands to the server, naming the chest by the id of the player's own
 * copy and not of its kind; nothing is returned and no local chest changes here.
 */
#include "model/chests/ChestServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void ChestServices::OpenChest(int userChestId) {
    Send(ServerRequest(ChestOpen).Put("user_chest_id", userChestId));
}

void ChestServices::UnlockChest(int userChestId) {
    Send(ServerRequest(ChestUnlock).Put("user_chest_id", userChestId));
}

void ChestServices::GetDropRules() {
    ServerRequest request(ChestGetDropRules);
    Send(request);
}

void ChestServices::ShortenWithAd(int userChestId) {
    Send(ServerRequest(ChestShortenWithAd).Put("user_chest_id", userChestId));
}

}  // namespace velmora
