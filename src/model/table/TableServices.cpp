/*
 * Turns each action at the table into one named request with its parameters and hands it to the
 * local Send, the single gate through which they all go out. During the tutorial that gate drops
 * the request, so callers need no check of their own. Nothing here waits for an answer. Of the two
 * static hooks in the header, one asks a listener for a retry and the other can refuse a chat
 * message.
 */
#include "model/table/TableServices.h"

#include "core/Localisation.h"
#include "model/table/GameManager.h"
#include "net/Requests.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Requests::Create;
using namespace ServerCommands;

/// The tutorial's table does not exist on the server.
void Send(ServerRequest& request) {
    const GameManager* game = GameManager::Instance();
    // A missing GameManager counts as no tutorial, so requests still go out without one.
    if (!game || !game->InTutorial()) Requests::Send(request);
}

}  // namespace

void TableServices::Take(int takeLocation) {
    Send(Create(GameTake).Put("take_pos", takeLocation));
}

void TableServices::Throw(int cardId) {
    Send(Create(GameThrow).Put("t_id", cardId));
}

void TableServices::GoForDouble() {
    Send(Create(GameDouble));
}

void TableServices::Pass() {
    Send(Create(GameDouble));
}

void TableServices::Finish(int thrownCardId, const std::vector<std::vector<int>>& groups) {
    // The tiles are sent twice: nested in `hand`, and flattened in the same order in `ori`. Groups
    // {0, 1, 2} and {4, 30, 43} give `ori` 0, 1, 2, 4, 30, 43.
    std::vector<int> tileIds;
    for (const auto& group : groups) tileIds.insert(tileIds.end(), group.begin(), group.end());
    Send(Create(GameFinish).Put("t_id", thrownCardId).Put("hand", groups).Put("ori", tileIds));
}

void TableServices::Idle() {
    Send(Create(GameIdle));
}

void TableServices::Gosterge(int tileId) {
    Send(Create(GameGosterge).Put("g_id", tileId));
}

void TableServices::SyncHand() {
    Send(Create(GameSyncHand));
}

void TableServices::SyncTable() {
    ViewManager::Instance()->TestToast("Syncing table...");
    Send(Create(GameSyncTable));
}

void TableServices::InvitePlayer(const std::string& fbUid) {
    Send(Create(TableInvitePlayer).Put("fb_id", fbUid));
}

void TableServices::SendGift(const std::string& receiverId, std::optional<int> giftId) {
    Send(Create(TableGift).Put("fb_id", receiverId).Put("gift_id", giftId));
}

void TableServices::SendGiftToTable(std::optional<int> giftId) {
    Send(Create(TableGiftTable).Put("gift_id", giftId));
}

void TableServices::Leave() {
    Send(Create(TableLeave));
}

void TableServices::StartGame(bool retryIfFailed) {
    Send(Create(TableStartGame));
    // Raised right after the request, not after a failure: the listener has to find out for itself
    // whether a game began.
    if (retryIfFailed) OnStartNeedsRetry.Raise();
}

void TableServices::Sit(int pos) {
    Send(Create(TableSit).Put("pos", pos));
}

void TableServices::SendChat(const std::string& message) {
    // An unset hook lets every message through.
    if (SpammedChat && SpammedChat()) {
        ViewManager::Instance()->ToastError(Localised("Lütfen bu kadar sık mesaj atmayın."));
        return;
    }
    Send(Create(TableChat).Put("text", message));
}

void TableServices::SendEmoji(int emojiDataId) {
    Send(Create(TableEmoji).Put("e_id", emojiDataId));
}

void TableServices::InvalidChat(const std::string& message) {
    Send(Create(TableChatInvalid).Put("text", message));
}

}  // namespace velmora
