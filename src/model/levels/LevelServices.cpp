/*
 * Builds and sends the claim command, which carries no arguments and returns nothing to the
 * caller.
 */
#include "model/levels/LevelServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void LevelServices::ClaimLevelRewards() {
    Send(Create(LevelClaimRewards));
}

void LevelServices::GetUnclaimedLevelRewards() {}

}  // namespace velmora
