/*
 * Deals one hand of tiles and moves the turn from seat to seat through Take and Throw. Tiles are
 * ids, and each one in play lies in one place: a hand, a pile or the stack. The size of the hand
 * on turn tells what is due, since HandSize tiles call for a draw and one more calls for a throw.
 * Moves against the rules answer a Refusal and change nothing, while impossible deals throw.
 * CheckFinish only judges a hand, so ending the game is up to the caller.
 */
#include "local_server/tables/Game.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "local_server/base/Support.h"

namespace velmora::server {

namespace {

Tiles FixedTiles(const Deal& deal) {
    Tiles fixed = deal.StackTop;
    for (const Tiles& hand : deal.Hands) fixed.insert(fixed.end(), hand.begin(), hand.end());
    return fixed;
}

int ChooseIndicator(const Deal& deal, Dice& dice) {
    if (deal.Indicator >= FirstFalseJoker) throw std::invalid_argument("A false joker cannot be the indicator");
    if (deal.Indicator != NoTile) return deal.Indicator;
    const Tiles fixed = FixedTiles(deal);
    const int first = dice.Between(0, FirstFalseJoker - 1);
    // Starts at a random tile and wraps from the last ordinary tile to 0, so each candidate is
    // tried once before giving up.
    for (int step = 0; step < FirstFalseJoker; ++step) {
        const int tile = (first + step) % FirstFalseJoker;
        if (!Contains(fixed, tile)) return tile;
    }
    throw std::invalid_argument("The deal leaves no tile for the indicator");
}

Tiles ShuffledRest(const Deal& deal, int indicator, Dice& dice) {
    Tiles rest(TileCount);
    std::iota(rest.begin(), rest.end(), 0);
    Tiles fixed = FixedTiles(deal);
    fixed.push_back(indicator);
    // Each fixed tile is struck from a full set, so a second mention finds nothing to remove. That
    // catches repeats between hands, stack top and indicator alike.
    for (const int tile : fixed) {
        if (!Remove(rest, tile)) throw std::invalid_argument("The deal names a tile twice, or an unknown one");
    }
    dice.Shuffle(rest);
    return rest;
}

/// Moves one tile of each face from `pool` to `hand`; all of them or none.
bool TakeFaces(const Judge& judge, const std::vector<int>& faces, Tiles& pool, Tiles& hand) {
    Tiles found;
    for (const int face : faces) {
        // Skipping the tiles already found makes {face, face} yield two different tiles. Okeys are
        // passed over, which leaves them for the last tile of an okey finish.
        const auto tile = std::find_if(pool.begin(), pool.end(), [&](int id) {
            return judge.FaceOf(id) == face && !judge.IsOkey(id) && !Contains(found, id);
        });
        if (tile == pool.end()) return false;
        found.push_back(*tile);
    }
    for (const int tile : found) Remove(pool, tile);
    hand.insert(hand.end(), found.begin(), found.end());
    return true;
}

/// Moves a pair (size 2), or a run or set of that size, from `pool` to `hand`.
bool TakeGroup(const Judge& judge, int size, Tiles& pool, Tiles& hand) {
    for (int face = 0; face < TilesPerSet; ++face) {
        if (size == 2) {
            if (TakeFaces(judge, {face, face}, pool, hand)) return true;
            continue;
        }
        std::vector<int> run;
        std::vector<int> set;
        for (int i = 0; i < size; ++i) {
            run.push_back(face + i);
            // Faces run colour by colour, so a step of NumberCount keeps the number and changes
            // the colour. With 13 numbers, face 10 leads to 23, 36 and 49.
            set.push_back((face + i * NumberCount) % TilesPerSet);
        }
        // Keeps a run within one colour: from face 10 a run of three fits, as 10 + 3 = 13, but a
        // run of four would spill into the next colour.
        if (face % NumberCount + size <= NumberCount && TakeFaces(judge, run, pool, hand)) return true;
        if (TakeFaces(judge, set, pool, hand)) return true;
    }
    return false;
}

/// Fifteen tiles out of `pool` that finish in that way, the one to throw last.
std::optional<Tiles> TakeWinningHand(const Judge& judge, FinishKind kind, Tiles& pool) {
    // The groups leave `pool` one by one and are not put back on failure, so the caller must pass
    // a copy that may be spoiled.
    Tiles hand;
    // Seven pairs, or 4 + 4 + 3 + 3: either way fourteen tiles, and the one to throw makes
    // fifteen.
    const auto sizes = kind == FinishKind::Pairs ? std::vector<int>(HandSize / 2, 2) : std::vector{4, 4, 3, 3};
    for (const int size : sizes) {
        if (!TakeGroup(judge, size, pool, hand)) return std::nullopt;
    }
    const auto last = std::find_if(pool.begin(), pool.end(),
                                   [&](int tile) { return judge.IsOkey(tile) == (kind == FinishKind::Okey); });
    if (last == pool.end()) return std::nullopt;
    hand.push_back(*last);
    pool.erase(last);
    return hand;
}

void Refill(Tiles& tiles, std::size_t size, Tiles& pool) {
    while (tiles.size() < size) {
        if (pool.empty()) throw std::invalid_argument("The deal leaves too few tiles for the hands");
        tiles.push_back(pool.back());
        pool.pop_back();
    }
}

}  // namespace

Deal Deal::WinningFor(int seat, FinishKind kind) {
    // Yellow 10 as indicator makes yellow 11 the okey, which is the tile added last for an okey
    // finish.
    Deal deal{.Indicator = TileId(Yellow, 10), .Starter = seat};
    Tiles& hand = deal.Hands.at(seat);
    if (kind == FinishKind::Pairs) {
        for (int number = 1; number <= NumberCount; number += 2) {
            hand.push_back(TileId(number % 3, number, 0));
            hand.push_back(TileId(number % 3, number, 1));
        }
    } else {
        // Red 1 to 4, blue 6 to 9, yellow 5 to 7 and three thirteens.
        hand = {TileId(Red, 1),    TileId(Red, 2),  TileId(Red, 3),   TileId(Red, 4),    TileId(Blue, 6),
                TileId(Blue, 7),   TileId(Blue, 8), TileId(Blue, 9),  TileId(Yellow, 5), TileId(Yellow, 6),
                TileId(Yellow, 7), TileId(Red, 13), TileId(Blue, 13), TileId(Black, 13)};
    }
    hand.push_back(kind == FinishKind::Okey ? TileId(Yellow, 11) : TileId(Black, 10));
    return deal;
}

Game::Game(const std::vector<int>& seats, const Deal& deal, Dice& dice) : _judge(ChooseIndicator(deal, dice)) {
    if (seats.size() < 2) throw std::invalid_argument("A game needs two players");
    for (const int seat : seats) _seats.at(seat).playing = true;
    // IsPlaying reads the flags set just above. A starter who does not play, or none at all, is
    // replaced by a random seat.
    _turn = IsPlaying(deal.Starter) ? deal.Starter : dice.Pick(seats);

    _stack = ShuffledRest(deal, _judge.Indicator(), dice);
    for (int seat = 0; seat < SeatCount; ++seat) {
        // The starter gets the additional tile and so begins with a throw. A seat that does not
        // play may hold none, so a deal that gives it tiles is refused.
        const std::size_t size = !IsPlaying(seat) ? 0 : seat == _turn ? HandSize + 1 : HandSize;
        if (deal.Hands[seat].size() > size) throw std::invalid_argument("The deal gives a seat too many tiles");
        _seats[seat].hand = deal.Hands[seat];
        Refill(_seats[seat].hand, size, _stack);
    }
    // Reversed because the back is the top: a StackTop of {5, 9} is stored as 9, 5, and 5 is drawn
    // first. It goes on after the hands are filled, or Refill would deal those tiles out.
    _stack.insert(_stack.end(), deal.StackTop.rbegin(), deal.StackTop.rend());
    // Cuts from the bottom: of 40 tiles, a limit of 10 erases the first 30. The clamp turns a
    // negative limit into 0 and a large one into the whole stack.
    _stack.erase(_stack.begin(), _stack.end() - std::clamp(deal.StackLimit, 0, TilesLeft()));
}

bool Game::CanShowIndicator(int seat) const {
    return IsPlaying(seat) && IsInFirstTurn(seat) && !HasShownIndicator(seat) &&
           Contains(Hand(seat), _judge.IndicatorTwin());
}

int Game::Offered() const {
    // The pile is not empty here: Throw has just added to it, and after a discard is taken
    // MustThrow holds until the next throw names a new thrower.
    return _lastThrower == NoSeat || MustThrow() ? NoTile : Pile(_lastThrower).back();
}

int Game::NextSeat(int seat) const {
    // Ends only if at least one seat is playing; a lone player is followed by itself.
    do {
        seat = (seat + 1) % SeatCount;
    } while (!IsPlaying(seat));
    return seat;
}

Refusal Game::Take(int seat, TakeFrom from) {
    if (seat != _turn) return Refusal::NotYourTurn;
    const int tile = from == TakeFrom::Left ? Offered() : NextInStack();
    if (MustThrow() || tile == NoTile) return Refusal::NotAllowed;

    if (from == TakeFrom::Left) {
        _seats[_lastThrower].pile.pop_back();
        _takenFromLeft = tile;
    } else {
        _stack.pop_back();
    }
    _seats[seat].hand.push_back(tile);
    _seats[seat].moved = true;
    return Refusal::None;
}

Refusal Game::Throw(int seat, int tile) {
    if (seat != _turn) return Refusal::NotYourTurn;
    // Remove changes the hand, so it has to come last, when all other conditions are met.
    if (!MustThrow() || tile == _takenFromLeft || !Remove(_seats[seat].hand, tile)) return Refusal::NotAllowed;

    _seats[seat].pile.push_back(tile);
    _seats[seat].moved = true;
    _takenFromLeft = NoTile;
    _lastThrower = seat;
    _turn = NextSeat(seat);
    return Refusal::None;
}

Refusal Game::GoDouble(int seat) {
    if (!IsPlaying(seat) || IsGoingDouble(seat)) return Refusal::NotAllowed;
    _seats[seat].goingDouble = true;
    return Refusal::None;
}

Refusal Game::ShowIndicator(int seat, int tile) {
    if (tile != _judge.IndicatorTwin() || !CanShowIndicator(seat)) return Refusal::NotAllowed;
    _seats[seat].shownIndicator = true;
    return Refusal::None;
}

Refusal Game::CheckFinish(int seat, const Finish& finish) const {
    if (seat != _turn) return Refusal::NotYourTurn;
    // A copy, so that judging leaves the real hand as it is.
    Tiles hand = Hand(seat);
    const bool valid =
        Remove(hand, finish.Thrown) && _judge.Finishes(hand, finish.Hand, IsGoingDouble(seat), HasShownIndicator(seat));
    return valid ? Refusal::None : Refusal::NotAllowed;
}

int Game::PlayIdleTurn() {
    // A tile drawn for an absent player goes straight out again, okey or not: the client never hears of that draw.
    const bool drewNow = Take(_turn, TakeFrom::Stack) == Refusal::None;
    const Tiles& hand = Hand(_turn);
    // Take appends, so the search from the back stops at a tile drawn just now. If the player had
    // drawn before leaving, it passes over okeys and the tile taken from the left, which Throw
    // would refuse.
    const int tile = *std::find_if(hand.rbegin(), hand.rend(),
                                   [&](int id) { return drewNow || (id != _takenFromLeft && !_judge.IsOkey(id)); });
    Throw(_turn, tile);
    return tile;
}

void Game::Withdraw(int seat) {
    _seats.at(seat).playing = false;
    // The pile stays, so the seat's last discard can still be taken.
    _seats[seat].hand.clear();
}

bool Game::RigWin(FinishKind kind, const std::vector<int>& donors) {
    std::vector<Tiles*> sources{&_stack};
    for (const int seat : donors) {
        // The seat on turn is left out because its hand is already in the pool, and its tiles must
        // not count twice.
        if (seat != _turn) sources.push_back(&_seats.at(seat).hand);
    }
    Tiles pool = Hand(_turn);
    for (const Tiles* source : sources) pool.insert(pool.end(), source->begin(), source->end());
    const auto winning = TakeWinningHand(_judge, kind, pool);
    if (!winning || !MustThrow()) return false;

    // Up to here only copies have changed. If 3 of the 15 winning tiles were already held, 12
    // remain spare and the sources lose 12, so each source can be refilled to its old size.
    Tiles spare = std::exchange(_seats[_turn].hand, *winning);
    for (const int tile : *winning) Remove(spare, tile);
    for (Tiles* source : sources) {
        const std::size_t size = source->size();
        for (const int tile : *winning) Remove(*source, tile);
        Refill(*source, size, spare);
    }
    return true;
}

}  // namespace velmora::server
