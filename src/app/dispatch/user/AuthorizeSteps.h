#pragma once

#include <vector>

#include "core/JsonExtensions.h"
#include "model/account/UserManager.h"
#include "ui/ViewKey.h"

namespace velmora {

/// The order in which a successful authorise reply is handed out. The account counts as authorised only after the
/// last step, so a request sent from one is refused on a first login.
enum class AuthorizeStep {
    ChatBan,
    AccountValues,
    Saloons,
    Levels,
    VipLevels,
    Chests,
    Vaults,
    Inbox,
    Gifts,
    /// Guarded: its failure is logged and the rest goes on.
    Friends,
    Leagues,
    WatchWin,
    LuckyWheel,
    Avatars,
    DailyBonus,
    Referral,
    /// Guarded too.
    Shop,
    PlayNowRanges,
    Challenges,
    RestoredSaloon,
    RestoredTable,
    Ads,
    PlayReward,
    Ranks,
    StreakAndCity,
    SendingHands,
    GiftingChips,
    WordListRevision,
    Ramadan,
};

/// What the steps gather for the end of the fan-out.
struct Authorization {
    AuthorizedAccount Account;
    ViewKey FirstScreen = ViewKey::Lobby;
};

/// How a feature takes its part of the authorise reply, from its own file:
///
///     const OnAuthorize Vaults(AuthorizeStep::Vaults, [](const Json& reply) { ... });
class OnAuthorize {
public:
    OnAuthorize(AuthorizeStep step, void (*apply)(const Json& reply));
    OnAuthorize(AuthorizeStep step, void (*apply)(const Json& reply, Authorization& authorization));

    /// Runs every step. A failure that is not guarded ends the run and reaches the caller.
    static Authorization RunAll(const Json& reply);

    /// The steps that have joined, in the order RunAll takes them.
    static std::vector<AuthorizeStep> Order();
};

}  // namespace velmora
