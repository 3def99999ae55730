#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Lends what passes over the table the two stretches of felt that hold nothing of the game: between each side seat
/// and the middle, and between that side's two piles. Messages take the left one, cards the right one.
class TableLanes : public Component {
public:
    /// In screen pixels, for the present window and camera.
    static Rect MessagesArea();
    static Rect CardsArea();

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

}  // namespace velmora
