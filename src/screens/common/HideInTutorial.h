#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Keeps its object off in every showing of its screen that begins during the tutorial.
class HideInTutorial : public Component {
protected:
    void WhenAddedToScene() override;
};

}  // namespace velmora
