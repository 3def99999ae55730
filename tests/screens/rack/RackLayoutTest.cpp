/*
 * Checks where tiles land on a two-row rack, how a winner's group is ordered, and whether the
 * table fits its window. Layouts are compared as text: Sorted makes a hand whose ids encode the
 * group, and Picture turns the placed tiles back into letters, so a lost or overlapping tile shows
 * up as a missing character.
 */
#include "screens/rack/RackLayout.h"

#include <gmock/gmock.h>

#include "screens/rack/TableGeometry.h"
#include "support/Tiles.h"

namespace velmora {
namespace {

using namespace tiles;
using Ids = std::vector<int>;

/// Groups of these sizes and that many leftovers; the tens digit of an id tells its group.
SortingResult Sorted(const Ids& groupSizes, int leftovers) {
    SortingResult result;
    for (const int size : groupSizes) {
        // Read before the group is added, so the first group gets id 0 and letter A, the second id
        // 10 and letter B.
        const int first = 10 * static_cast<int>(result.BestResults.size());
        result.BestResults.emplace_back().Cards.assign(static_cast<std::size_t>(size), CardData(first, 0));
    }
    result.DeadwoodCards.assign(static_cast<std::size_t>(leftovers), CardData(99, 0));
    return result;
}

/// Both rows as text: a letter for each group, x for a leftover.
std::string Picture(const std::vector<PlacedTile>& placed, int columns) {
    const std::string emptyRow(static_cast<std::size_t>(columns), '.');
    std::string rows[] = {emptyRow, emptyRow};
    for (const PlacedTile& tile : placed) {
        rows[tile.Slot.Row].at(static_cast<std::size_t>(tile.Slot.Col)) =
            tile.Id == 99 ? 'x' : static_cast<char>('A' + tile.Id / 10);
    }
    return rows[0] + "|" + rows[1];
}

TEST(RackLayout, LaysOutTheOwnHand) {
    const auto picture = [](const SortingResult& hand) {
        return Picture(RackLayout::ForHand(hand.BestResults, hand.DeadwoodCards, 13), 13);
    };
    EXPECT_EQ(picture(Sorted({3, 3, 4}, 4)), "AAA.BBB.CCCC.|.........xxxx");
    // A group needs room for a gap after it: 4 + 1 + 4 + 1 + 3 is exactly 13, yet the third group
    // goes below.
    EXPECT_EQ(picture(Sorted({4, 4, 3}, 3)), "AAAA.BBBB....|CCC.......xxx");
    EXPECT_EQ(picture(Sorted({}, 15)), "xxxxxxxxxxxxx|xx...........");
    // A group longer than a row fills the lower one with 13 tiles and puts the fourteenth above.
    EXPECT_EQ(picture(Sorted({14}, 1)), "Ax...........|AAAAAAAAAAAAA");
    EXPECT_EQ(picture(Sorted({2, 2, 2, 2, 2, 2, 2}, 1)), "AA.BB.CC.DD..|EE.FF.GG....x");
}

TEST(RackLayout, PreviewShowsEveryTileOnce) {
    const auto picture = [](const SortingResult& hand) { return Picture(RackLayout::ForPreview(hand, 10), 10); };
    EXPECT_EQ(picture(Sorted({4, 5}, 3)), "AAAA.BBBBB|.......xxx");
    EXPECT_EQ(picture(Sorted({3}, 11)), "AAAx......|xxxxxxxxxx");
    // B does not fit beside A, as 3 + 1 + 7 is 11, and C is split: two tiles after B, two above.
    EXPECT_EQ(picture(Sorted({3, 7, 4}, 0)), "AAACC.....|BBBBBBB.CC");
}

// Under Blue 6 the okey is Blue 7. Okeys fill gaps, and with Red 11 and 12 they go in front. A
// false joker counts as Blue 7, so before Blue 9 the okey becomes the 8. Tiles that make no group
// come back unchanged.
TEST(RackLayout, ShowsAWinnersGroupInItsNaturalOrder) {
    constexpr int Okey = Blue(7);
    const std::pair<Ids, Ids> cases[] = {
        {{Red(1), Red(12), Red(13)}, {Red(12), Red(13), Red(1)}},
        {{Blue(1), Blue(3), Okey}, {Blue(1), Okey, Blue(3)}},
        {{Red(2), Red(5), Okey, Twin(Okey)}, {Red(2), Okey, Twin(Okey), Red(5)}},
        {{Red(11), Red(12), Okey, Twin(Okey)}, {Twin(Okey), Okey, Red(11), Red(12)}},
        {{Okey, FalseJoker, Blue(9)}, {FalseJoker, Okey, Blue(9)}},
        {{Red(2), Red(4), Red(6)}, {Red(2), Red(4), Red(6)}},
        {{Red(1), Red(13)}, {Red(1), Red(13)}},
    };
    for (const auto& [sent, shown] : cases) {
        EXPECT_EQ(RackLayout::MakeBetter(sent, Blue(6)), shown);
    }
}

TEST(TableGeometry, RackAndButtonsFitEveryWindowShape) {
    const std::pair<Vec2, int> columnsOfWindow[] = {
        {{1024, 768}, 13}, {{1280, 800}, 13}, {{1240, 720}, 13}, {{1280, 720}, 15}, {{2400, 1080}, 16}};
    for (const auto& [first, columns] : columnsOfWindow) {
        EXPECT_EQ(TableGeometry::FitMaxCardsInRow(first, 0), columns);
        for (const auto& [resized, unused] : columnsOfWindow) {
            // The column count stays that of the first window while the shape changes, as after a
            // resize.
            const TableGeometry table(resized.x / resized.y, columns);
            EXPECT_TRUE(table.View().Contains(table.RightButton(0) + TableGeometry::ButtonSize / 2.0f));
            EXPECT_TRUE(table.Felt().Contains(table.Pile(0) - TableGeometry::SlotSize / 2.0f));
        }
    }
}

}  // namespace
}  // namespace velmora
