/*
 * Turns presses, drags and releases on a tile into moves of the hand. A press that CanPickUp
 * allows lifts the tile or, soon after the last lift, acts as a double tap; a drag carries the
 * tile, and after a long press its whole group; a release is routed by where the pointer is to the
 * stack, throw area 0 or the rack. Lift sets _isDragging, and without it drags and releases leave
 * the tile where it lies. Double taps and pile drops meet in ProceedDrop.
 */
#include "core/VibrationManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardGroup.h"
#include "screens/rack/Deck.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/ThrowArea.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// Measured from the lift to the next press, not from the release: after a lift at 1.00 s, a press
// at 1.25 s is a double tap and one at 1.35 s lifts again.
constexpr TimeSpan DoubleTapDelayInMillis = 300ms;
constexpr TimeSpan TooShortToDropIntervalInMillis = 70ms;
constexpr Seconds LongPressWaitSeconds = 350ms;
constexpr float BreakDoubleTapDistanceThreshold = 0.125f;
constexpr int HandBeforeThrow = 15;

GameManager& Game() {
    return *GameManager::Instance();
}

}  // namespace

bool Card::CanPickUp() const {
    const Istaka* rack = Istaka::Instance();
    const bool isRackReady = rack && !rack->IsDealingCards() && !rack->IsPlacingSortResults();
    return isRackReady && Input::TouchCount() <= 1 && !Game().IsSpectating() && !_isEndingCard && !_isMoving;
}

void Card::OnPointerDown(const PointerEvent& event) {
    if (!CanPickUp()) {
        Log::Info("Cannot pick up!");
    } else if (Clock::UnscaledTime() - _dragStartedAt < DoubleTapDelayInMillis) {
        OnDoubleTap();
    } else {
        Lift(event.WorldPosition());
    }
}

void Card::Lift(Vec2 pointer) {
    // A tween still running would pull the tile away from the pointer, and may have left it at a
    // half-way scale, hence the reset that follows.
    Tween::Kill(Object());
    Object()->SetScale(1);
    _isMovingWithGroup = false;
    _canLongPress = true;
    _isDragging = true;
    _dragStartedAt = Clock::UnscaledTime();
    _dragStartPosition = Object()->WorldPosition();
    // Keeps the grip: a tile at (2, 1) pressed at (2.1, 1.2) gets (-0.1, -0.2), which OnDrag adds
    // to the pointer, so the tile does not jump to centre itself.
    _dragOffset = _dragStartPosition - pointer;

    if (_inDeck) {
        _draggedFrom = DragSource::Deck;
        Game().OnTakenFromDeck(this);
        OnTakenFromDeck.Raise(this);
    } else if (_inDiscard) {
        _draggedFrom = DragSource::Discard;
        Game().OnTakenFromDiscard(this);
        OnTakenFromDiscard.Raise(this);
    } else {
        _draggedFrom = DragSource::Istaka;
        OnTakenFromIstaka.Raise(this);
        if (Istaka::Instance()->IsTileInGroup(this))
            _longPress = After(LongPressWaitSeconds, [this] { OnLongPressed(); });
    }

    SetDraggable(true);
    SetSortingOrderId(HeldSortingOrder);
    SetInHand(true);
    Object()->SetRotation(0);
    SetLifted(true);
}

void Card::OnDoubleTap() {
    if (IsOkey()) {
        ToggleFlip(true);
        return;
    }
    if (!Game().CanThrow()) return;
    if (Game().CardCount() != HandBeforeThrow) Log::Info("Throw CardCount != 15, {0} at doubleTap", Game().CardCount());
    if (!CheckNotTakenFromLeft()) return;
    VibrationManager::Instance()->Rigid();
    OnDoubleTapThrown.Raise(this);
    ProceedDrop();
}

void Card::OnLongPressed() {
    if (!_cardGroup || _cardGroup->Count() < 2) return;
    VibrationManager::Instance()->LightImpact();
    _isMovingWithGroup = true;
    _cardGroup->BounceAll();
    for (Card* card : _cardGroup->Cards()) card->SetInHand(true);
    // Side by side, lifted tiles would overlap; the bounce shows that they are in the hand.
    SetLifted(false);
    OnCardGroupDetached.Raise(_cardGroup);
}

// The cleared flag also records that the tile has moved, and stays cleared until the next lift:
// dragging back to the start does not revive the long press.
void Card::CancelLongPress() {
    _canLongPress = false;
    _longPress.Cancel();
}

void Card::OnDrag(const PointerEvent& event) {
    if (!_isDragging) return;
    const Vec2 target = event.WorldPosition() + _dragOffset;
    if (_canLongPress && glm::distance(target, _dragStartPosition) > BreakDoubleTapDistanceThreshold) CancelLongPress();
    Object()->SetWorldPosition(target);
    if (_isMovingWithGroup && _cardGroup) _cardGroup->SnapAround(this, target);
}

