/*
 * Sends the claim for one calendar day by way of SendBeforeAuthorization, not Send.
 */
#include "model/ramadan/RamadanServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void RamadanServices::ClaimReward(int day) {
    SendBeforeAuthorization(Create(RamadanClaimReward).Put("day", day));
}

}  // namespace velmora
