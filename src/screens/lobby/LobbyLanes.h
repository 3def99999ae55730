#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class LobbyHeader;
class LobbyLeftButtons;
class LobbyRightButtons;

/// Lends what passes over the lobby its floor, between the side columns and under the top bar, which both lanes share:
/// the cards take the tallest stretch that all the lobby's buttons and words leave, from the right, and the messages
/// the tallest of the rest, so that whichever of its screens is up, they show at once and cover nothing the player
/// needs.
class LobbyLanes : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    /// In screen pixels: between the side columns, or the window's edges where they are not shown.
    Rect Floor() const;

    // Each is built once with the page; the riders ask for the floor many times a frame, and a search of the whole
    // page for them each time took most of a lobby's frame.
    mutable Weak<LobbyHeader> _header;
    mutable Weak<LobbyLeftButtons> _left;
    mutable Weak<LobbyRightButtons> _right;
};

}  // namespace velmora
