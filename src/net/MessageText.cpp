/*
 * Turns a message into JSON and prepares messages for the log. Parse bounds the nesting before the
 * library builds anything, and repairs the UTF-8 only when a first attempt fails. MaskSecrets
 * scans the characters instead of parsing, so a message that Parse refused can still be shown;
 * DescribeRequest chooses between its result and the bare command code.
 */
#include "net/MessageText.h"

#include "core/JsonExtensions.h"
#include "net/ServerCommands.h"

namespace velmora::MessageText {
namespace {

constexpr std::string_view LogDisabledCommands[] = {
    ServerCommands::SysPing,          ServerCommands::LobbyGetTableList,
    ServerCommands::LobbyJoinSaloon,  ServerCommands::LobbyGetSaloonList,
    ServerCommands::UserRefreshChips, ServerCommands::LobbyGetEventList};
constexpr std::string_view CredentialKeys[] = {R"("scrt":)", R"("fb_ac":)", R"("fire_token":)"};
constexpr std::string_view SecretKeys[] = {"key",  "ch_id",      "a_key",   "pre",  "scrt", "fb_ac",
                                           "sign", "fire_token", "p_token", "rcpt", "js_d", "device_id"};
constexpr std::string_view Blanks = " \t\r\n";

bool ContainsAny(std::string_view text, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [text](std::string_view word) { return text.find(word) != text.npos; });
}

/// The position just past the string that opens at `start`, or the end of a text that breaks off.
std::size_t SkipString(std::string_view text, std::size_t start) {
    // A backslash also skips the character after it: in "a\"b" the inner quote at index 3 is
    // passed over, and the one at 5 ends the string, giving 6.
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '"') return i + 1;
        if (text[i] == '\\') ++i;
    }
    return text.size();
}

/// Copying and printing a value recurse, so the depth is bounded before one is built.
bool IsNestedTooDeeply(std::string_view text) {
    int depth = 0;
    // Strings are skipped whole, so brackets inside them do not count. Depth 64 passes and 65 is
    // refused.
    for (std::size_t i = 0; i < text.size(); i = text[i] == '"' ? SkipString(text, i) : i + 1) {
        if (text[i] == '{' || text[i] == '[') ++depth;
        if (text[i] == '}' || text[i] == ']') --depth;
        if (depth > MaxNesting) return true;
    }
    return false;
}

/// The length of the well-formed UTF-8 character that the text starts with, or 0.
std::size_t CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return 1;
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Below 0xC2 are stray continuation bytes and the leads of overlong pairs; above 0xF4 lie
    // codes past U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;

    // The shift leaves the lead's payload bits. For E2 82 AC the length is 3 and the mask 0x0F, so
    // the code grows from 2 to 0x82 to 0x20AC.
    char32_t code = lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const bool isOverlong = code < (length == 4 ? 0x10000 : length == 3 ? 0x800 : 0x80);
    const bool isSurrogate = code >= 0xD800 && code <= 0xDFFF;
    return isOverlong || isSurrogate || code > 0x10FFFF ? 0 : length;
}

std::string RepairUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = CharacterLength(text);
        repaired += length > 0 ? text.substr(0, length) : "\uFFFD";
        // A bad byte is dropped alone, so a good character right after it survives, and the loop
        // always advances.
        text.remove_prefix(std::max<std::size_t>(length, 1));
    }
    return repaired;
}

bool EndsWithSecretKey(std::string_view text) {
    // For text that is all blanks the search gives npos, and adding 1 wraps to 0, which leaves an
    // empty text.
    text = text.substr(0, text.find_last_not_of(Blanks) + 1);
    if (!text.ends_with('"')) return false;
    text.remove_suffix(1);
    // Only names of the right length get compared, which keeps a long message cheap to mask.
    const std::size_t opening = text.find_last_of('"');
    return opening != text.npos && std::ranges::find(SecretKeys, text.substr(opening + 1)) != std::end(SecretKeys);
}

}  // namespace

Json Parse(std::string_view text) {
    if (IsNestedTooDeeply(text)) throw ParseError("the message is nested too deeply");
    // The library's own error would quote the text, secrets included.
    Json message = Json::parse(text, nullptr, false);
    if (message.is_discarded()) message = Json::parse(RepairUtf8(text), nullptr, false);
    // A result still discarded after the repair is no object either, so this one test covers both
    // failures.
    if (!message.is_object()) throw ParseError("the message is not one JSON object");
    return message;
}

std::string MaskSecrets(std::string_view text) {
    std::string masked(text);
    for (std::size_t colon = masked.find(':'); colon != masked.npos; colon = masked.find(':', colon + 1)) {
        if (!EndsWithSecretKey(std::string_view(masked).substr(0, colon))) continue;
        const std::size_t start = masked.find_first_not_of(Blanks, colon + 1);
        if (start == masked.npos || masked[start] == '{' || masked[start] == '[') continue;
        // A bare value runs to the next comma or brace. If the text breaks off first, end is npos
        // and everything left is replaced.
        const std::size_t end = masked[start] == '"' ? SkipString(masked, start) : masked.find_first_of(",}", start);
        masked.replace(start, end - start, R"("***")");
    }
    return masked;
}

std::string DescribeRequest(std::string_view text) {
    // The first branch parses, so a text that holds such a key but is not a JSON object throws
    // ParseError.
    return ContainsAny(text, CredentialKeys) ? GetString(Parse(text), "_c", "") : MaskSecrets(text);
}

bool IsChatty(std::string_view text) {
    return ContainsAny(text, LogDisabledCommands);
}

}  // namespace velmora::MessageText
