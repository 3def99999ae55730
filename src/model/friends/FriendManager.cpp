/*
 * Keeps the friends twice, as an ordered list and as a map by id, both pointing at the same
 * FriendData, so a change made through one is seen through the other. Authorized refills both;
 * later messages add, remove or update single friends and then raise OnFriendsUpdated, while news
 * about a friend becomes a banner. Requests, blocked ids and recent opponents are held beside them
 * and raise events of their own. BeginSession has to run before Authorized, since a changed
 * account key empties what Authorized has read.
 */
#include "model/friends/FriendManager.h"

#include <algorithm>

#include "core/JsonExtensions.h"
#include "core/StorageManager.h"
#include "core/storage/SettingsData.h"
#include "model/account/UserManager.h"
#include "model/chat/ChatManager.h"
#include "model/table/Player.h"
#include "model/table/TableEvents.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// A null array gives an empty set, and an id that is listed twice is kept once.
std::set<std::string> IdSet(const Json* array) {
    std::set<std::string> ids;
    if (!array) return ids;
    for (const Json& id : AsArray(*array)) ids.insert(AsString(id));
    return ids;
}

void Notify(FriendNotificationExtras extras) {
    ViewManager::Instance()->Show(ViewKey::FriendNotification, std::move(extras));
}

}  // namespace

void FriendManager::WhenAwake() {
    InitFeedActionMap();
    // Chat asks through this hook; the instance is looked up at each call, so the answer follows
    // the current blocked set.
    ChatManager::IsBlocked = [](const std::string& fbUid) { return Instance()->IsBlocked(fbUid); };
}

void FriendManager::WhenEnabled() {
    Listen(UserManager::OnChipsUpdated, &FriendManager::OnChipsUpdated);
    // The stored opponents replace the ones in memory, they are not merged with them.
    Listen(StorageManager::OnUserSettingsLoaded,
           [this](const UserSettingsData& user) { SetRecentlyPlayedPlayers(user.RecentlyPlayedPlayers); });
    Listen(TableEvents::OnPlayedWith, [this](const PlayerPtr& player) { RecordRecentlyPlayedPlayer(*player); });
    Listen(TableEvents::OnPlayerJoined, [this](const PlayerPtr& player) {
        // Strangers who sit down give no banner, because GetFriend answers null for them.
        if (const FriendPtr known = GetFriend(player->FbUid)) Notify({known, FriendFeedType::JoinedTable});
    });
}

void FriendManager::InitFeedActionMap() {
    using Feed = FriendFeedType;
    // Each key is a feed type and its value the answer to it. BecameOnline (0) is answered by
    // Welcome (6) and that by WelcomeBack (7), which has no entry, so the exchange ends there.
    _feedActionReplyMap = {{Feed::BecameOnline, Feed::Welcome},
                           {Feed::Welcome, Feed::WelcomeBack},
                           {Feed::Congrats, Feed::Thanks},
                           {Feed::CanakOpened, Feed::Congrats},
                           {Feed::Streak, Feed::Congrats}};
}

void FriendManager::BeginSession(const std::string& accountKey) {
    // The exchange stores the new key and hands back the old one in a single step. Signing in
    // again with the same key therefore keeps everything.
    if (std::exchange(_accountKey, accountKey) == accountKey) return;
    _list.clear();
    _mapByFbUid.clear();
    _friendRequests.clear();
    _pendingFriendRequests.clear();
    _blockedFbIds.clear();
}

void FriendManager::Authorized(const Json* friendsJson, const Json* pendingFriendRequests,
                               const Json* blockedUsersJArray) {
    _list.clear();
    _mapByFbUid.clear();
    // With no friends the lists are left empty, and the pending and blocked ids stay as they were.
    if (!friendsJson) return;
    // The friends are read first, so a failure there leaves both id sets untouched. Each set is
    // built in full before it is assigned, so it is never half replaced.
    Guarded("Reading the friends", [&] {
        ReadFriends(TryGetJson(*friendsJson, "online"), true);
        ReadFriends(TryGetJson(*friendsJson, "offline"), false);
        // Unlike the blocked ids, a null array here empties the pending set.
        _pendingFriendRequests = IdSet(pendingFriendRequests);
        if (blockedUsersJArray) _blockedFbIds = IdSet(blockedUsersJArray);
    });
}

