#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/JsonExtensions.h"
#include "core/Singleton.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "net/ServerCommands.h"

namespace velmora {

/// Hands each server message to the handler of its command code, while enabled. Other codes are ignored. The base of
/// the dispatchers listed in Systems.cpp, for the messages they route today; a new message takes a ReplyRoutes list in
/// a file of its feature's own (UserActionDispatcher.h).
///
///     ChestActionDispatcher::ChestActionDispatcher() {
///         Route(ServerCommands::ChestOpen, HandleOpenChest);
///     }
///
/// A handler is a free function of the dispatcher's file, as here, or a member function
/// (`Route(GameTake, &ActionDispatcher::HandleGameTake)`). It need not catch: the NetworkManager logs what it throws.
template <class T>
class Dispatcher : public StaticInstance<T> {
protected:
    using Handler = std::function<void(const Json&)>;

    void Route(std::string command, Handler handler) { _handlers[std::move(command)] = std::move(handler); }
    void Route(std::string command, void (T::*handler)(const Json&)) {
        Route(std::move(command), [this, handler](const Json& message) { (static_cast<T*>(this)->*handler)(message); });
    }

    void WhenEnabled() override {
        this->Listen(NetworkManager::OnReadMessage, [this](const Json& message) {
            const auto route = _handlers.find(GetString(message, "_c"));
            if (route != _handlers.end()) route->second(message);
        });
    }

private:
    std::map<std::string, Handler> _handlers;
};

}  // namespace velmora
