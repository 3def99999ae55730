/*
 * Turns JSON into the friend records and works out what the views show of them, such as names and
 * times. The readers of friends, requests and recent players run inside Guarded and fill a record
 * field by field, so the order of the reads decides what survives a failure. The invitation reader
 * has no such guard and lets the exception reach its caller.
 */
#include "model/friends/FriendRecords.h"

#include <charconv>

#include "core/DateExtensions.h"
#include "core/JsonExtensions.h"
#include "core/Localisation.h"
#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "model/account/UserManager.h"

namespace velmora {
namespace {

constexpr double JustNowSeconds = 60;

std::string Ago(DateTime moment) {
    return DateExtensions::ToShortReadableAgoString(Clock::UtcNow() - moment, JustNowSeconds);
}

// An empty value becomes nullopt, so that callers can put their own default in its place.
std::optional<std::string> TextOrNone(const Json& json, std::string_view key) {
    return IsEmpty(json, key) ? std::nullopt : TryGetString(json, key);
}

/// The request list sends it as a number or as a text.
int SenderAvatar(const Json& json) {
    constexpr char Key[] = "from_avatar_id";
    // Anything but a text goes this way, and a missing key gives -1.
    if (!HasKey(json, Key) || !json.at(Key).is_string()) return GetInt(json, Key, -1);
    const std::string text = GetString(json, Key);
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number: "12" gives 12, while "12a" stops before the end and throws,
    // as does a number too large for int.
    if (error != std::errc{} || end != text.data() + text.size()) throw JsonError("from_avatar_id is not a number");
    return id;
}

// Null or anything but an array gives an empty list. The readers passed in guard themselves, so a
// bad element still yields a record, in its place and partly filled.
template <class Record>
std::vector<Record> ReadEach(const Json* array, Record (*read)(const Json&)) {
    std::vector<Record> records;
    if (!array || !array->is_array()) return records;
    for (const Json& element : *array) records.push_back(read(element));
    return records;
}

}  // namespace

FriendData FriendData::FromJson(const Json& json) {
    FriendData data;
    Guarded("Reading a friend", [&] {
        // The id is read first so that it survives a later failure. If "chips" is missing, for
        // instance, the id and name are kept, while AvatarId stays 0 and GameState stays Offline.
        data.FbUid = TextOrNone(json, "uid").value_or("");
        data.Name = GetString(json, "name");
        data.PlId = GetInt(json, "id");
        data.LastOnlineAt = TextOrNone(json, "last_online_at");
        data.IsGuest = GetBool(json, "is_guest");
        data.InGame = GetInt(json, "ig") == 1;
        data.Chips = GetLong(json, "chips");
        data.AvatarId = GetInt(json, "avatar_id");
        // A record without a state counts as online; FriendManager then corrects it by the group
        // it came in.
        data.GameState = GetInt(json, "gs", FriendGameState::Online);
    });
    return data;
}

// SaloonId, IsGuest, InGame and LastOnlineAt keep their defaults, so they say nothing about the
// player.
FriendData FriendData::FromMyself() {
    const UserManager& user = *UserManager::Instance();
    return {.PlId = user.ProfileId(),
            .Chips = user.Chips(),
            .AvatarId = user.AvatarId(),
            .FbUid = user.FbUid(),
            .Name = user.Username(),
            .GameState = FriendGameState::Online};
}

bool FriendData::IsSelf() const {
    return FbUid == UserManager::Instance()->FbUid();
}

std::string FriendData::DisplayName() const {
    return StringExtensions::GuestName(Name, FbUid);
}

std::string FriendData::TimeAgo() const {
    // Set beforehand, so this text remains when the time cannot be worked out.
    std::string text = Localised("Bir süre önce");
    Guarded("Telling a friend's last visit", [&] { text = Ago(LastOnlineDate()); });
    return text;
}

// Only an unreadable date falls back to now; other exceptions pass through. With the default
// argument such a friend seems to have been here a moment ago.
DateTime FriendData::LastOnlineDate(DateTime now) const {
    try {
        return LastOnlineAt ? DateExtensions::ParseMysqlDateWithTenths(*LastOnlineAt) : now;
    } catch (const std::invalid_argument&) {
        return now;
    }
}

FriendRequestData FriendRequestData::FromJson(const Json& json) {
    FriendRequestData data;
    Guarded("Reading a friend request", [&] {
        data.RequestId = GetInt(json, "id");
        data.FromName = TextOrNone(json, "from_name").value_or("");
        data.FromFbUid = TextOrNone(json, "from_fbid").value_or("");
        data.CreatedAt = TextOrNone(json, "created_at");
        // Read last because it throws on a malformed text; the other fields are filled by then and
        // only the avatar stays 0.
        data.FromAvatarId = SenderAvatar(json);
    });
    return data;
}

std::vector<FriendRequestData> FriendRequestData::FromJArray(const Json* array) {
    return ReadEach(array, &FromJson);
}

std::string RecentlyPlayed::TimeAgo(const RecentlyPlayedPlayerData& player) {
    std::string text = Localised("Bir süre önce");
    Guarded("Telling when a game was", [&] { text = Ago(DateExtensions::UnixTimestampToDateTime(player.PlayedAtTs)); });
    return text;
}

bool RecentlyPlayed::Self(const RecentlyPlayedPlayerData& player) {
    return player.FbUid == UserManager::Instance()->FbUid();
}

// The "ago" text is fixed at the moment of writing and goes stale; FromJson ignores it and relies
// on played_at_ts.
Json RecentlyPlayed::ToJson(const RecentlyPlayedPlayerData& player) {
    return {{"name", player.Name},
            {"fb_uid", player.FbUid},
            {"avatar_id", player.AvatarId},
            {"played_at_ts", player.PlayedAtTs},
            {"ago", TimeAgo(player)}};
}

RecentlyPlayedPlayerData RecentlyPlayed::FromJson(const Json& json) {
    RecentlyPlayedPlayerData player;
    Guarded("Reading a recent player", [&] {
        player.Name = GetString(json, "name");
        player.FbUid = GetString(json, "fb_uid");
        player.AvatarId = GetInt(json, "avatar_id");
        player.PlayedAtTs = GetLong(json, "played_at_ts");
    });
    return player;
}

std::vector<RecentlyPlayedPlayerData> RecentlyPlayed::FromJArray(const Json* array) {
    return ReadEach(array, &FromJson);
}

// SaloonId is not read and stays 0. Only is_duel may be missing, and then counts as false.
IncomingInvitation IncomingInvitation::FromJson(const Json& json) {
    return {.Cost = GetLong(json, "cost"),
            .InviterAvatarId = GetInt(json, "inv_avatar_id"),
            .InviterFbUid = GetString(json, "inv_fb_id"),
            .InviterName = GetString(json, "inv_name"),
            .Id = GetInt(json, "id"),
            .IsQuick = GetBool(json, "is_quick"),
            .IsColored = GetBool(json, "is_colored"),
            .IsTeamed = GetBool(json, "is_teamed"),
            .Canak = GetLong(json, "canak"),
            .IsDuel = GetBool(json, "is_duel", false)};
}

}  // namespace velmora
