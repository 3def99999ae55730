#pragma once

#include "app/dispatch/Dispatcher.h"

namespace velmora {

/// Hands the chest messages to the ChestManager.
class ChestActionDispatcher : public Dispatcher<ChestActionDispatcher> {
public:
    ChestActionDispatcher();
};

}  // namespace velmora
