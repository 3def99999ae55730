// Who sits where, who watches, and what they hold.

#include <algorithm>

#include "core/JsonExtensions.h"
#include "core/sound/SoundManager.h"
#include "model/account/UserManager.h"
#include "model/table/ChipMath.h"
#include "model/table/GameManager.h"
#include "model/table/TableMessages.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Keeps two lists, the seated players and the spectators, and moves people between them as they
// come, sit, leave or are shuffled. Seats are the server's numbers; the screen positions are the
// same seats turned so that the reference seat comes first. Chip changes go through Pay and
// Charge, which tell the listeners about each player they touch. When a player's leaving ends the
// game, the pot is paid out to those who remain before the table is reset.
constexpr int PlayersInTeam = 2;

int WrapSeat(int position) {
    // The % of a negative number is negative or zero in C++, hence the second round. With four
    // seats, -1 gives -1, then 3, then 3; 5 gives 1, then 5, then 1.
    return (position % TableSeatCount + TableSeatCount) % TableSeatCount;
}

PlayerPtr FindByUid(const PlayerList& players, const std::string& fbUid) {
    const auto player = std::ranges::find(players, fbUid, &Player::FbUid);
    return player == players.end() ? nullptr : *player;
}

/// The screens index by seat, so nobody gets into the seated list without one.
bool LacksSeat(const PlayerPtr& player) {
    return !player || !Guarded("Seating a player", [&] { CheckedSeat(player->Pos); });
}

}  // namespace

int GameManager::GetUIPosition(int seat) const {
    // With four seats and reference seat 3, seat 1 becomes 1 - 3 = -2, which wraps to position 2.
    // The reference seat itself is always position 0.
    return WrapSeat(WrapSeat(seat) - ReferencePosition());
}

int GameManager::GetGamePosition(int uiPosition) const {
    // The inverse of GetUIPosition: with reference seat 3, position 2 becomes 5, which wraps back
    // to seat 1.
    return WrapSeat(WrapSeat(uiPosition) + ReferencePosition());
}

bool GameManager::HasEmptySeats() const {
    // In the lobby with nobody listed there is no table yet, so its empty seats do not count.
    const bool beforeFirstTable = _playerState == PlayerState::InLobby && _players.empty();
    return !beforeFirstTable && NumPlayers() < NumSeats();
}

bool GameManager::IsTableFull() const {
    return NumPlayers() == NumSeats();
}

bool GameManager::HasEnoughPlayers() const {
    // Teams need every seat filled; any other game can begin with two players.
    return _isTeamed ? NumPlayers() == TableSeatCount : NumPlayers() > 1;
}

bool GameManager::CanSit() const {
    return !_gameActive && !IsSitting() && HasEmptySeats();
}

bool GameManager::CanInvite() const {
    return !_gameActive && IsSitting() && HasEmptySeats() && !_isCarpanli;
}

PlayerPtr GameManager::FindPlayer(const std::string& fbUid) const {
    return FindByUid(_players, fbUid);
}

PlayerPtr GameManager::GetPlayerAtPosition(int seat) const {
    const auto player = std::ranges::find(_players, seat, &Player::Pos);
    return player == _players.end() ? nullptr : *player;
}

int GameManager::FindPlayersPosition(const std::string& fbUid) const {
    // Never answers below 0, so a caller who must tell a missing player from a seated one needs
    // GetPlayerPositionFromFbUid instead.
    return std::max(GetPlayerPositionFromFbUid(fbUid), 0);
}

int GameManager::GetPlayerPositionFromFbUid(const std::string& fbUid) const {
    const PlayerPtr player = FindPlayer(fbUid);
    return player ? player->Pos : NoSeat;
}

std::set<int> GameManager::GetPlayingPositions() const {
    std::set<int> seats;
    for (const PlayerPtr& player : _players) seats.insert(player->Pos);
    return seats;
}

void GameManager::SetPlayers(PlayerList players) {
    // Null entries and players without a valid seat are dropped before the list is stored, so
    // later code can use each pointer and Pos without checking.
    std::erase_if(players, LacksSeat);
    _players = std::move(players);
    OnPlayersUpdated.Raise(true);
}

void GameManager::WhenPlayersUpdated(PlayerList players, bool) {
    SetPlayers(std::move(players));
}

bool GameManager::AddPlayer(const PlayerPtr& player) {
    // Null, seatless and already seated players are refused, and then no event is raised.
    if (LacksSeat(player) || InPlayers(player->FbUid)) return false;
    _players.push_back(player);
    OnPlayersUpdated.Raise(true);
    return true;
}

void GameManager::Sit(int seat, bool isOwner, const PlayerPtr& me) {
    // Checked before anything changes, so a bad seat does not cost the player the place among the
    // spectators.
    CheckedSeat(seat);
    RemoveSpectatorWithUid(UserManager::Instance()->FbUid(), false);
    if (isOwner) SetOwnerPosition(seat);
    // Set before AddPlayer, whose event makes the avatars lay themselves out around the own seat.
    _myPosition = seat;
    AddPlayer(me);
    RefreshPlayerState();
}

void GameManager::PlayerSit(const PlayerPtr& player) {
    // Comes first because the next line reads the player, and because someone without a valid seat
    // should stay a spectator.
    if (LacksSeat(player)) return;
    RemoveSpectatorWithUid(player->FbUid, false);
    AddPlayer(player);
    SoundManager::Play(SoundKey::Notification);
    RefreshPlayerState();
}

void GameManager::AddToSpectators(const PlayerPtr& player) {
    // Someone already watching is not listed twice, and the listeners hear nothing.
    if (FindByUid(_spectators, player->FbUid)) return;
    _spectators.push_back(player);
    OnSpectatorsUpdated.Raise();
}

