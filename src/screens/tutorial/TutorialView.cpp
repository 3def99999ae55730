/*
 * Plays the tutorial by passing events between the script in TutorialManager and the table. When
 * the script starts a step, the view shuts the buttons, the table and the tiles, lets the croupier
 * speak and the hand point, and then opens the one move wanted. What the player does at the table
 * is reported back to the script, which announces the move and later the next step. The steps are
 * coroutines that wait on the token of _dialogue, so renewing it ends the one that is running.
 * Disabling the view undoes the locks it has set on the table.
 */
#include "screens/tutorial/TutorialView.h"

#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "model/tutorial/TutorialManager.h"
#include "screens/ending/EndingAnimation.h"
#include "screens/rack/Card.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/ThrowArea.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/GameButtons.h"
#include "screens/tutorial/TableControls.h"
#include "screens/tutorial/TutorialGuides.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

const ViewRegistration<TutorialView> Registration(ViewKey::Tutorial);

constexpr int OwnPile = 0;
constexpr int LeftPile = 3;
// In world units. By the guides' measure of 4.5 to 300 of the interface's, a side is about 13,300
// interface units, so the blocker covers the view with much to spare.
constexpr Vec2 BlockerSize{200, 200};
/// How long each pointer has to show itself before the player may act.
constexpr Seconds TapHelperLead = 1250ms;
constexpr Seconds DragHelperLead = 1500ms;

TutorialManager& Script() {
    return *TutorialManager::Instance();
}

/// The server knows nothing of this table: there is no profile to open, no gift to send and nobody to invite.
void SetSeatsLocked(bool isLocked) {
    for (int place = 0; place < TableSeatCount; ++place) {
        const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(place);
        // A place may have nobody sitting at it.
        if (!seat) continue;
        auto* group = seat->Object()->GetOrAdd<CanvasGroup>();
        group->SetInteractable(!isLocked);
        // Seats beyond the tutorial's opponent are hidden while locked; unlocking shows each one
        // again.
        group->SetAlpha(isLocked && place > GameManager::TutorialEnemyPosition ? 0 : 1);
    }
}

}  // namespace

void TutorialView::Build(SceneObject& root) {
    const auto step = kit::Box{kit::Label(_textCurrentStep, theme::Caption)}.Size(170, 56).Background(theme::Pill);
    const auto exit = kit::IconButton(_buttonExitTutorial, "close", theme::Red).Name("exit_tutorial");
    const auto rematch = kit::Button(_buttonRematch, Localised("REMATCH"), theme::Gold.Sized(56)).Name("rematch");
    const auto curtain = kit::Box{kit::FeltBackdrop(), kit::Picture("login/logo", 820).Offset({0, -110})};
    // Built first, so the croupier can greet the player in front of it while it hides and blocks
    // what lies below.
    kit::Build(root, curtain.Fill().Blocking().With<AppearWithFade>().Bind(_curtain));
    kit::Build(root, kit::Widget(_croupier).Fill());
    kit::Build(root, kit::Row{step, exit}.Gap(20).At(Anchor::TopRight, {-28, -24}));
    kit::Build(root, rematch.Size(480, 136).Offset({0, 110}).With<AppearWithScale>().Hidden());
    kit::Build(root, kit::Widget(_handHelper).Name("hand"));
}

void TutorialView::Initialize() {
    SceneObject* world = ViewManager::Instance()->GameContainer();
    _controls = world->AddChild("tutorial controls", false)->Add<TableControls>();
    _gameBlocker = world->AddChild("tutorial blocker", false);
    // One layer under the buttons, 19 against 20: it takes the touches meant for the tiles and
    // piles but leaves an enabled button within reach.
    _gameBlocker->Add<BoxCollider>(BlockerSize)->SetSortingLayer(TableControls::Layer - 1);
}

