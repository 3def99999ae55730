/*
 * Checks that the texts of the game have entries in both language tables and that placeholders are
 * filled in correctly. ReadTable merges the JSON files of one language, and KeysInTheSources
 * collects keys by scanning the source tree. The first test joins the keys of both tables with
 * those from the sources, so a text missing anywhere is reported by name.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "core/Localisation.h"
#include "core/TextChecks.h"
#include "engine/base/Assets.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> ReadTable(const std::string& language) {
    std::map<std::string, std::string> table;
    for (const auto& file : fs::directory_iterator(Assets::Path("locale/" + language))) {
        const Json texts = Json::parse(std::ifstream(file.path()));
        // If two files hold the same key, emplace keeps the first one met, and the order of the
        // files is unspecified.
        for (const auto& [key, text] : texts.items()) table.emplace(key, text);
    }
    return table;
}

/// The literals that stand whole as the first argument of Localised.
std::set<std::string> KeysInTheSources() {
    constexpr std::string_view Opening = "Localised(\"";
    std::set<std::string> keys;
    for (const auto& file : fs::recursive_directory_iterator(Assets::Root().parent_path() / "src")) {
        if (!file.is_regular_file()) continue;
        std::ifstream source(file.path());
        for (std::string line; std::getline(source, line);) {
            if (line.find("///") != line.npos) continue;
            for (size_t at = 0; (at = line.find(Opening, at)) != line.npos;) {
                const size_t begin = at + Opening.size();
                // Walks to the closing quote; a backslash skips two characters, so an escaped
                // quote does not end the literal.
                for (at = begin; at < line.size() && line[at] != '"';) at += line[at] == '\\' ? 2 : 1;
                // A literal followed by something other than a bracket or comma is just part of an
                // expression, or goes on in the next line, and is left out.
                if (at + 1 >= line.size() || (line[at + 1] != ')' && line[at + 1] != ',')) continue;
                // The cut includes both quotes, so the JSON parser resolves the escapes. For abc
                // starting at 11, at is 14 and the cut is 5 characters from 10.
                keys.insert(Json::parse(line.substr(begin - 1, at - begin + 2)).get<std::string>());
            }
        }
    }
    return keys;
}

TEST(Texts, EveryTextExistsInBothLanguages) {
    const auto turkish = ReadTable("tr");
    const auto english = ReadTable("en");
    auto keys = KeysInTheSources();
    // An empty result means that the scan looked in the wrong place; without this check the test
    // could pass on the tables alone.
    ASSERT_FALSE(keys.empty());
    for (const auto* table : {&turkish, &english}) {
        for (const auto& [key, text] : *table) keys.insert(key);
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(english.contains(key)) << "No English for: " << key;
        // A plain key is itself the Turkish text and may lack an entry. A dotted key is a mere
        // name, so it needs one.
        EXPECT_TRUE(turkish.contains(key) || !TextChecks::IsDotted(key)) << "No Turkish for: " << key;
    }
}

TEST(Texts, ArgumentsAreFilledInOnceAndTheLanguageFallsBackToTurkish) {
    // Filling in is a single pass: the argument "{1}" put in for {0} is not expanded again. A
    // place without an argument and an unclosed brace stay as they are.
    EXPECT_EQ(Localised("{1} {0} {2} {x", "{1}", 5).Text(), "5 {1} {2} {x");
    Localisation::SetLanguage("English");
    EXPECT_EQ(Localised("Yetersiz Çip").Text(), "Not Enough Chips");
    Localisation::SetLanguage("German");
    EXPECT_EQ(Localised("Yetersiz Çip").Text(), "Yetersiz Çip");
}

}  // namespace
}  // namespace velmora
