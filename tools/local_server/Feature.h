#pragma once

#include "local_server/LocalServer.h"

namespace velmora::server {

/// One part of the server, in a folder of its own. It joins every LocalServer by a line in its source file:
///
///     class Vaults : public Feature {
///         void Start() override { Handle("us_32", &Vaults::Unlock); }
///         void WhenAuthorising(Account& player, Json& reply) override { reply["vaults"] = ...; }
///         void Unlock(Request& request);
///     };
///     const Registration<Vaults> registration("vaults");
class Feature {
public:
    using Factory = std::unique_ptr<Feature> (*)();

    Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;
    virtual ~Feature() = default;

    /// Every feature exists by now, but those later in the alphabet have not started. The constructor may read
    /// catalogues but not use Server().
    virtual void Start() {}

    /// Adds the feature's keys to the authorise reply. The player may be back within a session that never closed.
    virtual void WhenAuthorising(Account& /*player*/, Json& /*reply*/) {}
    /// After the authorise reply has been sent.
    virtual void WhenSessionOpened(Account& /*player*/) {}
    /// The session stays for SessionList::Grace.
    virtual void WhenConnectionLost(Account& /*player*/) {}
    /// Adds the feature's keys to the reconnect reply.
    virtual void WhenReconnecting(Account& /*player*/, Json& /*reply*/) {}
    /// After the reconnect reply has been sent.
    virtual void WhenReconnected(Account& /*player*/) {}
    /// The player is gone: timed out, kicked or deleted, or the server is stopping.
    virtual void WhenSessionClosed(Account& /*player*/) {}
    /// Adds the feature's keys to anyone's public profile.
    virtual void WhenDescribingProfile(Account& /*account*/, Json& /*profile*/) {}

    static void Register(std::string name, Factory factory);
    static std::vector<std::unique_ptr<Feature>> CreateAll(LocalServer& server);

protected:
    LocalServer& Server() const { return *_server; }

    /// This feature's stored state in that account: an object, empty at first.
    Json& StateOf(Account& account) const;
    /// Its stored state that belongs to no account.
    Json& SharedState() const;

    void Handle(const std::string& command, LocalServer::Handler handler, Access access = Access::Player) {
        _server->Handle(command, std::move(handler), access);
    }
    template <class Self>
    void Handle(const std::string& command, void (Self::*method)(Request&), Access access = Access::Player) {
        Handle(command, std::bind_front(method, static_cast<Self*>(this)), access);
    }

    /// Hears every record of that type raised through Server().Events(), for the server's whole life.
    template <class Record, class Listener>
    void Listen(Listener listener) {
        _subscriptions.push_back(_server->Events().Of<Record>().Subscribe(std::move(listener)));
    }
    template <class Self, class Record>
    void Listen(void (Self::*method)(const Record&)) {
        Listen<Record>(std::bind_front(method, static_cast<Self*>(this)));
    }

private:
    LocalServer* _server = nullptr;
    std::string _name;
    std::vector<Subscription> _subscriptions;
};

/// The name is the key of the feature's stored state.
template <class Kind>
struct Registration {
    explicit Registration(const char* name) {
        Feature::Register(name, []() -> std::unique_ptr<Feature> { return std::make_unique<Kind>(); });
    }
};

}  // namespace velmora::server
