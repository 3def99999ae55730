/*
 * Holds the overall and city leaderboards together with the player's ranks, and tells listeners
 * when they change. A fetch raises its flag and sends the request; the matching setter lowers the
 * flag, stores the rows and then raises the list event. Ranks arrive separately through
 * UpdateRanks, which reports how far each one moved. The row code above the manager reads the JSON
 * and decides how a player's name is shown.
 */
#include "model/leaderboards/LeaderboardManager.h"

#include "core/JsonExtensions.h"
#include "core/StringExtensions.h"
#include "engine/base/Log.h"
#include "model/account/UserManager.h"
#include "model/leaderboards/LeaderboardServices.h"

namespace velmora {
namespace {

void AssignRank(int& rank, int newRank, Event<int>& changed) {
    using Limits = std::numeric_limits<int>;
    // The subtraction is done in 64 bits because two ints can differ by more than an int holds.
    // Going from rank 10 to 7 gives -3, so a negative change is a climb; from NoRank the change is
    // 0.
    const std::int64_t change = rank == LeaderboardManager::NoRank ? 0 : std::int64_t{newRank} - rank;
    // Stored before the event, so a listener that asks for the rank gets the new one.
    rank = newRank;
    changed.Raise(static_cast<int>(std::clamp<std::int64_t>(change, Limits::min(), Limits::max())));
}

}  // namespace

// A row without an id never matches, since an empty optional is not equal to any string.
bool LeaderboardRankingData::Self() const {
    return FbId == UserManager::Instance()->FbUid();
}

std::string LeaderboardRankingData::DisplayName() const {
    const bool isGuest = FbId && FbId->starts_with('g');
    // Only guests with a purely numeric name get the prefix: id "g5" with name "123" shows as
    // "M-123", but with name "Ann" it stays "Ann".
    return isGuest && StringExtensions::IsNumeric(Name) ? "M-" + Name : Name;
}

LeaderboardRankingData LeaderboardRankingData::FromJson(const Json& json) {
    LeaderboardRankingData row;
    Guarded("LeaderboardRankingData.FromJson", [&] {
        // The id may come under either spelling; "fb_id" wins when both are present.
        row.FbId = TryGetString(json, HasKey(json, "fb_id") ? "fb_id" : "fbId");
        row.Chips = GetLong(json, "chips");
        row.Rank = GetInt(json, "rank");
        row.Name = GetString(json, "name", "");
        row.AvatarId = GetInt(json, "avatar_id");
    });
    return row;
}

Leaderboard LeaderboardRankingData::FromJArray(const Json* array) {
    Leaderboard rows;
    if (!array) return rows;
    Guarded("LeaderboardRankingData.FromJArray", [&] {
        for (const Json& element : AsArray(*array)) rows.push_back(FromJson(AsObject(element)));
    });
    return rows;
}

LeaderboardRankingData LeaderboardRankingData::FromMyself(int rank) {
    const auto* user = UserManager::Instance();
    return {rank, user->Username(), user->Chips(), user->FbUid(), user->AvatarId()};
}

void LeaderboardManager::FetchGlobalLeaderboard() {
    SetIsFetchingOverall(true);
    LeaderboardServices::GetOverall();
}

void LeaderboardManager::SetGlobalLeaderboard(const Json& players) {
    // Lowered before the rows are replaced, so listeners of the fetching event still see the old
    // list; those of OnGlobalListUpdated see the new one.
    SetIsFetchingOverall(false);
    _globalLeaderboard = LeaderboardRankingData::FromJArray(&players);
    OnGlobalListUpdated.Raise();
}

void LeaderboardManager::FetchCityLeaderboard() {
    SetIsFetchingCityLeaderboard(true);
    LeaderboardServices::GetCityLeaderboard();
}

void LeaderboardManager::SetCityLeaderboard(const Json& players, int myCityRank, int usersInMyCity) {
    SetIsFetchingCityLeaderboard(false);
    _cityLeaderboard = LeaderboardRankingData::FromJArray(&players);
    // The city figures are stored before the event, so its listeners read rows, rank and user
    // count from the same answer.
    _usersInMyCity = usersInMyCity;
    _myCityRank = myCityRank;
    OnCityLeaderboardUpdated.Raise();
}

void LeaderboardManager::UpdateRanks(int globalRank, int cityRank) {
    AssignRank(_globalRank, globalRank, OnGlobalRankUpdated);
    AssignRank(_cityRank, cityRank, OnCityRankUpdated);
}

void LeaderboardManager::SetIsFetchingOverall(bool isFetching) {
    _isFetchingOverall = isFetching;
    OnFetchingOverallUpdated.Raise();
}

void LeaderboardManager::SetIsFetchingCityLeaderboard(bool isFetching) {
    _isFetchingCityLeaderboard = isFetching;
    OnFetchingCityLeaderboardUpdated.Raise();
}

}  // namespace velmora
