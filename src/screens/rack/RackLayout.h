#pragma once

#include <vector>

#include "rules/SortedGroup.h"

namespace velmora {

/// A slot of a two-row rack; row 0 is the upper one.
struct IstakaCoord {
    int Row = 0;
    int Col = 0;

    bool operator==(const IstakaCoord&) const = default;
};

struct PlacedTile {
    int Id = 0;
    IstakaCoord Slot;
    bool EndsGroup = false;
};

/// Where the tiles of a whole hand go on a rack, in the order in which they arrive. No two tiles share a slot: one
/// whose place is taken, or lies off the rack, takes the first free slot.
namespace RackLayout {

inline constexpr int Rows = 2;

/// The player's own hand: groups from the upper left with a gap between them, leftovers at the lower right.
std::vector<PlacedTile> ForHand(const std::vector<SortedGroup>& groups, std::vector<CardData> deadwood, int columns);
/// The same on the small rack beside a seat, where a group may touch the right end.
std::vector<PlacedTile> ForPreview(const SortingResult& result, int columns);
std::vector<PlacedTile> ForWinner(const std::vector<std::vector<int>>& groups, int gostergeId, int columns);

/// A group in finishing order, rearranged for showing: the okeys in the gaps they fill, and a 1 behind its 13.
std::vector<int> MakeBetter(std::vector<int> group, int gostergeId);

}  // namespace RackLayout

}  // namespace velmora
