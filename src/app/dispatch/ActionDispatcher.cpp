/*
 * Receives the server's messages about the player's table and turns each into a call on the
 * models. The constructor ties every command to one handler; the handler checks the result, reads
 * the fields and passes them mostly to GameManager, with lobby, chat, gift and account changes
 * going to their own managers. Messages that fail their check are dropped, logged or shown to the
 * player, depending on the command. Snapshots take a separate path, RestoreFromSnapshot, which
 * callers outside the routes can use too.
 */
#include "app/dispatch/ActionDispatcher.h"

#include <algorithm>

#include "core/ErrorManager.h"
#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/chat/ChatManager.h"
#include "model/friends/FriendRecords.h"
#include "model/friends/InvitationHolds.h"
#include "model/gifts/GiftManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/shop/ShopManager.h"
#include "model/table/ChipMath.h"
#include "model/table/GameConstants.h"
#include "model/table/GameManager.h"
#include "model/table/TableMessages.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using Helpers::IsSuccess;

GameManager& Game() {
    return *GameManager::Instance();
}

void RestoreSaloon(const Json& message) {
    // Without a saloon_id the lobby keeps the saloon it has.
    if (HasKey(message, "saloon_id")) LobbyManager::Instance()->RestoredInSaloon(GetInt(message, "saloon_id"));
}

/// The most that one game at this cost can take: a coloured round's stake, indicator and çanak shares.
std::int64_t ChipsToCover(std::int64_t cost) {
    // Each share is cut to whole chips before it is added. If a cost of 100 had shares of 10 and
    // 5, the result would be 2 * (100 + 10 + 2 * 5) = 240.
    const auto gosterge = static_cast<std::int64_t>(static_cast<double>(cost) * GameConstants::GostergeMultiplier);
    const auto canak = static_cast<std::int64_t>(static_cast<float>(cost) * GameConstants::CanakRatio);
    return ChipMath::Multiply(ChipMath::Add(cost, gosterge + 2 * canak), 2);
}

// Picks the amount to tell a player who was sent away. The entry minimum wins only if the player
// is below it: with 3000 chips and a min_entry of 5000 the answer is 5000. With 6000 chips it
// falls to required_chips, and if that is missing or zero, to an amount worked out from the cost.
std::int64_t RequiredChips(const Json& message) {
    const std::int64_t minEntry = GetLong(message, "min_entry", 0);
    if (minEntry > 0 && UserManager::Instance()->Chips() < minEntry) return minEntry;
    if (const std::int64_t required = GetLong(message, "required_chips", 0)) return required;
    return ChipsToCover(GetLong(message, "cost", 0));
}

ForcedLeaveReason NotEnoughChipsReason() {
    // The ending animation and the winner screen still count as a game, so a player who runs short
    // in the last round is not told it happened before the start.
    const bool isGameOnScreen =
        Game().IsEndingAnimationPlaying() || Game().InPlayingState() || Game().State() == GameState::WinnerScreen;
    return isGameOnScreen ? ForcedLeaveReason::NotEnoughChips : ForcedLeaveReason::NotEnoughChipsBeforeStart;
}

void SitRefused(const Json& message) {
    switch (GetInt(message, "result")) {
        case Results::SitSeatFull: ViewManager::Instance()->Toast(Localised("Tüm koltuklar dolu.")); break;
        case Results::SitGameIsActive:
            ViewManager::Instance()->Toast(Localised("Oyun başlamış."));
            // The refusal also tells the model that the game is under way, beyond the toast.
            Game().GameWasStarted();
            break;
        case Results::SitBelowRoomMinChips:
            // With no package large enough the offer shows its plain state, not the shop.
            ViewManager::Instance()->Show(ViewKey::NotEnoughChips,
                                          ShopManager::Instance()->ChipsOffer(GetLong(message, "minChips")));
            break;
        // Other refusals pass without a message.
        default: break;
    }
}

}  // namespace

// Pairs each command with its handler. A new table command needs a line here, or its message never
// reaches this class.
ActionDispatcher::ActionDispatcher() {
    using namespace ServerCommands;
    Route(GameTake, &ActionDispatcher::HandleGameTake);
    Route(GameThrow, &ActionDispatcher::DispatchGameThrow);
    Route(GameDouble, &ActionDispatcher::HandleGameDouble);
    Route(GameFinish, &ActionDispatcher::DispatchGameFinished);
    Route(GameIdle, &ActionDispatcher::HandleIdleCheck);
    Route(GameGosterge, &ActionDispatcher::HandleGosterge);
    Route(GameStreak, &ActionDispatcher::HandleStreak);
    Route(GameSyncHand, &ActionDispatcher::HandleSyncHand);
    Route(GameSyncTable, &ActionDispatcher::DispatchGameSyncTable);
    Route(TableIncomingInvitation, &ActionDispatcher::HandleIncomingInvitation);
    Route(TableInvitePlayer, &ActionDispatcher::HandlePlayerInvite);
    Route(TableShuffled, &ActionDispatcher::HandleTableShuffled);
    Route(TableLeave, &ActionDispatcher::DispatchTableLeave);
    Route(TableSit, &ActionDispatcher::HandleSit);
    Route(TablePlayerCame, &ActionDispatcher::HandlePlayerCame);
    Route(TablePlayerLeft, &ActionDispatcher::HandlePlayerLeft);
    Route(TableGameStarted, &ActionDispatcher::DispatchGameStart);
    Route(TablePlayerSit, &ActionDispatcher::HandlePlayerSit);
    Route(TableGift, &ActionDispatcher::HandleTableGift);
    Route(TableGiftTable, &ActionDispatcher::HandleTableGiftTable);
    Route(TableChat, &ActionDispatcher::DispatchTableChat);
    Route(TableEmoji, &ActionDispatcher::DispatchTableEmoji);
    Route(TableStartableChanged, &ActionDispatcher::HandleStartableChanged);
    Route(TableStreaksUpdated, &ActionDispatcher::HandleStreaksUpdated);
}

