/*
 * Checks the core's small helpers: amounts, ordinals, reply codes, dates, durations, names,
 * addresses and lists, then the trie, timer and state machine. Many tests are tables of inputs and
 * expected texts run through one loop. Two process-wide settings steer those texts: the locale in
 * Configuration decides separators and letter case, and the language in Localisation decides words
 * and ordinal endings. The amount, ordinal and trie tests set what they depend on before the first
 * call, while the durations test expects Turkish until it switches to English itself.
 */
#include <gmock/gmock.h>

#include <future>

#include "core/Collections.h"
#include "core/Configuration.h"
#include "core/DateExtensions.h"
#include "core/Helpers.h"
#include "core/Localisation.h"
#include "core/StringExtensions.h"
#include "core/utilities/GameTimer.h"
#include "core/utilities/StateMachine.h"
#include "core/utilities/Trie.h"

namespace velmora {
namespace {

using namespace DateExtensions;
using namespace Helpers;
using namespace StringExtensions;
using testing::ElementsAre;

// The full form groups all digits. The compact form takes a suffix from one thousand up and climbs
// to T and Q, whereas the medium form starts at a million and stops at Mr, so 10^12 reads 1T in
// one and 1000Mr in the other.
TEST(Amounts, HaveThreeForms) {
    struct Case {
        std::int64_t Amount;
        const char *Full, *Compact, *Medium;
    };
    Configuration::Current().Locale = "en-US";
    // Two decimals are kept and ties go to the even digit: 1.005 gives 1B, 1.015 gives 1.02B and
    // 1.025 gives 1.02B too. The unit is chosen before rounding, which is why 999,999 becomes
    // 1000B and not 1MN. A negative amount gets no suffix in any form.
    for (const Case& c : std::vector<Case>{
             {0, "0", "0", "0"},
             {999, "999", "999", "999"},
             {1'005, "1,005", "1B", "1,005"},
             {1'015, "1,015", "1.02B", "1,015"},
             {1'025, "1,025", "1.02B", "1,025"},
             {999'999, "999,999", "1000B", "999,999"},
             {1'000'000, "1,000,000", "1MN", "1Mn"},
             {2'500'000, "2,500,000", "2.5MN", "2.5Mn"},
             {1'234'567'890, "1,234,567,890", "1.23Mr", "1.23Mr"},
             {1'000'000'000'000, "1,000,000,000,000", "1T", "1000Mr"},
             {1'999'999'999'999, "1,999,999,999,999", "2.00T", "2000Mr"},
             {1'500'000'000'000'000, "1,500,000,000,000,000", "1.5Q", "1500000Mr"},
             {INT64_MAX, "9,223,372,036,854,775,807", "9223.37Q", "9223372036.85Mr"},
             {-123'456, "-123,456", "-123,456", "-123,456"},
         }) {
        EXPECT_EQ(ToCurrency(c.Amount), c.Full);
        EXPECT_EQ(ToCurrencyWithK(c.Amount), c.Compact);
        EXPECT_EQ(ToCurrencyWithM(c.Amount), c.Medium);
    }
    // The overload for doubles writes millions as Mn where the integer one writes MN. Below a
    // thousand it rounds to a whole number without a suffix, so 999.5 reads 1,000, and above the
    // last unit the number just grows: 1e20 / 1e15 = 100000Q.
    for (const auto& [amount, text] : std::map<double, std::string>{
             {999.5, "1,000"}, {1015, "1.02B"}, {1500, "1.5B"}, {1999, "2.00B"}, {2.5e6, "2.5Mn"}, {1e20, "100000Q"}}) {
        EXPECT_EQ(ToCurrencyWithK(amount), text);
    }
    // NaN compares false with any bound, so no unit can fit it and the call has to throw.
    EXPECT_THROW(ToCurrencyWithK(std::nan("")), std::out_of_range);
}

// English is selected, yet the separators are those of tr-TR: points between groups and a comma
// before the decimals. 1.299 rounds to 1.30 and keeps its last zero.
TEST(Amounts, FollowTheDeviceAndNotTheGamesLanguage) {
    Configuration::Current().Locale = "tr-TR";
    Localisation::SetLanguage("English");
    EXPECT_EQ(ToCurrency(1'234'567), "1.234.567");
    EXPECT_EQ(ToCurrencyWithK(1'299'000'000'000), "1,30T");
}

// The ending follows the language while digit grouping follows the locale, so even the Turkish
// text has the comma of en-US in 9,101. In English the last two digits count first: 11 to 13 take
// th, but 9,101 ends in 01 and takes st.
TEST(Amounts, PlacesReadAsOrdinalsOfTheGamesLanguage) {
    Configuration::Current().Locale = "en-US";
    for (const auto& [place, turkish, english] : std::vector<std::tuple<int, const char*, const char*>>{
             {1, "1.", "1st"},
             {2, "2.", "2nd"},
             {3, "3.", "3rd"},
             {11, "11.", "11th"},
             {12, "12.", "12th"},
             {13, "13.", "13th"},
             {22, "22.", "22nd"},
             {128, "128.", "128th"},
             {9'101, "9,101.", "9,101st"},
         }) {
        Localisation::SetLanguage("Turkish");
        EXPECT_EQ(ToOrdinal(place), turkish);
        Localisation::SetLanguage("English");
        EXPECT_EQ(ToOrdinal(place), english);
    }
}

TEST(Replies, NeedAnIntegerResult) {
    EXPECT_TRUE(IsSuccess(Json::parse(R"({"result":0})")));
    EXPECT_EQ(Result(Json::parse(R"({"result":8001})")), 8001);
    // Several of these would pass for success if converted loosely: "0" and 0.5 become 0 as
    // integers, and 4294967296 is 2^32, whose low 32 bits are all zero.
    for (const char* reply : {"{}", "[]", R"({"result":"0"})", R"({"result":0.5})", R"({"result":4294967296})"}) {
        EXPECT_ANY_THROW(IsSuccess(Json::parse(reply))) << reply;
    }
}

TEST(Dates, AreReadExactly) {
    // Pinning the calendar gives UtcNow a fixed value, which the fallback for unreadable text is
    // compared with below.
    Clock::UseVirtualCalendar(UnixTimestampToDateTime(1'800'000'000));
    EXPECT_EQ(ToMysqlDateTime("2024-05-01 13:45:07.5"), UnixTimestampToDateTime(1'714'571'107) + 500ms);
    EXPECT_EQ(FromMysqlToTurkishReadableString("2024-05-01 13:45:07.0"), "01.05.2024 13:45:07");
    // The accepted form has exactly one fractional digit. 2023 has no 29 February, hour 24 is out
    // of range, and the last text has the right length of 21 characters but a one-digit month. On
    // such input one function answers the present time and the other an empty string; neither
    // throws.
    for (const char* text : {"", "2024-05-01 13:45:07", "2024-05-01 13:45:07.50", "2023-02-29 13:45:07.0",
                             "2024-05-01 24:00:00.0", "2024-5-01  13:45:07.0"}) {
        EXPECT_EQ(ToMysqlDateTime(text), Clock::UtcNow()) << text;
        EXPECT_EQ(FromMysqlToTurkishReadableString(text), "") << text;
    }
    EXPECT_THROW(ParseAsMysqlDate("2024-05-01 13:45:07.0"), std::invalid_argument);
    EXPECT_THROW(UnixTimestampToDateTime(INT64_MAX), std::out_of_range);
}

// Countdowns add an hours field from 3600 seconds on and let it run past 24. Readable texts name
// the two largest units, so 76 h 5 s is 3 days 4 hours, and callers get the trailing space seen
// here. The "ago" form names one unit and turns vague for long spans such as 45 days.
TEST(Durations, ReadNaturally) {
    EXPECT_EQ(ToCountdownString(61), "01:01");
    EXPECT_EQ(ToCountdownString(3600), "01:00:00");
    EXPECT_EQ(ToCountdownString(26h + 3min + 4s), "26:03:04");
    EXPECT_EQ(ToReadableString(59s), "Az önce");
    EXPECT_EQ(ToReadableString(76h + 5s), "3 gün 4 saat ");
    EXPECT_EQ(ToReadableString(90s, true), "1 dakika 30 saniye");
    EXPECT_EQ(ToShortReadableAgoString(30s, 60), "Az önce");
    EXPECT_EQ(ToShortReadableAgoString(90s, 60), "1 dakika önce");
    EXPECT_EQ(ToShortReadableAgoString(3h + 20min, 60), "3 saat önce");
    EXPECT_EQ(ToShortReadableAgoString(45 * 24h, 60), "Bir süre önce");
    EXPECT_EQ(ToShortReadableString(2h + 1min), "2 saat 1 dakika ");
    Localisation::SetLanguage("English");
    EXPECT_EQ(ToShortReadableString(2h + 1min), "2 hrs 1 min ");
}

// With the id 1001 a name is cut to its first word and an initial; with g1 it stays whole. The
// initial is a character, not a byte, since Ç takes two bytes in UTF-8. A doubled space yields no
// empty initial, and a name without a second word is left alone. A name of digits gets the prefix
// M-, and ٣ counts as a digit.
TEST(Names, AreShortenedForOtherPlayers) {
    EXPECT_EQ(PlayerName("Ayşe Nur Çelik", "1001"), "Ayşe Ç.");
    EXPECT_EQ(PlayerName("Ali  Veli", "1001"), "Ali V.");
    EXPECT_EQ(PlayerName("Ali ", "1001"), "Ali ");
    EXPECT_EQ(PlayerName("Ali Veli", "g1"), "Ali Veli");
    EXPECT_EQ(PlayerName("12٣", "g1"), "M-12٣");
}

// Blanks around an address are tolerated, but blanks or line breaks inside it are not, unless the
// local part is quoted. A display name with the address in angle brackets is refused as well.
TEST(Emails, MustBeBareAddresses) {
    for (const char* valid : {"a@b.co", " a.b+c@d.co\t", "çağrı@örnek.tr", R"("a b"@c.d)", "a@[127.0.0.1]"}) {
        EXPECT_TRUE(IsValidEmail(valid)) << valid;
    }
    for (const char* invalid : {"", "a", "@b", "a@", "a@b.", "a@b@c", "Ada <a@b.co>", "a b@c.d", "a\n@b.c"}) {
        EXPECT_FALSE(IsValidEmail(invalid)) << invalid;
    }
}

TEST(Lists, AreTakenFromTheFront) {
    std::vector list{1, 2, 3, 4};
    EXPECT_EQ(Pop(list), 1);
    // Index -1 is accepted as "no such item": it is handed back and the list stays as it was, as
    // the entries below show. Any lower index, such as -2, throws.
    EXPECT_EQ(ListExtensions::ReplaceItemAt(list, -1, 9), -1);
    EXPECT_THROW(ListExtensions::ReplaceItemAt(list, -2, 9), std::out_of_range);
    EXPECT_EQ(Entries(list), "2, 3, 4");
    // Drawing max - 1 fixes the order. The result is that of swapping each place in turn with the
    // last one: 2, 3, 4 becomes 4, 3, 2 and then 4, 2, 3.
    EXPECT_THAT(Shuffle(list, [](int, int max) { return max - 1; }), ElementsAre(4, 2, 3));
    list.clear();
    EXPECT_THROW(Pop(list), std::out_of_range);
}

// In Turkish casing KIR lowers to kır with a dotless ı, so it is found inside Kırık but not in
// kir. The text "kı" is just the start of a word and must not match, and neither may the empty
// word, which would otherwise be found in any text.
TEST(Utilities, TheTrieFindsWordsInTheDevicesCasing) {
    Configuration::Current().Locale = "tr-TR";
    Trie trie;
    trie.Insert("");
    trie.Insert("KIR");
    EXPECT_TRUE(trie.ContainsProfanity("xxkKırık"));
    EXPECT_FALSE(trie.ContainsProfanity("kir kı"));
}

// A duration of 4 ms at an interval of 1 makes four ticks. The first three report 1/4, 2/4 and
// 3/4; the fourth raises completion without reporting 1.0.
TEST(Utilities, TheTimerTicksUntilItsLastInterval) {
    std::vector<double> progress;
    std::promise<void> completed;
    GameTimer timer(1);
    timer.OnProgress.Subscribe([&](double fraction) { progress.push_back(fraction); }).Detach();
    timer.OnComplete.Subscribe([&] { completed.set_value(); }).Detach();
    timer.SetDurationInSeconds(0.004);
    timer.Run();
    // Waiting here puts everything done before set_value ahead of the read of progress, so the
    // vector needs no lock.
    completed.get_future().wait();
    EXPECT_THAT(progress, ElementsAre(0.25, 0.5, 0.75));
}

TEST(Utilities, TheExampleFlowNestsItsFirstStates) {
    using enum ExampleGameState;
    std::vector<ExampleGameState> after;
    const auto listening =
        ExampleGameManager::OnAfterStateChanged.Subscribe([&](ExampleGameState state) { after.push_back(state); });
    auto* game = Scene::Root()->Add<ExampleGameManager>();
    Scene::Step();
    EXPECT_EQ(game->State, HeroTurn);
    EXPECT_THROW(game->ChangeState(static_cast<ExampleGameState>(7)), std::out_of_range);
    // Entering a state moves on to the next one before its own "after" event is raised, so the
    // events arrive innermost first: HeroTurn was reached last and is reported first. The refused
    // change to 7 adds no event.
    EXPECT_THAT(after, ElementsAre(HeroTurn, SpawningEnemies, SpawningHeroes, Starting));
}

}  // namespace
}  // namespace velmora