void Card::OnPointerUp(const PointerEvent& event) {
    // Must be read before CancelLongPress, which clears the flag.
    const bool stayedInPlace = _canLongPress;
    CancelLongPress();
    if (!_isDragging) {
        Log::Info("Mouse up in ! dragging card.");
        return;
    }
    LetGo();
    _isDragging = false;
    SetThrowable(false);
    SetLifted(false);
    // A hand that trembled during a tap must not start a slide, which would refuse the second tap of a double tap.
    if (stayedInPlace) Object()->SetWorldPosition(_dragStartPosition);

    if (Clock::UnscaledTime() - _dragStartedAt < TooShortToDropIntervalInMillis) {
        Log::Info("Too short drop, returning back!");
        Istaka::Instance()->ReturnBack(this);
    } else {
        Drop(event.WorldPosition());
    }
    _isMovingWithGroup = false;
    DragEnded.Raise(this);
}

// What it carried goes back under the overlays; the drop may regroup the tiles, so this comes first.
void Card::LetGo() {
    SetInHand(false);
    if (_isMovingWithGroup && _cardGroup) {
        for (Card* card : _cardGroup->Cards()) card->SetInHand(false);
    }
}

void Card::KillDrag() {
    CancelLongPress();
    // LetGo reads _isMovingWithGroup to find the tiles to put down, so it must run before that
    // flag is cleared. DragEnded is not raised on this path.
    if (_isDragging) LetGo();
    if (std::exchange(_isDragging, false)) SetLifted(false);
    _isMovingWithGroup = false;
    SetThrowable(false);
}

void Card::Drop(Vec2 dropPosition) {
    // Tested first, so that a carried group goes to the rack wherever it is let go, and can
    // neither be thrown nor finish the hand.
    if (_isMovingWithGroup) {
        Istaka::Instance()->DropCardWithGroup(this, dropPosition);
    } else if (Deck::Instance()->IsTouching(dropPosition)) {
        DropOnStack(dropPosition);
    } else if (ThrowAreaController::Instance()->ThrowAreaOf(0)->IsTouching(dropPosition)) {
        DropOnPile(dropPosition);
    } else {
        DropOnRack(dropPosition);
    }
}

void Card::DropOnRack(Vec2 dropPosition) {
    Istaka::Instance()->DropCard(this, dropPosition, Object()->WorldPosition());
}

void Card::DropOnStack(Vec2 dropPosition) {
    if (Game().IsGostergeEnabled()) {
        if (IsOtherGosterge()) {
            Log::Info("GOSTERGE WITH {0}", Id());
            TableServices::Gosterge(Id());
        }
        Istaka::Instance()->ReturnBack(this);
        return;
    }
    // A click on the stack draws a tile and lets it go right there, which is no attempt to finish.
    const bool wasOnlyClicked = _draggedFrom == DragSource::Deck && Object()->WorldPosition() == _dragStartPosition;
    // The exact comparison above relies on OnPointerUp, which puts a tile that stayed within the
    // drag threshold back on its start position before the drop.
    if (!Game().CanThrow() || wasOnlyClicked || Game().InTutorial()) {
        DropOnRack(dropPosition);
        return;
    }

    if (Game().CardCount() != HandBeforeThrow) Log::Info("Finish CardCount != 15, {0}", Game().CardCount());
    const CheckCompleteResult result = Istaka::Instance()->CheckComplete(Game().IsGoingDouble());
    if (result.IsValid) {
        Log::Info("Congrats!!! You can finish the hand");
        Game().SetFinishTileId(Id());
        TableServices::Finish(Id(), result.Groups);
        DestroySelf();
        return;
    }
    if (result.ErrorCode == CheckCompleteResult::CheckCompleteErrorCode::InvalidCount) {
        TableServices::SyncHand();
    } else {
        ViewManager::Instance()->Toast(Localised("Elin bitmemiş, tekrar kontrol etmelisin."));
    }
    DropOnRack(dropPosition);
}

void Card::DropOnPile(Vec2 dropPosition) {
    if (!Game().CanThrow()) {
        Log::Info("Cannot throw because state = {0}", velmora::ToString(Game().State()));
        DropOnRack(dropPosition);
        const bool mustDraw = Game().State() == GameState::MyTurn;
        ViewManager::Instance()->ToastError(Localised(mustDraw ? "Taş çekmen gerekli." : "Lütfen sıranı bekle."));
        return;
    }
    if (Game().CardCount() != HandBeforeThrow) Log::Warning("Throw CardCount != 15, {0}", Game().CardCount());
    if (CheckNotTakenFromLeft()) {
        ProceedDrop();
    } else {
        Istaka::Instance()->ReturnBack(this);
    }
}

bool Card::CheckNotTakenFromLeft() const {
    // NoTile means that nothing was taken from the left, so no tile is barred. If tile 42 was
    // taken, 42 is refused and 43 may go.
    if (Game().LeftTakenTileId() == NoTile || Game().LeftTakenTileId() != Id()) return true;
    Log::Info("Cannot throw left taken tile");
    ViewManager::Instance()->ToastError(Localised("Soldan alınan taşı bu tur atamazsın."));
    return false;
}

// Checks nothing itself: callers must have passed CanThrow and CheckNotTakenFromLeft. The throw
// animation is not awaited, so the service call does not wait for the tile to land, and a tile
// missing from the hand is logged but still thrown.
void Card::ProceedDrop() {
    Game().ChangeState(GameState::Throwing);
    if (!Game().RemoveCardFromHand(Id())) Log::Error("Couldn't remove card from hand!");
    Throw(ThrowAreaController::Instance()->ThrowAreaOf(0), ThrowAreaController::ThrowTargetScale);
    TableServices::Throw(Id());
}

}  // namespace velmora
