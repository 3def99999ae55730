/*
 * Pins the numbers and names of the screen keys and checks how keys declared outside the
 * enumeration get theirs. An added key has its number from the moment it is declared, but no name
 * until NameViewKey registers it. The names lie outside the key, in state the tests share, so the
 * first test has to run before the one that registers "Shortcuts".
 */
#include <gmock/gmock.h>

#include "support/LogCapture.h"
#include "ui/ViewKey.h"

namespace velmora {
namespace {

// Numbered keys never move, whatever screens are added.
TEST(ViewKeys, NumberedKeysKeepTheirNumbersAndNames) {
    const std::pair<ViewKey, int> numbered[] = {{ViewKey::Unassigned, 0},   {ViewKey::Lobby, 2},
                                                {ViewKey::Test, 16},        {ViewKey::RateUs, 24},
                                                {ViewKey::RadioPlayer, 64}, {ViewKey::ChestOpen, 72}};
    for (const auto& [key, number] : numbered) {
        EXPECT_EQ(static_cast<int>(key), number) << ToString(key);
        EXPECT_EQ(ParseViewKey(ToString(key)), key);
    }
    // One past the 72 of ChestOpen, the highest number in the table.
    EXPECT_EQ(ToString(static_cast<ViewKey>(73)), "?");
    EXPECT_EQ(ParseViewKey("Shortcuts"), std::nullopt);
}

TEST(ViewKeys, AnAddedKeyIsNamedByItsRegistrationAndLiesPastTheNumberedOnes) {
    constexpr AddedViewKey shortcuts{"Shortcuts"};
    static_assert(static_cast<int>(ViewKey{shortcuts}) > static_cast<int>(ViewKey::ChestOpen));
    EXPECT_EQ(ToString(shortcuts), "?");

    EXPECT_TRUE(NameViewKey(shortcuts));
    EXPECT_TRUE(NameViewKey(shortcuts)) << "naming it again is no clash";
    EXPECT_EQ(ToString(shortcuts), "Shortcuts");
    EXPECT_EQ(ParseViewKey("Shortcuts"), ViewKey{shortcuts});
}

TEST(ViewKeys, TwoNamesOfOneNumberAreReportedAndTheFirstKeepsIt) {
    // The two names were chosen because they yield the same number, which the assertion below
    // checks while compiling. If the way numbers are derived changes, a new colliding pair is
    // needed.
    constexpr AddedViewKey first{"Scratch2329"};
    constexpr AddedViewKey second{"Scratch253686"};
    static_assert(ViewKey{first} == ViewKey{second});
    const LogCapture logged;
    EXPECT_TRUE(NameViewKey(first));
    EXPECT_FALSE(NameViewKey(second));
    EXPECT_THAT(logged.Errors(), testing::HasSubstr("Scratch2329 and Scratch253686"));
    EXPECT_EQ(ToString(second), "Scratch2329");
}

}  // namespace
}  // namespace velmora
