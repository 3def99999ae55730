/*
 * Splits and checks colon-separated sign-in tokens, answering a mismatch with an empty optional or
 * false.
 */
#include "local_server/accounts/IdentityToken.h"

#include <sstream>

namespace velmora::server {

std::optional<IdentityToken> IdentityToken::Parse(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream stream(text);
    for (std::string field; std::getline(stream, field, ':');) fields.push_back(field);
    // A Facebook token such as "simulated:7:x1" has only three fields and ends here.
    if (fields.size() < 4 || fields[0] != "simulated" || fields[1].empty()) return std::nullopt;
    return IdentityToken{fields[1], fields[2], fields[3] == "verified"};
}

bool IsFacebookTokenOf(std::string_view token, std::string_view userId) {
    // The closing colon keeps user 12 from matching a token of user 123.
    const std::string prefix = fmt::format("simulated:{}:", userId);
    return token.starts_with(prefix) && token.size() > prefix.size() && token.find(':', prefix.size()) == token.npos;
}

}  // namespace velmora::server
