/*
 * Turns sorted groups and leftover tiles into slots on a two-row rack, without touching any cards.
 * The three layout functions differ in the spare column they demand and in what they pass on,
 * while a Cursor does the placing for all of them. It walks to the right, remembers taken slots
 * and falls back to the first free one. MakeBetter first arranges a winner's group so that it
 * reads in order.
 */
#include "screens/rack/RackLayout.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "rules/Sorting.h"

namespace velmora {
namespace {

using RackLayout::Rows;

/// Hands out slots from left to right.
class Cursor {
public:
    /// `spareColumns` must stay free behind a group, or it moves to the lower row.
    Cursor(int columns, int spareColumns)
        : _columns(columns), _spareColumns(spareColumns), _taken(static_cast<std::size_t>(Rows * columns)) {}

    void PlaceGroup(const std::vector<int>& ids) {
        // With 13 columns, a group of 4 at column 9 needs 9 + 4 + 1 = 14 with one spare column and
        // moves down; with none it needs 13 and stays. In the lower row the cursor is never set
        // back, as that would lead over tiles already placed.
        if (_next.Col + std::ssize(ids) + _spareColumns > _columns && _next.Row == 0) {
            _next = {1, 0};
        }
        for (const int id : ids) {
            Place(id);
        }
        if (!_tiles.empty()) {
            _tiles.back().EndsGroup = true;
        }
        // Leaves one column free, so groups of 3 and 4 take columns 0 to 2 and 4 to 7.
        ++_next.Col;
    }

    std::vector<PlacedTile> PlaceSorted(const std::vector<SortedGroup>& groups, const std::vector<CardData>& rest) {
        for (const SortedGroup& group : groups) {
            PlaceGroup(IdsOf(group.Cards));
        }
        if (!groups.empty()) {
            // Aligns the leftovers to the right end: 4 tiles on 13 columns start at 9. With more
            // tiles than columns the start is negative, and Place sends the first ones to free
            // slots.
            _next = {1, _columns - static_cast<int>(rest.size())};
        }
        for (const CardData& tile : rest) {
            // Reached only when there are no groups and the leftovers run on from the upper left.
            if (_next.Col == _columns) {
                _next = {1, 0};
            }
            Place(tile.Id());
        }
        return _tiles;
    }

    const std::vector<PlacedTile>& Tiles() const { return _tiles; }

private:
    void Place(int id) {
        // The column needs its own check, because column 13 of row 0 would otherwise be read as
        // column 0 of row 1 in the flat list.
        const bool onRack = _next.Col >= 0 && _next.Col < _columns;
        auto slot = onRack ? _taken.begin() + (_next.Row * _columns + _next.Col) : _taken.end();
        // Advances even if the tile ends up elsewhere, so the tiles after it keep their intended
        // places.
        ++_next.Col;
        if (slot == _taken.end() || *slot) {
            slot = std::find(_taken.begin(), _taken.end(), false);
        }
        if (slot == _taken.end()) {
            // The tile is then missing from the result, which can be shorter than the hand.
            Log::Error("There is no empty slot found!");
            return;
        }
        *slot = true;
        const int index = static_cast<int>(slot - _taken.begin());
        _tiles.push_back({id, {index / _columns, index % _columns}});
    }

    int _columns;
    int _spareColumns;
    IstakaCoord _next;
    std::vector<bool> _taken;
    std::vector<PlacedTile> _tiles;
};

void FixCyclicGroup(std::vector<int>& group, int gostergeId) {
    if (group.size() > 2 && CardData(group.front(), gostergeId).Number() == 1 &&
        CardData(group.back(), gostergeId).Number() == CardData::NumbersPerSuit) {
        // Turns 1, 12, 13 into 12, 13, 1.
        std::rotate(group.begin(), group.begin() + 1, group.end());
    }
}

}  // namespace

std::vector<PlacedTile> RackLayout::ForHand(const std::vector<SortedGroup>& groups, std::vector<CardData> deadwood,
                                            int columns) {
    Sorting::OptimizeDeadwood(deadwood);
    return Cursor(columns, 1).PlaceSorted(groups, deadwood);
}

std::vector<PlacedTile> RackLayout::ForPreview(const SortingResult& result, int columns) {
    return Cursor(columns, 0).PlaceSorted(result.BestResults, result.DeadwoodCards);
}

std::vector<PlacedTile> RackLayout::ForWinner(const std::vector<std::vector<int>>& groups, int gostergeId,
                                              int columns) {
    Cursor cursor(columns, 0);
    for (const std::vector<int>& group : groups) {
        cursor.PlaceGroup(MakeBetter(group, gostergeId));
    }
    return cursor.Tiles();
}

std::vector<int> RackLayout::MakeBetter(std::vector<int> group, int gostergeId) {
    FixCyclicGroup(group, gostergeId);
    const auto isOkey = [&](int id) { return CardData::IsCardOkey(id, gostergeId); };
    std::vector<int> okeys;
    std::copy_if(group.begin(), group.end(), std::back_inserter(okeys), isOkey);
    std::erase_if(group, isOkey);

    std::vector<int> shown;
    int previous = 0;
    for (const int id : group) {
        const int number = CardData(id, gostergeId).Number();
        const int gap = shown.empty() ? 0 : number - previous - 1;
        // Between 5 and 7 the gap is 1 and takes one okey. Equal numbers give -1 and a 1 after 13
        // gives -13, so neither is filled, nor is a gap wider than the okeys left.
        if (gap > 0 && gap <= std::ssize(okeys)) {
            shown.insert(shown.end(), okeys.begin(), okeys.begin() + gap);
            okeys.erase(okeys.begin(), okeys.begin() + gap);
        }
        shown.push_back(id);
        previous = number;
    }
    // Okeys that filled no gap go to the front, as in a group of equal numbers.
    shown.insert(shown.begin(), okeys.rbegin(), okeys.rend());
    return shown;
}

}  // namespace velmora
