/*
 * Ties the game's connection to a server in the same process and records each message the game
 * sends. StartServer redirects the configuration, and Settle then alternates between polling the
 * server and comparing byte counts until both ends agree. With an outside server there is nothing
 * to settle, but the recording still works.
 */
#include "drive/ServerLink.h"

#include <thread>

#include "core/Configuration.h"
#include "local_server/LocalServer.h"
#include "net/Connection.h"
#include "net/NetworkManager.h"

namespace velmora {
namespace {

/// Real time, and only to turn a hang into an error.
constexpr auto SettleLimit = 60s;

}  // namespace

// The subscription is declared after _sent and so is destroyed before it, which keeps the callback
// from writing to a dead vector.
ServerLink::ServerLink()
    : _recording(NetworkManager::OnMessageSent.Subscribe([this](const std::string& text) { _sent.push_back(text); })) {}

// Defined here because the header only declares LocalServer, and the unique_ptr needs the whole
// type to delete it.
ServerLink::~ServerLink() = default;

void ServerLink::StartServer(server::ServerOptions options) {
    _server = std::make_unique<server::LocalServer>(std::move(options));

    Configuration& configuration = Configuration::Current();
    const ServerAddress address{.Port = static_cast<std::uint16_t>(_server->Port())};
    // All three environments lead to the local server, so it does not matter which one the game
    // picks.
    configuration.Production = configuration.Staging = configuration.Localhost = address;
    configuration.WebBase = fmt::format("http://{}:{}", address.Host, _server->HttpPort());
}

server::LocalServer& ServerLink::Server() const {
    if (!_server) throw std::runtime_error("there is no in-process server");
    return *_server;
}

void ServerLink::Settle() {
    if (!_server) return;
    const auto limit = std::chrono::steady_clock::now() + SettleLimit;
    // Agreement is only tested after a poll that found nothing to do, as handling a message may
    // send another.
    while (_server->Poll() || !IsSettled()) {
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("the connection did not settle");
        std::this_thread::yield();
    }
}

bool ServerLink::IsSettled() {
    const Connection* connection = Scene::HasQuit() ? nullptr : NetworkManager::Instance()->CurrentConnection();
    const Connection::Status client = connection ? connection->CurrentStatus() : Connection::Status{};
    const bool isOpen = client.State == Connection::Phase::Open;
    // A connection that is neither open nor closed is still changing, and its counts mean nothing
    // yet.
    if (!isOpen && client.State != Connection::Phase::Closed) return false;

    const std::uint16_t port = isOpen ? client.LocalPort : 0;
    // After a reconnect from port 50001 to 50002, the server must first let go of 50001; until
    // then the old port is remembered.
    if (port != _clientPort && _clientPort != 0 && _server->TrafficOf(_clientPort)) return false;
    _clientPort = port;
    if (!isOpen) return true;

    const auto traffic = _server->TrafficOf(port);
    // Each side's sent count must match the other's received: 120 bytes sent and 100 received
    // leaves 20 on the way.
    return traffic && traffic->BytesReceived == client.BytesSent && traffic->BytesSent == client.BytesReceived;
}

std::vector<Json> ServerLink::TakeSent() {
    std::vector<Json> requests;
    // The exchange empties _sent, so each request is handed out once.
    for (const std::string& text : std::exchange(_sent, {})) requests.push_back(Json::parse(text));
    return requests;
}

}  // namespace velmora
