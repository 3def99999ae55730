/*
 * Decides which tiles look alike, which act as okeys and whether a grouped hand finishes, all
 * derived from one indicator. Finishes drives the group checks, which ignore the order of tiles
 * inside a group. IsSet and IsRun drop the okeys first and ask whether the remaining tiles leave
 * gaps that the okeys can fill. Judge holds nothing but the indicator, so its answers depend only
 * on that and the arguments.
 */
#include "local_server/tables/Tiles.h"

#include <algorithm>
#include <bit>

namespace velmora::server {

namespace {

constexpr int HashXor = 0x2F1B;
constexpr int NtXor = 0x5A3C;
constexpr int SmallestGroup = 3;
// The place of a 1 that follows 13, and so also the longest run: 1 to 13 and an okey.
constexpr int HighOne = NumberCount + 1;

/// How many places lie from the lowest bit set to the highest.
int Span(unsigned numbers) {
    return static_cast<int>(std::bit_width(numbers)) - std::countr_zero(numbers);
}

}  // namespace

bool Contains(const Tiles& tiles, int tile) {
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
}

bool Remove(Tiles& tiles, int tile) {
    return std::erase(tiles, tile) > 0;
}

int ScrambleNextTile(int tile, int tilesLeft) {
    return (tile ^ NtXor) + (tilesLeft ^ HashXor);
}

int Judge::OkeyFace() const {
    // The okey is one above the indicator in the same colour, and 13 wraps to 1: face 12 gives 12
    // - 12 + 0 = 0.
    const int face = _indicator % TilesPerSet;
    return face - face % NumberCount + (face + 1) % NumberCount;
}

int Judge::FaceOf(int tile) const {
    return tile >= FirstFalseJoker ? OkeyFace() : tile % TilesPerSet;
}

bool Judge::IsOkey(int tile) const {
    return tile < FirstFalseJoker && tile % TilesPerSet == OkeyFace();
}

Tiles Judge::WithoutOkeys(Tiles group) const {
    std::erase_if(group, [this](int tile) { return IsOkey(tile); });
    return group;
}

bool Judge::IsSet(const Tiles& group) const {
    if (group.size() < SmallestGroup || group.size() > ColourCount) return false;
    const Tiles real = WithoutOkeys(group);
    unsigned colours = 0;
    for (const int tile : real) {
        if (NumberOf(tile) != NumberOf(real.front())) return false;
        colours |= 1u << ColourOf(tile);
    }
    // A repeated colour sets no new bit, so the count falls short of the tiles.
    return std::popcount(colours) == std::ssize(real);
}

bool Judge::IsRun(const Tiles& group) const {
    if (group.size() < SmallestGroup || group.size() > HighOne) return false;
    const Tiles real = WithoutOkeys(group);
    unsigned numbers = 0;
    for (const int tile : real) {
        if (ColourOf(tile) != ColourOf(real.front())) return false;
        numbers |= 1u << NumberOf(tile);
    }
    if (std::popcount(numbers) != std::ssize(real)) return false;

    constexpr unsigned LowOneBit = 1u << 1;
    const unsigned oneAfterThirteen = (numbers & LowOneBit) ? (numbers ^ LowOneBit) | 1u << HighOne : numbers;
    // With 12, 13 and 1 the spans are 13 and 3, so the high 1 makes it a run. With 13, 1 and 2
    // both are 13, so it fails.
    return std::min(Span(numbers), Span(oneAfterThirteen)) <= std::ssize(group);
}

bool Judge::IsPair(const Tiles& group, bool indicatorShown) const {
    if (group.size() != 2) return false;
    const auto isWild = [&](int tile) { return IsOkey(tile) || (indicatorShown && tile == IndicatorTwin()); };
    return isWild(group[0]) || isWild(group[1]) || FaceOf(group[0]) == FaceOf(group[1]);
}

bool Judge::Finishes(Tiles hand, const Groups& groups, bool asPairs, bool indicatorShown) const {
    if (hand.size() != HandSize) return false;
    for (const Tiles& group : groups) {
        for (const int tile : group) {
            // Taking each tile out of the copied hand rejects one that is used twice or was never
            // held.
            if (!Remove(hand, tile)) return false;
        }
        const bool valid = asPairs ? IsPair(group, indicatorShown) : IsSet(group) || IsRun(group);
        if (!valid) return false;
    }
    return hand.empty();
}

int Judge::CountMultipliers(const Groups& groups) const {
    int count = 0;
    for (const Tiles& group : groups) {
        for (const int tile : group) count += ColourOf(tile) == ColourOf(_indicator) ? 1 : 0;
    }
    return count;
}

}  // namespace velmora::server
