#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "rules/CardData.h"

namespace velmora {

enum class SortedGroupType { Run, Set, Pair };

/// A group chosen by a sort, its tiles in the order in which the rack lays them out.
struct SortedGroup {
    SortedGroupType GroupType = SortedGroupType::Run;
    /// The order of creation among one series sort's candidates; 0 for a pair.
    int Id = 0;
    std::vector<CardData> Cards;

    int Count() const { return static_cast<int>(Cards.size()); }
    bool IsRun() const { return GroupType == SortedGroupType::Run; }
    int GetCardIdAt(int index) const { return Cards.at(static_cast<std::size_t>(index)).Id(); }
    int IndexOfId(int id) const;
    bool ContainsId(int id) const { return IndexOfId(id) >= 0; }
    bool Contains(const CardData& card) const { return ContainsId(card.Id()); }
    bool Clashes(const SortedGroup& other) const;

    int GetJokerIndex(int gostergeId) const;
    bool ContainsJoker(int gostergeId) const { return GetJokerIndex(gostergeId) >= 0; }
    CardSuit GroupSuit(int gostergeId) const;
    /// The numbers at a run's two ends, okeys counted as what they stand for; 0 when all are okeys.
    int GetMinNumberInRun(int gostergeId) const;
    int GetMaxNumberInRun(int gostergeId) const;
    bool EndsWithNumber(int number, int gostergeId) const { return GetMaxNumberInRun(gostergeId) == number; }

    /// The ids in ascending order, joined by commas.
    std::string Hash() const { return GetHash(Cards); }
    static std::string GetHash(const std::vector<CardData>& cards);
    std::string ToString() const;
    nlohmann::ordered_json ToJson(int index) const;
};

/// The outcome of one sort. It owns its lists.
struct SortingResult {
    std::vector<SortedGroup> BestResults;
    /// The tiles in no group, in display order.
    std::vector<CardData> DeadwoodCards;
    bool IsPairs = false;

    int Deadwood() const;
    int DeadwoodCount() const { return static_cast<int>(DeadwoodCards.size()); }
    int GetHighestDeadwoodSum() const;
};

/// The server's form of a group.
struct ServerCardGroup {
    int Id = 0;
    std::vector<int> Cards;

    static ServerCardGroup FromJson(const nlohmann::ordered_json& json);
    static std::vector<ServerCardGroup> FromJArray(const nlohmann::ordered_json& array);
    static ServerCardGroup FromSortedGroup(const SortedGroup& group);
};

/// The move of one rack tile between two positions.
struct SortingStep {
    int FromIndex = 0;
    int ToIndex = 0;
};

}  // namespace velmora
