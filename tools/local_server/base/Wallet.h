#pragma once

#include <utility>
#include <vector>

#include "local_server/base/ServerEvents.h"

namespace velmora::server {

class LocalServer;

/// Whether the new balance is pushed to the client. Silent is for what the client works out or asks for by itself.
enum class Notify { Push, Silent };

/// The one way balances change. Pushes ("us_3", "us_44", "us_1") go out after the handler or timer at work has sent
/// its own messages, once for each balance.
class Wallet {
public:
    explicit Wallet(LocalServer& server) : _server(server) {}

    /// Throws for a negative amount.
    void Credit(Account& account, Currency kind, std::int64_t amount, Notify notify = Notify::Push);
    /// Takes nothing and answers false when the balance is short.
    bool Debit(Account& account, Currency kind, std::int64_t amount, Notify notify = Notify::Push);
    void Set(Account& account, Currency kind, std::int64_t balance, Notify notify = Notify::Push);

    /// The body of "us_3".
    Json ChipsMessage(const Account& account) const;
    void SendPushes();

private:
    LocalServer& _server;
    std::vector<std::pair<Account*, Currency>> _unsent;
};

}  // namespace velmora::server
