#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::server {

/// What the simulated sign-in service vouches for: "simulated:<uid>:<provider>:<verified or unverified>:<nonce>".
struct IdentityToken {
    std::string Uid;
    std::string Provider;
    bool IsVerified = false;

    /// None for anything else, which is how an expired token looks too.
    static std::optional<IdentityToken> Parse(const std::string& text);
};

/// Whether this is the token that the simulated Facebook login gives that user: "simulated:<uid>:<nonce>".
bool IsFacebookTokenOf(std::string_view token, std::string_view userId);

}  // namespace velmora::server
