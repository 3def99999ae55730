/*
 * Keeps one session per account and moves it between connections. Attach binds it to a connection,
 * ConnectionClosed leaves it waiting with connection 0 and an expiry timer, and End removes it
 * when that timer fires or sooner. Features are told of both the loss and the end.
 */
#include "local_server/base/Sessions.h"

#include "local_server/Feature.h"

namespace velmora::server {

const SessionList::Session* SessionList::Find(const Account& account) const {
    const auto found = _sessions.find(account.Id);
    return found == _sessions.end() ? nullptr : &found->second;
}

Account* SessionList::PlayerOn(ConnectionId connection) const {
    for (const auto& [id, session] : _sessions) {
        if (session.Connection == connection) return session.Player;
    }
    return nullptr;
}

std::vector<Account*> SessionList::Connected() const {
    std::vector<Account*> players;
    for (const auto& [id, session] : _sessions) {
        if (session.Connection != 0) players.push_back(session.Player);
    }
    return players;
}

void SessionList::Attach(Account& account, ConnectionId connection, std::string channelId) {
    // A connection carries one account: signing in as another ends the earlier session at once,
    // without the grace time.
    if (Account* previous = PlayerOn(connection); previous && previous != &account) End(*previous);
    Session& session = _sessions[account.Id];
    if (session.Connection != connection) _transport.Close(session.Connection);
    // Must come before the session is overwritten, which forgets the timer's id. Left running, the
    // timer would end the resumed session.
    _server.Timers().Cancel(session.Expiry);
    session = {&account, std::move(channelId), connection};
    account.LastSeenAt = Clock::UtcNow();
    _latest = &account;
}

void SessionList::ConnectionClosed(ConnectionId connection) {
    Account* player = PlayerOn(connection);
    if (!player) return;
    Session& session = _sessions.at(player->Id);
    session.Connection = 0;
    session.Expiry = _server.Timers().After(Grace, [this, player] { End(*player); });
    player->LastSeenAt = Clock::UtcNow();
    _server.ForEachFeature([player](Feature& feature) { feature.WhenConnectionLost(*player); });
}

void SessionList::End(Account& account) {
    // Taken out first, so Find gives null while the features are told, and a nested End returns at
    // once.
    const auto ended = _sessions.extract(account.Id);
    if (ended.empty()) return;
    _server.Timers().Cancel(ended.mapped().Expiry);
    _server.ForEachFeature([&](Feature& feature) { feature.WhenSessionClosed(account); });
    // Cleared last, so that the features can still read it.
    account.SaloonId = 0;
}

void SessionList::EndAll() {
    while (!_sessions.empty()) End(*_sessions.begin()->second.Player);
}

}  // namespace velmora::server
