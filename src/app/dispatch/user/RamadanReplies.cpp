// What the Ramadan calendar takes from the account's messages.

#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "model/ramadan/RamadanManager.h"
#include "net/ServerCommands.h"

namespace velmora {
namespace {

// The whole reply is passed on without a look at its result, refusals included.
void HandleRamadanClaimReward(const Json& reply) {
    RamadanManager::Instance()->RewardClaimed(reply);
}

const ReplyRoutes Routes{{ServerCommands::RamadanClaimReward, HandleRamadanClaimReward}};

// The last step in the order. It is not guarded, so a failure here still keeps the account from
// being marked as authorised.
const OnAuthorize Ramadan(AuthorizeStep::Ramadan, [](const Json& reply) {
    if (const Json* ramadan = TryGetJson(reply, "ramadan")) RamadanManager::Instance()->Authorized(*ramadan);
});

}  // namespace
}  // namespace velmora
