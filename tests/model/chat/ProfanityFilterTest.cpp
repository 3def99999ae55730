/*
 * Checks how chat text is folded and matched against a list of patterns, one to a line. A text is
 * folded in two ways, with digits dropped and with digits turned into letters, and a match in
 * either form is enough.
 */
#include "model/chat/ProfanityFilter.h"

#include <gmock/gmock.h>

#include "support/LogCapture.h"

namespace velmora {
namespace {

TEST(ProfanityFilterTest, FoldsATextIntoItsTwoForms) {
    // Digits become look-alike letters, so 4ND gives and, but 2 has none and stays. Characters
    // outside the folded alphabet, and the invalid byte, vanish.
    const struct {
        const char *text, *letters, *withDigits;
    } cases[] = {
        {" Selam, Dünya! ", "selam dunya", "selam dunya"},
        {"G00D 4ND 5AFE", "gd nd afe", "good and safe"},
        {"12345", "", "i2eas"},
        {"IİıiĞÜŞÖÇ é😀\xff", "iiiigusoc ", "iiiigusoc "},
    };
    for (const auto& [text, letters, withDigits] : cases) {
        EXPECT_EQ(ProfanityFilter::Cleanse(text, false), letters);
        EXPECT_EQ(ProfanityFilter::ReplaceNumbers(ProfanityFilter::Cleanse(text, true)), withDigits);
    }
}

TEST(ProfanityFilterTest, EmptyAndInvalidLinesAreLeftOutAndTheRestSearchBothForms) {
    LogCapture log;
    ProfanityFilter filter;
    EXPECT_FALSE(filter.ContainsArgo("turnip"));
    filter.Compile("\n(unclosed\n\\bTURNIP\\b\n\nsogan\n");

    // The digit form finds turn1p, the letter form tur7nip. Below, turnips escapes because its
    // pattern demands a word boundary.
    for (const char* text : {"a t.u.r.n.i.p", "turn1p", "tur7nip", "SOĞANlı"})
        EXPECT_TRUE(filter.ContainsArgo(text)) << text;
    for (const char* text : {"", "turnips", "unclosed"}) EXPECT_FALSE(filter.ContainsArgo(text)) << text;
    EXPECT_THAT(log.All(), testing::HasSubstr("Skipping line 2"));
    EXPECT_EQ(filter.OldCleans(" Sogan, ve turp!"), "***** ve turp");
}

TEST(ProfanityFilterTest, APatternThatWouldNeverEndGivesWayToTheOthers) {
    ProfanityFilter filter;
    // With no b to find, 200 letters a make this pattern backtrack exponentially. It must be given
    // up without stopping the search for turnip.
    filter.Compile("(a+)+b\nturnip");
    const std::string trap(200, 'a');
    EXPECT_TRUE(filter.ContainsArgo(trap + " turnip"));
    EXPECT_FALSE(filter.ContainsArgo(trap));
}

}  // namespace
}  // namespace velmora
