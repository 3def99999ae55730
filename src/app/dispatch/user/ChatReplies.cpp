// What the chat and the gifts take from the account's messages.

#include "app/dispatch/UserActionDispatcher.h"
#include "app/dispatch/user/AuthorizeSteps.h"
#include "model/chat/ChatManager.h"
#include "model/gifts/GiftManager.h"
#include "screens/gifts/GiftPurchaseReceivedView.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr int MutedStatus = 10;

const OnAuthorize ChatBan(AuthorizeStep::ChatBan, [](const Json& reply) {
    ChatManager* chat = ChatManager::Instance();
    // The numeric id stays the same when a guest links an account; the user id does not.
    const int plId = GetInt(reply, "pl_id", 0);
    chat->BeginSession(plId != 0 ? std::to_string(plId) : UserManager::Instance()->FbUid());
    if (GetInt(reply, "status", 0) == MutedStatus) chat->BannedByServer(TryGetString(reply, "banned_till"));
});

const OnAuthorize Gifts(AuthorizeStep::Gifts,
                        [](const Json& reply) { GiftManager::Instance()->Authorized(GetJArray(reply, "gift_list")); });

const OnAuthorize WordListRevision(AuthorizeStep::WordListRevision, [](const Json& reply) {
    ChatManager::Instance()->SetArgoRegexpRevision(GetInt(reply, "argo_rev", 1));
});

void HandleGiftPurchase(const Json& message) {
    Guarded("Reading a gift purchase", [&] {
        const GiftPurchaseReceivedViewExtras extras{
            InAppProductData::FromJson(GetJson(message, "product")), GetString(message, "buyer", ""),
            GetLong(message, "current_chips", UserManager::Instance()->Chips())};
        ViewManager::Instance()->Show(ViewKey::GiftPurchaseReceived, extras);
    });
}

const ReplyRoutes Routes{{ServerCommands::UserGiftPurchase, HandleGiftPurchase}};

}  // namespace
}  // namespace velmora
