/*
 * Converts account records between JSON and plain structs, and keeps the city list read from a
 * bundled asset. Profiles and stats are read under a guard and come back partly filled after a
 * failure, while single avatars and cities let the failure out to the array readers, which stop
 * there. The city list and its index by id are built on first use and then shared by later calls.
 */
#include "core/JsonExtensions.h"
#include "core/RecordLists.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "model/account/AvatarData.h"
#include "model/account/CityData.h"
#include "model/account/FacebookSessionData.h"
#include "model/account/UserManager.h"
#include "model/account/UserProfileData.h"

namespace velmora {
namespace {

Json TextOrNull(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json();
}

std::optional<std::string> NullableText(const Json& json, std::string_view key) {
    return IsEmpty(json, key) ? std::nullopt : TryGetString(json, key);
}

}  // namespace

UserStatsData UserStatsData::FromJson(const Json& json) {
    UserStatsData stats;
    // `stats` lives outside the guarded block, so the fields read before a failure are kept and
    // the rest stay at their defaults.
    Guarded("UserStatsData.FromJson", [&] {
        stats.CanaksBroken = GetInt(json, "canaks_broken");
        stats.TablesPlayed = GetInt(json, "played");
        stats.TablesWon = GetLong(json, "won");
        stats.MaxChipsWon = GetLong(json, "max_chips_won");
        stats.HighestChips = GetLong(json, "highest_chips");
        stats.NumFriends = GetInt(json, "num_friends");
        stats.GlobalRank = GetInt(json, "global_rank");
        stats.CityRank = GetInt(json, "city_rank");
    });
    return stats;
}

bool UserProfileData::IsSelf() const {
    return PlId == UserManager::Instance()->ProfileId();
}

UserProfileData UserProfileData::FromJson(const Json& json) {
    UserProfileData profile;
    Guarded("UserProfileData.FromJson", [&] {
        // A missing key ends the reading unless its line gives a fallback, so the order of these
        // lines decides what survives a bad record.
        profile.PlId = GetInt(json, "id");
        profile.FbId = GetString(json, "fb_id", "");
        profile.Name = GetString(json, "name");
        profile.Xp = GetInt(json, "xp");
        profile.Chips = GetLong(json, "chips");
        profile.LastOnlineAt = GetString(json, "last_seen_at");
        profile.VipPoints = GetInt(json, "vip_points");
        profile.IsOnline = GetBool(json, "is_online");
        profile.Status = GetInt(json, "status");
        profile.IsGuest = GetBool(json, "is_guest");
        profile.Tag = GetString(json, "user_tag", "");
        profile.AvatarId = GetInt(json, "avatar_id");
        // The stats have a guard of their own: a bad field inside them does not stop the lines
        // below.
        profile.Stats = UserStatsData::FromJson(GetJson(json, "stats"));
        profile.CityId = GetInt(json, "city_id", -1);
        profile.LeagueDivisionId = GetInt(json, "league_division_id", 0);
        if (const Json* cups = TryGetJArray(json, "league_cups")) profile.LeagueCups = LeagueCup::FromJArray(*cups);
    });
    return profile;
}

AvatarData AvatarData::FromJson(const Json& json) {
    // The values are matched to the members by position, so this order must follow the declaration
    // in AvatarData.
    return {GetInt(json, "id"), GetString(json, "texture_name"), GetInt(json, "price"),
            GetString(json, "price_currency"), GetInt(json, "order")};
}

std::vector<AvatarData> AvatarData::FromJArray(const Json& array) {
    return ReadUntilFailure<AvatarData>(&array, "AvatarData.FromJArray");
}

CityData CityData::FromJson(const Json& json) {
    return {GetInt(json, "id"), GetString(json, "name")};
}

std::vector<CityData> CityData::FromJArray(const Json& array) {
    if (array.is_null()) return {};
    return ReadUntilFailure<CityData>(&array, "CityData.FromJArray");
}

const std::vector<CityData>& Cities::CityList() {
    // Read once per process. A failed read is kept as well: the list then stays empty and is not
    // tried again.
    static const std::vector<CityData> cities = [] {
        std::vector<CityData> read;
        Guarded("Loading the cities", [&] { read = CityData::FromJArray(Assets::ReadJson("data/cities.json")); });
        return read;
    }();
    return cities;
}

std::optional<CityData> Cities::GetCity(int id) {
    static const std::map<int, CityData> byId = ById(CityList());
    const auto found = byId.find(id);
    return found == byId.end() ? std::nullopt : std::optional(found->second);
}

std::map<int, CityData> Cities::ById(const std::vector<CityData>& cities) {
    std::map<int, CityData> byId;
    // Overwriting is what lets the later of two equal ids win; a plain insert would keep the
    // first.
    for (const CityData& city : cities) byId.insert_or_assign(city.Id, city);
    return byId;
}

Json FacebookSessionData::ToJson() const {
    return {{"uid", Uid}, {"name", TextOrNull(Name)}, {"email", TextOrNull(Email)}};
}

std::string FacebookSessionData::ToCachedString() const {
    return ToJson().dump();
}

FacebookSessionData FacebookSessionData::FromCachedString(const std::string& text) {
    // Parsing is not guarded here, so malformed text throws out to the caller.
    const Json json = Json::parse(text);
    // A missing or null uid becomes an empty string, while name and email stay without a value.
    return {.Uid = NullableText(json, "uid").value_or(""),
            .Name = NullableText(json, "name"),
            .Email = NullableText(json, "email")};
}

}  // namespace velmora
