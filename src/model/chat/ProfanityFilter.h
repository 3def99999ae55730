#pragma once

#include <string>
#include <vector>

#include "core/Regex.h"
#include "platform/Http.h"

namespace velmora {

/// The word list, one regular expression a line, and the test that outgoing text passes.
class ProfanityFilter {
public:
    /// From the device's cache, else from the web host, else the list that ships with the game.
    void Load(int revision);
    /// Replaces the list. Lines that are empty or not valid are left out.
    void Compile(std::string_view list);
    bool IsEmpty() const { return _patterns.empty(); }

    bool ContainsArgo(std::string_view text);
    bool InProfanityList(std::string_view text);
    /// Masks the words that are themselves lines of the list.
    std::string OldCleans(std::string_view text) const;

    /// Only letters, blanks and perhaps digits, in lower case and without Turkish marks.
    static std::string Cleanse(std::string_view text, bool keepDigits);
    /// Digits become the letters that they are used for.
    static std::string ReplaceNumbers(std::string text);

private:
    void Download(const std::string& fileName);
    void UseEmbedded();

    std::vector<std::string> _profanityLines;
    std::vector<Regex> _patterns;
    HttpRequest _download;
};

}  // namespace velmora
