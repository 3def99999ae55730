#pragma once

#include <initializer_list>

#include "app/dispatch/Dispatcher.h"
#include "model/account/UserActionEvents.h"

namespace velmora {

/// Routes the session, account, economy and purchase messages. Its handlers lie in `user/`, one file for each feature.
class UserActionDispatcher : public Dispatcher<UserActionDispatcher>, public UserActionEvents {
public:
    UserActionDispatcher();
};

/// How a feature's handlers join the UserActionDispatcher, from its own file:
///
///     const ReplyRoutes Routes{{ServerCommands::UserRefreshGems, HandleRefreshGems}};
///
/// Two features may each take their own keys from the same message, in no fixed order.
class ReplyRoutes {
public:
    using Handler = void (*)(const Json& message);

    ReplyRoutes(std::initializer_list<std::pair<std::string_view, Handler>> routes);
};

}  // namespace velmora
