#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "rules/SortedGroup.h"

// Records of games played for points. No message carries them today; they keep their wire forms.

namespace velmora {

class Card;

/// The number of wins of each seat.
struct WinSummaryData : std::map<int, int> {
    static WinSummaryData FromJArray(const Json& array);
};

struct GameEndResult {
    int WinnerPlId = 0;
    bool IsIdle = false;
    std::int64_t TotalPot = 0;
    int PotMultiplier = 0;
    int PointGap = 0;
    std::string State;
    velmora::WinSummaryData WinSummaryData;
    bool IsCompleted = false;

    /// Logs a failure and answers what was read before it.
    static GameEndResult FromJson(const Json& json);
};

/// How much a wide gap in points multiplies the stake.
struct PointGapModifier {
    int Id = 0;
    std::vector<int> Multipliers;
    /// The lowest gap to which the multiplier of the same index applies.
    std::vector<int> Ranges;
    int Max = 0;
    int LeaveMultiplier = 0;

    /// Logs a failure and answers what was read before it.
    static PointGapModifier FromJson(const Json& json);
    int GetMultiplierForValue(int pointGap) const;
};

struct DeadwoodAddResult {
    int DeadwoodCardId = 0;
    int GroupIndex = 0;
    const Card* Group = nullptr;
    int InGroupIndex = 0;

    static DeadwoodAddResult FromJson(const Json& json);
    static std::vector<DeadwoodAddResult> FromJArray(const Json& array);
};

struct EndingRequestData {
    bool IsGin = false;
    std::vector<SortedGroup> Groups;
    int Thrown = 0;
    std::vector<CardData> DeadwoodCards;

    Json ToJson() const;
};

}  // namespace velmora
