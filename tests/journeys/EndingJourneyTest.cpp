/*
 * Plays games on the local server to their finish and checks what the player sees, hears and is
 * paid, and that nothing of an ending leaks into the next game. Win and Lose rig the deal or the
 * next bot's win, and the fixture's subscriptions record ends, sounds and broken canaks as they
 * happen. UntilEnded waits on that record, and ExpectCleanGame then inspects the following deal.
 * The parameterised tests at the end watch a full table frame by frame, once for each place the
 * winner can sit in.
 */
#include <regex>

#include "core/Helpers.h"
#include "core/sound/SoundKey.h"
#include "engine/audio/Audio.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Text.h"
#include "engine/scene/Camera.h"
#include "local_server/LocalServer.h"
#include "local_server/tables/TableEvents.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "screens/chat/EndGameChatButtons.h"
#include "screens/ending/EndingAnimation.h"
#include "screens/ending/WinnerNameAnimation.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/table/AvatarSprite.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Dereferences the singleton unchecked, so it may be called only while the client is running.
GameManager& Model() {
    return *GameManager::Instance();
}

class EndingJourney : public TableJourney {
protected:
    /// Deals the player four groups, and finishes with the tile drawn in the second turn.
    void Win(const server::TableSettings& settings, int finishingTile = 50) {
        // The starter gets 15 tiles and throws without drawing. The three bots then draw 62, 63
        // and 64, which leaves finishingTile on top for the player's second turn.
        server::Deal deal{.Indicator = 47, .Starter = MySeat, .StackTop = {62, 63, 64, finishingTile}};
        // Fourteen tiles form the groups 0 to 2, 17 to 20, 28 to 31, and 9, 22, 35, which lie 13
        // apart; tile 12 belongs to none of them.
        deal.Hands[MySeat] = {0, 1, 2, 17, 18, 19, 20, 28, 29, 30, 31, 9, 22, 35, 12};
        // The canak is filled for plain wins too, so a test can show that it stays whole there.
        StartGame(deal, settings).SetCanak(50'000);
        PlayTurn();
        UntilState(GameState::MyTurn);
        DrawFromStack({1, 8});
        DropOnStack(finishingTile);
    }

    /// The bot after the player finishes in its first turn.
    server::Table& Lose(const server::TableSettings& settings, server::FinishKind kind = server::FinishKind::Plain) {
        server::Table& table = StartGame({.Starter = MySeat}, settings);
        table.SetCanak(50'000);
        // The player sits in the last seat, so the seats below MySeat are the bots.
        for (int seat = 0; seat < MySeat; ++seat) table.SetShowsHand(seat, true);
        // Has to be set before PlayTurn, which passes the turn to the bot in seat 0.
        SignedInTableControls().NextBotWin = {kind, 0};
        PlayTurn();
        UntilState(GameState::WinnerScreen);
        return table;
    }

    void UntilEnded() {
        // Returns as soon as one end is recorded, so a test that expects two has to wait for the
        // size itself.
        ASSERT_TRUE(Game().Until([this] { return !Ended.empty(); }, 15s));
    }
    // Counts from the start of the test, or from the last time the test cleared Sounds.
    int TimesPlayed(SoundKey key) const { return static_cast<int>(std::ranges::count(Sounds, ClipName(key))); }

    /// The places whose seats show a hand.
    static std::vector<int> HandsShown() {
        std::vector<int> places;
        for (int place = 0; place < TableSeatCount; ++place) {
            // These are places as drawn around the table, with the viewer's at 0, not the server's
            // seat numbers.
            if (Model().GetAvatarAtUIPos(place)->Object()->GetInChildren<AvatarIstakaPreview>()->IsEnabled()) {
                places.push_back(place);
            }
        }
        return places;
    }

    void ExpectCleanGame() {
        // The next deal has to be complete, and the tiles at rest on the rack, before the two
        // hands can be compared.
        UntilState(GameState::DealingFinished);
        Game().Wait(0.5s);
        auto hand = IdsOf(Model().Cards());
        // Only the set of tiles matters, not where they lie, so the model's ids are put in
        // ascending order for the comparison. A tile left over from the last game would make the
        // two differ.
        std::ranges::sort(hand);
        EXPECT_EQ(RackIds(), hand);
        EXPECT_TRUE(Model().InPlayingState());
        for (const char* text : {"KAZANDI", "KAZANAN EL", "ÇANAK KIRILDI!"}) EXPECT_FALSE(Game().Shows(text)) << text;
        EXPECT_FALSE(Game().Shows("ÇARPANI"));
    }

    // One entry for each ending, in order: true if it was cut short, false if it ran to its end.
    std::vector<bool> Ended;
    std::vector<std::string> Sounds;
    int CanaksBroken = 0;

private:
    // The subscriptions are declared after the fields they write to, so they are destroyed first
    // and no late event reaches a dead vector.
    Subscription _ended = EndingAnimation::OnAnimationEnded.Subscribe([this](bool cut) { Ended.push_back(cut); });
    Subscription _broken = WinnerNameAnimation::OnCanakBrokenAnimationShown.Subscribe([this] { ++CanaksBroken; });
    Subscription _played = Audio::OnPlayed.Subscribe([this](const std::string& clip) { Sounds.push_back(clip); });
};

TEST_F(EndingJourney, AWinIsAnnouncedAndPaidAndTheNextGameStartsClean) {
    Win({.Cost = 1000});
    EXPECT_FALSE(Game().FindButton("carpan_counter"));
    Game().UntilText("KAZANDIN!");
    EXPECT_TRUE(Game().Shows("TEBRİKLER!"));
    UntilEnded();
    EXPECT_THAT(Ended, ElementsAre(false));
    EXPECT_EQ(TimesPlayed(SoundKey::WinnerName), 1);
    // Neither count can be negative, so a sum of zero means that both are zero.
    EXPECT_EQ(TimesPlayed(SoundKey::Win) + CanaksBroken, 0);
    EXPECT_THAT(RackIds(), IsEmpty());

    ExpectCleanGame();
    // The cost of the next game, charged as it starts.
    Game().UntilText("-1.000");
}

// As the winner's gain pops in over the seat's amount, the plate never shows its chip without a number.
TEST_F(EndingJourney, TheWinnersPlateShowsAnAmountInEveryFrameOfItsGain) {
    Lose({.Cost = 1000});
    // An amount counts as shown only if it has a digit: an empty text or a bare sign would not do.
    const auto digits = [](const std::string& text) { return std::ranges::any_of(text, ::isdigit); };
    int hidden = 0;
    for (int frame = 0; frame < 600; ++frame) {
        Game().Frame();
        for (int place = 0; place < TableSeatCount; ++place) {
            const SceneObject& seat = *Model().GetAvatarAtUIPos(place)->Object();
            const Text& amount = *seat.Find("chips")->Get<Text>();
            // Only a seat whose amount is active but fully transparent is of interest, for there
            // the gain has to stand in for it.
            if (!amount.Object()->IsActive() || amount.Alpha() > 0) continue;
            ++hidden;
            const Text& gain = *seat.Find("chip_gain")->GetInChildren<Text>();
            // Being active is not enough: the gain must be among the items drawn in this very
            // frame, so the list is read after Frame and searched for that exact object.
            const auto drawn = DrawList::Graphics();
            const bool isDrawn = std::ranges::any_of(drawn, [&](const auto& item) { return item.Part == &gain; });
            EXPECT_TRUE(isDrawn && digits(gain.Source()))
                << "frame " << frame << ", place " << place << ": neither the amount nor the gain shows a number";
        }
    }
    // Without this the test would pass even if no amount was ever hidden and the loop had checked
    // nothing.
    EXPECT_GT(hidden, 0) << "the gain never took the amount's place";
}

TEST_F(EndingJourney, ATeamThatFinishesOnTheOkeyBreaksTheCanak) {
    // The indicator in Win is 47 and the okey is the tile after it. Passed as the finishing tile,
    // it is both drawn and dropped to end the game.
    const int okey = 48;
    Win({.Cost = 10'000, .IsTeamed = true}, okey);
    Game().UntilText("KAZANDINIZ!");
    Game().UntilText("ÇANAK KIRILDI!");
    // Cleared once the canak is breaking, so the counts below leave out whatever was heard before.
    Sounds.clear();
    // The count-down groups its digits with commas, on this Turkish device too.
    const std::regex commaGrouped(R"([1-9]\d{0,2}(,\d{3})+)");
    EXPECT_TRUE(Game().Until(
        [&] {
            return std::ranges::any_of(Game().Texts(),
                                       [&](const auto& text) { return std::regex_match(text, commaGrouped); });
        },
        3s));
    UntilEnded();
    EXPECT_EQ(CanaksBroken, 1);
    EXPECT_EQ(TimesPlayed(SoundKey::Win), 1);
    EXPECT_GE(TimesPlayed(SoundKey::ChipsAdded), 2);
    ExpectCleanGame();
}

TEST_F(EndingJourney, ALossOnAMultiplierTableIsCountedAnnouncedAndShown) {
    const server::Table& table = Lose({.Cost = 1000, .IsCarpanli = true});
    // Taken now because the next game replaces what the model knows about this ending.
    const int carpan = Model().LastEndingResponse()->Carpan;
    const std::string winner = Model().Winner()->DisplayName();
    // With a multiplier of 0 the tick count below would hold without a single tick.
    ASSERT_GE(carpan, 1);
    Game().UntilText("ÇARPANI");
    Game().UntilText("KAZANDI!");
    // One tick for each step of the count, so a multiplier of 3 is heard three times. By the time
    // the banner is up the count is over.
    EXPECT_EQ(TimesPlayed(SoundKey::SpinWheelTick), carpan);
    EXPECT_EQ(std::ranges::count(Game().Texts(), winner), 2) << "on the seat and on the banner";

    UntilEnded();
    // Gives the hands time to turn up after the end has been reported.
    Game().Wait(0.8s);
    EXPECT_THAT(Ended, ElementsAre(false));
    // Seat 0 wins, which the player sees at place 1. The other two bots turn up their hands and
    // the winner does not.
    EXPECT_THAT(HandsShown(), testing::IsSupersetOf({2, 3}));
    EXPECT_THAT(HandsShown(), Not(Contains(1)));
    // The balance shown after the ending has to agree with the server's own record for the seat.
    EXPECT_EQ(UserManager::Instance()->Chips(), table.PlayerAt(MySeat)->Chips);

    ExpectCleanGame();
    Game().Tap("carpan_counter");
    Game().UntilText("adet çarpanlı taş bulunuyor. (Max: 8)");
}

TEST_F(EndingJourney, AnEndingThatTheNextGameCutsShortLeavesThatGameAlone) {
    server::Table& table = Lose({.Cost = 1000, .IsCarpanli = true});
    Game().UntilText("ÇARPANI");
    // Started while the multiplier is still being counted, so the ending has no chance to finish
    // by itself.
    ASSERT_TRUE(table.StartGame());
    UntilEnded();
    EXPECT_THAT(Ended, ElementsAre(true));
    EXPECT_TRUE(Model().GameActive());
    ExpectCleanGame();
}

// The next game, begun as the ending ends, clears the hands turned up and shows none still being sorted: under its
// indicator they would read wrongly, and they would lie beside the seats through its deal.
TEST_F(EndingJourney, TheNextGameShowsNoHandOfTheLast) {
    server::Table& table = Lose({.Cost = 1000});
    int shownInTheNextGame = 0;
    // A hand shown before the next game is rightful, so an event adds one only if a game is active
    // at that moment.
    const Subscription shown =
        AvatarIstakaPreview::OnShown.Subscribe([&](Rect) { shownInTheNextGame += Model().GameActive(); });
    // Without hands in the response there would be nothing to leak, and the test would prove
    // nothing.
    ASSERT_THAT(Model().LastEndingResponse()->EndingHands, Not(IsEmpty()));
    UntilEnded();
    ASSERT_TRUE(table.StartGame());
    ASSERT_TRUE(Game().Until([] { return Model().GameActive(); }));
    Game().Wait(1s);
    EXPECT_EQ(shownInTheNextGame, 0);
    EXPECT_THAT(HandsShown(), IsEmpty());
    ExpectCleanGame();
}

TEST_F(EndingJourney, AnEndingThatAnotherOvertakesInTheSameFrameStillReportsItsEnd) {
    // The server's ending is heard twice in one frame: a copy just before the real one.
    const Subscription twice =
        Game().Server().Events().Of<server::GameFinished>().Subscribe([this](const server::GameFinished& finished) {
            // The copy names the real finisher, so the client can match it to a seat, but carries
            // zeros for the amounts.
            const auto winner = std::ranges::find_if(finished.Players, &server::PlayerResult::IsFinisher);
            const Json result{
                {"name", winner->Player->Name}, {"fb_id", winner->Player->UserId}, {"won", 0}, {"chips", 0}};
            Game().Server().Controls().Push({{"_c", "g_4"},
                                             {"result", 0},
                                             {"ended_with_tile", true},
                                             {"winner_fb_id", winner->Player->UserId},
                                             {"game_cost", 1000},
                                             {"chips_won", 0},
                                             {"win_results", Json::array({result})},
                                             {"tile_thrown", 0},
                                             {"hand", Json::array()},
                                             {"canak", 0},
                                             {"canak_type", 0}});
        });
    Lose({.Cost = 1000});
    Game().UntilText("KAZANDI!");
    // UntilEnded would already return at the first of the two ends.
    ASSERT_TRUE(Game().Until([this] { return Ended.size() == 2; }, 15s)) << Ended.size();
    // The overtaken ending reports first, as cut short, and the real one then runs to its end.
    EXPECT_THAT(Ended, ElementsAre(true, false));
    ExpectCleanGame();
}

TEST_F(EndingJourney, LeavingWhileTheCanakBreaksLeavesNothingForTheNextTable) {
    Lose({.Cost = 1000}, server::FinishKind::Okey);
    Game().UntilText("ÇANAK KIRILDI!");
    Game().Back();
    Game().Until(ViewKey::Lobby);
    // Long enough for a step of the abandoned ending to fire, had it survived the way back to the
    // lobby.
    Game().Wait(3s);
    EXPECT_THAT(Ended, ElementsAre(true));
    // The text was already up, but the player left before the break was reported, so neither that
    // event nor the losing sound may follow.
    EXPECT_EQ(CanaksBroken + TimesPlayed(SoundKey::Lose), 0);
    JoinTable({.Cost = 1000});
    ExpectCleanGame();
}

TEST_F(EndingJourney, TheLastPlayerAtTheTableGetsThePot) {
    server::Table& table = StartGame({.Starter = MySeat}, {.Cost = 1000});
    // The bots leave one after another, and the last departure leaves the player alone.
    for (int seat = 0; seat < MySeat; ++seat) table.Leave(*table.PlayerAt(seat), server::LeaveReason::Normal);
    Game().UntilText("Masada tek kaldın, Çipler senin.");
    Game().UntilText("+" + Helpers::ToCurrency(Model().Pot()));
    // The pot is paid without the ending animation, so no end is recorded.
    EXPECT_THAT(Ended, IsEmpty());
}

TEST_F(EndingJourney, AWatcherSeesTheTeamThatStayedPaidAndIsPromisedNothing) {
    // Four bots fill the table, so the player who joins can only watch.
    server::Table& table = JoinTable({.Cost = 1000, .IsTeamed = true}, 4);
    ASSERT_TRUE(Game().Until([&] { return table.CurrentGame() != nullptr; }));
    Game().Wait(4s);
    // Seats 0 and 2 are one team, so the players in 1 and 3 stay and win together.
    for (const int seat : {0, 2}) table.Leave(*table.PlayerAt(seat), server::LeaveReason::Normal);
    ASSERT_TRUE(Game().Until([] { return !Model().GameActive(); }));
    Game().Wait(0.5s);
    // The start of the message is enough to catch it however it goes on.
    EXPECT_FALSE(Game().Shows("Çipler s"));

    // The two who stay split the pot: 4,000 gives each 2,000, and the same text has to appear at
    // both seats.
    const std::string share = "+" + Helpers::ToCurrency(Model().Pot() / 2);
    // Each seat rolls its own digits before they settle, so one may read the share a frame before the other.
    EXPECT_TRUE(Game().Until([&] { return std::ranges::count(Game().Texts(), share) == 2; }, 5s));
}

/// The place around the table, as the watcher sees it, of the seat that wins.
class WatchedEnding : public EndingJourney, public testing::WithParamInterface<int> {};

// Watching a full table, every hand but the winner's is turned up beside its seat, the bottom seat's in the table's
// middle, as the reactions come: in no frame do they cover one, wherever the winner sits, and they are offered once,
// not shown for a moment and sent back by a hand that was still being sorted.
TEST_P(WatchedEnding, TheReactionsCoverNoRevealedHandInAnyFrame) {
    // Kept in screen coordinates, like the reactions' rectangles, so that the two can be
    // intersected.
    std::vector<Rect> hands;
    int turnedUp = 0;
    const Subscription shown = AvatarIstakaPreview::OnShown.Subscribe([&](Rect hand) {
        hands.push_back(Camera::WorldToScreen().Bounds(hand));
        ++turnedUp;
    });
    // Finds the entry by its exact rectangle, which works because the same hand converts to the
    // same values as long as the camera stands still.
    const Subscription hidden = AvatarIstakaPreview::OnHidden.Subscribe(
        [&](Rect hand) { std::erase(hands, Camera::WorldToScreen().Bounds(hand)); });
    server::Table& table = JoinTable({.Cost = 1000}, 4);
    for (int seat = 0; seat < server::SeatCount; ++seat) table.SetShowsHand(seat, true);
    // The parameter is a place as the watcher sees it, while the server wants a seat, so it is
    // translated first.
    SignedInTableControls().NextBotWin = {.Seat = Model().GetGamePosition(GetParam())};
    Game().UntilText("KAZANDI!", 90s);

    const auto* view = ViewManager::Instance()->GetView(ViewKey::Table);
    int offered = 0, covered = 0, comings = 0;
    bool wasOffered = false;
    // The condition returns false throughout, which turns Until into a sampler that looks at the
    // reactions for the full twelve seconds.
    Game().Until(
        [&] {
            bool isOffered = false;
            for (const auto* reaction : view->Object()->GetAllInChildren<EndGameChatButton>()) {
                if (!reaction->Object()->IsActive()) continue;
                isOffered = true;
                const Rect place = reaction->Object()->ScreenRect();
                // Counts pairs of a reaction and a hand, so one frame can add several; only zero
                // is acceptable.
                covered +=
                    std::ranges::count_if(hands, [&](const Rect& hand) { return !place.Intersect(hand).IsEmpty(); });
            }
            offered += isOffered;
            // Counts the changes from hidden to offered: frames of no, yes, yes, no, yes would
            // give 2.
            comings += isOffered && !wasOffered;
            wasOffered = isOffered;
            return false;
        },
        12s);
    // Every seat but the winner's. The counter does not go down when a hand is hidden, so a hand
    // turned up twice would make it 4.
    EXPECT_EQ(turnedUp, 3);
    EXPECT_GT(offered, 0);
    EXPECT_EQ(covered, 0) << "reaction frames over a hand";
    EXPECT_EQ(comings, 1) << "the reactions came, made way, and came again";
}

// The reactions wait for the hands turned up under them; a next game that begins meanwhile lets the offer go, rather
// than slide it in over the new deal.
TEST_P(WatchedEnding, ANextGameLetsGoReactionsThatWaitForHands) {
    server::Table& table = JoinTable({.Cost = 1000}, 4);
    for (int seat = 0; seat < server::SeatCount; ++seat) table.SetShowsHand(seat, true);
    SignedInTableControls().NextBotWin = {.Seat = Model().GetGamePosition(GetParam())};
    bool ended = false;
    const Subscription end = EndingAnimation::OnAnimationEnded.Subscribe([&] { ended = true; });
    ASSERT_TRUE(Game().Until([&] { return ended; }, 90s));
    // One more frame lets an offer that has nothing to wait for appear, which decides whether the
    // test applies to this place.
    Game().Frame();

    const auto* view = ViewManager::Instance()->GetView(ViewKey::Table);
    const auto offered = [view] {
        return std::ranges::any_of(view->Object()->GetAllInChildren<EndGameChatButton>(),
                                   [](const auto* reaction) { return reaction->Object()->IsActive(); });
    };
    // Offered at once where no hand lies under them: nothing waits then.
    if (offered()) GTEST_SKIP() << "no hand under the reactions";
    ASSERT_TRUE(table.StartGame());
    int shown = 0;
    // Samples for six seconds, into the new deal, and adds up the frames in which a reaction is
    // active.
    Game().Until(
        [&] {
            shown += offered();
            return false;
        },
        6s);
    EXPECT_TRUE(Model().GameActive());
    EXPECT_EQ(shown, 0) << "reaction frames over the new deal";
}

// The values are places around the table, and the name of each case tells which one failed, such
// as WinnerAtPlace2.
INSTANTIATE_TEST_SUITE_P(EveryPlace, WatchedEnding, testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return fmt::format("WinnerAtPlace{}", info.param); });

}  // namespace
}  // namespace velmora
