#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Gives the device services what they need of the account, the table and the screens, all of which lie above them.
class DeviceBridge : public Component {
protected:
    void WhenAwake() override;
};

}  // namespace velmora