// ---- The moves of the game

void ActionDispatcher::DispatchGameStart(const Json& message) {
    Game().GameStarted(GameStartData::FromJson(message));
}

void ActionDispatcher::HandleGameTake(const Json& message) {
    if (!IsSuccess(message)) {
        Log::Error("Take failed, result = {}", GetInt(message, "result"));
        Log::Info("{}", message.dump());
        return;
    }
    // A take without a t_id still goes through, with NoTile in place of the tile.
    Game().PlayerTake(GetInt(message, "t_id", NoTile), GetInt(message, "from"), GetInt(message, "num_tiles"));
}

void ActionDispatcher::DispatchGameThrow(const Json& message) {
    const int result = GetInt(message, "result");
    // An idle throw is a throw like the others for the model, so both results continue to
    // PlayerThrown.
    if (result != Results::Success && result != Results::GameThrowIdleThrow) {
        Log::Error("Failed throw");
        return;
    }
    Game().PlayerThrown(ThrowData::FromJson(message));
}

void ActionDispatcher::HandleGameDouble(const Json& message) {
    if (IsSuccess(message)) Game().PlayerWentDouble(GetInt(message, "pos"));
}

void ActionDispatcher::HandleGosterge(const Json& message) {
    if (IsSuccess(message)) Game().PlayerGosterge(GetInt(message, "w_pos"), GetLong(message, "chips"));
}

void ActionDispatcher::DispatchGameFinished(const Json& message) {
    // A missing result counts as a failure. The code goes out through the event, so that listeners
    // can react to a finish that was refused.
    if (const int result = GetInt(message, "result", Results::Fail); result != Results::Success) {
        GameManager::WhenCompleteCheckFailed.Raise(result);
        return;
    }
    Guarded("Exception at DispatchGameFinished", [&] {
        // The tile decides how the game ended: with it a player finished, without it the tiles ran
        // out.
        if (HasKey(message, "ended_with_tile")) {
            Game().Finish(EndingResponse::FromJson(message));
        } else {
            Game().NoCardsLeft();
        }
    });
}

void ActionDispatcher::HandleIdleCheck(const Json& message) {
    Guarded("IdleCheck", [&] { Game().IdleCheck(message); });
}

void ActionDispatcher::HandleStreak(const Json& message) {
    // Depends on the field alone; the result is not looked at.
    if (HasKey(message, "streak")) UserManager::Instance()->SetStreak(GetInt(message, "streak"));
}

void ActionDispatcher::HandleSyncHand(const Json& message) {
    // Without the array the hand stays as it is, rather than being emptied.
    if (const Json* hand = TryGetJArray(message, "t")) Game().SyncHand(ReadTileIds(*hand));
}

void ActionDispatcher::DispatchGameSyncTable(const Json& message) {
    const bool succeeded = IsSuccess(message);
    ErrorManager::Instance()->Log(succeeded ? "SyncTable Success" : "SyncTable Failed");
    // The whole message is logged for failures as well, before anything is restored from it.
    ErrorManager::Instance()->Log(message.dump());
    if (succeeded) RestoreFromSnapshot(message);
}

void ActionDispatcher::RestoreFromSnapshot(const Json& message) {
    // The saloon and chips are restored first because they apply in the lobby as well as at a
    // table.
    RestoreSaloon(message);
    if (HasKey(message, "chips")) UserManager::Instance()->SetChips(GetLong(message, "chips"));
    // No in_table field means the player is at no table, so the rest of the message is not read.
    if (!HasKey(message, "in_table")) {
        Game().ReturnToLobby();
        return;
    }
    // Read before the model is touched. The table's own data then goes in ahead of the snapshot of
    // the game played on it.
    const TableSnapshot snapshot = TableSnapshot::FromJson(message);
    if (const Json* table = TryGetJson(message, "table_info")) Game().SyncTableInfo(TableData::FromJson(*table));
    Game().SyncTable(snapshot);
}

// ---- The table around the game

