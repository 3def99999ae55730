#pragma once

#include <optional>
#include <string>

#include "engine/base/Json.h"

namespace velmora {

/// The session of a player who logged in with Facebook. Neither written form holds the access token.
struct FacebookSessionData {
    std::string Uid;
    std::optional<std::string> Name;
    std::optional<std::string> Email;
    std::optional<std::string> AccessTokenString;

    Json ToJson() const;
    std::string ToCachedString() const;
    static FacebookSessionData FromCachedString(const std::string& text);
};

struct FacebookFriendData {
    std::string Name;
    std::string FbId;
};

}  // namespace velmora
