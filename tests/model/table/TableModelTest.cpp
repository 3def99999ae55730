/*
 * Drives the table model with messages written by the test, which takes the place of the server
 * and of the screens. Push feeds a message through the dispatcher into GameManager, and the tests
 * then read its state, its static events and the codes of the messages it sent. Animations do not
 * run, so the tests make the calls that would follow them: OnDeckReady, OnDealingCompleted,
 * CheckStateAfterThrow and OnEndingAnimationEnded. Much of the file is about messages that arrive
 * before one of these calls. The last tests read table records without a model.
 */
#include <gmock/gmock.h>

#include <list>
#include <sstream>

#include "app/dispatch/ActionDispatcher.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "model/table/RummyRecords.h"
#include "model/table/TableServices.h"
#include "model/table/TurnController.h"
#include "support/WiredNetwork.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr std::int64_t StartingChips = 10'000;
const TileIdList Fourteen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16};
// The starter holds one tile more than the others and so throws without drawing. A hand of fifteen
// is also what makes a snapshot say MyThrow.
const TileIdList Fifteen{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 15, 16, 40};

/// The local player is "p1", in seat 1.
Json Person(int seat, std::int64_t chips = StartingChips) {
    return {{"pos", seat}, {"name", "Ada Tan"}, {"fb_id", fmt::format("p{}", seat)}, {"chips", chips}};
}

Json Patched(Json json, const Json& changes) {
    // A merge patch of null would replace the whole document with null, and null is what a
    // defaulted argument holds. Inside an object, null removes the key, and arrays are replaced as
    // a whole.
    if (!changes.is_null()) json.merge_patch(changes);
    return json;
}

/// The model and its dispatcher, with no screens; the test plays the server.
class TableModel : public WiredNetwork {
protected:
    TableModel() {
        views->SetActive(false);
        user = UserManager::Instance();
        user->LinkedWithFacebook("p1", 0);
        // Differs from the 10,000 chips at the seat, so a test can see which of the two balances
        // has changed.
        user->SetChips(3000);
        game = GameManager::Instance();
        Scene::Root()->AddChild("dispatcher")->Add<ActionDispatcher>();
        Connect();
        Authorize();
        // Discards what connecting and logging in have sent, so that SentCodes reports the test's
        // own messages.
        Sent();
    }

    // Joins with a cost of 1000 and 500 in the canak unless settings say otherwise. NoSeat as
    // mySeat makes the local player a watcher.
    void Join(const Json& settings = {}, const std::vector<int>& seats = {0, 1, 2, 3}, int mySeat = 1) {
        Json players = Json::array();
        for (int seat : seats) players.push_back(Person(seat));
        const Json table = Patched({{"id", 7}, {"cost", 1000}, {"canak", 500}, {"ps", players}}, settings);
        game->Join(TableData::FromJson(table), mySeat, Player::FromJsonArray(players), {});
    }

    // The result is 0 unless the body brings its own, as the idle throws and forced leaves do.
    void Push(const char* code, const Json& body = {}) { Receive(Patched({{"_c", code}, {"result", 0}}, body).dump()); }

    /// The indicator is the red 12, so the okeys are 12 and 64.
    void Start(int starter = 0, const Json& changes = {}) {
        Push("tb_11",
             Patched({{"start_pos", starter}, {"gos", 11}, {"hand", starter == 1 ? Fifteen : Fourteen}}, changes));
    }

    void Deal() {
        game->OnDeckReady();
        game->OnDealingCompleted();
        // Dealing settles a moment after OnDealingCompleted, so time has to pass before the state
        // can be relied on.
        Frame(300ms);
    }

    void Throw(int seat, int tile, const Json& changes = {}) {
        // Seat 3 is followed by seat 0: (3 + 1) % 4 = 0. The changes affect the message; the call
        // below keeps this computed seat.
        const int next = (seat + 1) % TableSeatCount;
        Push("g_2", Patched({{"cur_pos", seat}, {"t_id", tile}, {"num_tiles", 40}, {"next_pos", next}}, changes));
        game->CheckStateAfterThrow(next);
    }

