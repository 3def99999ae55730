// The table's part of the authorise reply.

#include "app/dispatch/user/AuthorizeSteps.h"
#include "model/table/GameManager.h"

namespace velmora {
namespace {

const OnAuthorize RestoredTable(AuthorizeStep::RestoredTable, [](const Json& reply, Authorization& authorization) {
    const Json* restore = TryGetJson(reply, "restore_data");
    if (!restore || !HasKey(*restore, "requires_sync")) return;
    Log::Warning("RECONNECT -> In game");
    // The flag lies inside "requires_sync" when that is an object, and beside it otherwise.
    const Json& sync = restore->at("requires_sync");
    GameManager::Instance()->GameRestoredAtAuthorize(GetBool(sync.is_object() ? sync : *restore, "is_active", false));
    authorization.FirstScreen = ViewKey::Table;
});

const OnAuthorize SendingHands(AuthorizeStep::SendingHands, [](const Json& reply) {
    GameManager::Instance()->SetIsSendingHandsEnabled(GetBool(reply, "send_hand_enabled", false));
});

}  // namespace
}  // namespace velmora
