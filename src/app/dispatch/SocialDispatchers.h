#pragma once

#include "app/dispatch/Dispatcher.h"

namespace velmora {

/// Routes the "in_" messages to the InboxManager.
class InboxActionDispatcher : public Dispatcher<InboxActionDispatcher> {
public:
    InboxActionDispatcher();
};

/// Routes the "le_" messages to the LeaderboardManager.
class LeaderboardActionDispatcher : public Dispatcher<LeaderboardActionDispatcher> {
public:
    LeaderboardActionDispatcher();
};

}  // namespace velmora