    static Json Win(const Json& changes = {}) {
        const Json winner{{"fb_id", "p1"}, {"name", "Ada Tan"}, {"won", 4000}, {"chips", 0}};
        return Patched({{"_c", "g_4"},
                        {"result", 0},
                        {"ended_with_tile", true},
                        {"winner_fb_id", "p1"},
                        {"game_cost", 1},
                        {"chips_won", 4000},
                        {"win_results", Json::array({winner})},
                        {"tile_thrown", 40},
                        {"hand", Json::array()},
                        {"canak", 0},
                        {"canak_type", 0}},
                       changes);
    }

    // The ending is stored when the message arrives, and the frame gives the model the chance to
    // present it.
    EndingPtr Finish(const Json& changes = {}) {
        Push("g_4", Win(changes));
        Frame();
        return game->LastEndingResponse();
    }

    // By default seat 1 is to move with fourteen tiles, so the local player must draw.
    static Json Snapshot(const Json& changes = {}) {
        return Patched({{"in_table", true},
                        {"is_active", true},
                        {"table_id", 7},
                        {"pos_owner", 0},
                        {"pos_me", 1},
                        {"players", {Person(0), Person(1)}},
                        {"specs", Json::array()},
                        {"gosterge", 11},
                        {"turn", 1},
                        {"tiles_left", 30},
                        {"hand", Fourteen},
                        {"seconds_left", 7},
                        {"thrown", Json::parse("[[20, 21], [22], [], []]")}},
                       changes);
    }

    std::vector<std::int64_t> Chips() const {
        std::vector<std::int64_t> chips;
        for (const PlayerPtr& player : game->Players()) chips.push_back(player->Chips);
        return chips;
    }

    // Reading also empties the buffer, so a second call reports just what was sent since the
    // first.
    std::vector<std::string> SentCodes() {
        std::vector<std::string> codes;
        std::istringstream lines(Sent());
        for (std::string line; std::getline(lines, line);) codes.push_back(GetString(Json::parse(line), "_c"));
        return codes;
    }

    /// How often the event has been raised since this call.
    template <class... Args>
    const int& Count(Event<Args...>& event) {
        int& count = _counts.emplace_back(0);
        _subscriptions.push_back(event.Subscribe([&count] { ++count; }));
        return count;
    }

    UserManager* user;
    GameManager* game;

private:
    // A list, because Count returns references into it and a vector would move its elements as it
    // grows. It stands before the subscriptions so that they are destroyed first and no handler
    // writes to a dead counter.
    std::list<int> _counts;
    std::vector<Subscription> _subscriptions;
};

TEST_F(TableModel, SeatsTurnAroundTheViewerOrTheOwner) {
    Join();
    // Seen from seat 1, seat 3 is (3 - 1) % 4 = 2 and seat 0 wraps round to 3. GetGamePosition is
    // the inverse.
    EXPECT_EQ(game->GetUIPosition(3), 2);
    EXPECT_EQ(game->GetUIPosition(0), 3);
    EXPECT_EQ(game->GetGamePosition(3), 0);

    // A watcher has no seat to turn the table around, so the owner's seat 2 becomes position 0,
    // and position 1 is seat (1 + 2) % 4 = 3.
    Join({{"owner", 2}}, {2}, NoSeat);
    EXPECT_EQ(game->GetUIPosition(2), 0);
    EXPECT_EQ(game->GetGamePosition(1), 3);
    EXPECT_TRUE(game->CanSit());
}

