/*
 * Checks the tile arithmetic, the judging of sets, runs and pairs, and the arranging of whole
 * hands. Ids become tiles through Hand, which needs the same indicator that the rule or sorter
 * gets afterwards, since the indicator decides which tile is the okey. GroupsOf and IdsOf turn
 * results back into ids, so comparisons cover the order of groups and of the tiles in them. Some
 * hands are written in the tests, others come from a fixture with one JSON object on each line.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "engine/base/Json.h"
#include "rules/GroupRules.h"
#include "rules/Sorting.h"
#include "support/TestFiles.h"
#include "support/Tiles.h"

namespace velmora {
namespace {

using namespace tiles;
using testing::ElementsAre;
using Ids = std::vector<int>;

// Under a Black 6 the okey is Black 7, and a false joker stands for Black 7 too, so these two
// constants must change together.
constexpr int Indicator = Black(6);
constexpr int Okey = Black(7);

std::vector<CardData> Hand(const Ids& ids, int indicator = Indicator) {
    return CardData::FromIds(ids, indicator);
}

std::vector<Ids> GroupsOf(const SortingResult& result) {
    std::vector<Ids> groups;
    for (const SortedGroup& group : result.BestResults) {
        groups.push_back(IdsOf(group.Cards));
    }
    return groups;
}

/// Leftover twins may come in either order.
Ids Faces(Ids ids) {
    // Both copies of a tile get one id, so 8 and 60 both give 8. The order is kept, so lists must
    // still agree place by place.
    for (int& id : ids) {
        id = id >= FalseJoker ? FalseJoker : id % CardData::SetSize;
    }
    return ids;
}

TEST(CardData, OkeyAndFalseJokersFollowTheIndicator) {
    // The okey is the next number in the indicator's colour, whichever copy the indicator is, and
    // 13 is followed by 1.
    const std::pair<int, int> okeyOfIndicator[] = {
        {Red(12), Red(13)}, {Twin(Red(1)), Red(2)}, {Yellow(13), Yellow(1)}, {Twin(Blue(13)), Blue(1)}};
    for (const auto [indicator, okey] : okeyOfIndicator) {
        for (int id = -60; id < CardData::TileCount; ++id) {
            const CardData tile(id, indicator);
            EXPECT_EQ(tile.IsOkey(indicator), id == okey || id == Twin(okey)) << id;
            EXPECT_EQ(tile.IsOtherGosterge(indicator), id == Twin(indicator)) << id;
        }
        const CardData joker(FalseJoker, indicator);
        EXPECT_EQ(joker.Suit(), CardData(okey, indicator).Suit());
        EXPECT_EQ(joker.Number(), CardData(okey, indicator).Number());
    }
    EXPECT_FALSE(CardData::IsCardOkey(Red(1), CardData::HiddenId));
}

// Each group is put to both rules. Red 5 with two okeys could be read either way and counts as a
// set only. An okey fills one gap: Blue 3 and 6 lack 4 and 5, so they need two. A 1 may close a
// run after 13 but not carry on to 2. The false joker is Black 7 here, which fits between Black 6
// and 8 but not between Red 6 and 8.
TEST(GroupRules, JudgesSetsAndRuns) {
    const struct {
        Ids Group;
        bool IsSet;
        bool IsRun;
    } cases[] = {
        {{Red(5), Blue(5), Black(5)}, true, false},
        {{Red(5), Blue(5), Twin(Red(5))}, false, false},
        {{Red(5), Blue(5), Black(5), Yellow(5), Okey}, true, false},
        {{Red(5), Blue(6), Okey}, false, false},
        {{Red(5), Okey, Twin(Okey)}, true, false},
        {{Blue(5), Okey, Blue(3)}, false, true},
        {{Blue(3), Blue(6), Okey}, false, false},
        {{Blue(3), Blue(6), Okey, Twin(Okey)}, false, true},
        {{Blue(3), Blue(5), Blue(7), Okey}, false, false},
        {{Blue(3), Blue(4), Twin(Blue(4)), Blue(5)}, false, false},
        {{Yellow(12), Yellow(13), Yellow(1)}, false, true},
        {{Yellow(13), Yellow(1), Yellow(2)}, false, false},
        {{Yellow(1), Yellow(13), Okey}, false, true},
        {{Yellow(1), Yellow(11), Yellow(12)}, false, false},
        {{Black(6), FalseJoker, Black(8)}, false, true},
        {{Red(6), FalseJoker, Red(8)}, false, false},
        {{Red(1), Red(2)}, false, false},
        {{}, false, false},
    };
    for (const auto& [group, isSet, isRun] : cases) {
        SCOPED_TRACE(testing::PrintToString(group));
        EXPECT_EQ(GroupRules::IsValidSet(Hand(group), Indicator), isSet);
        EXPECT_EQ(GroupRules::IsValidRun(Hand(group), Indicator), isRun);
    }
    // The okey goes where the missing colour belongs: red, blue, okey for black, yellow.
    EXPECT_THAT(GroupRules::ToFinishingFormat(Hand({Yellow(9), Okey, Red(9), Blue(9)})),
                ElementsAre(Red(9), Blue(9), Okey, Yellow(9)));
}

// The indicator's twin is wild only with `shown` set. Being 52 apart is not enough for a pair: 8
// and 60 match, but 104 is a false joker and does not match 52, and -1 is no tile and does not
// match 51.
TEST(GroupRules, JudgesPairs) {
    const auto isPair = [](const Ids& ids, bool shown = false) {
        return GroupRules::IsValidPair(Hand(ids), Indicator, shown);
    };
    EXPECT_TRUE(isPair({8, 60}));
    EXPECT_TRUE(isPair({105, 104}));
    EXPECT_TRUE(isPair({8, Okey}));
    EXPECT_TRUE(isPair({8, Twin(Indicator)}, true));
    EXPECT_FALSE(isPair({8, Twin(Indicator)}));
    EXPECT_FALSE(isPair({8, 9}));
    EXPECT_FALSE(isPair({52, 104}));
    EXPECT_FALSE(isPair({-1, 51}));
    EXPECT_FALSE(isPair({8, 60, Okey}));
}

TEST(Sorting, ArrangesTheWorkedHands) {
    std::ifstream file(FixturePath("sorted-hands.jsonl"));
    int hands = 0;
    for (std::string line; std::getline(file, line); ++hands) {
        SCOPED_TRACE(line);
        const Json worked = Json::parse(line);
        const int indicator = worked.at("indicator");
        const auto hand = Hand(worked.at("hand"), indicator);
        // Groups must match exactly, leftovers only by face, as either copy of a tile may be the
        // one left over.
        const auto expect = [](const SortingResult& result, const Json& wanted) {
            EXPECT_EQ(GroupsOf(result), wanted.at("groups").get<std::vector<Ids>>());
            EXPECT_EQ(Faces(IdsOf(result.DeadwoodCards)), Faces(wanted.at("rest")));
        };
        expect(Sorting::SortSeries(hand, indicator), worked.at("series"));
        expect(Sorting::SortPairs(hand, indicator, false), worked.at("pairs"));
    }
    // A file that cannot be opened gives no lines and so no failures in the loop; the count is
    // what catches it.
    EXPECT_GT(hands, 30);
}

/// Hands that the worked ones lack, with the indicator at Red 12: the okeys are both Red 13s, and so are the false
/// jokers.
TEST(Sorting, ArrangesFalseJokerTwinsAndBothOkeys) {
    constexpr int RedTwelve = Red(12);
    const struct {
        Ids Hand;
        std::vector<Ids> Series;
        Ids SeriesRest;
        std::vector<Ids> Pairs;
    } cases[] = {
        // The later false joker builds 11-12-13-1; the earlier one stays out, and the two pair up.
        {{Twin(RedTwelve), Red(11), FalseJoker, FalseJoker + 1, Red(1)},
         {{Red(11), Twin(RedTwelve), FalseJoker + 1, Red(1)}},
         {FalseJoker},
         {{FalseJoker, FalseJoker + 1}}},
        // Without a real 12 no okey turns 13 into 1, so the first set of a tile with both okeys wins the tie.
        {{RedTwelve, Yellow(13), Yellow(1), Black(6), Red(13), Twin(Red(13))},
         {{Yellow(13), Red(13), Twin(Red(13))}},
         {Yellow(1), Black(6), RedTwelve},
         {{Red(13), Yellow(13)}, {Twin(Red(13)), RedTwelve}}},
    };
    for (const auto& [ids, series, seriesRest, pairs] : cases) {
        SCOPED_TRACE(testing::PrintToString(ids));
        const auto hand = Hand(ids, RedTwelve);
        const SortingResult sorted = Sorting::SortSeries(hand, RedTwelve);
        EXPECT_EQ(GroupsOf(sorted), series);
        EXPECT_EQ(IdsOf(sorted.DeadwoodCards), seriesRest);
        EXPECT_EQ(GroupsOf(Sorting::SortPairs(hand, RedTwelve, false)), pairs);
    }
}

// Without the last argument set, the indicator's twin is a plain Black 6 and the okey pairs with
// it rather than with Red 3. With it set, both are wild, but Red 3 is the one single for the two
// of them, so no pair is made at all.
TEST(Sorting, WildTilesPairOnlyWhenEachFindsASingle) {
    const auto hand = Hand({Twin(Indicator), Red(3), Okey});
    const SortingResult before = Sorting::SortPairs(hand, Indicator, false);
    EXPECT_THAT(GroupsOf(before), ElementsAre(Ids{Okey, Twin(Indicator)}));

    const SortingResult shown = Sorting::SortPairs(hand, Indicator, true);
    EXPECT_TRUE(shown.BestResults.empty());
    EXPECT_THAT(IdsOf(shown.DeadwoodCards), ElementsAre(Red(3), Twin(Indicator), Okey));
}

TEST(Sorting, DamagedHandsLoseNoTile) {
    const SortingResult result = Sorting::SortSeries(Hand({0, 1, 2, 2, -1, 900}), Indicator);
    EXPECT_THAT(GroupsOf(result), ElementsAre(Ids{0, 1, 2}));
    EXPECT_THAT(IdsOf(result.DeadwoodCards), testing::UnorderedElementsAre(2, -1, 900));
    EXPECT_TRUE(Sorting::SortSeries({}, Indicator).DeadwoodCards.empty());
    // Round brackets make sixty copies of tile 1; braces would make a hand of the two tiles 60 and
    // 1.
    EXPECT_THROW(Sorting::SortSeries(Hand(Ids(60, 1)), Indicator), std::invalid_argument);
}

// Blue 4, 5 and 6 would be a run, but Yellow 9 stands between them, and FindGroups takes the tiles
// in the order given.
TEST(Sorting, RackOrderOnlyGroupsNeighbours) {
    const auto rack = Hand({Red(1), Okey, Red(3), Blue(4), Yellow(9), Blue(5), Blue(6)});
    EXPECT_THAT(GroupsOf(Sorting::FindGroups(rack, Indicator)), ElementsAre(Ids{Red(1), Okey, Red(3)}));
}

// The list is reordered in place by number, with the colours inside a number arranged so that
// neighbours touch: Red 5 comes after Blue 5 to stand beside Red 6. The 2 agrees with the two such
// meetings, Red 5 and 6 and Blue 9 and 10.
TEST(Sorting, LeftoversBringNeighboursOfOneColourTogether) {
    auto rest = Hand({Blue(5), Red(6), Red(5), Blue(10), Red(10), Blue(9)});
    EXPECT_EQ(Sorting::OptimizeDeadwood(rest), 2);
    EXPECT_THAT(IdsOf(rest), ElementsAre(Blue(5), Red(5), Red(6), Blue(9), Blue(10), Red(10)));
}

}  // namespace
}  // namespace velmora
