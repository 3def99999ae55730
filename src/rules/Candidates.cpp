/*
 * Records candidate groups as bit masks over the hand and picks the combination without a shared
 * tile that covers the most tiles. CreateSortedGroup fills `_groups` and `_masks` in step, so one
 * index serves both. ChooseGroups then runs a Search over the masks, copies the winning groups and
 * leaves the remaining tiles as leftovers.
 */
#include "rules/Candidates.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <stdexcept>

#include "rules/Sorting.h"

namespace velmora {
namespace {

using TileMask = Candidates::TileMask;

/// The fewest tiles that may stay out: a full hand keeps one to throw.
int AimForDeadwood(int handSize) {
    constexpr int FullHand = 15;
    return handSize == FullHand ? 1 : 0;
}

/// Walks every set of candidates that share no tile, judging each after all its extensions.
class Search {
public:
    Search(const std::vector<TileMask>& masks, int handSize)
        : _masks(masks), _mostTiles(handSize - AimForDeadwood(handSize)), _open(masks.size()) {
        std::iota(_open.begin(), _open.end(), 0);
        StartWith(0, 0);
    }

    const std::vector<std::size_t>& Best() const { return _best; }

private:
    /// `_open`, from `first` on, lists the later candidates that clash with nothing in the arrangement.
    void StartWith(std::size_t first, TileMask used) {
        // `_open` is one stack for all depths: this level reads from `first` up to `end`, pushes
        // the survivors for the next level behind `end` and cuts them off afterwards. Access goes
        // by index because push_back may move the storage.
        const std::size_t end = _open.size();
        for (std::size_t i = first; i < end && _bestTiles < _mostTiles; ++i) {
            const TileMask mask = _masks[_open[i]];
            for (std::size_t later = i + 1; later < end; ++later) {
                const std::size_t candidate = _open[later];
                if ((_masks[candidate] & mask) == 0) {
                    _open.push_back(candidate);
                }
            }
            _arrangement.push_back(_open[i]);
            StartWith(end, used | mask);
            _arrangement.pop_back();
            _open.resize(end);
        }
        const int tiles = std::popcount(used);
        // The strict comparison keeps the earlier of two equally large arrangements. With 15 tiles
        // the limit is 14, so five groups of three are refused, while four of them, 12 tiles, can
        // still count.
        if (tiles > _bestTiles && tiles <= _mostTiles) {
            _bestTiles = tiles;
            _best = _arrangement;
        }
    }

    const std::vector<TileMask>& _masks;
    /// Nothing can beat an arrangement of this many tiles, so reaching it ends the search.
    const int _mostTiles;
    std::vector<std::size_t> _open;
    std::vector<std::size_t> _arrangement;
    std::vector<std::size_t> _best;
    int _bestTiles = 0;
};

}  // namespace

Candidates::Candidates(const std::vector<CardData>& hand) : _allCards(hand) {
    // Each position needs its own bit in the 32-bit mask, so MaxHandSize must not exceed 32.
    if (hand.size() > Sorting::MaxHandSize) {
        throw std::invalid_argument("Too many tiles to sort: " + std::to_string(hand.size()));
    }
}

TileMask Candidates::MaskOf(const std::vector<CardData>& tiles) const {
    TileMask mask = 0;
    for (const CardData& tile : tiles) {
        // The tile must come from the hand; an unknown one would set the bit behind the last
        // position.
        mask |= TileMask{1} << (std::find(_allCards.begin(), _allCards.end(), tile) - _allCards.begin());
    }
    return mask;
}

void Candidates::CreateSortedGroup(std::vector<CardData> tiles, SortedGroupType type) {
    const TileMask mask = MaskOf(tiles);
    // The mask ignores order, so 4, 5, 6 and 6, 5, 4 count as one combination.
    if (_known.insert(mask).second) {
        _groups.push_back({type, static_cast<int>(_groups.size()), std::move(tiles)});
        _masks.push_back(mask);
    }
}

SortingResult Candidates::ChooseGroups(int gostergeId) const {
    SortingResult result;
    result.DeadwoodCards = _allCards;
    if (_groups.empty()) {
        return result;
    }
    const Search search(_masks, static_cast<int>(_allCards.size()));
    std::vector<CardData>& rest = result.DeadwoodCards;
    for (std::size_t index : search.Best()) {
        result.BestResults.push_back(_groups[index]);
        for (const CardData& tile : _groups[index].Cards) {
            // Removes one tile per group member; an id that the hand holds twice leaves its second
            // copy among the leftovers.
            if (const auto found = std::find(rest.begin(), rest.end(), tile); found != rest.end()) {
                rest.erase(found);
            }
        }
    }
    Sorting::SortDeadwood(rest, gostergeId);
    return result;
}

}  // namespace velmora
