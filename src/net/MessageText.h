#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

/// Reading the text of a message, and showing it in the log.
namespace velmora::MessageText {

inline constexpr int MaxNesting = 64;

struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws ParseError unless the text is one JSON object. Bytes that are not UTF-8 read as U+FFFD.
Json Parse(std::string_view text);

/// The text with the value of every key, token and signature hidden. It need not be valid JSON.
std::string MaskSecrets(std::string_view text);

/// What the log may show of a request: only the command code of one that signs the player in.
std::string DescribeRequest(std::string_view text);

/// Whether the text mentions one of the commands that would flood an ordinary player's log.
bool IsChatty(std::string_view text);

}  // namespace velmora::MessageText