void TutorialView::WhenEnabled() {
    Listen(TutorialManager::OnTutorialStepStarted, &TutorialView::OnTutorialStepStarted);
    Listen(TutorialManager::OnGameExecutionStarted, &TutorialView::OnGameExecutionStarted);
    Listen(TutorialManager::OnCurrentTutorialStepUpdated,
           [this] { _textCurrentStep->SetText(Localised("Step = {0}", Script().CurrentTutorialStep())); });
    // The last step and every early exit end the mode.
    Listen(TutorialManager::OnTutorialModeChanged, [this] {
        if (!Script().InTutorialMode()) Hide();
    });
    // No tile is to be moved in the pass step, so a sort that finishes during it is followed by a
    // new lock.
    Listen(SortingHelper::OnSortFinished, [this] {
        if (Script().IsAt(TutorialStep::Pass)) LockAllCards();
    });
    Listen(_buttonExitTutorial->OnClick, &TutorialView::AskToExit);
    Listen(_buttonRematch->OnClick, [] { Script().ActEndGame(); });
    ConnectTable();
}

void TutorialView::ConnectTable() {
    Listen(Istaka::OnDealingCompleted, [] { Script().OnDealingCompleted(); });
    Listen(Istaka::OnRepositionComplete, &TutorialView::OnRepositionComplete);
    // A draw from the deck is reported twice, as the tile taken and as the move made. One from the
    // discard pile needs the first report alone.
    Listen(Card::OnTakenFromDeck, [](const Card* card) {
        Script().OnTakenFromDeck(card);
        Script().ActTakeFromStack();
    });
    Listen(Card::OnTakenFromDiscard, [](const Card* card) { Script().OnTakenFromDiscard(card); });
    Listen(Card::DragEnded, [](const Card* card) { Script().OnDragEnded(card); });
    // Throws onto other piles, such as the opponent's, are not the player's move and are not
    // reported.
    Listen(Card::OnThrowStarted, [](const Card* card, const ThrowArea* pile) {
        if (pile == ThrowAreaController::Instance()->ThrowAreaOf(OwnPile)) Script().ActThrowCard(card->Id());
    });
    // An animation that was cut short does not count as the end of the game.
    Listen(EndingAnimation::OnAnimationEnded, [](bool wasCancelled) {
        if (!wasCancelled) Script().OnPostGameAnimationComplete();
    });
}

void TutorialView::WhenAddedToScene() {
    Arrive();
}

// Sets the scene behind the curtain, waits a second and then hands over to the script. The step
// label is filled in here because the script has not announced a step yet.
Task<> TutorialView::Arrive() {
    Log::Info("Tutorial OnAddedToScene");
    _textCurrentStep->SetText(Localised("Step = {0}", static_cast<int>(TutorialStep::Intro)));
    _curtain->SetActive(true);
    _controls->SetActive(true);
    _controls->DisableAll();
    SetSeatsLocked(true);
    // The wait holds a fresh token, so a view that is closed within this second never starts the
    // intro.
    co_await Delay(1000ms, _dialogue.Renew());
    // Shown by itself, the overlay has no game to play on.
    if (!Script().InTutorialMode()) Script().StartTutorial();
    // Asked again, because the start just above may not have put the script into the mode; the
    // view then closes.
    if (Script().InTutorialMode()) {
        Script().StartIntro();
    } else {
        Hide();
    }
}

void TutorialView::WhenDisabled() {
    // Stops a step in the middle of its waits before the things it would touch are put away.
    _dialogue.Renew();
    _croupier->HideInformative(false);
    _handHelper->Hide();
    _buttonRematch->SetActive(false);
    _cards.clear();
    _throwableCard = nullptr;
    // The controls and the blocker are made in Initialize, so without them there is nothing at the
    // table to undo.
    if (!_controls) return;
    _controls->Restore();
    _controls->SetActive(false);
    _gameBlocker->SetActive(false);
    SetSeatsLocked(false);
}

// ---- Leaving

/// At the table the key is the table's, whose leave prompt also ends the tutorial.
bool TutorialView::HandleBack() {
    if (!_curtain->IsActiveSelf()) return false;
    AskToExit();
    return true;
}

void TutorialView::AskToExit() {
    ViewManager::Instance()->Alert(Localised("Exit Tutorial"), Localised("Are you sure you want to exit the tutorial?"),
                                   Localised("STAY"), nullptr, Localised("EXIT").Text(), [this] {
                                       // Checked when EXIT is tapped, since the tutorial may have
                                       // ended while the question stood open.
                                       if (Script().InTutorialMode()) GameManager::Instance()->LeaveTutorial();
                                       Hide();
                                   });
}

