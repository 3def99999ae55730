/*
 * Plays the tutorial's script at its table and checks that each step takes the move it asks for,
 * that no table command goes to the server and that an ordinary game works afterwards. Play makes
 * one step's move and waits for the next step, and PlayUpTo chains these from the intro. Steps are
 * counted up as whole numbers, so the order of the TutorialStep values has to be the order of
 * play. The quiet lobby and ordinary game checks then look for anything the script left behind.
 */
#include "core/DeviceServices.h"
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "model/tutorial/TutorialManager.h"
#include "platform/Files.h"
#include "support/TableJourney.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int Black13 = 38;
/// Long enough for a line and its pointer.
constexpr Seconds Instruction = 3.5s;

TutorialManager& Script() {
    return *TutorialManager::Instance();
}

class TutorialJourney : public TableJourney {
protected:
    void StartFromSettings() {
        SignIn();
        Game().Wait(1s);
        // Clears the record once signing in is over, so ExpectNoTableCommandSent judges only what
        // the tutorial sends.
        ForgetSent();
        Game().Tap("menu");
        Game().Tap("settings");
        Game().Tap("tutorial");
        Game().Until(ViewKey::Tutorial);
    }

    void UntilStep(int step) {
        // On failure the message gives the step at which the script really stands.
        ASSERT_TRUE(Game().Until([step] { return Script().IsAt(step); }, 15s)) << Script().CurrentTutorialStep();
    }

    void TapWhenAsked(const char* button) {
        ASSERT_TRUE(Game().Until([&] { return Game().FindButton(button).has_value(); })) << button;
        Game().Tap(button);
    }

    /// Makes the step's move once the croupier has asked for it, and waits for the next step.
    void Play(int step) {
        // Buttons are tapped as soon as they can be found. Moves with tiles have nothing to look
        // for, so the default case waits out the instruction first; a step it has no move for
        // simply runs on.
        switch (step) {
            case TutorialStep::Intro: break;
            case TutorialStep::Pass: TapWhenAsked("pass"); break;
            case TutorialStep::Gin: TapWhenAsked("gin"); break;
            case TutorialStep::SortAfterStack:
            case TutorialStep::SortAfterDiscard: TapWhenAsked("sort"); break;
            default:
                Game().Wait(Instruction);
                if (step == TutorialStep::TakeStack) DrawFromStack({1, 5});
                if (step == TutorialStep::ThrowHighestAfterSort) ThrowTile(Black13);
                if (step == TutorialStep::TakeDiscard) DrawFromLeft({1, 5});
        }
        UntilStep(step + 1);
    }

    // Stops in front of last, whose own move is left to the caller; with Intro nothing is played.
    // A fatal failure in Play returns only from Play, so the loop has to check for it, or each
    // later step would wait out its time as well.
    void PlayUpTo(int last) {
        for (int step = TutorialStep::Intro; step < last && !HasFatalFailure(); ++step) Play(step);
    }

    void ExpectNoTableCommandSent() {
        for (const char* command : {"g_1", "g_2", "g_3", "g_4", "g_5", "g_6", "g_7", "g_8", "g_9", "tb_6", "tb_7"}) {
            EXPECT_THAT(Sent(command), IsEmpty()) << command;
        }
    }

    void ExpectQuietLobby() {
        // Long enough for a line or popup still scheduled by the tutorial to come up and be
        // noticed.
        Game().Wait(8s);
        EXPECT_THAT(Game().Views(), ElementsAre("Lobby"));
        EXPECT_FALSE(Script().InTutorialMode());
        EXPECT_TRUE(Script().IsTutorialCompletedBefore());
        ExpectNoTableCommandSent();
    }

    void ExpectOrdinaryGame() {
        StartGame({.Starter = MySeat});
        Game().Wait(2s);
        for (const char* button : {"menu", "emoji", "sort_series", "go_double"})
            EXPECT_TRUE(Game().FindButton(button)) << button;
        // The tutorial's own buttons and speakers must not turn up at an ordinary table.
        for (const char* text : {"PAS", "GİN", "Vuro", "Zodu"}) EXPECT_FALSE(Game().Shows(text)) << text;
        // Remembered to show that sorting and playing turns here do not move the script along.
        const int step = Script().CurrentTutorialStep();
        Game().Tap("sort_series");
        Game().Wait(1s);
        PlayTurn();
        PlayTurn();
        EXPECT_EQ(PileIds(0).size(), 2u);
        EXPECT_EQ(Script().CurrentTutorialStep(), step);
    }
};

TEST_F(TutorialJourney, IsPlayedToItsEndWithoutTheServerAndAnOrdinaryGameFollows) {
    StartFromSettings();
    const UserManager& user = *UserManager::Instance();
    // Chips and tables played must be the same at the end: the tutorial costs nothing and does not
    // count as a game.
    const auto before = std::pair(user.Chips(), user.TablesPlayed());
    PlayUpTo(TutorialStep::Gin);
    EXPECT_THAT(RackIds(), ElementsAre(0, 1, 2, 3, 4, 17, 18, 19, 20, 30, 43));
    EXPECT_FALSE(Game().FindButton("menu"));
    EXPECT_FALSE(Game().Shows("PAS"));

    TapWhenAsked("gin");
    Game().UntilText("KAZANDIN!");
    UntilStep(TutorialStep::GameEnded);
    // The last step keeps the table's buttons in place, disabled until its lines are said.
    const SceneObject* controls = ViewManager::Instance()->GameContainer()->Find("tutorial controls");
    Game().Wait(1s);
    EXPECT_TRUE(controls->IsActive());
    EXPECT_FALSE(Game().FindButton("sort"));
    ASSERT_TRUE(Game().Until([&] { return Game().FindButton("rematch").has_value(); }, 15s));
    EXPECT_TRUE(Game().FindButton("sort"));
    TapWhenAsked("rematch");
    ExpectQuietLobby();
    // One past the last step is how a finished tutorial is recorded.
    EXPECT_EQ(Script().CurrentTutorialStep(), TutorialManager::MaxTutorialStep + 1);
    EXPECT_EQ(std::pair(user.Chips(), user.TablesPlayed()), before);
    ExpectOrdinaryGame();
}

