/*
 * Applies chest messages from the server to the ChestManager. The constructor binds each command
 * code to a free function, which checks the reply and then passes its fields on. Opening a chest
 * has the most outcomes: it may be opened, upgraded, or refused for want of gems, and the last
 * leads the player to the gem shop. Result codes without a branch change nothing.
 */
#include "app/dispatch/ChestActionDispatcher.h"

#include "core/Helpers.h"
#include "model/account/UserServices.h"
#include "model/chests/ChestManager.h"
#include "model/shop/InAppProductType.h"
#include "net/Results.h"
#include "net/ServerCommands.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

void OfferGems() {
    ViewManager::Instance()->Alert(Localised("YETERSİZ ELMASI"),
                                   Localised("Bu sandığı açmak için yeterli elmasın yok."), Localised("ELMAS AL"),
                                   [] { ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Gems); });
}

void HandleOpenChest(const Json& reply) {
    const int result = Helpers::Result(reply);
    const int userChestId = GetInt(reply, "user_chest_id");
    if (result == Results::Success) {
        // The amount spent is not read: the mere presence of the key shows that the gem balance
        // needs refreshing. A chest opened without gems skips this.
        if (HasKey(reply, "gems_spent")) UserServices::RefreshGems();
        ChestManager::Instance()->ChestOpened(userChestId, GetInt(reply, "chips"), GetInt(reply, "gems"));
    } else if (result == Results::ChestOpenUpgraded) {
        ChestManager::Instance()->ChestUpgraded(userChestId, GetInt(reply, "upgrades_left"), GetInt(reply, "chest_id"),
                                                GetBool(reply, "is_upgraded"));
    } else if (result == Results::ChestOpenNotReadyNotEnoughGems) {
        OfferGems();
    }
}

void HandleUnlockChest(const Json& reply) {
    if (!Helpers::IsSuccess(reply)) return;
    ChestManager::Instance()->ChestUnlocked(GetInt(reply, "user_chest_id"), GetLong(reply, "started_unlock_for_ms"),
                                            GetLong(reply, "ready_in_ms"));
}

void HandleChestAdded(const Json& message) {
    ChestManager::Instance()->ChestAdded(GetJson(message, "chest"));
}

void HandleGetChestDropRules(const Json& reply) {
    auto* chests = ChestManager::Instance();
    // The presence of the list, not the result code, decides whether the request succeeded.
    if (!HasKey(reply, "rules")) return chests->DropRulesReply.Refuse(Helpers::Result(reply));
    try {
        chests->SetChestDropRules(ChestDropRule::FromJArray(&GetJArray(reply, "rules")));
    } catch (const JsonError&) {
        // Refused before the rethrow, so that a malformed list still gives an answer to whoever
        // waits on DropRulesReply, while the exception goes on to the NetworkManager's log.
        chests->DropRulesReply.Refuse(Helpers::Result(reply));
        throw;
    }
}

void HandleShortenWithAd(const Json& reply) {
    if (!Helpers::IsSuccess(reply)) return;
    // A successful reply without the chest record leaves the stored chest as it is.
    if (const Json* chest = TryGetJson(reply, "user_chest")) ChestManager::Instance()->UserChestUpdated(*chest);
}

}  // namespace

ChestActionDispatcher::ChestActionDispatcher() {
    Route(ServerCommands::ChestOpen, HandleOpenChest);
    Route(ServerCommands::ChestUnlock, HandleUnlockChest);
    Route(ServerCommands::ChestAdded, HandleChestAdded);
    Route(ServerCommands::ChestGetDropRules, HandleGetChestDropRules);
    Route(ServerCommands::ChestShortenWithAd, HandleShortenWithAd);
}

}  // namespace velmora