// The group a record came in outranks the state it carries. In the offline group a state of 3
// becomes 0; in the online group 0 becomes 1, while 2 and 3 stay. The second case also lifts a
// record whose reading broke off before its state was set.
void FriendManager::ReadFriends(const Json* group, bool areOnline) {
    if (!group) return;
    for (const Json& record : *group) {
        const auto data = std::make_shared<FriendData>(FriendData::FromJson(record));
        if (!areOnline) data->GameState = FriendGameState::Offline;
        if (areOnline && !data->IsOnline()) data->GameState = FriendGameState::Online;
        _list.push_back(data);
        _mapByFbUid[data->FbUid] = data;
    }
}

// The copied list still shares its FriendData with the manager; only the player's own entry is
// new, made afresh at each call.
FriendList FriendManager::ListIncludingMe() const {
    FriendList list = _list;
    list.push_back(std::make_shared<FriendData>(FriendData::FromMyself()));
    return list;
}

int FriendManager::OnlineFriendCount() const {
    // The map is counted and not the list, so an id counts once; the player's own entry is left
    // out.
    const auto counts = [](const auto& entry) { return entry.second->IsOnline() && !entry.second->IsSelf(); };
    return static_cast<int>(std::ranges::count_if(_mapByFbUid, counts));
}

bool FriendManager::IsInGameFriend(const std::string& fbId) const {
    const FriendPtr known = GetFriend(fbId);
    return known && known->InGame;
}

FriendPtr FriendManager::GetFriend(const std::string& fbUid) const {
    const auto found = _mapByFbUid.find(fbUid);
    return found == _mapByFbUid.end() ? nullptr : found->second;
}

// Builds the friend from the message, borrows a picture from what is already known, then swaps out
// an older entry with the same id in both containers. The id also leaves the pending requests, as
// that request has been answered.
void FriendManager::AddFriend(const Json& json) {
    const auto added = std::make_shared<FriendData>(FriendData{.InGame = true,
                                                               .Chips = GetLong(json, "chips"),
                                                               .FbUid = GetString(json, "fb_id", ""),
                                                               .Name = GetString(json, "name"),
                                                               .GameState = FriendGameState::Playing});
    // The message carries no picture, but the request or the table that led to it did.
    const auto request = std::ranges::find(_friendRequests, added->FbUid, &FriendRequestData::FromFbUid);
    // The request is applied last, so its avatar wins when the person is also among the recent
    // opponents. With neither, AvatarId stays 0.
    const auto met = std::ranges::find(_recentlyPlayedPlayers, added->FbUid, &RecentlyPlayedPlayerData::FbUid);
    if (met != _recentlyPlayedPlayers.end()) added->AvatarId = met->AvatarId;
    if (request != _friendRequests.end()) added->AvatarId = request->FromAvatarId;

    // The map assignment below replaces by itself, but the list would keep the old entry beside
    // the new one.
    std::erase_if(_list, [&](const FriendPtr& known) { return known->FbUid == added->FbUid; });
    _list.push_back(added);
    _mapByFbUid[added->FbUid] = added;
    _pendingFriendRequests.erase(added->FbUid);
    FriendsUpdated();
    ViewManager::Instance()->Toast(Localised("FriendRequest.FriendAdded", added->DisplayName()));
}

// The id is taken out of the list, the map and the pending set together, or IsFriend and the list
// would disagree. An unknown id changes nothing, yet the event is still raised.
void FriendManager::RemoveFriend(const Json& json) {
    Guarded("Removing a friend", [&] {
        const std::string fbUid = GetString(json, "fb_id");
        if (const auto found = std::ranges::find(_list, fbUid, &FriendData::FbUid); found != _list.end()) {
            _list.erase(found);
        }
        _mapByFbUid.erase(fbUid);
        _pendingFriendRequests.erase(fbUid);
        FriendsUpdated();
    });
}

void FriendManager::FriendStatusUpdated(const std::string& fbUid, int userGameState, int saloonId, std::int64_t chips) {
    const FriendPtr known = GetFriend(fbUid);
    if (!known) return;
    // Must be read before the state is overwritten, since known is the stored record itself. Going
    // from 0 to 1 shows the banner; going from 1 to 3 does not, as the friend was online already.
    const bool wasOnline = known->IsOnline();
    known->Chips = chips;
    known->SaloonId = saloonId;
    known->GameState = userGameState;
    FriendsUpdated();
    if (known->IsOnline() && !wasOnline) Notify({known, FriendFeedType::BecameOnline});
}

// Touches only an entry of the player's own in the list, if there is one, and raises no event.
void FriendManager::OnChipsUpdated(std::int64_t chips, std::int64_t /*oldChips*/) {
    if (const auto self = std::ranges::find_if(_list, &FriendData::IsSelf); self != _list.end()) (*self)->Chips = chips;
}

