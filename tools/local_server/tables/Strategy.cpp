/*
 * Picks a seat's moves by scoring how well its tiles fit together. Arranger lists the runs, sets
 * and promising pairs in a hand as bit masks and finds the best combination that uses no tile
 * twice; PairUp does the counterpart for a seat going double. The public functions try the hand
 * without each tile in turn and compare the results, so taking, throwing and finishing rest on the
 * same scores.
 */
#include "local_server/tables/Strategy.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>

namespace velmora::server::strategy {

namespace {

/// Tiles of one hand, as bits by their place in it.
using Mask = unsigned;

// A tile in a complete group earns 10, while a waiting pair earns at most 9 for both its tiles, so
// breaking a group of three to keep a pair never pays.
constexpr int PointsPerGroupedTile = 10;
constexpr int PointsForNeighbours = 9;
constexpr int PointsForSameNumber = 8;
constexpr int PointsForGap = 6;
/// Any longer run splits into runs of three to five.
constexpr int LongestRun = 5;
constexpr int PairsToGoDouble = 5;

/// What two tiles are worth while they wait for a third.
int Affinity(const Judge& judge, int a, int b) {
    const int first = judge.NumberOf(a);
    const int second = judge.NumberOf(b);
    // Twins, with the same colour and number, fall through to 0 below, since they fit neither one
    // run nor one set.
    if (judge.ColourOf(a) != judge.ColourOf(b)) return first == second ? PointsForSameNumber : 0;
    const int distance = std::abs(first - second);
    // A 1 sits at the end of a run: 1 and 2 wait only for a 3, so they count as a gap and not as
    // neighbours. It also follows the highest number, hence the test for a 1 with one of the last
    // two numbers.
    const bool hasOne = std::min(first, second) == 1;
    if (distance == 1) return hasOne ? PointsForGap : PointsForNeighbours;
    return distance == 2 || (hasOne && distance >= NumberCount - 2) ? PointsForGap : 0;
}

/// Finds the best way to lay out any part of one hand in runs and sets.
class Arranger {
public:
    // The table has one entry for every subset of the hand, 32768 for fifteen tiles, so each
    // further tile doubles it. An entry of -1 has not been worked out yet.
    Arranger(const Judge& judge, Tiles hand)
        : _judge(judge), _hand(std::move(hand)), _melds(_hand.size()), _scores(std::size_t{1} << _hand.size(), -1) {
        for (int first = 0; first < Size(); ++first) {
            Tiles group{_hand[first]};
            Collect(group, 1u << first, first);
        }
    }

    Mask Without(int place) const { return All() ^ 1u << place; }
    Mask All() const { return (1u << Size()) - 1; }

    // The lowest tile of the mask either stays unused or belongs to a meld that begins with it.
    // Trying just these cases covers every layout, and the stored results keep shared remainders
    // from being computed again.
    int Score(Mask tiles) {
        if (tiles == 0) return 0;
        if (_scores[tiles] >= 0) return _scores[tiles];
        // tiles & (tiles - 1) clears the lowest bit, which leaves that first tile out.
        int best = Score(tiles & (tiles - 1));
        for (const Meld& meld : _melds[std::countr_zero(tiles)]) {
            if ((meld.tiles & ~tiles) == 0) best = std::max(best, meld.points + Score(tiles ^ meld.tiles));
        }
        _scores[tiles] = static_cast<short>(best);
        return best;
    }

    /// The complete groups of the best layout.
    Groups Layout(Mask tiles) {
        Groups groups;
        // Walks the choices of Score again: a meld belongs to the best layout if its points and
        // the score of the remainder add up to the full score. If none does, the first tile is
        // left over.
        while (tiles != 0) {
            const auto& melds = _melds[std::countr_zero(tiles)];
            const auto used = std::find_if(melds.begin(), melds.end(), [&](const Meld& meld) {
                return (meld.tiles & ~tiles) == 0 && meld.points + Score(tiles ^ meld.tiles) == Score(tiles);
            });
            if (used == melds.end()) {
                tiles &= tiles - 1;
                continue;
            }
            // Waiting pairs take part in the score and use up their tiles, but they are not groups
            // to lay down.
            if (std::popcount(used->tiles) > 2) groups.push_back(TilesOf(used->tiles));
            tiles ^= used->tiles;
        }
        return groups;
    }

    int CountGrouped(Mask tiles) {
        int count = 0;
        for (const Tiles& group : Layout(tiles)) count += static_cast<int>(group.size());
        return count;
    }

private:
    struct Meld {
        Mask tiles;
        int points;
    };

