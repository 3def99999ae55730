/*
 * Collects handlers by command code, then gives the dispatcher one route for each code, which runs
 * them in turn.
 */
#include "app/dispatch/UserActionDispatcher.h"

namespace velmora {
namespace {

std::map<std::string, std::vector<ReplyRoutes::Handler>>& RegisteredRoutes() {
    // Built on first use, so ReplyRoutes objects in other files can register during static
    // initialisation, whatever its order.
    static std::map<std::string, std::vector<ReplyRoutes::Handler>> routes;
    return routes;
}

}  // namespace

ReplyRoutes::ReplyRoutes(std::initializer_list<std::pair<std::string_view, Handler>> routes) {
    for (const auto& [command, handler] : routes) RegisteredRoutes()[std::string(command)].push_back(handler);
}

UserActionDispatcher::UserActionDispatcher() {
    // Copies the lists, so handlers registered after construction are not routed.
    for (const auto& [command, handlers] : RegisteredRoutes()) {
        Route(command, [handlers](const Json& message) {
            for (const auto handler : handlers) handler(message);
        });
    }
}

}  // namespace velmora
