/*
 * Decodes UTF-8 into ICU strings, does the Unicode work there and encodes the result again. AllOf
 * carries a character test along that path for the number, blank and email checks. PlayerName
 * chooses between the guest rule and the surname rule by the first letter of the id.
 */
#include "core/StringExtensions.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "core/DeviceServices.h"

namespace velmora::StringExtensions {
namespace {

icu::UnicodeString Decode(std::string_view text) {
    return icu::UnicodeString::fromUTF8({text.data(), static_cast<std::int32_t>(text.size())});
}

std::string Encode(const icu::UnicodeString& text) {
    std::string encoded;
    text.toUTF8String(encoded);
    return encoded;
}

// Steps by whole code points, so a character of two UTF-16 units is tested once. The empty text
// passes whatever the test.
bool AllOf(std::string_view text, UBool (*test)(UChar32)) {
    const auto decoded = Decode(text);
    for (int i = 0; i < decoded.length(); i = decoded.moveIndex32(i, 1)) {
        if (!test(decoded.char32At(i))) return false;
    }
    return true;
}

// A tag that ICU refuses falls back to the root locale. The choice matters for case: Turkish turns
// "i" into "İ", where the root locale gives "I".
icu::Locale LocaleOf(const std::string& languageTag) {
    UErrorCode status = U_ZERO_ERROR;
    const auto locale =
        icu::Locale::forLanguageTag(languageTag.empty() ? DeviceServices::Locale() : languageTag, status);
    return U_SUCCESS(status) ? locale : icu::Locale::getRoot();
}

/// RFC 5322's dot-atom, with RFC 6532's letters beyond ASCII.
bool IsDotAtom(std::string_view text) {
    if (text.empty() || text.starts_with('.') || text.ends_with('.') || text.find("..") != std::string_view::npos) {
        return false;
    }
    return AllOf(text, [](UChar32 c) -> UBool {
        if (c >= 0x80) return u_isgraph(c);
        return u_isalnum(c) || std::string_view(".!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string::npos;
    });
}

/// A quoted string or a domain literal: its marks and control characters may stand inside only when escaped.
bool IsEnclosed(std::string_view text, char open, char close) {
    if (text.size() < 2 || text.front() != open || text.back() != close) return false;
    bool escaped = false;
    for (const char c : text.substr(1, text.size() - 2)) {
        if (static_cast<unsigned char>(c) < ' ' || (!escaped && (c == open || c == close))) return false;
        // An escaped backslash escapes nothing itself. Two backslashes before the closing mark are
        // therefore accepted, while a single one would escape that mark and fails the final test.
        escaped = !escaped && c == '\\';
    }
    return !escaped;
}

}  // namespace

std::string RemoveSurname(std::string_view fullName) {
    const auto lastBlank = fullName.rfind(' ');
    if (lastBlank == std::string_view::npos) return std::string(fullName);
    const auto surname = fullName.substr(lastBlank + 1);
    // A name that ends in a blank has nothing after it to shorten, so it is returned whole.
    if (IsNullOrWhiteSpace(surname)) return std::string(fullName);
    const icu::UnicodeString initial(Decode(surname).char32At(0));
    return fmt::format("{} {}.", fullName.substr(0, fullName.find(' ')), Encode(initial));
}

bool IsValidEmail(std::string_view email) {
    const auto address = Trim(email);
    // The last "@" divides the address, since a quoted local part may contain one itself, as in
    // "a@b"@example.com.
    const auto at = address.rfind('@');
    if (at == std::string::npos) return false;
    const auto local = address.substr(0, at);
    const auto domain = address.substr(at + 1);
    return (IsDotAtom(local) || IsEnclosed(local, '"', '"')) && (IsDotAtom(domain) || IsEnclosed(domain, '[', ']'));
}

bool IsNumeric(std::string_view str) {
    return AllOf(str, u_isdigit);
}

std::string PlayerName(std::string_view str, std::string_view fbUid) {
    return fbUid.starts_with('g') ? GuestName(str, fbUid) : RemoveSurname(str);
}

std::string GuestName(std::string_view name, std::string_view userId) {
    // For a guest "4711" becomes "M-4711", which is no longer all digits, so a second pass leaves
    // it alone.
    return (userId.starts_with('g') && IsNumeric(name) ? "M-" : "") + std::string(name);
}

std::string Trim(std::string_view text) {
    const auto decoded = Decode(text);
    // Single UTF-16 units are enough here, because no white space character needs two.
    int start = 0;
    int end = decoded.length();
    while (start < end && u_isUWhiteSpace(decoded[start])) ++start;
    while (start < end && u_isUWhiteSpace(decoded[end - 1])) --end;
    return Encode(decoded.tempSubStringBetween(start, end));
}

int CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "Çe" is the bytes C3 87
    // 65, of which 87 is skipped, giving 2.
    const auto startsCharacter = [](unsigned char byte) { return (byte & 0xC0) != 0x80; };
    return static_cast<int>(std::ranges::count_if(text, startsCharacter));
}

bool IsNullOrWhiteSpace(std::string_view text) {
    return AllOf(text, u_isUWhiteSpace);
}

std::string ToLower(std::string_view text, const std::string& languageTag) {
    return Encode(Decode(text).toLower(LocaleOf(languageTag)));
}

std::string ToUpper(std::string_view text, const std::string& languageTag) {
    return Encode(Decode(text).toUpper(LocaleOf(languageTag)));
}

}  // namespace velmora::StringExtensions
