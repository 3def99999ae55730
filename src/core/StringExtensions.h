#pragma once

#include <string>
#include <string_view>

/// Tests and changes of UTF-8 text.
namespace velmora::StringExtensions {

/// "Ayşe Nur Çelik" becomes "Ayşe Ç.".
std::string RemoveSurname(std::string_view fullName);
/// Whether it is a bare address; white space around it does not count.
bool IsValidEmail(std::string_view email);
/// Digits of any script count, and so does the empty text.
bool IsNumeric(std::string_view str);
/// The name as other players see it.
std::string PlayerName(std::string_view str, std::string_view fbUid);
/// A guest (a user id beginning with "g") whose name is all digits is shown with "M-" in front; any other name as it
/// is. A name that has it already keeps it once.
std::string GuestName(std::string_view name, std::string_view userId);

std::string Trim(std::string_view text);
/// In code points, not bytes.
int CharacterCount(std::string_view text);
bool IsNullOrWhiteSpace(std::string_view text);
/// By the rules of that locale, or of the device's when none is given.
std::string ToLower(std::string_view text, const std::string& languageTag = "");
std::string ToUpper(std::string_view text, const std::string& languageTag = "");

}  // namespace velmora::StringExtensions
