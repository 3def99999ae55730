#pragma once

#include <array>
#include <optional>

#include "local_server/tables/Tiles.h"

namespace velmora::server {

class Dice;

enum class TakeFrom { Left = 0, Stack = 1 };
enum class Refusal { None, NotYourTurn, NotAllowed };
/// Numbered as the kinds of çanak are on the wire.
enum class FinishKind { Plain, Okey, Pairs };

/// A way out: the tile thrown to the centre, and the other fourteen laid out.
struct Finish {
    int Thrown = NoTile;
    Groups Hand;
};

/// What is fixed about a deal. Whatever it leaves open comes from the shuffled rest of the set.
struct Deal {
    int Indicator = NoTile;
    int Starter = NoSeat;
    /// By seat; a short hand is filled up.
    std::array<Tiles, SeatCount> Hands{};
    /// The first tiles to be drawn, in that order.
    Tiles StackTop{};
    /// Cuts the stack down to its top tiles, so that it runs dry sooner.
    int StackLimit = TileCount;

    /// The seat starts, and can finish at once in that way.
    static Deal WinningFor(int seat, FinishKind kind = FinishKind::Plain);
};

/// One hand of Okey: the tiles, the turn and what may be done. It knows nothing of chips, time or the wire.
class Game {
public:
    /// Throws when the deal names a tile twice, or one that does not exist.
    Game(const std::vector<int>& seats, const Deal& deal, Dice& dice);

    const Judge& Rules() const { return _judge; }
    int Turn() const { return _turn; }
    bool IsPlaying(int seat) const { return seat >= 0 && seat < SeatCount && _seats[seat].playing; }
    const Tiles& Hand(int seat) const { return _seats.at(seat).hand; }
    const Tiles& Pile(int seat) const { return _seats.at(seat).pile; }
    bool IsGoingDouble(int seat) const { return _seats.at(seat).goingDouble; }
    bool HasShownIndicator(int seat) const { return _seats.at(seat).shownIndicator; }
    /// The seat has neither drawn nor thrown yet.
    bool IsInFirstTurn(int seat) const { return !_seats.at(seat).moved; }
    bool CanShowIndicator(int seat) const;

    int TilesLeft() const { return static_cast<int>(_stack.size()); }
    int NextInStack() const { return _stack.empty() ? NoTile : _stack.back(); }
    /// The discard that the seat on turn may take, if any.
    int Offered() const;
    /// The seat on turn holds fifteen tiles.
    bool MustThrow() const { return Hand(_turn).size() > HandSize; }
    /// The discard taken in this turn, which may not be thrown again.
    int TakenFromLeft() const { return _takenFromLeft; }

    /// The tile drawn is the last of the hand.
    Refusal Take(int seat, TakeFrom from);
    Refusal Throw(int seat, int tile);
    Refusal GoDouble(int seat);
    Refusal ShowIndicator(int seat, int tile);
    Refusal CheckFinish(int seat, const Finish& finish) const;
    /// Plays the turn for an absent player and answers the tile thrown.
    int PlayIdleTurn();
    /// The seat's tiles leave the game. It must not be on turn, unless the game ends with it.
    void Withdraw(int seat);

    /// For tests: trades tiles with the stack and the `donors` until the seat on turn, which must have drawn, can
    /// finish. Answers false, and changes nothing, when those tiles make no such hand.
    bool RigWin(FinishKind kind, const std::vector<int>& donors);

private:
    struct Seat {
        bool playing = false;
        bool moved = false;
        bool goingDouble = false;
        bool shownIndicator = false;
        Tiles hand;
        Tiles pile;
    };

    int NextSeat(int seat) const;

    Judge _judge;
    std::array<Seat, SeatCount> _seats;
    /// The top is the back.
    Tiles _stack;
    int _turn = NoSeat;
    int _lastThrower = NoSeat;
    int _takenFromLeft = NoTile;
};

}  // namespace velmora::server
