#pragma once

#include "core/Singleton.h"
#include "model/account/CityData.h"

namespace velmora {

/// One row of a leaderboard.
struct LeaderboardRankingData {
    int Rank = 0;
    std::string Name{};
    std::int64_t Chips = 0;
    std::optional<std::string> FbId{};
    int AvatarId = 0;

    bool Self() const;
    std::string DisplayName() const;

    /// Logs a failure and answers the row as far as it was filled.
    static LeaderboardRankingData FromJson(const Json& json);
    static std::vector<LeaderboardRankingData> FromJArray(const Json* array);
    static LeaderboardRankingData FromMyself(int rank);
};

using Leaderboard = std::vector<LeaderboardRankingData>;

/// Who has the most chips, overall and in the player's city, and where the player stands.
class LeaderboardManager final : public MonoSingleton<LeaderboardManager> {
public:
    static constexpr int NoRank = -1;

    static inline Event<> OnGlobalListUpdated;
    static inline Event<> OnCityLeaderboardUpdated;
    static inline Event<> OnFetchingOverallUpdated;
    static inline Event<> OnFetchingCityLeaderboardUpdated;
    /// Both carry the new rank minus the old one, or 0 for the first.
    static inline Event<int> OnGlobalRankUpdated;
    static inline Event<int> OnCityRankUpdated;

    static const std::vector<CityData>& CityList() { return Cities::CityList(); }
    static std::optional<CityData> GetCity(int cityId) { return Cities::GetCity(cityId); }

    void FetchGlobalLeaderboard();
    bool IsFetchingOverall() const { return _isFetchingOverall; }
    void SetGlobalLeaderboard(const Json& players);
    const Leaderboard& GlobalLeaderboard() const { return _globalLeaderboard; }

    void FetchCityLeaderboard();
    bool IsFetchingCityLeaderboard() const { return _isFetchingCityLeaderboard; }
    void SetCityLeaderboard(const Json& players, int myCityRank, int usersInMyCity);
    const Leaderboard& CityLeaderboard() const { return _cityLeaderboard; }
    int MyCityRank() const { return _myCityRank; }
    int UsersInMyCity() const { return _usersInMyCity; }

    void UpdateRanks(int globalRank, int cityRank);
    int GlobalRank() const { return _globalRank; }
    int CityRank() const { return _cityRank; }

private:
    void SetIsFetchingOverall(bool isFetching);
    void SetIsFetchingCityLeaderboard(bool isFetching);

    Leaderboard _globalLeaderboard;
    Leaderboard _cityLeaderboard;
    int _myCityRank = 0;
    int _usersInMyCity = 0;
    int _globalRank = NoRank;
    int _cityRank = NoRank;
    bool _isFetchingOverall = false;
    bool _isFetchingCityLeaderboard = false;
};

}  // namespace velmora
