#pragma once

#include <vector>

#include "rules/SortedGroup.h"

/// The automatic arrangements of a hand. Each call owns its state, so any number may run at once on any thread.
namespace velmora::Sorting {

/// The search is exponential, so a hand far beyond what a game deals is refused with `std::invalid_argument`.
inline constexpr int MaxHandSize = 22;

/// The runs and sets that leave the fewest tiles out; a hand of 15 keeps at least one to throw.
SortingResult SortSeries(const std::vector<CardData>& hand, int gostergeId);
/// Twins side by side, then each wild tile with the highest single one.
SortingResult SortPairs(const std::vector<CardData>& hand, int gostergeId, bool gostergeShown);
/// The best choice among the groups that already stand together in the given order.
SortingResult FindGroups(const std::vector<CardData>& rackOrder, int gostergeId);

/// Display order of leftovers: by number, then colour, and the okeys last.
void SortDeadwood(std::vector<CardData>& cards, int gostergeId);
/// Orders leftovers by number and colour, then brings consecutive numbers of one colour side by side where a single
/// tile stands between them. Answers the number of such moves.
int OptimizeDeadwood(std::vector<CardData>& cards);

}  // namespace velmora::Sorting