void GameManager::PlayerCame(const PlayerPtr& player) {
    AddToSpectators(player);
    OnPlayerJoined.Raise(player);
}

void GameManager::RemoveSpectatorWithUid(const std::string& fbUid, bool showToast) {
    const PlayerPtr spectator = FindByUid(_spectators, fbUid);
    if (!spectator) return;
    if (showToast) ViewManager::Instance()->GameToast(Localised("Table.Warning.PlayerLeft", spectator->DisplayName()));
    std::erase(_spectators, spectator);
    OnSpectatorsUpdated.Raise();
}

void GameManager::RemoveMeFromPlayers() {
    // The seat is given up even when the player turns out not to be in the list.
    _myPosition = NoSeat;
    const PlayerPtr me = FindPlayer(UserManager::Instance()->FbUid());
    if (!me) return;
    // The local pointer keeps hold of the player between leaving one list and joining the other.
    std::erase(_players, me);
    AddToSpectators(me);
    OnPlayersUpdated.Raise(true);
}

void GameManager::PlayerLeft(const PlayerLeftData& left) {
    if (const PlayerPtr player = GetPlayerAtPosition(left.Pos)) {
        const bool isBroke = left.Reason == LeaveReason::NotEnoughChips;
        const char* text = isBroke ? "Table.Warning.PlayerLeftLowChips" : "Table.Warning.PlayerLeft";
        ViewManager::Instance()->GameToast(Localised(text, player->DisplayName()));
        std::erase(_players, player);
        OnPlayerLeft.Raise(player, _gameActive);
    }
    // Looked up after the leaver is gone from the list. An owner who is not seated leaves the
    // owner's position as it was.
    if (const PlayerPtr owner = FindPlayer(left.OwnerUid)) SetOwnerPosition(owner->Pos);
    if (left.IsEnded) EndGameByLeaving(left);
    RefreshPlayerState();
    // Comes last because it resets the table and shows the lobby; by now the pot has been paid and
    // the end announced.
    if (left.IsEnded) CarryOutForcedLeave();
}

void GameManager::EndGameByLeaving(const PlayerLeftData& left) {
    // A pot of zero or less in the message means the amount counted here stays in force.
    if (left.Pot > 0) _pot = left.Pot;
    SetGameActive(false);
    if (left.IncrementalGameResult) ViewManager::Instance()->TestToast("DistributeIncrementalPotToPlayerLeft Missing");
    DistributePotToPlayersLeft();
    Reset();
    (left.IsTeamWin ? OnOneTeamLeftAndGameEnded : OnPlayersLeftAndGameEnded).Raise();
    ChangeState(GameState::Unstated);
}

void GameManager::DistributePotToPlayersLeft() {
    // A pot of 8000 gives each of two team mates 4000, and a sole player left without teams all
    // 8000. The division drops an odd chip.
    const std::int64_t share = _isTeamed ? _pot / PlayersInTeam : _pot;
    for (const PlayerPtr& player : PlayerList(_players)) Pay(player, share);
}

void GameManager::TableShuffled(PlayerList players, int ownerPosition, int myPosition) {
    // Both positions are checked before they are stored, the owner's before anything has changed.
    CheckedSeatOrNone(ownerPosition);
    // The own seat comes first, because the avatars lay the new list out around it.
    _myPosition = CheckedSeatOrNone(myPosition);
    SetOwnerPosition(ownerPosition);
    SetPlayers(std::move(players));
    ViewManager::Instance()->Toast(Localised("Table.Warning.TableShuffled"));
    OnTableShuffled.Raise();
}

void GameManager::PlayerInvited(const std::string& fbUid) {
    _setInvitedPlIds.insert(fbUid);
    OnInvitedPlayersUpdated.Raise();
}

void GameManager::Pay(const PlayerPtr& player, std::int64_t amount) {
    // Null is accepted, so callers can pass on the result of FindPlayer directly.
    if (!player) return;
    player->AddChips(amount);
    OnPlayerUpdated.Raise(player);
}

void GameManager::Charge(const PlayerPtr& player, std::int64_t amount) {
    if (!player) return;
    player->ReduceChips(amount);
    OnPlayerUpdated.Raise(player);
}

void GameManager::UpdateStreaks(const Json& streaks) {
    if (streaks.is_null()) return;
    for (const Json& entry : AsArray(streaks)) {
        const PlayerPtr player = FindPlayer(GetString(entry, "fb_id"));
        const int streak = GetInt(entry, "streak");
        // An entry for somebody who is not seated is skipped and the rest are still applied.
        if (!player) continue;
        player->SetStreak(streak);
        OnPlayerUpdated.Raise(player);
    }
}

void GameManager::UpdateRadio(const std::string& fbId, const std::string& radioStation) {
    const PlayerPtr player = FindPlayer(fbId);
    if (!player) return;
    player->RadioStation = radioStation;
    OnPlayerUpdated.Raise(player);
}

void GameManager::PlayerSentGift(const std::string& senderFbUid, std::int64_t price) {
    Charge(FindPlayer(senderFbUid), price);
}

void GameManager::PlayerSentGiftToTable(const std::string& senderFbUid, std::int64_t price) {
    // One gift for each seated player, the sender included if seated: at 50 each with four
    // players, 200. A sender who only watches is not found, and nothing is charged here.
    Charge(FindPlayer(senderFbUid), ChipMath::Multiply(price, NumPlayers()));
}

void GameManager::PlayRewardClaimed(std::int64_t rewardChips) {
    // Changes only the seated player's chips; someone not at the table is not found and nothing
    // happens.
    Pay(FindPlayer(UserManager::Instance()->FbUid()), rewardChips);
}

}  // namespace velmora
