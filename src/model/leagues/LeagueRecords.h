#pragma once

#include "engine/base/Json.h"

namespace velmora {

// Division, ranking and result readers never throw: a bad key is logged, and the fields read before it are kept.

/// Demotion, safety and promotion.
enum class LeagueZone { Red, Yellow, Green };

struct LeagueDivisionData;
using DivisionPtr = std::shared_ptr<const LeagueDivisionData>;

/// One division of the weekly league.
struct LeagueDivisionData {
    int Capacity = 0;
    int RewardTokens = 0;
    /// How many places at the bottom go down, and at the top go up.
    int DemoteRegion = 0;
    int DemoteTier = 0;
    int PromoteRegion = 0;
    /// The score that promotes a player at once.
    std::int64_t PromoteChips = 0;
    int PromoteTier = 0;
    bool IsInstantPromotable = false;
    bool IsMin = false;
    bool IsMax = false;
    std::string BadgeAsset;
    int SubLevel = 0;
    std::string Label;
    int Tier = 0;
    int Id = 0;

    /// Null for no object.
    static DivisionPtr FromJson(const Json* json);
    static std::vector<DivisionPtr> FromJArray(const Json& array);

    /// The label in the player's language.
    std::string DisplayLabel() const;
    std::string LabelWithTier() const;
    /// Ranks count from 1.
    bool IsRankInPromotion(int rank) const { return rank <= PromoteRegion; }
    bool IsRankInDemotion(int rank) const { return rank > std::int64_t{Capacity} - DemoteRegion; }
    LeagueZone FindZone(int rank) const;
};

/// One row of a division's leaderboard.
struct LeagueRankingData {
    int AvatarId = 0;
    std::string Name;
    int Rank = 0;
    std::int64_t Score = 0;
    std::string FbId;

    LeagueRankingData() = default;
    LeagueRankingData(int rank, std::string name, std::int64_t score)
        : Name(std::move(name)), Rank(rank), Score(score) {}

    static LeagueRankingData FromJson(const Json& json);
    static std::vector<LeagueRankingData> FromJArray(const Json& array);

    bool IsMe() const;
    std::string DisplayName() const;
};

/// How the player's last finished week ended.
struct LeagueResultData {
    int RewardTokens = 0;
    int Id = 0;
    int PrevTier = 0;
    int NextTier = 0;
    int Rank = 0;
    std::int64_t Score = 0;

    static LeagueResultData FromJson(const Json& json);

    bool IsPromote() const { return PrevTier < NextTier; }
    bool IsDemote() const { return NextTier < PrevTier; }
    bool IsStay() const { return PrevTier == NextTier; }
};

/// A tally of results in one division.
struct LeagueTrophy {
    int DivisionId = 0;
    int Count = 0;

    /// Throws for a missing key.
    static LeagueTrophy FromJson(const Json& json);
    static std::vector<LeagueTrophy> FromJArray(const Json& array);
};

}  // namespace velmora
