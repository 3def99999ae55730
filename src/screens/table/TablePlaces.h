#pragma once

#include <functional>
#include <vector>

#include "ui/Kit.h"

namespace velmora {

class AvatarSprite;

/// The room that the table screen keeps free for other features. The rows hide through the tutorial, which has
/// buttons of its own; the Layer does not.
enum class TablePlace {
    /// A row of kit::IconButton in the corner; the lowest order is outermost.
    TopRight,
    /// Rows above the side seats, growing inward: three widgets of up to 124x130 each, or one of up to 400x130 alone.
    LeftSide,
    RightSide,
    /// The same, between the side seats and the rack.
    LowerLeft,
    LowerRight,
    /// Covers the screen, over the header and under the menu; the lowest order is at the back. It must let touches
    /// through while idle. The back key taps a `close` button in it.
    Layer,
};

/// How a feature adds a widget to the table screen, from its own source file. The widget is enabled with the screen.
///
///     const TableAttachment Registration(TablePlace::TopRight, 10, [] { return kit::Widget<TableChatButton>(); });
class TableAttachment {
public:
    using Make = std::function<kit::Node()>;

    TableAttachment(TablePlace place, int order, Make make);

    /// Lowest order first.
    static std::vector<kit::Node> NodesFor(TablePlace place);

private:
    TablePlace _place;
    int _order;
    Make _make;
};

enum class SeatPlace {
    /// 60x60 beside the picture, dimmed with the seat.
    League,
    /// 64x64, over the gift button.
    Gift,
    /// The middle of the picture, over the whole seat.
    Picture,
};

/// The same for a widget on each of the four seats. It stands in the world, but is measured in reference units; it
/// follows the seat through AvatarSprite::OnPlayerChanged.
class SeatAttachment {
public:
    using Make = std::function<kit::Node(AvatarSprite&)>;

    SeatAttachment(SeatPlace place, Make make);

    static std::vector<kit::Node> NodesFor(SeatPlace place, AvatarSprite& seat);

private:
    SeatPlace _place;
    Make _make;
};

/// World units per reference unit, at 16:9.
inline constexpr float TableUnit = 0.015f;

/// Stands a kit layout in the table's world, at a TableOrder. Answers the panel, whose position is in world units.
SceneObject* AddWorldPanel(SceneObject& parent, int order, const kit::Node& content);

}  // namespace velmora