// ---- The steps

void TutorialView::OnTutorialStepStarted(int step) {
    // Everything is shut first and the last step's dialogue ended, so each step only has to open
    // its own move. Any step not named below gets the farewell.
    _dialogue.Renew();
    _controls->DisableAll();
    _gameBlocker->SetActive(true);
    LockAllCards();
    switch (step) {
        case TutorialStep::Intro: Greet(); break;
        case TutorialStep::Pass: AskForPass(); break;
        case TutorialStep::TakeStack:
            AskForTake("Because you've already passed this card, your only option now is to draw from the deck.",
                       [] { return TableGeometry::Current().Stack(); });
            break;
        case TutorialStep::SortAfterStack:
        case TutorialStep::SortAfterDiscard: AskForSort(); break;
        case TutorialStep::ThrowHighestAfterSort: AskForThrow(); break;
        case TutorialStep::TakeDiscard:
            AskForTake("What a chance! This is the card we're looking for! Go ahead and grab that card!",
                       [] { return TableGeometry::Current().Pile(LeftPile); });
            break;
        case TutorialStep::Gin: AskForGin(); break;
        default: SayGoodbye();
    }
}

// Speaks in front of the curtain, then opens the table and deals. The end of the dealing comes
// back through Istaka::OnDealingCompleted, which lets the script go on.
Task<> TutorialView::Greet() {
    co_await ShowInformative("Hey, I'm Vuro! I'll be here to walk you through your very first game.");
    co_await Pause(1000ms);
    _curtain->SetActive(false);
    ViewManager::Instance()->Show(ViewKey::Table);
    GameManager::Instance()->DealTutorial();
}

Task<> TutorialView::AskForPass() {
    // The button is in view from the start, but it is enabled only after the hand has pointed at
    // it for 1.25 seconds.
    _controls->ButtonPass()->SetActive(true);
    co_await ShowInformative("Let's see if the card in the discard pile could be useful. Hmm...");
    co_await Pause(1000ms);
    co_await ShowInformative("I believe we should <b>PASS</b> this round!");
    co_await ShowTapHelper(_controls->ButtonPass()->Object());
    _controls->Enable(_controls->ButtonPass());
}

// Serves both draws. The pile is a function, so the hand finds it again if the table's geometry
// changes.
Task<> TutorialView::AskForTake(std::string line, std::function<Vec2()> pile) {
    co_await ShowInformative(std::move(line));
    _handHelper->ShowTake(std::move(pile));
    co_await Pause(DragHelperLead);
    // Opens the piles only: the tiles in the rack stay locked from the start of the step.
    _gameBlocker->SetActive(false);
}

Task<> TutorialView::AskForSort() {
    co_await ShowInformative("Let's sort our hand by clicking the <b>SORT</b> button.");
    co_await ShowTapHelper(_controls->ButtonSort()->Object());
    _controls->Enable(_controls->ButtonSort());
}

Task<> TutorialView::AskForThrow() {
    co_await ShowInformative("It's time to reduce your <b>Deadwood</b> now. Discard the highest card from your hand.");
    // The list is in rack order, so this counts on the sort of the step before to have put the
    // highest card last.
    if (!_cards.empty()) _throwableCard = _cards.back();
    // Done while the blocker is still up, so that no other tile can be dragged once it goes.
    LockAllCardsExceptLast();
    ShowThrowHelper();
    co_await Pause(DragHelperLead);
    _gameBlocker->SetActive(false);
}

// Here the button works before the hand appears. If the player presses early, the reaction to the
// move renews the dialogue, and the waits below end without showing the hand.
Task<> TutorialView::AskForGin() {
    co_await ShowInformative("You're doing awesome! Let's win with GIN. Just press the <b>GIN</b> button!");
    _controls->ButtonGin()->SetActive(true);
    _controls->Enable(_controls->ButtonGin());
    co_await Pause(1000ms);
    co_await ShowTapHelper(_controls->ButtonGin()->Object());
}

