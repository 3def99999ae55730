/*
 * Feeds hand-built JSON rows to the level, VIP, league and challenge managers and checks what they
 * make of them. The managers are singletons, so their state outlives a test: the level test needs
 * an empty table at its start, while the league tests switch accounts to get rid of what came
 * before. Replies go in through Authorized or an Update method, and results come back through
 * getters or through static events that the tests subscribe to. The small builders above the tests
 * supply complete rows, from which a test then removes or changes a key.
 */
#include <gmock/gmock.h>

#include "model/account/UserManager.h"
#include "model/challenges/ChallengeManager.h"
#include "model/leagues/LeagueManager.h"
#include "model/levels/LevelManager.h"
#include "model/vip/VipManager.h"
#include "support/LogCapture.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using enum ProgressChangeDirection;

// next_xp is 7 in every row, a value that fits no threshold, so a test can tell whether a result
// came from this key or from the following level.
Json LevelRow(int id, int minXp) {
    return {{"id", id}, {"name", "L"}, {"min_xp", minXp}, {"reward", 1}, {"next_xp", 7}};
}

TEST(Levels, ExperienceMapsToTheLinkedTableAndABadRowEndsIt) {
    LogCapture logged;
    LevelManager& levels = *LevelManager::Instance();
    // Has to come before UpdateLevels: with no table loaded the lookup answers null.
    EXPECT_EQ(levels.GetLevelByXp(5), nullptr);

    // The fifth row has nothing but an id. Reading stops there, so the complete sixth row is lost
    // too and 10000 xp still gives level 4.
    levels.UpdateLevels(Json::array(
        {LevelRow(1, 50), LevelRow(2, 100), LevelRow(3, 250), LevelRow(4, 250), {{"id", 5}}, LevelRow(6, 900)}));
    EXPECT_TRUE(logged.Contains("Exception at UpdateLevels"));
    // Below the first threshold of 50 the answer is level 1, not null. Levels 3 and 4 both start
    // at 250, and the later one wins.
    for (const auto& [xp, id] : {std::pair{10, 1}, {99, 1}, {100, 2}, {250, 4}, {10000, 4}}) {
        EXPECT_EQ(levels.GetLevelByXp(xp)->Id, id) << xp;
    }
    // Progress runs to the next level's threshold, not to next_xp: (175 - 100) / (250 - 100) =
    // 0.5.
    EXPECT_FLOAT_EQ(levels.Levels()[1]->GetProgressPercentage(175), 0.5f);
    // The last level has no follower, so the next_xp of its own row stands.
    EXPECT_EQ(levels.Levels().back()->NextXp, 7);
}

TEST(Vip, PointsMapToTheLadderAndItsPrivileges) {
    const auto row = [](int id, int points) {
        return Json{{"id", id},
                    {"name", "V"},
                    {"tier", id},
                    {"points", points},
                    {"purchase_reward", 0},
                    {"hourly_reward", 0},
                    {"can_create_teamed", id > 1}};
    };
    VipManager& vip = *VipManager::Instance();
    vip.Authorized(Json::array({row(1, 100), row(2, 1000), row(3, 5000)}));

    // As with levels, points below the first threshold of 100 still give the lowest VIP level, and
    // points beyond the last one stay at the top.
    for (const auto& [points, id] : {std::pair{50, 1}, {999, 1}, {1000, 2}, {1'000'000, 3}}) {
        EXPECT_EQ(vip.GetVipLevelFromPoints(points)->Id, id) << points;
    }
    const VipLevelPtr middle = vip.LevelList()[1];
    // Level 2 spans 1000 to 5000, so 3000 gives 2000 / 4000 = 0.5. Values outside the span are
    // held at 0 and 1.
    for (const auto& [points, progress] : {std::pair{900, 0.0f}, {3000, 0.5f}, {9000, 1.0f}}) {
        EXPECT_FLOAT_EQ(middle->CurrentProgress(points), progress);
    }
    EXPECT_EQ(middle->Next->CurrentProgressText(6000), "MAX");
    // Prev has to be locked before use because it is a weak pointer; Next is followed directly.
    EXPECT_EQ(middle->Prev.lock(), vip.LevelList()[0]);
    // The one privilege key in the rows is can_create_teamed, true from id 2 on, and the duel
    // lookup answers with that level. No row grants startable tables, so that lookup gives null.
    EXPECT_EQ(vip.MinVipLevelToPlayDuel(), middle);
    EXPECT_EQ(vip.MinVipLevelToCreateStartable(), nullptr);
}