    int Size() const { return static_cast<int>(_hand.size()); }

    /// In the order the client's rack sends and expects: by colour, then by number.
    Tiles TilesOf(Mask mask) const {
        Tiles tiles;
        for (; mask != 0; mask &= mask - 1) tiles.push_back(_hand[std::countr_zero(mask)]);
        std::sort(tiles.begin(), tiles.end(), [&](int a, int b) { return _judge.FaceOf(a) < _judge.FaceOf(b); });
        return tiles;
    }

    // Colour and number must not both match or both differ. Red 5 goes with red 7 or blue 5, but
    // not with its twin or with blue 7. This only prunes the search; PointsOf decides what the
    // group is worth.
    bool CouldJoin(const Tiles& group, int tile) const {
        return _judge.IsOkey(tile) || std::all_of(group.begin(), group.end(), [&](int other) {
                   return _judge.IsOkey(other) || (_judge.ColourOf(other) == _judge.ColourOf(tile)) !=
                                                      (_judge.NumberOf(other) == _judge.NumberOf(tile));
               });
    }

    int PointsOf(const Tiles& group) const {
        if (group.size() == 2) {
            const bool hasOkey = _judge.IsOkey(group[0]) || _judge.IsOkey(group[1]);
            return hasOkey ? PointsForNeighbours : Affinity(_judge, group[0], group[1]);
        }
        return _judge.IsSet(group) || _judge.IsRun(group) ? static_cast<int>(group.size()) * PointsPerGroupedTile : 0;
    }

    /// Notes `group` if it is worth anything, then tries it with each later tile.
    void Collect(Tiles& group, Mask mask, int last) {
        if (const int points = PointsOf(group)) _melds[std::countr_zero(mask)].push_back({mask, points});
        if (group.size() == LongestRun) return;
        // Groups worth nothing are extended too, because tiles come in hand order: red 4 and red 8
        // may still get 5, 6 and 7 from later places. Going only forward builds each combination
        // once and keeps its first tile the lowest bit of the mask.
        for (int next = last + 1; next < Size(); ++next) {
            if (!CouldJoin(group, _hand[next])) continue;
            group.push_back(_hand[next]);
            Collect(group, mask | 1u << next, next);
            group.pop_back();
        }
    }

