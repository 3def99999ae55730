/*
 * Builds candidate runs and sets from a hand in any order and lets Candidates choose among them.
 * The SeriesSorter constructor does all the generating: it separates okeys and twins, finds groups
 * among the plain tiles, and then derives further candidates from those already created. Each
 * deriving step sees just what earlier steps made, so moving a step changes both which candidates
 * exist and which one wins a tie. Result only runs the choice.
 */
#include <algorithm>

#include "rules/Candidates.h"
#include "rules/GroupRules.h"
#include "rules/Sorting.h"

namespace velmora {
namespace {

using Tiles = std::vector<CardData>;

constexpr int Highest = CardData::NumbersPerSuit;

Tiles FollowedBy(Tiles tiles, const CardData& last) {
    tiles.push_back(last);
    return tiles;
}

Tiles Without(Tiles tiles, int position) {
    tiles.erase(tiles.begin() + position);
    return tiles;
}

// The replacement takes over the old tile's position, so a run keeps its ascending layout.
Tiles Replacing(Tiles tiles, int position, const CardData& replacement) {
    tiles[static_cast<std::size_t>(position)] = replacement;
    return tiles;
}

bool SortOnNumbersDesc(const CardData& x, const CardData& y) {
    return x.Number() != y.Number() ? x.Number() > y.Number() : x.Suit() < y.Suit();
}

/// Creates a hand's candidate runs and sets. The steps, and their order, fix which arrangement wins a tie.
class SeriesSorter {
public:
    SeriesSorter(const Tiles& hand, int gostergeId) : _gostergeId(gostergeId), _candidates(hand) {
        Split(hand);
        StoreAndRemoveDuplicates();
        FindRuns();
        FindCyclicRuns();
        FindSets();
        GenerateGroupsFromSets();
        GenerateCyclicRuns();
        CloneDuplicates();
        AddJokersToRuns();
        // Split drops repeated ids and an okey has just two, so there are never more than two
        // here.
        if (_jokers.size() == 2) {
            CloneDoubleJokers();
            CreateTwoJokerGroups();
        }
    }

    SortingResult Result() const { return _candidates.ChooseGroups(_gostergeId); }

private:
    void CreateRun(Tiles tiles) { _candidates.CreateSortedGroup(std::move(tiles), SortedGroupType::Run); }
    void CreateSet(Tiles tiles) { _candidates.CreateSortedGroup(std::move(tiles), SortedGroupType::Set); }

    /// Visits copies of the candidates that exist now, so that the visit may create more.
    template <class Visit>
    void ForEachSoFar(Visit visit) {
        // The count is taken before the loop, so candidates created by a visit wait for the next
        // pass; otherwise the loop would also walk over its own products.
        for (std::size_t i = 0, count = _candidates.Count(); i < count; ++i) {
            visit(SortedGroup(_candidates[i]));
        }
    }

    /// An id that names no tile, or comes a second time, joins no group and stays a leftover.
    void Split(const Tiles& hand) {
        for (auto tile = hand.begin(); tile != hand.end(); ++tile) {
            if (CardData::IsValidId(tile->Id()) && std::find(hand.begin(), tile, *tile) == tile) {
                (tile->IsOkey(_gostergeId) ? _jokers : _cards).push_back(*tile);
            }
        }
    }

    /// Of two twins the later one builds the groups; `CloneDuplicates` brings the earlier one back.
    void StoreAndRemoveDuplicates() {
        for (auto tile = _cards.end(); tile != _cards.begin();) {
            --tile;
            const auto isTwin = [&](const CardData& later) { return GameExtensions::IsDuplicate(*tile, later); };
            // Walking from the back means that the tiles behind this one are already free of
            // twins. The erase returns the following tile, and the decrement at the top of the
            // loop then steps to the one before the gap.
            if (std::any_of(tile + 1, _cards.end(), isTwin)) {
                _duplicates.push_back(*tile);
                tile = _cards.erase(tile);
            }
        }
    }