void FriendManager::FriendFeedReceived(const Json& json) {
    const std::string fbUid = IsEmpty(json, "fb_id") ? "" : GetString(json, "fb_id");
    if (fbUid.empty()) return Log::Error("FriendFeedReceived: fb_id is null or empty");
    const FriendPtr known = GetFriend(fbUid);
    if (!known) return Log::Error("FriendFeedReceived: Friend not found, {}", fbUid);

    // A message that answers nothing gets -1 as the type it replies to.
    FriendNotificationExtras extras{known, GetInt(json, "f_type"), GetInt(json, "replying_to", -1)};
    // Extras is filled only for these two types and only when the key is there; otherwise it stays
    // without a value.
    if (extras.NotificationType == FriendFeedType::Streak && HasKey(json, "streak")) {
        extras.Extras = GetInt(json, "streak");
    } else if (extras.NotificationType == FriendFeedType::CanakOpened && HasKey(json, "pot")) {
        extras.Extras = GetLong(json, "pot");
    }
    Notify(std::move(extras));
}

int FriendManager::GetReplyFeedAction(int feedActionType) const {
    const auto found = _feedActionReplyMap.find(feedActionType);
    return found == _feedActionReplyMap.end() ? -1 : found->second;
}

void FriendManager::SetFriendRequests(std::vector<FriendRequestData> requests) {
    _friendRequests = std::move(requests);
    OnFriendRequestsUpdated.Raise();
}

void FriendManager::AddFriendRequest(FriendRequestData friendRequestData) {
    // Copied here because the toast still needs the name; the move into the view has to come last.
    _friendRequests.push_back(friendRequestData);
    OnFriendRequestsUpdated.Raise();
    ViewManager::Instance()->Toast(Localised("FriendRequest.NewRequestCame", friendRequestData.FromName));
    ViewManager::Instance()->Show(ViewKey::FriendRequest, std::move(friendRequestData));
}

void FriendManager::FriendRequestSent(const std::string& fbUid) {
    AddToPendingFriendRequests(fbUid);
    ViewManager::Instance()->Toast(Localised("FriendRequest.RequestSent"));
}

bool FriendManager::AreFriendRequestsDisabled() const {
    // A switch that was never stored counts as on, so requests are disabled only after a stored
    // false.
    return !StorageManager::Instance()->StoredSwitch(SharedSwitch::FriendRequests).value_or(true);
}

void FriendManager::UpdateBlockedUsers(const Json* jArray) {
    // Null keeps the old set, while an empty array clears it; the event is raised either way.
    if (jArray) _blockedFbIds = IdSet(jArray);
    OnBlockedUsersUpdated.Raise();
}

void FriendManager::SetRecentlyPlayedPlayers(std::vector<RecentlyPlayedPlayerData> players) {
    _recentlyPlayedPlayers = std::move(players);
    TidyRecentlyPlayedPlayers();
}

void FriendManager::RecordRecentlyPlayedPlayer(const Player& player) {
    // Whole seconds since the Unix epoch, the unit of PlayedAtTs.
    const std::int64_t now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow()).time_since_epoch().count();
    const auto met = std::ranges::find(_recentlyPlayedPlayers, player.FbUid, &RecentlyPlayedPlayerData::FbUid);
    // Someone met before only gets a new time; the stored name and avatar are left as they were.
    if (met != _recentlyPlayedPlayers.end()) {
        met->PlayedAtTs = now;
    } else {
        _recentlyPlayedPlayers.push_back({player.AvatarId, player.FbUid, player.Name, now});
    }
    TidyRecentlyPlayedPlayers();
}

// Both ways of changing the list end here, which keeps it newest first and within the limit. The
// sort has to precede the cut so that the oldest drop out: of 25 entries the one with the smallest
// time goes. Entries with equal times keep their order.
void FriendManager::TidyRecentlyPlayedPlayers() {
    std::ranges::stable_sort(_recentlyPlayedPlayers, std::greater{}, &RecentlyPlayedPlayerData::PlayedAtTs);
    // Taking the smaller size matters, since a plain resize to 24 would pad a shorter list with
    // blank players.
    _recentlyPlayedPlayers.resize(std::min(_recentlyPlayedPlayers.size(), MaxRecentlyPlayedPlayersCount));
    OnRecentlyPlayedPlayersUpdated.Raise();
}

std::string FriendManager::GetRecentlyPlayedPlayersAsJArrayString() const {
    Json players = Json::array();
    for (const auto& player : _recentlyPlayedPlayers) players.push_back(RecentlyPlayed::ToJson(player));
    // Names come from other players and may hold broken UTF-8. The default handler would throw on
    // it; this one writes a replacement character.
    return players.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace velmora
