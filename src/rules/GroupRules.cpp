/*
 * Judges whether tiles form a valid pair, set or run, and puts groups into the form used for
 * finishing. The set and run tests first pass through Split, which removes the okeys and counts
 * them, so that only real tiles are compared and the okeys fill what is missing. A false joker
 * stays among the real tiles, with the colour and number it took from the okey.
 */
#include "rules/GroupRules.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <tuple>

namespace velmora {
namespace {

constexpr int SmallestGroup = 3;

/// A group taken apart: its real tiles by ascending number, and how many okeys stand with them.
struct SplitGroup {
    std::vector<CardData> Tiles;
    int Jokers = 0;

    int Size() const { return static_cast<int>(Tiles.size()) + Jokers; }
};

SplitGroup Split(std::vector<CardData> group, int gostergeId) {
    // Works on a copy, so the caller's tile order survives the erasing and sorting.
    const auto jokers = std::erase_if(group, [&](const CardData& card) { return card.IsOkey(gostergeId); });
    std::sort(group.begin(), group.end(), GroupRules::SortNumeric);
    return {std::move(group), static_cast<int>(jokers)};
}

}  // namespace

bool GroupRules::IsValidPair(const std::vector<CardData>& group, int gostergeId, bool gostergeShown) {
    if (group.size() != 2) {
        return false;
    }
    const auto isWild = [&](const CardData& card) {
        return card.IsOkey(gostergeId) || (gostergeShown && card.IsOtherGosterge(gostergeId));
    };
    return isWild(group[0]) || isWild(group[1]) || GameExtensions::IsDuplicate(group[0], group[1]);
}

bool GroupRules::IsValidSet(const std::vector<CardData>& group, int gostergeId) {
    const SplitGroup split = Split(group, gostergeId);
    unsigned seenSuits = 0;
    for (const CardData& tile : split.Tiles) {
        // One bit for each colour reveals a repeated colour, and so a twin, in a single pass.
        const unsigned suit = 1U << static_cast<unsigned>(tile.Suit());
        if (tile.Number() != split.Tiles.front().Number() || (seenSuits & suit) != 0) {
            return false;
        }
        seenSuits |= suit;
    }
    return split.Size() >= SmallestGroup;
}

bool GroupRules::IsValidRun(const std::vector<CardData>& group, int gostergeId) {
    const SplitGroup split = Split(group, gostergeId);
    const std::vector<CardData>& tiles = split.Tiles;
    // One real tile with two okeys is no run here, though it passes as a set.
    if (tiles.size() < 2 || split.Size() < SmallestGroup) {
        return false;
    }
    for (std::size_t i = 1; i < tiles.size(); ++i) {
        // The tiles are sorted, so equal numbers are neighbours and this comparison finds each
        // repeat.
        if (!tiles[i].HasSameSuit(tiles[0]) || tiles[i].Number() == tiles[i - 1].Number()) {
            return false;
        }
    }
    // The lowest tile is judged last, because a 1 may stand at either end.
    const int lowest = tiles[0].Number();
    const int second = tiles[1].Number();
    const int highest = tiles.back().Number();
    // Counts the numbers missing between the second and the highest tile. For 1, 11, 13 and one
    // okey that is 13 - 11 - 1 = 1, which leaves no spare okey; the 1 still fits, because 13 - 13
    // = 0 places are missing behind the 13. A negative spare fails both tests below.
    const int innerGaps = highest - second - (static_cast<int>(tiles.size()) - 2);
    const int spare = split.Jokers - innerGaps;
    return second - lowest - 1 <= spare || (lowest == 1 && CardData::NumbersPerSuit - highest <= spare);
}

bool GroupRules::SortFinishing(const CardData& x, const CardData& y) {
    // The id comes last so that twins, equal in colour and number, also have a fixed order.
    return std::tuple(x.Suit(), x.Number(), x.Id()) < std::tuple(y.Suit(), y.Number(), y.Id());
}

bool GroupRules::SortNumeric(const CardData& x, const CardData& y) {
    return x.Number() < y.Number();
}

std::vector<int> GroupRules::ToFinishingFormat(std::vector<CardData> group) {
    std::sort(group.begin(), group.end(), SortFinishing);
    return IdsOf(group);
}

std::string CheckCompleteResult::ToString() const {
    std::string text;
    if (!TileIds.empty()) {
        text = fmt::format("TileIds = {}\n", fmt::join(TileIds, ","));
    }
    for (const std::vector<int>& group : Groups) {
        text += fmt::format("Group = {}\n", fmt::join(group, ","));
    }
    return text;
}

}  // namespace velmora
