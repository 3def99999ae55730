/*
 * Keeps the table of steps that take a successful authorise reply apart, and runs them.
 * Constructing an OnAuthorize adds its function to one multimap keyed by AuthorizeStep. RunAll
 * walks that map in key order, so the enum sets the sequence whichever source file registered
 * first. A run starts with a fresh Authorization, which the steps may fill and the caller gets
 * back. The steps registered here cover the account's plain values, avatars, daily bonus, play
 * reward, streak and city.
 */
#include "app/dispatch/user/AuthorizeSteps.h"

#include "model/account/AvatarManager.h"
#include "model/dailybonus/DailyBonusProgress.h"
#include "model/playreward/PlayRewardProgress.h"

namespace velmora {
namespace {

using Steps = std::multimap<AuthorizeStep, std::function<void(const Json&, Authorization&)>>;

// The static inside the function is built on first use, so OnAuthorize constants in other source
// files can register during static initialisation, whatever order those files are initialised in.
Steps& RegisteredSteps() {
    static Steps steps;
    return steps;
}

const OnAuthorize AccountValues(AuthorizeStep::AccountValues, [](const Json& reply, Authorization& authorization) {
    AuthorizedAccount& account = authorization.Account;
    account.PlId = GetInt(reply, "pl_id", 0);
    account.AuthTypeId = GetInt(reply, "auth_type");
    account.HasLinkedFirebase = GetBool(reply, "has_firebase_user", false);
    account.Chips = GetLong(reply, "chips");
    account.Gems = GetInt(reply, "gems", 0);
    account.Xp = GetInt(reply, "xp");
    account.VipPoints = GetInt(reply, "vip_points");
    account.RewardTokens = GetInt(reply, "reward_tokens");
    account.AuthorizedChannelId = GetString(reply, "ch_id");
    account.UserTag = GetString(reply, "tag");
    account.Settings = GetInt(reply, "prefs");
    account.FirebaseSignInProvider = GetString(reply, "fire_sign_in_provider", "");
    account.AvatarId = GetInt(reply, "avatar_id", -1);
    // The key's presence sets the flag; its value is not read here.
    account.IsAdmin = HasKey(reply, "__ad");
    account.TablesPlayed = GetInt(reply, "stat_tp", 0);
    account.CanChangeUsername = GetBool(reply, "can_change_username", false);
    account.MoneySpent = GetInt(reply, "m_sp", 0);
    account.Username = GetString(reply, "name");
});

const OnAuthorize Avatars(AuthorizeStep::Avatars, [](const Json& reply) {
    AvatarManager::Instance()->Authorized(GetJArray(reply, "avatars"));
});

const OnAuthorize DailyBonus(AuthorizeStep::DailyBonus, [](const Json& reply, Authorization& authorization) {
    if (const Json* bonus = TryGetJson(reply, "daily_bonus")) {
        authorization.Account.DailyBonus = std::make_shared<DailyBonusProgress>(DailyBonusProgress::FromJson(*bonus));
    }
});

const OnAuthorize PlayReward(AuthorizeStep::PlayReward, [](const Json& reply, Authorization& authorization) {
    if (const Json* reward = TryGetJson(reply, "play_reward")) {
        authorization.Account.PlayReward = std::make_shared<PlayRewardProgress>(PlayRewardProgress::FromJson(*reward));
    }
});

const OnAuthorize StreakAndCity(AuthorizeStep::StreakAndCity, [](const Json& reply, Authorization& authorization) {
    authorization.Account.Streak = GetInt(reply, "streak", 0);
    authorization.Account.CityId = GetInt(reply, "city_id", -1);
    authorization.Account.CanUpdateCity = GetBool(reply, "can_update_city", false);
});

}  // namespace

OnAuthorize::OnAuthorize(AuthorizeStep step, void (*apply)(const Json&)) {
    // Wrapped to fit the map's two-argument signature; the Authorization is dropped.
    RegisteredSteps().emplace(step, [apply](const Json& reply, Authorization&) { apply(reply); });
}

OnAuthorize::OnAuthorize(AuthorizeStep step, void (*apply)(const Json&, Authorization&)) {
    // A multimap keeps equal keys, so a second registration for a step runs as well instead of
    // replacing the first.
    RegisteredSteps().emplace(step, apply);
}

Authorization OnAuthorize::RunAll(const Json& reply) {
    Authorization authorization;
    for (const auto& [step, apply] : RegisteredSteps()) {
        // A throw from any other step leaves the loop: if Avatars fails, DailyBonus and all later
        // steps are skipped and no Authorization is returned, while managers called earlier keep
        // what they were given.
        if (step == AuthorizeStep::Friends || step == AuthorizeStep::Shop) {
            Guarded("Applying the authorise reply", [&] { apply(reply, authorization); });
        } else {
            apply(reply, authorization);
        }
    }
    return authorization;
}

// A step registered twice is listed twice, and one that nobody registered is absent.
std::vector<AuthorizeStep> OnAuthorize::Order() {
    std::vector<AuthorizeStep> order;
    for (const auto& [step, apply] : RegisteredSteps()) order.push_back(step);
    return order;
}

}  // namespace velmora