    const Judge& _judge;
    // Must stay declared before _melds and _scores, whose initializers read its size.
    Tiles _hand;
    /// By the place of their first tile.
    std::vector<std::vector<Meld>> _melds;
    std::vector<short> _scores;
};

/// As many pairs as the hand makes: twins first, then wild tiles with whatever is left.
Groups PairUp(const Judge& judge, const Tiles& hand, bool indicatorShown) {
    Groups pairs;
    Tiles singles;
    Tiles wilds;
    for (const int tile : hand) {
        const auto twin = std::find_if(singles.begin(), singles.end(),
                                       [&](int other) { return judge.FaceOf(other) == judge.FaceOf(tile); });
        // Wild tiles are set aside before the twin test, so that two of them do not use each other
        // up while single tiles still need a partner.
        if (judge.IsOkey(tile) || (indicatorShown && tile == judge.IndicatorTwin())) {
            wilds.push_back(tile);
        } else if (twin == singles.end()) {
            singles.push_back(tile);
        } else {
            pairs.push_back({*twin, tile});
            singles.erase(twin);
        }
    }
    for (const int wild : wilds) {
        // With no single left, a wild tile waits as one itself, and the next wild tile pairs with
        // it.
        if (singles.empty()) {
            singles.push_back(wild);
            continue;
        }
        pairs.push_back({singles.back(), wild});
        singles.pop_back();
    }
    return pairs;
}

int CountPairs(const Game& game, int seat, const Tiles& hand) {
    return static_cast<int>(PairUp(game.Rules(), hand, game.HasShownIndicator(seat)).size());
}

Tiles WithoutPlace(Tiles hand, int place) {
    hand.erase(hand.begin() + place);
    return hand;
}

/// How many tiles like this one lie where everybody can see them.
int CountSeen(const Game& game, int tile) {
    const Judge& judge = game.Rules();
    // The indicator lies face up as well, and it is the one tile with the same face as its twin.
    int seen = tile == judge.IndicatorTwin() ? 1 : 0;
    for (int seat = 0; seat < SeatCount; ++seat) {
        for (const int thrown : game.Pile(seat)) seen += judge.FaceOf(thrown) == judge.FaceOf(tile) ? 1 : 0;
    }
    return seen;
}

/// Decides between throws that leave equally good hands: the higher, the more the tile may still bring.
int Promise(const Game& game, int tile) {
    // For pairs, a tile is worth less the more of its kind have been thrown, as those can no
    // longer become its twin.
    if (game.IsGoingDouble(game.Turn())) return -CountSeen(game, tile);
    int promise = 0;
    // The tile also meets itself in the hand, which adds 0, as for any twins.
    for (const int other : game.Hand(game.Turn())) promise += Affinity(game.Rules(), tile, other);
    return promise;
}

}  // namespace

std::optional<Finish> FindFinish(const Judge& judge, const Tiles& hand, bool asPairs, bool indicatorShown) {
    if (hand.size() != HandSize + 1) return std::nullopt;
    Arranger arranger(judge, hand);
    std::optional<Finish> found;
    // From the back, so that of two spare tiles the one drawn last goes.
    for (int place = HandSize; place >= 0; --place) {
        // Once a finish is found, only okeys are still tried as the throw, and one that works
        // replaces the earlier find.
        if (found && !judge.IsOkey(hand[place])) continue;
        const Tiles rest = WithoutPlace(hand, place);
        Groups groups = asPairs ? PairUp(judge, rest, indicatorShown) : arranger.Layout(arranger.Without(place));
        if (judge.Finishes(rest, groups, asPairs, indicatorShown)) found = Finish{hand[place], std::move(groups)};
    }
    return found;
}

std::optional<Finish> FindFinish(const Game& game, int seat) {
    return FindFinish(game.Rules(), game.Hand(seat), game.IsGoingDouble(seat), game.HasShownIndicator(seat));
}

bool WantsToGoDouble(const Game& game, int seat) {
    if (game.IsGoingDouble(seat)) return false;
    const int pairs = CountPairs(game, seat, game.Hand(seat));
    if (pairs < PairsToGoDouble) return false;
    Arranger arranger(game.Rules(), game.Hand(seat));
    // Pairs must bring at least three more tiles into place than groups do: five pairs make 10,
    // which beats 7 grouped tiles but not 8.
    return pairs * 2 > arranger.CountGrouped(arranger.All()) + 2;
}

TakeFrom ChooseTake(const Game& game) {
    const int seat = game.Turn();
    const int offered = game.Offered();
    if (offered == NoTile) return TakeFrom::Stack;
    if (game.Rules().IsOkey(offered)) return TakeFrom::Left;

    Tiles hand = game.Hand(seat);
    hand.push_back(offered);
    if (game.IsGoingDouble(seat)) {
        return CountPairs(game, seat, hand) > CountPairs(game, seat, game.Hand(seat)) ? TakeFrom::Left
                                                                                      : TakeFrom::Stack;
    }
    // Only a tile that lengthens the groups is worth more than a fresh one.
    Arranger arranger(game.Rules(), hand);
    // The offered tile was appended at place HandSize, so leaving that place out gives the hand as
    // it is now. The loop then keeps the offer and gives up each old tile in turn.
    const Mask now = arranger.Without(HandSize);
    for (int place = 0; place < HandSize; ++place) {
        const Mask then = arranger.Without(place);
        // A red 6 next to a lone red 5 raises the score by 9 but completes nothing, so the stack
        // is preferred. With red 5 and 6 in hand, a red 7 raises both figures.
        if (arranger.Score(then) > arranger.Score(now) && arranger.CountGrouped(then) > arranger.CountGrouped(now)) {
            return TakeFrom::Left;
        }
    }
    return TakeFrom::Stack;
}

int ChooseThrow(const Game& game) {
    const int seat = game.Turn();
    const Tiles& hand = game.Hand(seat);
    Arranger arranger(game.Rules(), hand);
    std::pair best{std::numeric_limits<int>::min(), 0};
    int choice = NoTile;
    for (int place = 0; place < std::ssize(hand); ++place) {
        const int tile = hand[place];
        // The tile just taken from the left and okeys are never chosen; if nothing else is in the
        // hand, the answer is NoTile.
        if (tile == game.TakenFromLeft() || game.Rules().IsOkey(tile)) continue;
        const int kept = game.IsGoingDouble(seat) ? CountPairs(game, seat, WithoutPlace(hand, place))
                                                  : arranger.Score(arranger.Without(place));
        // Pairs compare by their first value, so the hand that remains counts most. Between two
        // throws that both keep 60, one with promise 0 beats one with promise 9, because 0 is
        // greater than -9.
        const std::pair value{kept, -Promise(game, tile)};
        if (value > best) {
            best = value;
            choice = tile;
        }
    }
    return choice;
}

}  // namespace velmora::server::strategy