TEST_F(TutorialJourney, EachStepAllowsOnlyItsOwnMove) {
    StartFromSettings();
    PlayUpTo(TutorialStep::TakeStack);
    Game().Wait(Instruction);
    const std::vector<int> dealt = RackIds();
    // Neither move is the one asked for, so the rack must keep its tiles and their order.
    DrawFromLeft({1, 5});
    ThrowTile(Black13);
    EXPECT_EQ(RackIds(), dealt);
    // One drag from the stack to the own pile could count as a draw and a throw. Only the draw is
    // allowed at this step: the rack grows by one and the pile stays empty.
    DragTo(TablePoints::Stack(), TablePoints::OwnPile());
    EXPECT_THAT(PileIds(0), IsEmpty());
    EXPECT_EQ(RackIds().size(), dealt.size() + 1);

    Play(TutorialStep::SortAfterStack);
    Game().Wait(Instruction);
    // A wrong tile on the pile and the right tile on the stack are both refused. The double tap
    // then throws the right one, so that way of throwing works here too.
    ThrowTile(0);
    DropOnStack(Black13);
    EXPECT_THAT(PileIds(0), IsEmpty());
    DoubleTap(Black13);
    UntilStep(TutorialStep::TakeDiscard);
    EXPECT_THAT(PileIds(0), ElementsAre(Black13));

    Game().Wait(Instruction);
    DrawFromStack({1, 5});
    // One tile drawn and one thrown bring the rack back to its first size; the draw from the stack
    // just tried must not add to it.
    EXPECT_EQ(RackIds().size(), dealt.size());
    Game().Tap(TablePoints::LeftPile());
    UntilStep(TutorialStep::SortAfterDiscard);
    ExpectNoTableCommandSent();
}

TEST_F(TutorialJourney, LeavingAtAnyStepByEitherExitLeavesNothingBehind) {
    // The last step is included, and each round starts from a new sign-in, so a round that left
    // something behind would spoil the next.
    for (int step = TutorialStep::Intro; step <= TutorialManager::MaxTutorialStep; ++step) {
        for (const bool byPrompt : {false, true}) {
            SCOPED_TRACE(fmt::format("step {}, by the prompt: {}", step, byPrompt));
            StartFromSettings();
            Game().UntilText("ben Vuro");
            // The prompt is reached with Back from the table, which must be open first. The other
            // exit is also tried without that wait.
            if (byPrompt) Game().Until(ViewKey::Table);
            ASSERT_NO_FATAL_FAILURE(PlayUpTo(step));
            if (byPrompt) {
                Game().Back();
                Game().Tap("confirm_leave");
            } else {
                Game().Tap("exit_tutorial");
                Game().Tap("ÇIK");
            }
            ExpectQuietLobby();
        }
    }
    ExpectOrdinaryGame();
}

TEST_F(TutorialJourney, TheWelcomeScreenStartsItAndItsFirstCompletionIsLogged) {
    LogInAsGuest(FirstLaunch::Show);
    // Joined before the tutorial so that the end of the test can show the player still in the same
    // saloon.
    const int saloon = 2;
    Game().Wait(1s);
    LobbyServices::JoinSaloon(saloon);
    Game().Wait(1s);
    ASSERT_EQ(LobbyManager::Instance()->CurrentSaloon()->Id, saloon);
    Game().Show(ViewKey::Welcome);
    Game().Tap("tutorial");
    EXPECT_TRUE(StorageManager::Instance()->IsWelcomeShown());
    Game().Until(ViewKey::Tutorial);
    EXPECT_FALSE(Game().IsOpen(ViewKey::Welcome));

    Game().Tap("exit_tutorial");
    Game().Tap("ÇIK");
    // Leaving early counts as completing it, so the entry is there although no step was played.
    EXPECT_THAT(Files::Read(DeviceServices::DataFolder() / "analytics.jsonl").value(), HasSubstr("tutorial_complete"));
    EXPECT_EQ(LobbyManager::Instance()->CurrentSaloon()->Id, saloon);
}

TEST_F(TutorialJourney, IsRefusedAtARealTable) {
    StartGame({.Starter = MySeat});
    // The hand is compared afterwards, as a tutorial that started anyway would deal its own tiles.
    const std::vector<int> hand = IdsOf(GameManager::Instance()->Cards());
    Game().Tap("menu");
    Game().Tap("settings");
    Game().Tap("tutorial");
    Game().UntilText("önce masadan kalkmalısın");
    EXPECT_FALSE(Script().InTutorialMode());
    EXPECT_EQ(IdsOf(GameManager::Instance()->Cards()), hand);
}

TEST_F(TutorialJourney, ALostConnectionEndsIt) {
    StartFromSettings();
    PlayUpTo(TutorialStep::TakeStack);
    Game().Execute("drop");
    // The loss has to be noticed before the tutorial closes, hence the longer limit.
    EXPECT_TRUE(Game().Until([this] { return !Game().IsOpen(ViewKey::Tutorial); }, 30s));
    EXPECT_FALSE(Script().InTutorialMode());
}

}  // namespace
}  // namespace velmora