Json Division(int tier) {
    return {{"id", tier},
            {"tier", tier},
            {"label", "D"},
            {"sub_level", 3},
            {"badge_asset", "../tiles/back"},
            {"is_instant_promotable", true},
            {"promote_tier", tier + 1},
            {"promote_chips", 5000},
            {"promote_region", 5},
            {"demote_tier", tier - 1},
            {"demote_region", 5},
            {"is_max", false},
            {"reward_tokens", 1},
            {"capacity", 30}};
}

/// Rank 0 leaves the player out of the list.
Json Progress(int tier, int rank) {
    // The tests play as "g1". With rank 0 the row belongs to "g2" instead, so the player finds no
    // row of their own.
    const Json row{{"fb_id", rank ? "g1" : "g2"}, {"score", 10}, {"rank", rank}, {"avatar_id", 1}};
    return {{"week_ends_at", "2026-03-02 00:00:00.0"}, {"division", Division(tier)}, {"list", Json::array({row})}};
}

void BecomeUser(int id) {
    UserManager::Instance()->LinkedWithFacebook(fmt::format("g{}", id), 0);
}

TEST(Leagues, ADivisionHasZonesAndKeepsWhatWasReadBeforeABadKey) {
    Json json = Division(2);
    const DivisionPtr division = LeagueDivisionData::FromJson(&json);
    using enum LeagueZone;
    // With 30 places and regions of 5, ranks 1 to 5 are green and 26 to 30 red; 25 is the last
    // yellow one, as 30 - 5 = 25.
    for (const auto& [rank, zone] : {std::pair{5, Green}, {6, Yellow}, {25, Yellow}, {26, Red}}) {
        EXPECT_EQ(division->FindZone(rank), zone) << rank;
    }
    EXPECT_TRUE(division->IsMax) << "the key counts by its presence";
    EXPECT_EQ(division->LabelWithTier(), "D III");
    // The badge_asset of the row is a relative path that climbs out with "..", and the lookup
    // answers with the unknown badge.
    EXPECT_EQ(LeagueManager::GetSprite(division), LeagueManager::UnknownBadgeSprite);

    // The label is read before promote_chips and survives; the capacity is read after it and stays
    // 0.
    json.erase("promote_chips");
    EXPECT_EQ(LeagueDivisionData::FromJson(&json)->Label, "D");
    EXPECT_EQ(LeagueDivisionData::FromJson(&json)->Capacity, 0);
    // Two divisions share id and tier 1. Here the JsonError reaches the caller, whereas FromJson
    // above hands back a partial record.
    EXPECT_THROW(LeagueManager::Instance()->Authorized({{"divisions", {Division(1), Division(1)}}}), JsonError);
}

TEST(Leagues, EachUpdateHasADirectionAndAFirstRankIsNoFall) {
    BecomeUser(1);
    ProgressChangeDirection last = None;
    int promotions = 0;
    const auto moves = LeagueManager::OnLeagueProgressUpdated.Subscribe([&](ProgressChangeDirection d) { last = d; });
    const auto promoted = LeagueManager::OnInstantPromoted.Subscribe([&] { ++promotions; });

    // Each row is judged against the one before. Rank 7 to 4 is a rise and 4 to 9 a fall, while 0
    // to 5 is neither, since rank 0 means unranked. Going from tier 3, rank 20 to tier 2, rank 3
    // reports Upgrade, so a lower tier does not count as a DivisionChange.
    const std::tuple<int, int, ProgressChangeDirection> updates[] = {
        {2, 7, None}, {2, 4, Upgrade}, {2, 9, Downgrade},       {2, 9, None},
        {2, 0, None}, {2, 5, None},    {3, 20, DivisionChange}, {2, 3, Upgrade}};
    for (const auto& [tier, rank, direction] : updates) {
        LeagueManager::Instance()->UpdateLeagueProgress(Progress(tier, rank));
        EXPECT_EQ(last, direction) << "tier " << tier << ", rank " << rank;
    }
    // The move from tier 2 to 3 is the one promotion; the later return to tier 2 adds none.
    EXPECT_EQ(promotions, 1);
}

