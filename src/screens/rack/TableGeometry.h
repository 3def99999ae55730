#pragma once

#include "engine/base/Geometry.h"

namespace velmora {

/// Where things stand on the table, in world units. The rack never moves: it is centred on x = 0 and stands on the
/// window's bottom edge. The rest spreads over the felt above it, so read it again on Screen::OnResized.
///
/// Places are the viewer's: 0 at the bottom, 1 on the right, 2 opposite, 3 on the left.
class TableGeometry {
public:
    static constexpr Vec2 TileSize{1.42f, 2.02f};
    static constexpr Vec2 SlotSize{1.48f, 2.44f};
    static constexpr float RackHeight = 5.4f;
    static constexpr Vec2 ButtonSize{2.5f, 2.1f};
    /// The room that a seat takes, picture and name plate together.
    static constexpr Vec2 SeatSize{3.3f, 3.1f};

    /// For the present window. The rack's columns are counted once, on the first call, and a window that gets
    /// narrower later shows more of the world instead.
    static TableGeometry Current();
    TableGeometry(float aspect, int columns);
    /// How many columns fit between the action buttons of a screen, given as pixels.
    static int FitMaxCardsInRow(Vec2 screenSize, float leftInset);

    int Columns() const { return _columns; }
    /// What the camera at rest shows.
    Rect View() const { return _view; }
    /// The part of the view above the rack.
    Rect Felt() const;
    Rect Rack() const;
    /// The centre of one of the four action buttons beside the rack; row 0 is the upper one.
    Vec2 LeftButton(int row) const;
    Vec2 RightButton(int row) const;

    /// The centre of a seat. Seat 0 lies just above the middle of the rack.
    Vec2 Seat(int place) const;
    /// The centre of the pile that this place throws onto, at its right hand.
    Vec2 Pile(int place) const;
    /// The midpoint of the stack and the indicator.
    Vec2 Centre() const;
    Vec2 Stack() const;
    Vec2 Indicator() const;

private:
    int _columns;
    Rect _view;
};

/// Drawing orders of the table's world, all in sorting layer 0.
namespace TableOrder {
inline constexpr int Felt = -1000;
/// Lights and ornaments that lie on the felt.
inline constexpr int Decoration = -900;
inline constexpr int Piles = -500;
inline constexpr int Stack = -400;
inline constexpr int Seats = -300;
/// A shade that dims the felt and seats, but not the rack.
inline constexpr int Shade = -200;
inline constexpr int Rack = -100;
/// Buttons, timer and counters on and beside the rack.
inline constexpr int RackFittings = -50;
inline constexpr int RackTiles = 0;
inline constexpr int FlyingTiles = 200;
inline constexpr int HandPreview = 300;
}  // namespace TableOrder

}  // namespace velmora