    void FindRuns() {
        std::sort(_cards.begin(), _cards.end(), GroupRules::SortFinishing);
        // Written as `start + 1 < size` because `size - 1` would wrap round for an empty hand.
        for (std::size_t start = 0; start + 1 < _cards.size(); ++start) {
            FindRunsFrom(start);
        }
    }

    // Extends a run from one start and records each stage of three or more tiles, since a shorter
    // run may leave a tile for another group. With Red 4, 5, 7 and one okey, the start at 4 gives
    // 4, 5, okey and then 4, 5, okey, 7; the start at 5 gives 5, okey, 7.
    void FindRunsFrom(std::size_t start) {
        Tiles run{_cards[start]};
        auto joker = _jokers.begin();
        for (std::size_t i = start + 1; i < _cards.size() && _cards[i].HasSameSuit(run.front()); ++i) {
            const CardData& next = _cards[i];
            const int gap = next.Number() - _cards[i - 1].Number() - 1;
            // `joker` points at the next unused okey, so the distance to the end is what remains
            // to fill gaps. Two tiles of equal number give -1 and end the run as well.
            if (gap < 0 || gap > _jokers.end() - joker) {
                return;
            }
            run.insert(run.end(), joker, joker + gap);
            joker += gap;
            run.push_back(next);
            if (run.size() > 2) {
                CreateRun(run);
            } else if (!_jokers.empty()) {
                // Two neighbours become a run with the first okey. It goes behind them, except
                // after a 13, where it stands in front as the 11.
                CreateRun(next.Number() == Highest ? Tiles{_jokers[0], run[0], next} : Tiles{run[0], next, _jokers[0]});
            }
        }
    }

    /// 12, 13, 1, in a colour that has at least three tiles besides a false joker.
    void FindCyclicRuns() {
        // This colour order differs from that of CardSuit and affects the order of creation, and
        // so ties.
        for (CardSuit suit : {CardSuit::Red, CardSuit::Black, CardSuit::Yellow, CardSuit::Blue}) {
            const auto plainTiles = std::count_if(_cards.begin(), _cards.end(), [&](const CardData& tile) {
                return tile.Suit() == suit && !tile.IsFakeJoker();
            });
            // Find can return a false joker for any of the three places, since it carries the
            // okey's colour and number.
            const CardData* twelve = Find(suit, Highest - 1);
            const CardData* thirteen = Find(suit, Highest);
            const CardData* one = Find(suit, 1);
            if (plainTiles >= 3 && twelve && thirteen && one) {
                CreateRun({*twelve, *thirteen, *one});
            }
        }
    }

    void FindSets() {
        std::sort(_cards.begin(), _cards.end(), SortOnNumbersDesc);
        Tiles set;
        for (const CardData& tile : _cards) {
            // The tiles are sorted by number, so a change of number closes the set.
            if (!set.empty() && set.back().Number() != tile.Number()) {
                set.clear();
            }
            set.push_back(tile);
            if (set.size() > 2) {
                CreateSet(set);
            } else if (set.size() == 2 && !_jokers.empty()) {
                // Only the first okey is used here; CloneDoubleJokers later adds the version with
                // the second.
                CreateSet(FollowedBy(set, _jokers[0]));
            }
        }
    }

    void GenerateGroupsFromSets() {
        ForEachSoFar([&](const SortedGroup& set) {
            if (set.IsRun() || set.ContainsJoker(_gostergeId)) {
                return;
            }
            if (set.Count() == 4) {
                // Leaving out position 3 is not needed, because FindSets already recorded the
                // first three tiles on its way to four.
                for (int leftOut : {2, 1, 0}) {
                    CreateSet(Without(set.Cards, leftOut));
                }
                return;
            }
            // A set a, b, c yields b, c and a, c and a, b and the whole set, each with each okey.
            // Combinations that exist already are dropped by CreateSortedGroup.
            for (const Tiles& tiles :
                 {Without(set.Cards, 0), Without(set.Cards, 1), Without(set.Cards, 2), set.Cards}) {
                for (const CardData& joker : _jokers) {
                    CreateSet(FollowedBy(tiles, joker));
                }
            }
        });
    }

