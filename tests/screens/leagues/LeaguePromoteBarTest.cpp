/*
 * Checks the widths of the bar's three zones and the place of its arrow for given division sizes
 * and ranks. Stand must come before Rank, as it logs in and so gives the player the id that Rank
 * puts into the list.
 */
#include "model/account/UserManager.h"
#include "model/leagues/LeagueManager.h"
#include "screens/leagues/LeagueWidgets.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class LeaguePromoteBarTest : public Journey {
protected:
    static constexpr Vec2 Size{300, 8};

    LeaguePromoteBar* Stand(int capacity, int promote, int demote) {
        LogInAsGuest();
        auto* bar = ViewManager::Instance()->Overlay()->AddChild("bar")->Add<LeaguePromoteBar>(Size);
        bar->SetDivision(std::make_shared<const LeagueDivisionData>(
            LeagueDivisionData{.Capacity = capacity, .DemoteRegion = demote, .PromoteRegion = promote}));
        Game().Wait(0.1s);
        return bar;
    }

    /// The player's place in the division, 0 for none.
    void Rank(int rank) {
        // Someone else is always in the list, so rank 0 sends a list that lacks the player, not an
        // empty one.
        Json list = Json::array({{{"fb_id", "someone"}, {"score", 9}, {"rank", 1}, {"avatar_id", 0}}});
        if (rank > 0) {
            list.push_back(
                {{"fb_id", UserManager::Instance()->FbUid()}, {"score", 1}, {"rank", rank}, {"avatar_id", 0}});
        }
        LeagueManager::Instance()->UpdateLeagueProgress({{"week_ends_at", "2026-03-09 00:00:00.0"}, {"list", list}});
        Game().Wait(0.1s);
    }

    /// Red, yellow and green, then the arrow.
    static std::vector<SceneObject*> Parts(const LeaguePromoteBar& bar) { return bar.Object()->Children(); }
};

TEST_F(LeaguePromoteBarTest, SizesTheZonesAndPutsTheArrowAtTheRank) {
    const LeaguePromoteBar& bar = *Stand(30, 5, 5);
    const auto parts = Parts(bar);
    ASSERT_EQ(parts.size(), 4u);
    // Green is measured against the capacity, 5 * 300 / 30 = 50, but red against 50 places, 5 *
    // 300 / 50 = 30; yellow takes the remaining 220.
    EXPECT_FLOAT_EQ(parts[0]->Size().x, 30);
    EXPECT_FLOAT_EQ(parts[1]->Size().x, 220);
    EXPECT_FLOAT_EQ(parts[2]->Size().x, 50);

    SceneObject* arrow = parts[3];
    const struct {
        int Rank;
        float X;
    } cases[] = {{1, 290}, {30, 0}, {31, 0}, {15, 150}, {0, 300}};
    // The arrow runs from right to left, x = 300 * (1 - rank / 30), so rank 15 gives 150, and rank
    // 31 stops at the left edge.
    for (const auto& each : cases) {
        Rank(each.Rank);
        EXPECT_TRUE(arrow->IsActiveSelf()) << "rank " << each.Rank;
        EXPECT_FLOAT_EQ(arrow->Position().x, each.X) << "rank " << each.Rank;
    }
}

TEST_F(LeaguePromoteBarTest, DemotesOnAFixedScaleOfFifty) {
    // At a capacity of 50 both scales agree; the test above is the one that tells them apart.
    const auto parts = Parts(*Stand(50, 10, 5));
    EXPECT_FLOAT_EQ(parts[0]->Size().x, 30);
    EXPECT_FLOAT_EQ(parts[2]->Size().x, 60);
}

}  // namespace
}  // namespace velmora
