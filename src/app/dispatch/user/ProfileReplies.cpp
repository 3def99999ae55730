// Profiles, ranks, the inbox and the referral code.

#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/inbox/InboxManager.h"
#include "model/leaderboards/LeaderboardManager.h"
#include "model/referral/ReferralProgressData.h"
#include "screens/profile/UserProfileExtras.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr int NoRank = LeaderboardManager::NoRank;

void HandleGetProfile(const Json& reply) {
    // The wait lives in UserManager and is shared with whoever asked for the profile. Both paths
    // settle it, with Refuse or Answer; a new early return must do so too.
    auto& wait = UserManager::Instance()->ProfileReply;
    if (!Helpers::IsSuccess(reply)) return wait.Refuse(Helpers::Result(reply));
    const UserProfileExtras extras{UserProfileData::FromJson(GetJson(reply, "user")), GetString(reply, "tab", "")};
    ViewManager::Instance()->Show(ViewKey::Profile, extras);
    wait.Answer();
}

void HandleRefreshRanks(const Json& reply) {
    // Registered for UserRefreshChips, yet only the ranks are read. A rank missing from the reply
    // is passed as NoRank, not left at its old value.
    LeaderboardManager::Instance()->UpdateRanks(GetInt(reply, "rank_ov", NoRank), GetInt(reply, "rank_ci", NoRank));
}

const ReplyRoutes Routes{
    {ServerCommands::UserGetProfile, HandleGetProfile},
    {ServerCommands::UserRefreshChips, HandleRefreshRanks},
};

const OnAuthorize Inbox(AuthorizeStep::Inbox, [](const Json& reply) {
    InboxManager::Instance()->Init(&GetJson(reply, "announcements"), &GetJArray(reply, "inbox"));
});

// The progress is only stored in the Authorization here; it reaches UserManager with the rest of
// the account once all steps have run.
const OnAuthorize Referral(AuthorizeStep::Referral, [](const Json& reply, Authorization& authorization) {
    authorization.Account.Referral =
        std::make_shared<ReferralProgressData>(ReferralProgressData::FromJson(GetJson(reply, "referral")));
});

const OnAuthorize Ranks(AuthorizeStep::Ranks, [](const Json& reply) {
    const Json* rank = TryGetJson(reply, "rank");
    // Without a rank object the ranks stay untouched. Within it, only the city rank has a
    // fallback.
    if (rank) LeaderboardManager::Instance()->UpdateRanks(GetInt(*rank, "global"), GetInt(*rank, "city", NoRank));
});

}  // namespace
}  // namespace velmora