TEST_F(TableModel, PlayerStateFollowsSeatsDealerAndGame) {
    // A plain table counts down from two players, a teamed one still waits with three. At a
    // startable table the dealer decides: "p0" keeps the others waiting, while "p1" may start,
    // though not alone.
    const struct {
        Json Settings;
        std::vector<int> Seats;
        int MySeat;
        PlayerState Expected;
    } cases[] = {
        {{}, {0, 2}, NoSeat, PlayerState::Spectating},
        {{{"is_active", true}}, {0, 1}, 1, PlayerState::Playing},
        {{}, {1}, 1, PlayerState::WaitingPlayers},
        {{}, {0, 1}, 1, PlayerState::InCountdown},
        {{{"is_teamed", true}}, {0, 1, 2}, 1, PlayerState::WaitingPlayers},
        {{{"is_startable", true}, {"dealer", "p0"}}, {0, 1, 2, 3}, 1, PlayerState::WaitingDealer},
        {{{"is_startable", true}, {"dealer", "p1"}}, {0, 1}, 1, PlayerState::CanStartGame},
        {{{"is_startable", true}, {"dealer", "p1"}}, {1}, 1, PlayerState::WaitingPlayers},
    };
    for (const auto& [settings, seats, mySeat, expected] : cases) {
        Join(settings, seats, mySeat);
        EXPECT_EQ(game->PlayerState(), expected) << settings << seats.size();
    }
}

TEST_F(TableModel, WatchersComeSitAndLeave) {
    Join({}, {0}, NoSeat);
    const int& joined = Count(GameManager::OnPlayerJoined);
    // "p2" arrives twice. Both arrivals raise the event, but the second replaces the first, so
    // four events leave three watchers.
    for (int seat : {1, 2, 2, 3}) Push("tb_9", {{"player", Patched(Person(seat), {{"pos", -1}})}});
    EXPECT_EQ(joined, 4);
    EXPECT_EQ(game->Spectators().size(), 3u);

    // The watchers go three ways: "p2" sits down, the local player takes seat 1 as owner, and "p3"
    // leaves, named by uid because a watcher has no position.
    Push("tb_12", {{"player", Person(2)}});
    Push("tb_8", {{"pos", 1}, {"is_owner", true}, {"me", Person(1)}});
    Push("tb_10", {{"pos", -1}, {"uid", "p3"}});
    EXPECT_THAT(game->Spectators(), IsEmpty());
    EXPECT_THAT(game->GetPlayingPositions(), ElementsAre(0, 1, 2));
    EXPECT_EQ(game->OwnerPosition(), 1);
    EXPECT_EQ(game->PlayerState(), PlayerState::InCountdown);

    Push("tb_5", {{"players", {Person(0), Person(2)}}, {"owner", 2}, {"pos", 3}});
    EXPECT_TRUE(game->IsSpectating());
}

TEST_F(TableModel, GameStartTakesTheStakes) {
    // A tenth of the cost goes to the canak on top of the stake. The coloured round doubles the
    // cost: 2000 + 200 paid, 4 * 2000 in the pot, 500 + 4 * 200 in the canak. For a cost of 15 the
    // tenth is cut to 1. A per_canak in the message replaces the tenth, but a multiplier table
    // takes none even then.
    const struct {
        Json Table, Message;
        std::int64_t Paid, Pot, Canak;
    } cases[] = {
        {{}, {{"is_colored_this_round", true}}, 2200, 8000, 1300},
        {{{"cost", 15}}, {}, 16, 60, 504},
        {{}, {{"per_canak", 250}}, 1250, 4000, 1500},
        {{{"is_carpanli", true}}, {{"per_canak", 500}}, 1000, 4000, 500},
    };
    for (const auto& [table, message, paid, pot, canak] : cases) {
        Join(table);
        Start(0, message);
        EXPECT_THAT(Chips(), testing::Each(StartingChips - paid));
        EXPECT_EQ(game->Pot(), pot);
        EXPECT_EQ(game->Canak(), canak);
    }
    // 106 tiles less three hands of 14, one of 15 and the indicator leave 48.
    EXPECT_EQ(game->TilesLeft(), 48);
    // The stakes are taken from the seats; the account's own balance is not touched here.
    EXPECT_EQ(user->Chips(), 3000);
}

