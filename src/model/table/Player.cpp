/*
 * Builds player records from server JSON, from the signed-in user's account and for the tutorial's
 * bot, and keeps the earlier value beside a changed one. The three JSON forms differ in which
 * fields they fill; what a form lacks keeps the default of the struct. Each array reader passes
 * its single-record reader to ReadPlayers. Only the full form catches its own failures, so one bad
 * entry leaves a partial record there, while in the other two lists it ends the whole read.
 */
#include "model/table/Player.h"

#include <utility>

#include "core/JsonExtensions.h"
#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "model/account/AvatarManager.h"
#include "model/account/UserManager.h"
#include "model/table/ChipMath.h"
#include "model/table/TableTypes.h"

namespace velmora {
namespace {

constexpr int NoAvatar = -1;
constexpr int TutorialOpponentXp = 1000;

/// A seat that does not exist leaves the player standing.
int ReadSeat(const Json& json) {
    // A missing "pos" reads as NoSeat, the same answer as a seat that fails the check.
    const int seat = GetInt(json, "pos", NoSeat);
    return Guarded("Player", [seat] { CheckedSeatOrNone(seat); }) ? seat : NoSeat;
}

PlayerList ReadPlayers(const Json& array, PlayerPtr (*read)(const Json&)) {
    PlayerList players;
    for (const Json& element : AsArray(array)) players.push_back(read(element));
    return players;
}

// The order matters when a read fails, because FromJson keeps what was set before. A record
// without "name" keeps its seat, but its chips stay 0 and its AvatarId stays 0 rather than
// NoAvatar.
void Fill(Player& player, const Json& json) {
    player.Pos = ReadSeat(json);
    player.Name = GetString(json, "name");
    // "fb_id" wins when both keys are there; with neither, the key is empty.
    player.FbUid = GetString(json, HasKey(json, "fb_id") ? "fb_id" : "uid", "");
    player.SetStreak(GetInt(json, "streak", 0));
    player.Chips = GetLong(json, "chips");
    // Equal values mean that an avatar has nothing to count up on a fresh record.
    player.OldChips = player.Chips;
    player.Status = GetInt(json, "status", 0);
    player.AvatarId = GetInt(json, "avatar_id", NoAvatar);
    player.LeagueDivisionId = GetInt(json, "league_division_id", 0);
    player.RadioStation = GetString(json, "radio", "");
}

}  // namespace

PlayerPtr Player::FromJson(const Json& json) {
    auto player = std::make_shared<Player>();
    Guarded("Exception at parsing player json!", [&] { Fill(*player, json); });
    return player;
}

PlayerList Player::FromJsonArray(const Json& array) {
    return ReadPlayers(array, &FromJson);
}

// Unlike the full form, this one takes no "uid" in place of "fb_id" and reads no chips, which stay
// 0.
PlayerPtr Player::FromTableListJson(const Json& json) {
    auto player = std::make_shared<Player>();
    player->Pos = ReadSeat(json);
    player->Name = GetString(json, "name");
    player->FbUid = GetString(json, "fb_id", "");
    player->Status = GetInt(json, "status", 0);
    player->AvatarId = GetInt(json, "avatar_id", NoAvatar);
    return player;
}

PlayerList Player::FromTableListJsonArray(const Json& array) {
    return ReadPlayers(array, &FromTableListJson);
}

PlayerPtr Player::FromInvitableFriendJson(const Json& json) {
    auto player = std::make_shared<Player>();
    player->Name = GetString(json, "name");
    player->FbUid = GetString(json, "fb_id", "");
    player->Chips = GetLong(json, "chips", 0);
    return player;
}

PlayerList Player::FromInvitableFriendsJArray(const Json& array) {
    return ReadPlayers(array, &FromInvitableFriendJson);
}

// Copies the account as it stands now; later changes to the user's chips or name do not reach this
// record.
PlayerPtr Player::CreateMe(int position) {
    const UserManager& user = *UserManager::Instance();
    auto me = std::make_shared<Player>();
    me->Pos = position;
    me->FbUid = user.FbUid();
    me->Id = user.ProfileId();
    me->Name = user.Username();
    me->Xp = user.Xp();
    me->VipPoints = user.VipPoints();
    me->AvatarId = user.AvatarId();
    me->Chips = user.Chips();
    me->OldChips = user.Chips();
    me->IsReady = true;
    return me;
}

PlayerPtr Player::CreateTutorialOpponent(int position) {
    auto opponent = std::make_shared<Player>();
    opponent->Name = "Zodu";
    opponent->Id = -1;
    opponent->FbUid = "bot-tutorial";
    opponent->Pos = position;
    opponent->Xp = TutorialOpponentXp;
    // The bot is given as many chips as the user has at this moment.
    opponent->Chips = UserManager::Instance()->Chips();
    opponent->IsReady = true;
    opponent->IsBot = true;
    opponent->AvatarId = AvatarManager::TutorialOpponentAvatar;
    return opponent;
}

std::string Player::DisplayName() const {
    // Both conditions must hold: key "g77" with name "1234" shows "M-1234", while the same key
    // with name "Ada" shows "Ada".
    const bool isNamelessGuest = FbUid.starts_with('g') && StringExtensions::IsNumeric(Name);
    return isNamelessGuest ? "M-" + Name : Name;
}

bool Player::Self() const {
    return FbUid == UserManager::Instance()->FbUid();
}

void Player::SetStreak(int streak) {
    // std::exchange stores the new value and hands back the old: with Streak 3, SetStreak(4)
    // leaves OldStreak 3. Setting 4 again makes both 4.
    OldStreak = std::exchange(Streak, streak);
}

void Player::SetWins(int wins) {
    PrevWins = std::exchange(Wins, wins);
}

void Player::AddChips(std::int64_t amount) {
    // The sum is worked out before Chips is overwritten. Adding 200 to 500 gives Chips 700 and
    // OldChips 500; a second change replaces OldChips, so only the last step is remembered.
    OldChips = std::exchange(Chips, ChipMath::Add(Chips, amount));
}

void Player::ReduceChips(std::int64_t amount) {
    OldChips = std::exchange(Chips, ChipMath::Subtract(Chips, amount));
}

}  // namespace velmora
