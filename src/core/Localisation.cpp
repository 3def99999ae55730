/*
 * Looks texts up by key in two tables, Turkish and English, which are read from JSON files once
 * and do not change afterwards. Get tries English if that is the language, then Turkish, and at
 * last returns the key itself; Format fills the arguments into what Get returns. Keys without a
 * text are gathered in a list guarded by a mutex, which TextChecks::Missing hands out as a copy.
 */
#include "core/Localisation.h"

#include <charconv>
#include <mutex>

#include "core/TextChecks.h"
#include "engine/base/Assets.h"

namespace velmora {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct Tables {
    Table turkish;
    Table english;
};

std::string language = "Turkish";

Table ReadTable(std::string_view folder) {
    // The set sorts the paths, since a directory is listed in no fixed order and emplace keeps the
    // first text of a key: for a duplicate, the file that sorts first wins.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::Path(folder))) files.insert(entry.path());

    Table table;
    for (const auto& file : files) {
        Guarded(file.string(), [&] {
            const Json texts = Assets::ReadJson(fmt::format("{}/{}", folder, file.filename().string()));
            for (const auto& [key, text] : texts.items()) table.emplace(key, text.get<std::string>());
        });
    }
    return table;
}

const Tables& AllTables() {
    static const Tables tables{ReadTable("locale/tr"), ReadTable("locale/en")};
    return tables;
}

const std::string* Find(const Table& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? nullptr : &found->second;
}

std::mutex missingMutex;
std::vector<std::string> missing;

void NoteMissing(std::string_view key) {
    constexpr std::size_t Kept = 100;
    if (key.empty()) return;  // Shows nothing either way.
    const std::lock_guard lock(missingMutex);
    if (missing.size() < Kept && std::ranges::find(missing, key) == missing.end()) missing.emplace_back(key);
}

}  // namespace

void Localisation::Read() {
    AllTables();
}

const std::string& Localisation::Language() {
    return language;
}

void Localisation::SetLanguage(std::string chosen) {
    language = std::move(chosen);
    OnLanguageChanged.Raise();
}

bool Localisation::Has(std::string_view key) {
    return Find(AllTables().turkish, key) || Find(AllTables().english, key);
}

bool TextChecks::IsDotted(std::string_view key) {
    // An empty key is refused too: size() - 1 wraps round to npos, which is not less than itself.
    return key.find(' ') == key.npos && key.find('.') < key.size() - 1 && !key.ends_with('.');
}

std::vector<std::string> TextChecks::Missing() {
    const std::lock_guard lock(missingMutex);
    return missing;
}

std::string Localisation::Get(std::string_view key) {
    const bool inEnglish = language == "English";
    const std::string* text = inEnglish ? Find(AllTables().english, key) : nullptr;
    if (inEnglish && !text) NoteMissing(key);
    if (!text) text = Find(AllTables().turkish, key);
    // Many keys are Turkish sentences that show themselves, so here only a dotted key counts as
    // missing.
    if (!text && !inEnglish && TextChecks::IsDotted(key)) NoteMissing(key);
    return text ? *text : std::string(key);
}

std::string Localisation::Format(std::string_view key, const std::vector<std::string>& arguments) {
    const std::string pattern = Get(key);
    const char* const end = pattern.data() + pattern.size();
    std::string text;
    for (const char* at = pattern.data(); at != end; ++at) {
        if (*at == '{') {
            size_t index = 0;
            const auto [after, error] = std::from_chars(at + 1, end, index);
            // For {0} with the single argument 5, after stands on the closing brace and the loop
            // then steps past it; {1} has no argument and stays as written. At the pattern's end
            // *after reads the terminating null.
            if (error == std::errc{} && *after == '}' && index < arguments.size()) {
                text += arguments[index];
                at = after;
                continue;
            }
        }
        text += *at;
    }
    return text;
}

}  // namespace velmora
