/*
 * Plays the lobby's timed events as a guest would, by tapping named buttons against the local
 * server: the lottery, the Ramadan rewards, the duel and team event, the double canak and the
 * event list itself. Each test logs in afresh, arranges the server's next answer or pushes a
 * message through Wire(), then taps and waits for the text or view that follows. Calendar skips
 * move an event from one phase to the next without real waiting. Balances read from UserManager
 * and the requests kept by Sent() show that what the screen says also happened underneath.
 */
#include "engine/widgets/ScrollView.h"
#include "local_server/ramadan/Ramadan.h"
#include "local_server/tables/Tables.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/lottery/LotteryManager.h"
#include "model/ramadan/RamadanManager.h"
#include "net/NetworkManager.h"
#include "net/Results.h"
#include "support/Journey.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

class LiveEventsJourney : public Journey {
protected:
    server::TestControls& Wire() { return Game().Server().Controls(); }
    static std::int64_t Chips() { return UserManager::Instance()->Chips(); }
    void UntilSays(const Localised& text) { Game().UntilText(text.Text()); }
    bool Offers(std::string_view button) {
        return Game().Until([&] { return Game().FindButton(button).has_value(); }, 3s);
    }

    // The first tap on the event brings up its rules, which have to be closed, and gone, before
    // the buttons of the event's page are tapped. On later visits the rules stay away, so this
    // serves the first entry only.
    void EnterEvent() {
        Game().Tap("carpanli_event");
        Game().Until(ViewKey::EventDetails);
        Game().Tap("close");
        Game().UntilClosed(ViewKey::EventDetails);
    }

    /// Lets a bot win the game at the table that has been joined.
    void PlayToTheEnd() {
        Game().Until(ViewKey::Table);
        auto& tables = Game().Server().Get<server::Tables>();
        // The player's table is dereferenced at once, so the wait for the table view has to come
        // first.
        const server::Table& table = *tables.Of(Game().Server().Player());
        ASSERT_TRUE(Game().Until([&] { return table.CurrentGame() != nullptr; }, 60s));
        tables.Controls().NextBotWin = server::TableControls::BotWin{};
        // The count is compared with exactly one, so the helper suits a player who has finished no
        // game before, and one call in a test.
        EXPECT_TRUE(Game().Until([&] { return Game().Server().Player().Stats.Played == 1; }, 120s));
    }

    void ClaimRamadanDay(std::int64_t reward) {
        // Read before the tap, so that the reward is measured as a difference and earlier claims
        // do not matter.
        const std::int64_t before = Chips();
        Game().Tap("claim_day");
        Game().Until(ViewKey::Reward);
        EXPECT_TRUE(Game().Until([&] { return Chips() == before + reward; }));
        Game().UntilClosed(ViewKey::Reward, 20s);
        EXPECT_FALSE(Game().FindButton("claim_day"));
    }
};

