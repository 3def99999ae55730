/*
 * Reads a client's JSON message through typed accessors and answers it over the transport. Int and
 * Flag build on Long, so neither takes a fraction for a number. Reply and Fail share one path,
 * which repeats the command and request id and leaves the bytes to Frame.
 */
#include "local_server/base/Request.h"

#include <utility>

namespace velmora::server {

// _body is declared before _command, so Text can already read it here. A message without a text
// "_c" throws.
Request::Request(Transport& transport, ConnectionId connection, Account* player, Json body)
    : _transport(&transport), _connection(connection), _player(player), _body(std::move(body)), _command(Text("_c")) {}

Account& Request::Player() const {
    if (!_player) throw std::logic_error(fmt::format("{} came before the authorisation", _command));
    return *_player;
}

bool Request::Has(const char* key) const {
    return _body.contains(key) && !_body.at(key).is_null();
}

std::int64_t Request::Long(const char* key) const {
    const Json& value = _body.at(key);
    // An unsigned value also counts as an integer, so it is tested first; otherwise 2^63 would
    // come out negative.
    const bool fits = value.is_number_unsigned() ? std::in_range<std::int64_t>(value.get<std::uint64_t>())
                                                 : value.is_number_integer();
    if (!fits) throw std::invalid_argument(fmt::format("\"{}\" is not a whole number", key));
    return value.get<std::int64_t>();
}

int Request::Int(const char* key) const {
    const std::int64_t value = Long(key);
    if (!std::in_range<int>(value)) throw std::out_of_range(fmt::format("\"{}\" is out of range", key));
    return static_cast<int>(value);
}

std::string Request::Text(const char* key) const {
    return _body.at(key).get<std::string>();
}

std::string Request::TextOrEmpty(const char* key) const {
    return Has(key) ? Text(key) : std::string();
}

bool Request::Flag(const char* key) const {
    if (!Has(key)) return false;
    return _body.at(key).is_boolean() ? _body.at(key).get<bool>() : Long(key) != 0;
}

void Request::Fail(int result, const Json& body) {
    Json envelope{{"_c", _command}};
    if (Has("__r")) envelope["__r"] = _body.at("__r");
    envelope["result"] = result;
    _transport->Send(_connection, Frame(std::move(envelope), body));
    _isAnswered = true;
}

std::string Frame(Json envelope, const Json& body) {
    // A body key replaces an envelope key of the same name. Null is skipped because update takes
    // objects only.
    if (!body.is_null()) envelope.update(body);
    // Dumping escapes control characters, so a zero byte can only be the end of the message.
    // Invalid UTF-8 is replaced instead of throwing.
    return envelope.dump(-1, ' ', false, Json::error_handler_t::replace) + '\0';
}

}  // namespace velmora::server
