#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace velmora {

/// An outgoing message. Keys travel in the order in which they were first put.
class ServerRequest {
public:
    ServerRequest() = default;
    explicit ServerRequest(std::string_view command) { SetCommand(command); }

    void SetCommand(std::string_view command);
    /// Empty when none is set.
    std::string Command() const;

    /// Adds the key or replaces its value.
    ServerRequest& Put(std::string_view key, Json value);
    /// An absent value travels as null.
    template <class Value>
    ServerRequest& Put(std::string_view key, const std::optional<Value>& value) {
        return Put(key, value ? Json(*value) : Json());
    }

    void Clear() { _body.clear(); }
    const Json& Body() const { return _body; }
    /// Compact JSON in printable ASCII: every other character is a \u escape in upper case.
    std::string ToWireText() const;

private:
    Json _body = Json::object();
};

}  // namespace velmora
