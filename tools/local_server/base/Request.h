#pragma once

#include <cstdint>
#include <string>

#include "local_server/base/Account.h"
#include "local_server/base/Transport.h"

namespace velmora::server {

constexpr int Success = 0;
constexpr int GenericFailure = 8001;

/// A client's message. It may be copied and answered later. The readers throw for a missing or mistyped key, and a
/// handler that throws before it has replied is answered with GenericFailure.
class Request {
public:
    Request(Transport& transport, ConnectionId connection, Account* player, Json body);

    const std::string& Command() const { return _command; }
    const Json& Body() const { return _body; }
    ConnectionId Connection() const { return _connection; }
    /// Throws before the connection is authorised.
    Account& Player() const;

    /// False for null too.
    bool Has(const char* key) const;
    int Int(const char* key) const;
    std::int64_t Long(const char* key) const;
    std::string Text(const char* key) const;
    /// Empty when the key is absent.
    std::string TextOrEmpty(const char* key) const;
    /// True for `true` and for a number other than 0; false when absent.
    bool Flag(const char* key) const;

    /// Sends the command's code, the request's id and "result" 0, followed by the body's keys.
    void Reply(const Json& body = {}) { Fail(Success, body); }
    void Fail(int result, const Json& body = {});
    bool IsAnswered() const { return _isAnswered; }

private:
    Transport* _transport;
    ConnectionId _connection;
    Account* _player;
    Json _body;
    std::string _command;
    bool _isAnswered = false;
};

/// A message's bytes on the wire: the envelope's keys, then the body's.
std::string Frame(Json envelope, const Json& body = {});

}  // namespace velmora::server
