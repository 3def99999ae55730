/*
 * Collects an outgoing message in one JSON object and turns it into text with a single form of
 * escape. Fields, and the command under "_c", enter through Put; ToWireText dumps the object and
 * rewrites the escapes in that text.
 */
#include "net/ServerRequest.h"

#include <cctype>

#include "core/JsonExtensions.h"

namespace velmora {
namespace {

/// The library writes lower-case digits, and a single letter for five of the control characters.
std::string NormaliseEscapes(std::string_view text) {
    constexpr std::string_view Letters = "bfnrt";
    constexpr std::string_view Controls = "\b\f\n\r\t";
    constexpr int HexDigits = 4;

    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] != '\\') continue;
        // The character after a backslash is consumed with it, so the second half of an escaped
        // backslash never starts an escape of its own.
        const char kind = text[++i];
        if (const std::size_t letter = Letters.find(kind); letter != std::string_view::npos) {
            result += fmt::format("u{:04X}", static_cast<int>(Controls[letter]));
            continue;
        }
        result += kind;
        if (kind != 'u') continue;
        for (int digit = 0; digit < HexDigits; ++digit) result += static_cast<char>(std::toupper(text[++i]));
    }
    return result;
}

}  // namespace

void ServerRequest::SetCommand(std::string_view command) {
    Put("_c", command);
}

std::string ServerRequest::Command() const {
    return GetString(_body, "_c", "");
}

ServerRequest& ServerRequest::Put(std::string_view key, Json value) {
    _body[std::string(key)] = std::move(value);
    return *this;
}

std::string ServerRequest::ToWireText() const {
    // Invalid UTF-8 becomes U+FFFD here instead of making the dump throw.
    return NormaliseEscapes(_body.dump(-1, ' ', true, Json::error_handler_t::replace));
}

}  // namespace velmora
