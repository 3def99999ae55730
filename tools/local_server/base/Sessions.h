#pragma once

#include <map>
#include <string>
#include <vector>

#include "local_server/base/Account.h"
#include "local_server/base/Support.h"
#include "local_server/base/Transport.h"

namespace velmora::server {

class LocalServer;

/// Who is signed in, and on which connection. A session outlives its connection for a while, so that the player can
/// come back to the same seat.
class SessionList {
public:
    static constexpr TimeSpan Grace = 2min;

    struct Session {
        Account* Player = nullptr;
        std::string ChannelId;
        ConnectionId Connection = 0;
        TimerId Expiry = 0;
    };

    SessionList(LocalServer& server, Transport& transport) : _server(server), _transport(transport) {}

    const Session* Find(const Account& account) const;
    Account* PlayerOn(ConnectionId connection) const;
    /// The people with a live connection.
    std::vector<Account*> Connected() const;
    /// Who signed in last; null before anyone has.
    Account* Latest() const { return _latest; }

    /// Gives the account's session, new or waiting, this connection, and closes the one it had.
    void Attach(Account& account, ConnectionId connection, std::string channelId);
    void ConnectionClosed(ConnectionId connection);
    /// Ends the session now. The connection stays open, no longer authorised.
    void End(Account& account);
    void EndAll();

private:
    LocalServer& _server;
    Transport& _transport;
    std::map<int, Session> _sessions;
    Account* _latest = nullptr;
};

}  // namespace velmora::server
