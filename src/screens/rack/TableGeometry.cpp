/*
 * Derives every position on the table from two values, the window's aspect and the number of rack
 * columns. The constructor fixes the visible area, Felt and Rack divide it, and buttons, seats and
 * piles are measured from those. Heights start at a fixed bottom edge, so a taller view adds room
 * only above the rack.
 */
#include "screens/rack/TableGeometry.h"

#include <algorithm>

#include "engine/scene/Camera.h"

namespace velmora {
namespace {

constexpr float ViewHeight = 16.2f;
constexpr float Bottom = -ViewHeight / 2;
/// A screen narrower than this shows more of the world, so that the table fits.
constexpr float LandscapeTargetRatio = 1.7f;
constexpr float NarrowViewHeight = ViewHeight + 4;

constexpr int MaxCardsInRowPortrait = 13;
constexpr int HorizontalCardCountLimit = 16;
// Total for both ends, so each side of the frame gets half of it.
constexpr float BgWidthExtension = 1.1f;
constexpr float HorizontalButtonGap = 0.1f;
constexpr float HorizontalPadding = 0.1f;
/// The rack's frame reaches beyond the slots, so a button needs this much beside them.
constexpr float SideRoom = BgWidthExtension / 2 + HorizontalButtonGap + TableGeometry::ButtonSize.x + HorizontalPadding;

constexpr float NearestPileX = 7;
constexpr float StackOffset = 1.1f;

}  // namespace

TableGeometry TableGeometry::Current() {
    static const int columns = FitMaxCardsInRow(Screen::Size(), Screen::SafeArea().Min.x);
    return {Screen::Aspect(), columns};
}

TableGeometry::TableGeometry(float aspect, int columns) : _columns(columns) {
    // For 13 columns this is 19.24 + 6.5 = 25.74. At 4:3 that asks for a height of about 19.3, so
    // the narrow height of 20.2 holds; a square window needs the full 25.74.
    const float neededWidth = static_cast<float>(columns) * SlotSize.x + 2 * SideRoom;
    const float height = std::max(aspect < LandscapeTargetRatio ? NarrowViewHeight : ViewHeight, neededWidth / aspect);
    _view = {{-height * aspect / 2, Bottom}, {height * aspect, height}};
}

int TableGeometry::FitMaxCardsInRow(Vec2 screenSize, float leftInset) {
    if (screenSize.x * 9 < screenSize.y * 16) return MaxCardsInRowPortrait;
    // The inset counts twice because the rack is centred and must clear both sides equally. For
    // 1920 × 1080 without an inset, 28.8 units less 5.4 for the buttons leave 23.4, or 15 whole
    // columns.
    const float safeWidth = (screenSize.x - 2 * leftInset) * ViewHeight / screenSize.y;
    const float columns = (safeWidth - 2 * (ButtonSize.x + HorizontalButtonGap + HorizontalPadding)) / SlotSize.x;
    return std::clamp(static_cast<int>(columns), MaxCardsInRowPortrait, HorizontalCardCountLimit);
}

Rect TableGeometry::Felt() const {
    return {_view.Min + Vec2{0, RackHeight}, _view.Size - Vec2{0, RackHeight}};
}

Rect TableGeometry::Rack() const {
    const float width = static_cast<float>(_columns) * SlotSize.x + BgWidthExtension;
    return {{-width / 2, Bottom}, {width, RackHeight}};
}

Vec2 TableGeometry::RightButton(int row) const {
    // Rows are one slot height apart, so the buttons keep step with the two rows of tiles.
    return {Rack().Max().x + HorizontalButtonGap + ButtonSize.x / 2,
            Bottom + 3.85f - static_cast<float>(row) * SlotSize.y};
}

Vec2 TableGeometry::LeftButton(int row) const {
    return RightButton(row) * Vec2{-1, 1};
}

Vec2 TableGeometry::Seat(int place) const {
    // Stays near the buttons on a wide screen, and inside the view on a narrower one.
    const float side = std::min(_view.Max().x - SeatSize.x / 2 - 0.45f, RightButton(0).x + 1);
    switch (place) {
        case 1: return {side, Centre().y};
        case 2: return {0, _view.Max().y - SeatSize.y / 2 - 0.25f};
        case 3: return {-side, Centre().y};
        default: return {0, Felt().Min.y + SeatSize.y / 2 - 0.25f};
    }
}

Vec2 TableGeometry::Pile(int place) const {
    // With 13 columns the second value is 5.6, so 7 applies; with 16 it is 7.82 and the piles move
    // outwards.
    const float x = std::max(NearestPileX, RightButton(0).x - 4 * SlotSize.x);
    const float reach = Felt().Size.y * 0.24f;
    // Places 0 and 1 throw to the right half, 1 and 2 to the upper half, which gives each place
    // its own corner.
    return {place < 2 ? x : -x, Centre().y + (place == 1 || place == 2 ? reach : -reach) - 0.4f};
}

Vec2 TableGeometry::Centre() const {
    return Felt().At({0.5f, 0.46f});
}

Vec2 TableGeometry::Stack() const {
    return Centre() - Vec2{StackOffset, 0};
}

Vec2 TableGeometry::Indicator() const {
    return Centre() + Vec2{StackOffset, 0};
}

}  // namespace velmora
