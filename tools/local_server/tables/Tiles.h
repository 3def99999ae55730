#pragma once

#include <vector>

namespace velmora::server {

using Tiles = std::vector<int>;
using Groups = std::vector<Tiles>;

inline constexpr int TileCount = 106;
inline constexpr int TilesPerSet = 52;
inline constexpr int FirstFalseJoker = 104;
inline constexpr int ColourCount = 4;
inline constexpr int NumberCount = 13;
inline constexpr int HandSize = 14;
inline constexpr int SeatCount = 4;
inline constexpr int NoTile = -1;
inline constexpr int NoSeat = -1;

enum Colour { Red, Blue, Black, Yellow };

/// The id of a tile: `number` is 1 to 13 and `copy` 0 or 1.
constexpr int TileId(int colour, int number, int copy = 0) {
    return copy * TilesPerSet + colour * NumberCount + number - 1;
}

bool Contains(const Tiles& tiles, int tile);
/// Answers whether the tile was there.
bool Remove(Tiles& tiles, int tile);

/// The next stack tile as it travels. Never negative, so it cannot be mistaken for "no tile".
int ScrambleNextTile(int tile, int tilesLeft);

/// What tiles mean under one indicator, and which hands finish. It shares no code with the client's rules on purpose:
/// each is a check on the other.
class Judge {
public:
    explicit Judge(int indicator) : _indicator(indicator) {}

    int Indicator() const { return _indicator; }
    int IndicatorTwin() const { return (_indicator + TilesPerSet) % FirstFalseJoker; }
    bool IsOkey(int tile) const;
    /// A false joker has the okey's colour and number.
    int ColourOf(int tile) const { return FaceOf(tile) / NumberCount; }
    int NumberOf(int tile) const { return FaceOf(tile) % NumberCount + 1; }
    /// The same for two tiles that look alike: 0 to 51.
    int FaceOf(int tile) const;

    bool IsSet(const Tiles& group) const;
    bool IsRun(const Tiles& group) const;
    /// Once shown, the indicator's twin pairs with anything.
    bool IsPair(const Tiles& group, bool indicatorShown) const;
    /// The groups hold exactly the tiles of `hand`, and all are pairs, or all runs and sets.
    bool Finishes(Tiles hand, const Groups& groups, bool asPairs, bool indicatorShown) const;
    /// The tiles of the indicator's colour, okeys and false jokers among them.
    int CountMultipliers(const Groups& groups) const;

private:
    int OkeyFace() const;
    Tiles WithoutOkeys(Tiles group) const;

    int _indicator;
};

}  // namespace velmora::server