TEST_F(TableModel, OnlyAnOkeyThrownByHandIsRemembered) {
    Join();
    Start();
    Deal();
    // Tile 12 is an okey, but the idle throw made it, so seat 0 is not remembered.
    Throw(0, 12, {{"result", Results::GameThrowIdleThrow}});
    Throw(1, 5, {{"result", Results::GameThrowIdleThrow}});
    EXPECT_EQ(game->IdleThrownCardId(), 5);
    // This player drew nothing, so the idle throw takes the hand from 14 to 13.
    EXPECT_EQ(game->CardCount(), 13);
    Throw(2, 64);
    // Thrown by hand as well, but 104 is no okey, so "p2" stays the remembered thrower.
    Throw(3, 104);
    EXPECT_EQ(game->OkeyThrowerString(), "p2");
}

TEST_F(TableModel, TheTileTakenFromTheLeftIsForgottenByTheNextGame) {
    Join();
    Start();
    Deal();
    Throw(0, 40);
    Push("g_1", {{"t_id", 40}, {"from", TakeLocation::Left}, {"num_tiles", 40}});
    ASSERT_EQ(game->LeftTakenTileId(), 40);
    // Closes the first game, so that the next Start works on a finished one.
    game->OnEndingAnimationEnded(Finish());

    Start(1);
    Deal();
    EXPECT_TRUE(game->CanThrow());
    EXPECT_EQ(game->LeftTakenTileId(), NoTile);
}

TEST_F(TableModel, WhatHappensDuringTheDealIsNotUndoneByItsEnd) {
    Join();
    Start();
    game->OnDeckReady();
    // The throw arrives between the two deal callbacks. The end of the deal must not put the state
    // back to the starter's turn.
    Throw(0, 40);
    game->OnDealingCompleted();
    Frame(300ms);
    EXPECT_EQ(game->State(), GameState::MyTurn);

    Start(1);
    game->OnDealingCompleted();
    // Here the game ends while the deal is still settling, and the delayed step must not revive
    // it.
    Push("tb_10", {{"pos", 0}, {"players", Json::array()}, {"is_ended", true}});
    Frame(300ms);
    EXPECT_EQ(game->State(), GameState::Unstated);

    // A snapshot taken while the tiles fly in: the starter has thrown, and this player must draw.
    Join();
    Start();
    game->OnDeckReady();
    Push("g_9", Snapshot());
    game->OnDealingCompleted();
    Frame(300ms);
    EXPECT_EQ(game->State(), GameState::MyTurn);
}

