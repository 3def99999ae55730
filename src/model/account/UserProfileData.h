#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "model/leagues/LeagueCup.h"

namespace velmora {

struct UserStatsData {
    int NumFriends = 0;
    std::int64_t HighestChips = 0;
    std::int64_t MaxChipsWon = 0;
    std::int64_t TablesWon = 0;
    int TablesPlayed = 0;
    int CanaksBroken = 0;
    int CityRank = 0;
    int GlobalRank = 0;

    static UserStatsData FromJson(const Json& json);
};

/// Any player's public profile. A bad key is logged, and the record comes back filled as far as that key.
struct UserProfileData {
    int PlId = 0;
    std::string LastOnlineAt;
    bool IsGuest = false;
    std::int64_t Chips = 0;
    int AvatarId = 0;
    /// Empty when the profile has none, as is the tag.
    std::string FbId;
    std::string Name;
    std::optional<std::vector<LeagueCup>> LeagueCups;
    int LeagueDivisionId = 0;
    UserStatsData Stats;
    std::string Tag;
    int Status = 0;
    bool IsOnline = false;
    int VipPoints = 0;
    int Xp = 0;
    int CityId = 0;

    bool IsSelf() const;
    static UserProfileData FromJson(const Json& json);
};

}  // namespace velmora