/// The buttons were disabled as the step began.
Task<> TutorialView::SayGoodbye() {
    co_await ShowInformative(
        "Great job! You've got the fundamentals of Gin Rummy down. Now, let's dive into the real action and start "
        "playing with actual opponents!");
    // With 1.8 seconds of typing for each line, REMATCH appears about 6.6 seconds after the
    // farewell begins.
    co_await Pause(3000ms);
    co_await ShowInformative("Press <b>REMATCH</b> to play your first game!");
    _buttonRematch->SetActive(true);
    _controls->Restore();
    _gameBlocker->SetActive(false);
}

// Answers a move that is being carried out: it ends the step's dialogue, takes the hand away and
// shuts the table until the next step.
Task<> TutorialView::OnGameExecutionStarted(int step) {
    // Leaves before the dialogue is renewed, so a farewell that is being spoken is not cut off.
    if (step == TutorialStep::GameEnded) co_return;
    _dialogue.Renew();
    _controls->DisableAll();
    _handHelper->Hide();
    // With no tile chosen, OnRepositionComplete does not bring the hand back when the rack closes
    // up after the throw.
    _throwableCard = nullptr;
    // A drawn tile is still in the player's hand.
    if (step != TutorialStep::TakeStack && step != TutorialStep::TakeDiscard) _gameBlocker->SetActive(true);
    if (step == TutorialStep::Pass) {
        _controls->ButtonPass()->SetActive(false);
        co_await ShowInformative("Well done! Now, it's time to wait for your turn.");
        co_await Pause(1000ms);
    }
    // After a pass this is reached only if no new step has begun, so it cannot hide the next
    // step's line.
    _croupier->HideInformative();
}

// ---- Voice, hand and locks

Task<> TutorialView::ShowInformative(std::string line) {
    // Taken before the typing starts. Read afterwards, it would be the token of a newer dialogue,
    // and the old step would carry on beside the new one. Throwing here ends the calling step as
    // well.
    const CancellationToken cancel = _dialogue.Token();
    co_await _croupier->ShowInformative(Localised(std::move(line)));
    cancel.ThrowIfCancellationRequested();
}

Wait TutorialView::ShowTapHelper(const SceneObject* button) {
    Script().SetCanPass(true);
    // The position is asked for on each frame, so the button must outlive the gesture.
    _handHelper->ShowTap([button] { return button->WorldPosition(); });
    return Pause(TapHelperLead);
}

void TutorialView::ShowThrowHelper() {
    if (_cards.empty()) {
        Log::Error("Error at show throw helper! null or 0 cards");
    } else if (!_throwableCard) {
        Log::Error("_throwableCard is null at ShowThrowHelper");
    } else {
        // The slot is read once, so a tile that changes its slot needs a new call, which
        // OnRepositionComplete makes. The slot's position is looked up on each frame.
        _handHelper->ShowThrow(
            [slot = _throwableCard->Location()] { return Istaka::Instance()->SlotRect(slot).Centre(); },
            [] { return TableGeometry::Current().Pile(OwnPile); });
    }
}

void TutorialView::OnRepositionComplete(const std::vector<Card*>& cards) {
    _cards.assign(cards.begin(), cards.end());
    // The list lacks the tile while it is on its way to the pile.
    if (!Script().IsAt(TutorialStep::ThrowHighestAfterSort) || !GameManager::Instance()->CanThrow()) return;
    // Empty until AskForThrow has spoken its line and chosen the tile, so a rack that settles
    // earlier does not show the hand too soon.
    if (!_throwableCard) return;
    LockAllCardsExceptLast();
    Log::Warning("Showing throw helper at OnRepositionComplete");
    ShowThrowHelper();
}

void TutorialView::LockAllCards() {
    // The references are weak, so tiles destroyed since the last reposition are skipped.
    for (Card* card : _cards) {
        if (card) card->SetDraggable(false);
    }
}

void TutorialView::LockAllCardsExceptLast() {
    if (_cards.empty()) Log::Error("Error at LockAllCardsExceptLast! null or 0 cards");
    for (Card* card : _cards) {
        // Despite the name, the tile left free is the chosen one, wherever it now stands. With
        // none chosen, every tile is locked.
        if (card) card->SetDraggable(card == _throwableCard.Get());
    }
}

}  // namespace velmora
