/*
 * Holds a list of regular expressions and tells whether a text matches one of them. Load takes the
 * list from a cached file named after the revision, downloads it when there is none, and falls
 * back on the embedded copy when reading or downloading fails or yields nothing. Each way ends in
 * Compile, which replaces the patterns. ContainsArgo searches a text reduced to lower-case Latin
 * letters, blanks and possibly digits, so the patterns have to suit that form.
 */
#include "model/chat/ProfanityFilter.h"

#include <algorithm>
#include <filesystem>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/StringExtensions.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "platform/Files.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr std::string_view FilePrefix = "argo_regexp_", FileSuffix = ".txt";
constexpr char EmbeddedList[] = "data/argo_regexp.txt";
/// After this many patterns have given up on one text, the rest are not tried.
constexpr int MaxSlowPatterns = 4;

constexpr std::pair<std::string_view, char> TurkishLetters[] = {
    {"ğ", 'g'}, {"ü", 'u'}, {"ş", 's'}, {"ı", 'i'}, {"ö", 'o'}, {"ç", 'c'},
    {"Ğ", 'g'}, {"Ü", 'u'}, {"Ş", 's'}, {"İ", 'i'}, {"Ö", 'o'}, {"Ç", 'c'},
};

char Lower(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

// Only ASCII passes; the bytes of a multi-byte letter do not, which is why Cleanse looks those up
// separately.
bool IsLetterOrBlank(char letter) {
    return letter == ' ' || (Lower(letter) >= 'a' && Lower(letter) <= 'z');
}

std::vector<std::string> Split(std::string_view text, char separator) {
    // There is at least one piece, even for an empty text, and neighbouring separators give empty
    // pieces: "a  b" splits into "a", "" and "b". Callers have to skip the empty ones.
    std::vector<std::string> pieces(1);
    for (const char letter : text) {
        if (letter == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += letter;
        }
    }
    return pieces;
}

void DeleteCachedLists() {
    for (const auto& entry : std::filesystem::directory_iterator(DeviceServices::DataFolder())) {
        const std::string name = entry.path().filename();
        if (!name.starts_with(FilePrefix) || !name.ends_with(FileSuffix)) continue;
        Log::Info("Deleting file {}", entry.path().string());
        std::filesystem::remove(entry.path());
    }
}

}  // namespace

void ProfanityFilter::Load(int revision) {
    // The revision is part of the name, so a new one misses the old cache and leads to a download:
    // revision 7 looks for argo_regexp_7.txt.
    const std::string fileName = fmt::format("{}{}{}", FilePrefix, revision, FileSuffix);
    const auto cachePath = DeviceServices::DataFolder() / fileName;
    std::optional<std::string> cached;
    if (!Guarded("reading the word list", [&] { cached = Files::Read(cachePath); })) return UseEmbedded();
    if (!cached) return Download(fileName);
    if (cached->empty()) return UseEmbedded();
    ViewManager::Instance()->TestToast("Loaded profanity from cache " + cachePath.string());
    Compile(*cached);
}

void ProfanityFilter::Download(const std::string& fileName) {
    // Clearing comes before the request, so it cannot remove the file that the reply saves. A
    // failure here does not stop the download.
    Guarded("deleting old word lists", DeleteCachedLists);
    const auto received = [this, fileName](const HttpResponse& response) {
        if (!response.Ok()) Log::Write(LogLevel::Error, response.Error);
        if (!response.Ok() || response.Body.empty()) return UseEmbedded();
        // Saving is guarded on its own, so the received list is still compiled when the write
        // fails.
        Guarded("saving the word list", [&] {
            Files::Replace(DeviceServices::DataFolder() / fileName, response.Body);
            ViewManager::Instance()->TestToast("Downloaded and saved profanity list");
        });
        Compile(response.Body);
    };
    _download = Http::Get(Configuration::Current().WebUrl("/files/" + fileName), received);
}

void ProfanityFilter::UseEmbedded() {
    Log::Warning("Loading embedded regex file");
    // If the embedded file yields nothing either, the list is empty and no text matches.
    Compile(Files::Read(Assets::Path(EmbeddedList)).value_or(""));
}