void ActionDispatcher::HandleSit(const Json& message) {
    if (!IsSuccess(message)) {
        SitRefused(message);
        return;
    }
    RestoreSaloon(message);
    const Json* me = TryGetJson(message, "me");
    // A reply without "me" passes a null player, so Sit has to cope with one.
    Game().Sit(GetInt(message, "pos"), GetBool(message, "is_owner", false), me ? Player::FromJson(*me) : nullptr);
}

void ActionDispatcher::HandlePlayerSit(const Json& message) {
    if (const Json* player = TryGetJson(message, "player")) Game().PlayerSit(Player::FromJson(*player));
}

void ActionDispatcher::HandlePlayerCame(const Json& message) {
    if (const Json* player = TryGetJson(message, "player")) Game().PlayerCame(Player::FromJson(*player));
}

void ActionDispatcher::HandlePlayerLeft(const Json& message) {
    // Someone without a seat was a spectator and can be found only by uid; seated players are
    // removed through their position.
    if (GetInt(message, "pos") == NoSeat) {
        Game().RemoveSpectatorWithUid(GetString(message, "uid"), true);
    } else {
        Game().PlayerLeft(PlayerLeftData::FromJson(message));
    }
}

void ActionDispatcher::DispatchTableLeave(const Json& message) {
    switch (GetInt(message, "result")) {
        case Results::Success:
            // The lobby is told first, while TableId still names the table being left.
            LobbyManager::Instance()->LeftTable(Game().TableId());
            Game().LeaveTable();
            break;
        case Results::ReturnBackToSaloonWentIdle: Game().ForceLeave(ForcedLeaveReason::Idle, 0); break;
        case Results::ReturnBackToSaloonNotEnoughChips:
            // Both arguments are worked out before ForceLeave runs, so the reason reflects the
            // state the player was in when the message came.
            Game().ForceLeave(NotEnoughChipsReason(), RequiredChips(message));
            break;
        // Any other result still takes the player off the table, but the lobby is not told.
        default: Game().LeaveTable();
    }
}

void ActionDispatcher::HandleTableShuffled(const Json& message) {
    Guarded("HandleTableShuffled", [&] {
        const PlayerList players = Player::FromJsonArray(GetJArray(message, "players"));
        const int owner = GetInt(message, "owner");
        const int seat = GetInt(message, "pos");
        // The seat counts only if the player is in the shuffled list. A spectator gets NoSeat,
        // whatever pos says.
        Game().TableShuffled(players, owner, std::ranges::any_of(players, &Player::Self) ? seat : NoSeat);
    });
}

void ActionDispatcher::HandleStartableChanged(const Json& message) {
    // A message without the field is ignored, not read as "cannot start".
    if (!HasKey(message, "is_startable")) return;
    Game().StartableChanged(GetBool(message, "is_startable"), GetInt(message, "owner", 0));
}

void ActionDispatcher::HandleStreaksUpdated(const Json& message) {
    if (const Json* streaks = TryGetJArray(message, "streaks")) Game().UpdateStreaks(*streaks);
}

void ActionDispatcher::HandleIncomingInvitation(const Json& message) {
    // Invitations are on until the player turns them off: a switch that was never stored counts as
    // true.
    if (!StorageManager::Instance()->StoredSwitch(SharedSwitch::TableInvites).value_or(true)) return;
    ViewManager* views = ViewManager::Instance();
    // A seated player is not interrupted, while a spectator can still be invited elsewhere.
    if (views->IsOpen(ViewKey::Table) && !Game().IsSpectating()) return;
    Guarded("Reading an invitation", [&] {
        IncomingInvitation invitation = IncomingInvitation::FromJson(message);
        // The hold is checked before the move, since the invitation is handed over to the view
        // afterwards.
        if (!InvitationHold::AnyHolds(invitation)) views->Show(ViewKey::IncomingInvitation, std::move(invitation));
    });
}

void ActionDispatcher::HandlePlayerInvite(const Json& message) {
    if (HasKey(message, "invited")) Game().PlayerInvited(GetString(message, "invited"));
}

void ActionDispatcher::HandleTableGift(const Json& message) {
    if (IsSuccess(message)) GiftManager::Instance()->GiftSent(message);
}

void ActionDispatcher::HandleTableGiftTable(const Json& message) {
    if (IsSuccess(message)) GiftManager::Instance()->GiftSentToTable(message);
}

void ActionDispatcher::DispatchTableChat(const Json& message) {
    if (!IsSuccess(message)) return;
    const std::string senderUid = GetString(message, "senderUid");
    // Senders whose uid begins with "g" are marked in the chat: uid "g12" with the name "Ali"
    // shows as "M-Ali".
    const std::string name = (senderUid.starts_with('g') ? "M-" : "") + GetString(message, "senderName");
    // A sender without a position is passed on as -1.
    ChatManager::Instance()->MessageSent(senderUid, name, GetInt(message, "senderPos", -1), GetString(message, "text"));
}

void ActionDispatcher::DispatchTableEmoji(const Json& message) {
    // Goes out as an event instead of a call on the model, so whatever draws the emoji must be
    // listening.
    if (IsSuccess(message)) GameManager::WhenPlayerEmoji.Raise(GetString(message, "fb_id"), GetInt(message, "e_id"));
}

}  // namespace velmora
