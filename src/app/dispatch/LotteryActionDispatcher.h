#pragma once

#include "app/dispatch/Dispatcher.h"

namespace velmora {

/// Hands the lottery messages to the LotteryManager.
class LotteryActionDispatcher : public Dispatcher<LotteryActionDispatcher> {
public:
    LotteryActionDispatcher();
};

}  // namespace velmora