void ProfanityFilter::Compile(std::string_view list) {
    _profanityLines = Split(list, '\n');
    _patterns.clear();
    int lineNumber = 0;
    for (const std::string& line : _profanityLines) {
        // Blank lines are counted too, so the number in the warning is the line's place in the
        // list. A malformed pattern costs only its own line.
        ++lineNumber;
        try {
            if (!line.empty()) _patterns.emplace_back(line);
        } catch (const std::invalid_argument& error) {
            Log::Warning("Skipping line {} of the word list: {}", lineNumber, error.what());
        }
    }
}

bool ProfanityFilter::ContainsArgo(std::string_view text) {
    // The first pass drops digits, the second reads them as letters. "m3rh4ba" is searched as
    // "mrhba" and then as "merhaba".
    return InProfanityList(Cleanse(text, false)) || InProfanityList(ReplaceNumbers(Cleanse(text, true)));
}

bool ProfanityFilter::InProfanityList(std::string_view text) {
    int slowPatterns = 0;
    // The bound leaves out patterns already moved to the back during this search, so none is tried
    // twice.
    for (auto pattern = _patterns.begin(); pattern != _patterns.end() - slowPatterns;) {
        const auto outcome = pattern->Search(text);
        if (outcome == Regex::Outcome::Match) return true;
        if (outcome == Regex::Outcome::NoMatch) {
            ++pattern;
            continue;
        }
        // It moves to the back, where it no longer keeps the sound patterns from their turn.
        Log::Warning("A pattern of the word list took too long");
        // The next pattern slides into this place, so the iterator stays put. If B is slow in A B
        // C, the order becomes A C B and C is next. The new order lasts into later searches.
        std::rotate(pattern, pattern + 1, _patterns.end());
        if (++slowPatterns == MaxSlowPatterns) break;
    }
    return false;
}

std::string ProfanityFilter::Cleanse(std::string_view text, bool keepDigits) {
    const std::string trimmed = StringExtensions::Trim(text);
    std::string clean;
    for (std::string_view rest = trimmed; !rest.empty(); rest.remove_prefix(1)) {
        const char letter = rest.front();
        if (IsLetterOrBlank(letter) || (keepDigits && letter >= '0' && letter <= '9')) clean += Lower(letter);
        // The text is walked byte by byte. A marked letter matches at its first byte, and its
        // remaining bytes match nothing and are dropped. "Şeker-2" becomes "seker", or "seker2"
        // when digits are kept.
        for (const auto& [marked, plain] : TurkishLetters) {
            if (rest.starts_with(marked)) clean += plain;
        }
    }
    return clean;
}

std::string ProfanityFilter::ReplaceNumbers(std::string text) {
    constexpr std::string_view Digits = "01345", Letters = "oieas";
    for (char& letter : text) {
        // Digits and Letters pair up by position: 0 becomes o, 1 i, 3 e, 4 a and 5 s. Other digits
        // stay.
        if (const auto index = Digits.find(letter); index != Digits.npos) letter = Letters[index];
    }
    return text;
}

std::string ProfanityFilter::OldCleans(std::string_view text) const {
    std::string stripped = StringExtensions::Trim(text);
    std::erase_if(stripped, [](char letter) { return !IsLetterOrBlank(letter); });
    for (const std::string& word : Split(stripped, ' ')) {
        const auto isWord = [&](const std::string& line) { return std::ranges::equal(line, word, {}, Lower, Lower); };
        if (word.empty() || std::ranges::none_of(_profanityLines, isWord)) continue;
        // The word is masked wherever it occurs, also inside longer words: with "abc" listed, "abc
        // abcd" becomes "*** ***d". The mask is as long as the word and holds no letters, so the
        // search moves on.
        for (auto at = stripped.find(word); at != stripped.npos; at = stripped.find(word, at)) {
            stripped.replace(at, word.size(), word.size(), '*');
        }
    }
    return stripped;
}

}  // namespace velmora
