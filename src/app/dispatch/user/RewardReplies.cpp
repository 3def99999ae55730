// Unclaimed rewards, and what the authorise reply holds for chests and vaults.
#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/Helpers.h"
#include "model/account/UserServices.h"
#include "model/chests/ChestManager.h"
#include "model/rewards/RewardManager.h"
#include "net/ServerCommands.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float OfferDelaySeconds = 1;

// One at a time: the claim's completion asks for the rest.
void HandleGetRewards(const Json& reply) {
    const auto rewards = UnclaimedRewardData::FromJArray(TryGetJArray(reply, "rewards"));
    // An empty list ends the round of claims.
    if (rewards.empty()) return;
    // With three rewards waiting, only the first is shown. Once it is claimed and shown, the list
    // is asked for again and comes back with two.
    ViewManager::Instance()->ShowDelayed(ViewKey::UnclaimedReward, OfferDelaySeconds, rewards.front());
}

void HandleClaimReward(const Json& reply) {
    // A refused claim also stops the round: nothing more is offered until the rewards are
    // requested again.
    if (!Helpers::IsSuccess(reply)) return;
    const Json* reward = TryGetJson(reply, "reward");
    // A success without a reward object leaves nothing to show, so the balance is refreshed
    // instead.
    if (!reward) return UserServices::RefreshChips();
    // GetRewards is passed as the completion, not called here, so the next offer waits for this
    // one.
    ViewManager::Instance()->RewardAdded(FromUnclaimedRewardData(UnclaimedRewardData::FromJson(*reward)),
                                         UserServices::GetRewards);
}

const ReplyRoutes Routes{
    {ServerCommands::UserGetRewards, HandleGetRewards},
    {ServerCommands::UserClaimReward, HandleClaimReward},
};

// Chests may be missing from the reply; the vaults below are read as a required array.
const OnAuthorize Chests(AuthorizeStep::Chests, [](const Json& reply) {
    if (const Json* chests = TryGetJson(reply, "chests")) ChestManager::Instance()->Authorized(*chests);
});

const OnAuthorize Vaults(AuthorizeStep::Vaults,
                         [](const Json& reply) { RewardManager::Instance()->Init(GetJArray(reply, "vaults")); });

}  // namespace
}  // namespace velmora
