#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the tests ask of the texts' table, apart from Localisation.h, which nearly everything includes.
namespace velmora::TextChecks {

/// "Lobby.PlayNow", which needs a text in both languages, as against a Turkish sentence that is its own key.
bool IsDotted(std::string_view key);
/// The keys looked up so far that had no text in the language in use, so that the player saw the key itself; the
/// first 100.
std::vector<std::string> Missing();

}  // namespace velmora::TextChecks