TEST_F(LiveEventsJourney, TicketsAreBoughtAndDrawn) {
    LogInAsGuest();
    const std::int64_t before = Chips();
    Game().Tap("lottery");
    Game().Tap("tab_1");
    Game().Tap("find_tickets");
    Game().Tap("lottery_0");
    Game().Tap("more_tickets");
    // Two taps bring the purchase to three tickets, which cost 3000 chips together.
    Game().Tap("more_tickets");

    // The forced result answers one request: the second tap on buy_tickets goes through without
    // anything being reset. The balance is compared in between, as a refusal must cost nothing.
    Wire().ForceResult("lot_2", Results::LotteryUserLimitReached);
    Game().Tap("buy_tickets");
    UntilSays(Localised("Bu piyango için daha fazla bilet alamazsın"));
    EXPECT_EQ(Chips(), before);
    Game().Tap("buy_tickets");
    Game().Tap("TAMAM");
    UntilSays(Localised("Biletlerin: {0}", 3));
    EXPECT_EQ(Chips(), before - 3000);

    Game().Tap("tab_1");
    UntilSays(Localised("Hala devam ediyor..."));
    Clock::SkipCalendar(6min);
    Game().Tap("tab_2");
    Game().Tap("tab_1");
    UntilSays(Localised("Sonuçlar birazdan açıklanacak."));

    // Clears what opening the tabs has sent, so that the 35 seconds that follow are judged alone.
    ForgetSent();
    Game().Wait(35s);
    EXPECT_TRUE(Sent("lot_1").empty()) << "Only the play tab polls";
    Game().Tap("tab_2");
    Game().Wait(1s);
    const LotteryResultData latest = LotteryManager::Instance()->WinnerResults().at(0);
    EXPECT_EQ(latest.Reward, 90'000);
    EXPECT_TRUE(Game().Shows(latest.WinnerName));
    Game().Tap("tab_1");
    // The draw may go either way, so the test works out the outcome from the player's own tickets
    // and expects the text and balance to match: a win ends at before - 3000 + 90000, a loss at
    // before - 3000.
    const bool hasWon =
        std::ranges::count(LotteryManager::Instance()->OwnedTickets().at(0).Tickets, latest.TicketNumber) > 0;
    UntilSays(Localised(hasWon ? "Tebrikler kazandın!" : "Piyango sana vurmadı."));
    EXPECT_EQ(Chips(), before - 3000 + (hasWon ? latest.Reward : 0));
}

TEST_F(LiveEventsJourney, WinnersAreAnnouncedInTurn) {
    LogInAsGuest();
    for (const char* name : {"Ayşe Nur Kaya", "Mert"}) {
        // Handed straight to the manager, with no server message. The second winner comes 0.2
        // seconds after the first and must still get a turn. A name of several words is shown as
        // its first word and the last one's initial, a single word whole.
        LotteryManager::Instance()->WinnerAnnounced(
            {{"lottery_uid", "a"}, {"reward", 5}, {"ticket_number", "1"}, {"winner_name", name}});
        Game().Wait(0.2s);
    }
    Game().UntilText("Ayşe K. piyangodan");
    Game().UntilText("Mert piyangodan");
    Game().UntilClosed(ViewKey::LotteryAnnouncement);
}

TEST_F(LiveEventsJourney, RamadanIsClaimedOnTwoDaysDespiteARefusal) {
    // Set before the login, because the rewards view then opens without a tap.
    Game().Server().Get<server::Ramadan>().SetInSeason(true);
    LogInAsGuest();
    Game().Until(ViewKey::RamadanRewards);
    ExpectError("Failed to claim reward");
    Wire().ForceResult("ram_1", server::GenericFailure);
    Game().Tap("claim_day");
    Game().Wait(1s);
    // The refused claim has not used up the day: the same button still pays the first day's 2000.
    ClaimRamadanDay(2000);
    Game().Tap("close");
    Game().UntilClosed(ViewKey::RamadanRewards);

    NetworkManager::Instance()->RestartApp(false);
    Clock::SkipCalendar(24h);
    Game().Wait(1s);
    // The restart may or may not lead back to the login screen, so the guest button is tapped only
    // if it is there.
    if (Game().FindButton("guest")) LogInAsGuest();
    Game().Until(ViewKey::RamadanRewards);
    ClaimRamadanDay(2500);
    // Three claims were tapped, but the refused one counts neither towards the day nor towards the
    // total, so both stand at 2.
    EXPECT_EQ(Sent("ram_1").back()["day"], 2);
    EXPECT_EQ(RamadanManager::Instance()->TotalRewardsClaimed(), 2);
}

TEST_F(LiveEventsJourney, RamadanOutOfSeasonIsOnlyAnnounced) {
    LogInAsGuest();
    Game().Tap("ramadan");
    UntilSays(Localised("Çok Yakında"));
    EXPECT_FALSE(Game().IsOpen(ViewKey::RamadanRewards));
}

TEST_F(LiveEventsJourney, ADuelIsReachedAfterRefusalsAndPlayed) {
    LogInAsGuest();
    EnterEvent();
    Wire().ForceResult("lo_13", Results::GameEventJoinTableAboveMaxChips);
    Game().Tap("join_event");
    Game().Tap("TAMAM");
    Wire().ForceResult("lo_13", Results::GameEventJoinTableEventNotFound);
    Game().Tap("join_event");

    ASSERT_TRUE(Offers("carpanli_event"));
    Game().Tap("carpanli_event");
    // Gives the rules time to open, without which their absence would prove nothing.
    Game().Wait(4s);
    EXPECT_FALSE(Game().IsOpen(ViewKey::EventDetails)) << "The rules are shown once";
    Game().Tap("join_event");
    PlayToTheEnd();
    EXPECT_EQ(Sent("lo_13").back()["t_id"], 2) << "The dearest stake that the player can afford";
    EXPECT_EQ(Sent("lo_13").back()["event_id"], "CRP_DUEL");
}

TEST_F(LiveEventsJourney, TheTeamEventFollowsTheDuel) {
    LogInAsGuest();
    UntilSays(Localised("TEKE TEK"));
    Clock::SkipCalendar(4h);
    UntilSays(Localised("EŞLİ"));
    EnterEvent();
    // Here the stake is picked by hand, while the duel's journey leaves the choice to the game.
    Game().Tap("stake_0");
    Game().Tap("join_event");
    PlayToTheEnd();
    EXPECT_EQ(Sent("lo_13").back()["t_id"], 11);
}

TEST_F(LiveEventsJourney, TheDoubleCanakOpensTablesInTheSaloons) {
    LogInAsGuest();
    UntilSays(Localised("Events.StartingSoon"));
    Clock::SkipCalendar(2h);
    UntilSays(Localised("Events.Active"));
    Game().Tap("game_mode");
    UntilSays(Localised("Events.Canak.Share"));
    Game().Tap("close");
    Game().Tap("select_tables");
    Game().Wait(2s);
    for (const server::Table* table : Game().Server().Get<server::Tables>().All()) {
        // The table is looked up on the server rather than by a fixed id, and must lie in the
        // player's own saloon.
        if (!table->Settings().IsDoubleCanak || table->Settings().SaloonId != Game().Server().Player().SaloonId)
            continue;
        Game().Tap(fmt::format("table_{}", table->Id()));
        break;
    }
    PlayToTheEnd();
}

TEST_F(LiveEventsJourney, AnEmptyListTakesTheEndedEventAway) {
    LogInAsGuest();
    ASSERT_TRUE(Offers("carpanli_event"));
    // The pushed list replaces the one before it, so an empty one removes both buttons.
    Wire().Push({{"_c", "lo_11"}, {"events", Json::array()}});
    Game().Wait(1s);
    EXPECT_FALSE(Game().FindButton("carpanli_event"));
    EXPECT_FALSE(Game().FindButton("game_mode"));
}

// A list that comes while the lobby is held for its pictures lays its cards out as they will show: the cards' row
// widens for them, so that they are probed in view, not left outside it and then brought in without their pictures.
TEST_F(LiveEventsJourney, CardsThatALateListSwitchesOnAreLaidOutWhileTheLobbyIsHeld) {
    LogInAsGuest();
    ASSERT_TRUE(Offers("carpanli_event"));
    // Switches the card off first, so that the list requested below has to switch it on under the
    // hold.
    Wire().Push({{"_c", "lo_11"}, {"events", Json::array()}});
    Game().Wait(1s);
    SceneObject* lobby = ViewManager::Instance()->GetView(ViewKey::Lobby)->Object();
    lobby->SetHeld(true);
    LobbyServices::GetEventList();
    Game().Wait(0.5s);
    const SceneObject* card = lobby->Find("carpanli_event");
    ASSERT_TRUE(card && card->IsActive());
    const Rect row = card->GetInParent<ScrollView>()->Object()->ScreenRect();
    const Rect shown = card->ScreenRect();
    lobby->SetHeld(false);
    const Rect inside = row.Intersect(shown);
    // The part inside the row must be as large as the whole card, give or take a pixel: a card 300
    // wide with 40 outside leaves 260 and fails.
    EXPECT_NEAR(inside.Size.x, shown.Size.x, 1) << "the card lies outside its row";
    EXPECT_NEAR(inside.Size.y, shown.Size.y, 1) << "the card lies outside its row";
}

}  // namespace
}  // namespace velmora