TEST(Leagues, TheNextAccountInheritsNothing) {
    LeagueManager& leagues = *LeagueManager::Instance();
    const Json result{{"id", 1}, {"reward_tokens", 5}, {"rank", 2}, {"next_tier", 2}, {"prev_tier", 1}};
    const Json bare{{"divisions", Json::array()}};
    BecomeUser(1);
    leagues.Authorized(
        {{"divisions", Json::array()}, {"prev_league_result", result}, {"league_progress", Progress(2, 4)}});

    // The same account logs in again with a reply that leaves both keys out, and the earlier
    // result and rank stay.
    leagues.Authorized(bare);
    EXPECT_TRUE(leagues.PrevLeagueResult());
    EXPECT_EQ(leagues.Rank(), 4);

    BecomeUser(2);
    // The same bare reply for another account clears everything.
    leagues.Authorized(bare);
    EXPECT_FALSE(leagues.PrevLeagueResult());
    EXPECT_EQ(leagues.Division(), nullptr);
    EXPECT_EQ(leagues.Rank(), 0);
}

TEST(Leagues, AKeySentAsNullIsReadAsLeftOut) {
    LeagueManager& leagues = *LeagueManager::Instance();
    // Logging in as another account first empties the league state that earlier tests left in the
    // singleton.
    BecomeUser(2);
    leagues.Authorized({{"divisions", Json::array()}});
    BecomeUser(1);
    int updates = 0;
    const auto counted = LeagueManager::OnLeagueProgressUpdated.Subscribe([&](ProgressChangeDirection) { ++updates; });
    Json progress = Progress(2, 4);
    progress["division"] = nullptr;

    leagues.Authorized({{"divisions", Json::array()}, {"prev_league_result", nullptr}, {"league_progress", progress}});
    EXPECT_FALSE(leagues.PrevLeagueResult());
    EXPECT_EQ(leagues.Division(), nullptr);
    EXPECT_EQ(leagues.Rank(), 4);
    // Without a division there are no regions to compare with, so the zone is Yellow, although
    // rank 4 would be Green in a division from Division().
    EXPECT_EQ(leagues.CurrentLeagueZone(), LeagueZone::Yellow);
    EXPECT_NO_THROW(leagues.Authorized({{"divisions", Json::array()}, {"league_progress", nullptr}}));
    // The null league_progress raised no event; the one counted came from the first reply.
    EXPECT_EQ(updates, 1);
}

Json Challenge(int id, bool isDaily, int progress = 0) {
    return {{"id", id},
            {"scenario", "{g}/{g}"},
            {"current_progress", progress},
            {"goal", 2000},
            {"bet", 0},
            {"reward_chips", 1},
            {"reward_tokens", 0},
            {"reward_challenge_points", 0},
            {"is_completed", false},
            {"is_daily", isDaily},
            {"is_weekly", !isDaily},
            {"expires_in", 0}};
}

TEST(Challenges, UpdatesReplaceOrAddAndNewIdsAreUnseen) {
    ChallengeManager& challenges = *ChallengeManager::Instance();
    std::vector<std::string> events;
    const auto added = ChallengeManager::OnChallengeAdded.Subscribe([&] { events.push_back("added"); });
    const auto seen = ChallengeManager::OnChallengesMarkedAsSeen.Subscribe([&] { events.push_back("seen"); });
    const auto progressed =
        ChallengeManager::OnChallengeProgressed.Subscribe([&](const ChallengeData& now, std::int64_t before) {
            events.push_back(fmt::format("{} to {}", before, now.CurrentProgress));
        });

    challenges.UpdateChallenge(Challenge(41, true, 1));
    challenges.MarkChallengesSeen();
    // The second call finds nothing unseen and raises no event, which is why "seen" appears once
    // below.
    challenges.MarkChallengesSeen();
    // A known id replaces the stored challenge. It raises the progress event with the old value,
    // 1, and does not make the challenge unseen again.
    challenges.UpdateChallenge(Challenge(41, true, 3));
    EXPECT_FALSE(challenges.HasUnseenChallenges());
    challenges.UpdateChallenge(Challenge(7, false));
    EXPECT_TRUE(challenges.HasUnseenChallenges());

    EXPECT_THAT(events, ElementsAre("added", "seen", "1 to 3", "added"));
    // Both {g} marks are filled in, with the goal of 2000 written as 2B.
    EXPECT_EQ(challenges.WeeklyChallenges().at(0).ScenarioWithGoal(), "2B/2B");
}

}  // namespace
}  // namespace velmora