    void GenerateCyclicRuns() {
        ForEachSoFar([&](const SortedGroup& run) {
            // Okeys count as the number they stand for, so 11, 12, okey also ends with 13 and can
            // take the 1.
            if (!run.IsRun() || !run.EndsWithNumber(Highest, _gostergeId)) {
                return;
            }
            const CardData* one = Find(run.GroupSuit(_gostergeId), 1);
            // A run from 1 to 13 already holds the 1 and must not get it twice.
            if (one && !run.Contains(*one)) {
                CreateRun(FollowedBy(run.Cards, *one));
            }
        });
    }

    void CloneDuplicates() {
        for (const CardData& duplicate : _duplicates) {
            // Each duplicate gets its own pass, so clones combine. If 3 and 4 of the run 3, 4, 5
            // both have twins, the first pass replaces one of them, and the second replaces the
            // other in the original and in the clone.
            ForEachSoFar([&](const SortedGroup& group) {
                if (const int position = group.IndexOfId(duplicate.DuplicateId()); position >= 0) {
                    _candidates.CreateSortedGroup(Replacing(group.Cards, position, duplicate), group.GroupType);
                }
            });
        }
    }

    void AddJokersToRuns() {
        ForEachSoFar([&](const SortedGroup& run) {
            for (const CardData& joker : _jokers) {
                if (!run.IsRun() || run.Contains(joker)) {
                    continue;
                }
                // Both ends give the same tiles, so the front only counts when the back is closed.
                Tiles tiles = run.Cards;
                // For 11, 12, 13 the back is closed and the lowest number is 11, so the okey goes
                // in front as a 10. A run over all of 1 to 13 takes none.
                if (run.GetMaxNumberInRun(_gostergeId) < Highest) {
                    CreateRun(FollowedBy(std::move(tiles), joker));
                } else if (run.GetMinNumberInRun(_gostergeId) > 1) {
                    tiles.insert(tiles.begin(), joker);
                    CreateRun(std::move(tiles));
                }
            }
        });
    }

    // Two groups holding the same okey clash. Swapping in the other okey lets 4, 5, okey stand
    // beside a pair of nines with an okey. It follows AddJokersToRuns so that the runs extended
    // there are covered too.
    void CloneDoubleJokers() {
        ForEachSoFar([&](const SortedGroup& group) {
            const int position = group.GetJokerIndex(_gostergeId);
            if (position < 0) {
                return;
            }
            const CardData other(CardData::GetAlternateJokerId(group.GetCardIdAt(position)), _gostergeId);
            // A group that holds both okeys has nothing to swap.
            if (!group.Contains(other)) {
                _candidates.CreateSortedGroup(Replacing(group.Cards, position, other), group.GroupType);
            }
        });
    }

    // One tile with both okeys is recorded as a set, the kind under which GroupRules accepts it.
    void CreateTwoJokerGroups() {
        for (const CardData& tile : _cards) {
            CreateSet({tile, _jokers[0], _jokers[1]});
        }
    }

    // Searches linearly, because `_cards` is ordered by colour for the runs and by number after
    // FindSets. The pointer refers into `_cards` and must not outlive a change to it.
    const CardData* Find(CardSuit suit, int number) const {
        const auto found = std::find_if(_cards.begin(), _cards.end(), [&](const CardData& tile) {
            return tile.Suit() == suit && tile.Number() == number;
        });
        return found == _cards.end() ? nullptr : &*found;
    }

    const int _gostergeId;
    Candidates _candidates;
    /// The hand without its okeys and without the earlier of two twins.
    Tiles _cards;
    Tiles _jokers;
    // The earlier twins, last in the hand first, because they are collected from the back.
    Tiles _duplicates;
};

}  // namespace

SortingResult Sorting::SortSeries(const std::vector<CardData>& hand, int gostergeId) {
    return SeriesSorter(hand, gostergeId).Result();
}

}  // namespace velmora
