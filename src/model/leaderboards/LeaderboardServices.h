#pragma once

namespace velmora {

/// The requests of the leaderboards.
class LeaderboardServices {
public:
    static void GetOverall();
    static void GetCityLeaderboard();
};

}  // namespace velmora
