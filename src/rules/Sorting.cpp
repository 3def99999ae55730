/*
 * Sorts a hand into pairs, finds the groups that already lie side by side on the rack, and orders
 * leftover tiles. SortPairs decides alone, by matching twins and then spending wild tiles on the
 * singles. FindGroups only proposes stretches of neighbouring tiles and leaves the choice to
 * Candidates, which orders the leftovers through SortDeadwood.
 */
#include "rules/Sorting.h"

#include <algorithm>
#include <tuple>

#include "rules/Candidates.h"

namespace velmora {
namespace {

using Tiles = std::vector<CardData>;

constexpr int LargestSet = 4;

bool ByNumberThenSuit(const CardData& x, const CardData& y) {
    return std::tuple(x.Number(), x.Suit(), x.Id()) < std::tuple(y.Number(), y.Suit(), y.Id());
}

SortedGroup CreatePair(const CardData& first, const CardData& second) {
    return {SortedGroupType::Pair, 0, {first, second}};
}

const CardData* LastRealTile(const SortedGroup& group, int gostergeId) {
    const auto found = std::find_if(group.Cards.rbegin(), group.Cards.rend(),
                                    [&](const CardData& tile) { return !tile.IsOkey(gostergeId); });
    return found == group.Cards.rend() ? nullptr : &*found;
}

bool AddsToRunGroup(const SortedGroup& group, const CardData& tile, int gostergeId) {
    const int highest = group.GetMaxNumberInRun(gostergeId);
    // An okey continues the run while there is room below 13; a real tile must match the number
    // reached. After 5, okey the highest number is 6, so a 7 of the same colour fits.
    if (tile.IsOkey(gostergeId)) {
        return highest < CardData::NumbersPerSuit;
    }
    const CardData* last = LastRealTile(group, gostergeId);
    // While the stretch holds nothing but okeys, any tile may follow.
    return !last || (tile.HasSameSuit(*last) && tile.Number() == highest + 1);
}

bool AddsToSetGroup(const SortedGroup& group, const CardData& tile, int gostergeId) {
    if (tile.IsOkey(gostergeId)) {
        return group.Count() < LargestSet;
    }
    const CardData* last = LastRealTile(group, gostergeId);
    return !last || tile.Number() == last->Number();
}

}  // namespace

SortingResult Sorting::SortPairs(const Tiles& hand, int gostergeId, bool gostergeShown) {
    Tiles jokers;
    Tiles cards;
    for (const CardData& tile : hand) {
        const bool isWild = tile.IsOkey(gostergeId) || (gostergeShown && tile.IsOtherGosterge(gostergeId));
        (isWild ? jokers : cards).push_back(tile);
    }

    SortingResult result;
    result.IsPairs = true;
    Tiles& singles = result.DeadwoodCards;
    for (auto tile = cards.begin(); tile != cards.end(); ++tile) {
        const auto twin = std::find_if(
            tile + 1, cards.end(), [&](const CardData& other) { return GameExtensions::IsDuplicate(*tile, other); });
        if (twin == cards.end()) {
            singles.push_back(*tile);
        } else {
            result.BestResults.push_back(CreatePair(*tile, *twin));
            // The twin lies behind `tile`, so erasing it leaves `tile` valid, and the loop will
            // not meet the twin again as a single.
            cards.erase(twin);
        }
    }
    // Must precede the pairing below, which takes singles from the back. With 3, 8, 12 and one
    // okey, the 12 is paired, and 3 and 8 stay out.
    SortDeadwood(singles, gostergeId);

    // Ensures a single for each wild tile, so `back` is never called on an empty list. Otherwise
    // the wild tiles join the leftovers, behind the singles.
    if (singles.size() < jokers.size()) {
        singles.insert(singles.end(), jokers.begin(), jokers.end());
        return result;
    }
    for (const CardData& joker : jokers) {
        result.BestResults.push_back(CreatePair(joker, singles.back()));
        singles.pop_back();
    }
    return result;
}

SortingResult Sorting::FindGroups(const Tiles& rackOrder, int gostergeId) {
    // Throws when the rack holds more than MaxHandSize tiles.
    Candidates candidates(rackOrder);
    for (SortedGroupType type : {SortedGroupType::Run, SortedGroupType::Set}) {
        const auto adds = type == SortedGroupType::Run ? AddsToRunGroup : AddsToSetGroup;
        for (auto start = rackOrder.begin(); start != rackOrder.end(); ++start) {
            SortedGroup stretch{type, 0, {*start}};
            for (auto next = start + 1; next != rackOrder.end() && adds(stretch, *next, gostergeId); ++next) {
                stretch.Cards.push_back(*next);
                // Each stage from three tiles on is recorded, and each tile starts its own
                // stretch: 7, 8, 9, 10 gives 7-8-9, 7-8-9-10 and 8-9-10.
                if (stretch.Count() > 2) {
                    candidates.CreateSortedGroup(stretch.Cards, type);
                }
            }
        }
    }
    return candidates.ChooseGroups(gostergeId);
}

void Sorting::SortDeadwood(Tiles& cards, int gostergeId) {
    std::sort(cards.begin(), cards.end(), [&](const CardData& x, const CardData& y) {
        // If just one of the two is an okey, the other comes first, so okeys end up last.
        return x.IsOkey(gostergeId) != y.IsOkey(gostergeId) ? y.IsOkey(gostergeId) : ByNumberThenSuit(x, y);
    });
}

// Brings consecutive numbers of one colour together when a single tile separates them, and returns
// the number of swaps.
int Sorting::OptimizeDeadwood(Tiles& cards) {
    std::sort(cards.begin(), cards.end(), ByNumberThenSuit);
    int moves = 0;
    for (std::size_t i = 0; i + 2 < cards.size(); ++i) {
        CardData& x = cards[i];
        CardData& y = cards[i + 1];
        CardData& z = cards[i + 2];
        if (z.HasSameSuit(x) && z.HasNextValue(x)) {
            // The middle tile shares its number with one neighbour and changes places with that
            // one, so the ascending order holds. Red 5, Blue 5, Red 6 becomes Blue 5, Red 5, Red
            // 6.
            std::swap(y, y.Number() == x.Number() ? x : z);
            ++moves;
            // With the loop's own step this passes all three tiles, so a joined couple is not
            // parted again.
            i += 2;
        }
    }
    return moves;
}

}  // namespace velmora
