#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "rules/SortedGroup.h"

namespace velmora {

/// The groups that a hand could form, each combination of tiles once, and the choice among them.
/// The order of creation decides ties, so it is part of the result.
class Candidates {
public:
    /// One bit for each position in the hand.
    using TileMask = std::uint32_t;

    explicit Candidates(const std::vector<CardData>& hand);

    /// The first group created for a combination keeps its order and kind.
    void CreateSortedGroup(std::vector<CardData> tiles, SortedGroupType type);
    std::size_t Count() const { return _groups.size(); }
    /// The reference ends with the next creation.
    const SortedGroup& operator[](std::size_t index) const { return _groups[index]; }

    /// The first arrangement, in depth-first post-order, that leaves the fewest tiles out.
    SortingResult ChooseGroups(int gostergeId) const;

private:
    TileMask MaskOf(const std::vector<CardData>& tiles) const;

    std::vector<CardData> _allCards;
    std::vector<SortedGroup> _groups;
    std::vector<TileMask> _masks;
    std::unordered_set<TileMask> _known;
};

}  // namespace velmora