TEST_F(TableModel, IndicatorGiftsAndLeaversMoveTheSeatsChips) {
    Join({{"is_teamed", true}});
    // Seat 1 showed the indicator and gets 200 from each of the other three, so 600.
    Push("g_6", {{"w_pos", 1}, {"chips", 200}});
    // The gift costs 100 for each of the four seats, so "p3" drops from 9800 to 9400.
    game->PlayerSentGiftToTable("p3", 100);
    EXPECT_THAT(Chips(), ElementsAre(9800, 10'600, 9800, 9400));
    EXPECT_TRUE(game->GostergeShown());

    const int& teamLeft = Count(GameManager::OnOneTeamLeftAndGameEnded);
    Push("tb_10", {{"pos", 0}, {"players", Json::array()}, {"ownerUid", "p3"}});
    Push("tb_10", {{"pos", 2}, {"players", Json::array()}, {"is_ended", true}, {"team_win", true}, {"pot", 1001}});
    // The remaining team shares the pot of 1001: 500 each, with the odd chip dropped. That makes
    // 10,600 + 500 and 9400 + 500.
    EXPECT_THAT(Chips(), ElementsAre(11'100, 9900));
    EXPECT_EQ(game->OwnerPosition(), 3);
    EXPECT_EQ(teamLeft, 1);
}

TEST_F(TableModel, SettlementPaysWinnersAndTakesNoLoserBelowZero) {
    Join();
    // The cost of 1000 times the carpan of 2 is more than this seat has, so it ends at 0 and not
    // at -500.
    game->FindPlayer("p0")->Chips = 1500;
    const EndingPtr ending = Finish({{"carpan", 2}, {"canak_broken", true}});
    EXPECT_THAT(Chips(), ElementsAre(0, 14'000, 8000, 8000));
    EXPECT_EQ(game->Canak(), 0);
    // The broken canak is emptied, and its former value is kept separately.
    EXPECT_EQ(game->CanakBeforeBreak(), 500);
    EXPECT_EQ(game->State(), GameState::WinnerScreen);
    EXPECT_TRUE(game->InWinnersLastGame());
    EXPECT_EQ(ending->GetWinnerNames(), "Ada T.");
    EXPECT_EQ(user->TablesPlayed(), 1);

    game->LeaveTable();
    EXPECT_TRUE(ending->IsAnimationCancellationRequested());
    EXPECT_FALSE(game->IsEndingAnimationPlaying());
    EXPECT_EQ(game->Winner(), nullptr);
    EXPECT_TRUE(game->WonLastGame()) << "the lobby asks a winner for a rating";
}

TEST_F(TableModel, ASupersededEndingResetsNothing) {
    Join();
    const int& closed = Count(GameManager::OnEndingClosed);
    const EndingPtr first = Finish();
    const EndingPtr second = Finish();
    // The second ending has taken over, so the end of the first must leave the winner screen
    // alone.
    game->OnEndingAnimationEnded(first);
    EXPECT_EQ(game->State(), GameState::WinnerScreen);
    EXPECT_TRUE(game->IsEndingAnimationPlaying());

    // A new game cancels the second ending. Its late callback must not reset the game that is now
    // being dealt.
    Start();
    ASSERT_TRUE(second->IsAnimationCancellationRequested());
    game->OnEndingAnimationEnded(second);
    EXPECT_EQ(game->State(), GameState::StackingDeck);
    EXPECT_TRUE(game->Turn().IsRunning());
    EXPECT_EQ(closed, 0);

    // One that is merely cut short still closes.
    const EndingPtr third = Finish();
    game->InterruptEndingAnimation();
    game->OnEndingAnimationEnded(third);
    EXPECT_EQ(game->State(), GameState::Unstated);
    EXPECT_EQ(closed, 1);
}

TEST_F(TableModel, AForcedLeaveWaitsForTheEndingEvenASupersededOne) {
    const int& left = Count(GameManager::OnLeftForLackOfChips);
    // Without a new game the ending is still the current one; with it, the ending has been
    // replaced. The leave has to wait in both cases, or the player would be taken away in the
    // middle of the animation.
    for (const bool superseded : {false, true}) {
        Join();
        const EndingPtr ending = Finish();
        Push("tb_6", {{"result", Results::ReturnBackToSaloonNotEnoughChips}, {"cost", 1000}});
        if (superseded) Start();
        Frame(2s);
        EXPECT_TRUE(game->IsForcedLeaving());

        game->OnEndingAnimationEnded(ending);
        Frame(1100ms);
        EXPECT_FALSE(game->GameActive());
        // The counter runs on across both passes, hence 2 after the second.
        EXPECT_EQ(left, superseded ? 2 : 1);
    }
}

TEST_F(TableModel, TwoEndingsInOneFrameAreBothPresentedAndTheLaterClosesTheTable) {
    Join();
    std::vector<std::pair<EndingPtr, bool>> presented;
    const Subscription listening = GameManager::OnGameFinished.Subscribe(
        [&](const EndingPtr& ending) { presented.emplace_back(ending, ending->IsAnimationCancellationRequested()); });
    const int& left = Count(GameManager::OnLeftForLackOfChips);
    Push("g_4", Win());
    // No frame lies between the two messages, so both endings are still waiting to be presented.
    // The first reaches its listeners already cancelled, the second does not.
    const EndingPtr first = game->LastEndingResponse();
    Push("g_4", Win());
    const EndingPtr second = game->LastEndingResponse();
    Push("tb_6", {{"result", Results::ReturnBackToSaloonNotEnoughChips}, {"cost", 1000}});
    Frame();
    ASSERT_THAT(presented, ElementsAre(std::pair(first, true), std::pair(second, false)));
    EXPECT_EQ(game->State(), GameState::WinnerScreen);

    game->OnEndingAnimationEnded(first);
    Frame(1100ms);
    EXPECT_EQ(left, 0) << "the later ending is still being presented";
    EXPECT_TRUE(game->IsEndingAnimationPlaying());
    game->OnEndingAnimationEnded(second);
    Frame(1100ms);
    EXPECT_EQ(left, 1);
}

TEST_F(TableModel, TheChipsAForcedLeaveAsksFor) {
    Join();
    Finish();
    // min_entry decides when it is 5000 but gives way to required_chips when it is 3000. A
    // required_chips of 0 counts as not given, and the amount is then worked out from the cost.
    // With no key at all it is 0.
    const std::pair<Json, std::int64_t> cases[] = {
        {{{"min_entry", 5000}, {"required_chips", 9}}, 5000},
        {{{"min_entry", 3000}, {"required_chips", 9}, {"cost", 1000}}, 9},
        {{{"required_chips", 0}, {"cost", 1000}}, 2800},
        {{}, 0},
    };
    for (const auto& [keys, required] : cases) {
        Push("tb_6", Patched({{"result", Results::ReturnBackToSaloonNotEnoughChips}}, keys));
        EXPECT_EQ(game->ForcedLeaveRequiredChips(), required) << keys;
    }
}

TEST_F(TableModel, AGameWithoutAFinishingTileStillCloses) {
    Join();
    Start();
    Deal();
    const int& finished = Count(GameManager::OnGameFinished);
    const int& closed = Count(GameManager::OnEndingClosed);
    // The null removes the key from the message. With no finishing tile there is nothing to
    // animate, so the ending is raised and closed while the message is handled, without a frame.
    Push("g_4", Win({{"ended_with_tile", nullptr}}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game->State(), GameState::Unstated);
    EXPECT_EQ(game->PlayerState(), PlayerState::InCountdown);
}

TEST_F(TableModel, TheTurnTimerReportsAnySeatsTimeOutOnce) {
    Join({{"is_quick", true}});
    Start();
    EXPECT_EQ(TurnController::TotalSecondsLeft, 20);
    Throw(0, 40, {{"next_pos", 2}});
    Frame(3s);
    Push("g_1", {{"from", TakeLocation::Deck}, {"num_tiles", 39}});
    EXPECT_EQ(TurnController::TotalSecondsLeft, 15);
    // Drawing does not restart the timer: 15 seconds less the 3 that passed before it.
    EXPECT_NEAR(game->Turn().RemainingTime(), 12, 0.1);

    Scene::NotifyPause(true);
    // Time runs out while the app is paused. Nothing is sent until it resumes, and then one g_5,
    // although two frames follow.
    Clock::SkipCalendar(20s);
    Frame();
    EXPECT_THAT(SentCodes(), IsEmpty());
    Scene::NotifyPause(false);
    Frame();
    Frame();
    EXPECT_THAT(SentCodes(), ElementsAre("g_5"));

    Push("g_5", {{"result", Results::IdleCheckNotTimeout}});
    Push("g_5", {{"result", Results::IdleCheckPlayerNull}});
    // The two answers together lead to a single g_9.
    EXPECT_THAT(SentCodes(), ElementsAre("g_9"));
}

TEST_F(TableModel, AStartIsRetriedOnceUnlessTheGameBegan) {
    Join();
    TableServices::StartGame(true);
    // Three waits but two messages: the start is repeated once and then given up. Below, the game
    // begins before the first wait ends, so there is no repeat.
    for (int i = 0; i < 3; ++i) Frame(2100ms);
    EXPECT_THAT(SentCodes(), ElementsAre("tb_7", "tb_7"));

    TableServices::StartGame(true);
    Start();
    Frame(2100ms);
    EXPECT_THAT(SentCodes(), ElementsAre("tb_7"));
}

TEST_F(TableModel, ASnapshotDecidesTheState) {
    // There is no Join before this; a snapshot is enough to set up the table.
    Push("g_9", Snapshot());
    EXPECT_EQ(game->State(), GameState::MyTurn);
    EXPECT_NEAR(game->Turn().RemainingTime(), 7, 0.1);
    Push("g_9", Snapshot({{"hand", Fifteen}}));
    EXPECT_EQ(game->State(), GameState::MyThrow);
    // Three piles instead of four do not fit the seats, so the piles of the earlier snapshot stay.
    Push("g_9", Snapshot({{"turn", 0}, {"thrown", Json::parse("[[], [], []]")}}));
    EXPECT_EQ(game->State(), GameState::OthersTurn);
    EXPECT_THAT(IdsOf(game->ThrownCards()[0]), ElementsAre(20, 21));

    const int& resets = Count(GameManager::OnGameReset);
    for (int i = 0; i < 2; ++i) Push("g_9", Snapshot({{"is_active", false}}));
    // The second inactive snapshot finds nothing left to reset.
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(game->Turn().IsRunning());
}

TEST_F(TableModel, ValuesOutOfRangeAreLoggedAndChangeNothing) {
    Join({}, {0, 1, 2});
    Start();
    Deal();
    // Collects the state that no rejected message may alter. A message must therefore be checked
    // as a whole before any of it is applied, for instance a tile list whose first entry is valid
    // and whose second is not.
    const auto describe = [&] {
        return Json{game->GameLog(),    IdsOf(game->Cards()), IdsOf(game->ThrownCards()[0]),
                    game->CurrentPos(), game->TilesLeft(),    game->GostergeId(),
                    game->State()};
    };
    const Json before = describe();
    const Json thrown{{"cur_pos", 0}, {"t_id", 40}, {"num_tiles", 40}, {"next_pos", 1}};
    const std::pair<const char*, Json> cases[] = {
        {"g_1", {{"t_id", 106}, {"from", 1}, {"num_tiles", 3}}},
        {"g_2", Patched(thrown, {{"cur_pos", 4}})},
        {"g_2", Patched(thrown, {{"next_pos", -1}})},
        {"g_2", Patched(thrown, {{"t_id", -7}})},
        {"g_3", {{"pos", 9}}},
        {"g_4", Win({{"hand", Json::parse("[[1, 2, 999]]")}})},
        {"g_6", {{"w_pos", 4}, {"chips", 5}}},
        {"g_6", {{"w_pos", 0}, {"chips", INT64_MAX}}},
        {"g_8", {{"t", {1, 200}}}},
        {"g_9", Snapshot({{"pos_me", 4}})},
        {"tb_5", {{"players", {Person(1)}}, {"owner", 0}, {"pos", 5}}},
        {"tb_8", {{"pos", INT32_MIN}}},
        {"tb_10", {{"pos", 4}, {"players", Json::array()}, {"is_ended", true}}},
        {"tb_11", {{"start_pos", 0}, {"gos", 500}}},
        {"tb_12", {{"player", Person(4)}}},
        {"tb_17", {{"is_startable", true}, {"owner", 4}}},
    };
    for (const auto& [code, body] : cases) {
        // A new capture for each case, so an error logged for an earlier message cannot satisfy
        // the check.
        const LogCapture lines;
        Push(code, body);
        EXPECT_THAT(lines.Errors(), HasSubstr("out of range")) << code << body;
        EXPECT_EQ(describe(), before) << code << body;
    }
}

TEST_F(TableModel, TheTutorialSendsNothing) {
    struct Script final : TutorialScript {
        bool InTutorialMode() const override { return IsOn; }
        void ActTakeFromDiscard(Card*) override { ++Takes; }
        void ExitTutorial() override { IsOn = false; }
        bool IsOn = true;
        int Takes = 0;
    } script;
    game->SetTutorial(&script);
    game->StartTutorial();
    // In the tutorial the draw goes to the script and not to the server.
    game->OnTakenFromDiscard(nullptr);
    // Longer than a turn lasts, so a running turn timer would have sent its time-out by now.
    Frame(60s);
    EXPECT_EQ(script.Takes, 1);
    EXPECT_THAT(SentCodes(), IsEmpty());

    game->LeaveTutorial();
    EXPECT_FALSE(script.IsOn);
    EXPECT_FALSE(game->GameActive());
}

TEST(TableRecords, PlayersAreReadAsFarAsTheyGo) {
    // A guest has a uid in place of fb_id. The numeric name gets the prefix "M-", and the keys
    // left out give NoSeat and -1.
    const PlayerPtr guest = Player::FromJson({{"name", "48213"}, {"uid", "g7"}, {"chips", 5}});
    EXPECT_EQ(guest->DisplayName(), "M-48213");
    EXPECT_EQ(guest->Pos, NoSeat);
    EXPECT_EQ(guest->AvatarId, -1);

    const LogCapture log;
    // chips is missing, so reading ends there: the name is kept, while avatar_id comes later and
    // stays 0 rather than 3 or -1.
    const PlayerPtr broken = Player::FromJson({{"pos", 2}, {"name", "48213"}, {"fb_id", "7"}, {"avatar_id", 3}});
    EXPECT_EQ(broken->DisplayName(), "48213");
    EXPECT_EQ(broken->AvatarId, 0);
    EXPECT_TRUE(log.Contains("Exception at parsing player json!"));
}

TEST(TableRecords, AListRowMustNameEverySwitch) {
    const Json table{{"id", 1}, {"cost", 5}, {"canak", 0}, {"ps", {Person(0), Person(2)}}, {"is_duel", true}};
    // A row of the table list must carry all its switches, and this one has just is_duel. FromJson
    // takes missing switches as off.
    EXPECT_THROW(TableData::FromTableListJson(table), JsonError);
    // A duel has two places, so two players fill it.
    EXPECT_FALSE(TableData::FromJson(table).HasEmptySeats());
    // gos counts for an active table. Without is_active the 9 is ignored and the id is 0; an
    // active table without gos gives NoTile.
    EXPECT_EQ(TableData::FromJson(Patched(table, {{"gos", 9}})).GostergeId, 0);
    EXPECT_EQ(TableData::FromJson(Patched(table, {{"is_active", true}})).GostergeId, NoTile);
}

TEST(TableRecords, APointGapTakesTheMultiplierOfItsRange) {
    const auto modifier =
        PointGapModifier::FromJson({{"id", 1}, {"max", 3}, {"multipliers", {1, 2, 3}}, {"ranges", {0, 10, 20}}});
    // A gap of 15 lies in the range from 10, and 20 already belongs to the range it starts. Values
    // below the first range take the first multiplier, those beyond the last take the last.
    for (const auto [gap, multiplier] : {std::pair{-1, 1}, {15, 2}, {20, 3}, {99, 3}}) {
        EXPECT_EQ(modifier.GetMultiplierForValue(gap), multiplier);
    }
}

}  // namespace
}  // namespace velmora
