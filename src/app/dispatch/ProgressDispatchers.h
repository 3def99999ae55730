#pragma once

#include "app/dispatch/Dispatcher.h"

namespace velmora {

/// Routes the "lea_" messages to the LeagueManager.
class LeagueActionDispatcher : public Dispatcher<LeagueActionDispatcher> {
public:
    LeagueActionDispatcher();
};

/// Routes the "cha_" messages to the ChallengeManager.
class ChallengeActionDispatcher : public Dispatcher<ChallengeActionDispatcher> {
public:
    ChallengeActionDispatcher();
};

}  // namespace velmora
