#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Lists the pictures of the "gin" art folder in the log when it starts, if the build has that folder.
class SpriteManager : public Component {
protected:
    void WhenStarted() override;
};

}  // namespace velmora
