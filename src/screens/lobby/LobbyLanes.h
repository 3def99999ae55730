#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Lends what passes over the lobby the floor under its big cards, between the side columns and clear of the top bar:
/// messages on the left half, cards on the right. The cards themselves, and what else the lobby protects, cut it.
class LobbyLanes : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    /// In screen pixels: between the side columns, or the window's edges where they are not shown.
    Rect Floor() const;
};

}  // namespace velmora
