/*
 * Passes the saloon list, the play-now ranges and the saloon to restore from the authorise reply
 * to LobbyManager. Saloons comes before RestoredSaloon in the step order, so the list has been
 * handed over by the time a saloon is restored.
 */
#include "app/dispatch/user/AuthorizeSteps.h"
#include "model/lobby/LobbyManager.h"

namespace velmora {
namespace {

const OnAuthorize Saloons(AuthorizeStep::Saloons, [](const Json& reply) {
    LobbyManager::Instance()->UpdateSaloons(&GetJArray(reply, "saloons"), 0);
});

const OnAuthorize PlayNowRanges(AuthorizeStep::PlayNowRanges, [](const Json& reply) {
    if (const Json* ranges = TryGetJArray(reply, "play_now_ranges"))
        LobbyManager::Instance()->InitPlayNowRanges(ranges);
});

const OnAuthorize RestoredSaloon(AuthorizeStep::RestoredSaloon, [](const Json& reply) {
    const Json* restored = TryGetJson(reply, "restore_data");
    if (restored && HasKey(*restored, "saloon_id")) {
        LobbyManager::Instance()->RestoredInSaloon(GetInt(*restored, "saloon_id"));
    }
});

}  // namespace
}  // namespace velmora
