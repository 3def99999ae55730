/*
 * Feeds the levels, VIP levels, leagues and challenges of the authorise reply to their managers,
 * and shows the level-up screen when the server reports one. The steps run inside
 * OnAuthorize::RunAll in enum order, while the level-up handler is reached separately through the
 * reply routes.
 */
#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "core/JsonExtensions.h"
#include "model/challenges/ChallengeManager.h"
#include "model/leagues/LeagueManager.h"
#include "model/levels/LevelManager.h"
#include "model/vip/VipManager.h"
#include "net/ServerCommands.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

void HandleLevelUp(const Json& message) {
    // Both levels come whole from the message, so the screen does not look anything up in
    // LevelManager.
    const LevelUpExtras extras{Level::FromJson(GetJson(message, "prev")), Level::FromJson(GetJson(message, "level")),
                               GetLong(message, "reward")};
    ViewManager::Instance()->Show(ViewKey::LevelUp, extras);
}

const ReplyRoutes Routes{{ServerCommands::UserLevelUp, HandleLevelUp}};

const OnAuthorize Levels(AuthorizeStep::Levels,
                         [](const Json& reply) { LevelManager::Instance()->UpdateLevels(GetJArray(reply, "levels")); });

const OnAuthorize VipLevels(AuthorizeStep::VipLevels, [](const Json& reply) {
    VipManager::Instance()->Authorized(GetJArray(reply, "vip_levels"));
});

const OnAuthorize Leagues(AuthorizeStep::Leagues,
                          [](const Json& reply) { LeagueManager::Instance()->Authorized(GetJson(reply, "leagues")); });

const OnAuthorize Challenges(AuthorizeStep::Challenges, [](const Json& reply) {
    // Challenges may be absent and are then skipped; the other steps here expect their keys.
    if (const Json* challenges = TryGetJson(reply, "challenges")) ChallengeManager::Instance()->Authorized(*challenges);
});

}  // namespace
}  // namespace velmora
