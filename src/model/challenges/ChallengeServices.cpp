/*
 * Sends the request to claim one challenge's reward, and handles no reply itself.
 */
#include "model/challenges/ChallengeServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void ChallengeServices::ClaimReward(int userChallengeId) {
    Send(Create(ChallengeClaimReward).Put("id", userChallengeId));
}

}  // namespace velmora
