#pragma once

#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "rules/CardData.h"
#include "screens/rack/RackLayout.h"

namespace velmora {

class BoxCollider;
class CardGroup;
class Image;
class ShiningCard;
class SortingGroup;
class ThrowArea;
struct EndingResponse;

enum class DragSource { Deck, Discard, Istaka };

/// One tile object, wherever it lies: its look and animations (Card.cpp) and the player's gestures on it
/// (CardGestures.cpp). The rack, the stack and the piles learn through its events what the player did.
class Card : public Component, public PointerHandler {
public:
    static constexpr std::string_view Tag = "Card";
    static constexpr int HeldSortingOrder = 100;

    static inline Event<Card*> OnTakenFromDeck;
    static inline Event<Card*> OnTakenFromDiscard;
    static inline Event<Card*> OnTakenFromIstaka;
    static inline Event<Card*> OnDoubleTapThrown;
    /// A long press picked up this group.
    static inline Event<std::shared_ptr<CardGroup>> OnCardGroupDetached;
    /// Raised after the drop was handled.
    static inline Event<Card*> DragEnded;
    static inline Event<Card*, ThrowArea*> OnThrowStarted;
    static inline Event<Card*, ThrowArea*> OnThrowCompleted;
    static inline Event<CardData> OnCardDestroyed;
    /// Nothing raises these two; the finishing throw is the centre stack's.
    static inline Event<Card*> OnFinishingThrowStarted;
    static inline Event<Card*, std::shared_ptr<EndingResponse>> OnFinishingThrowCompleted;

    // Identity

    const CardData& Data() const { return _data; }
    void SetData(const CardData& data);
    int Id() const { return _data.Id(); }
    void SetId(int id);
    void ResetOnRelease() { SetId(CardData::HiddenId); }
    bool IsOkey() const;
    bool IsOtherGosterge() const;
    bool HasGostergeColor() const;
    /// Whether it counts on this table's multiplier.
    bool IsCarpanli() const;
    std::string ToString() const;

    // Where it lies

    bool InDeck() const { return _inDeck; }
    void SetInDeck(bool inDeck) { _inDeck = inDeck; }
    bool InDiscard() const { return _inDiscard; }
    void SetInDiscard(bool inDiscard) { _inDiscard = inDiscard; }
    bool IsEndingCard() const { return _isEndingCard; }
    void SetEndingCard(bool isEndingCard);
    /// The rack slot that it was last stored in, which is how it finds its way back.
    IstakaCoord Location() const { return _location; }
    void SetLocation(IstakaCoord slot) { _location = slot; }
    int RowId() const { return _location.Row; }
    int ColId() const { return _location.Col; }
    const std::shared_ptr<CardGroup>& Group() const { return _cardGroup; }
    int IndexInGroup() const { return _indexInGroup; }
    void SetGroup(std::shared_ptr<CardGroup> group, int indexInGroup);
    void Ungroup() { SetGroup(nullptr, 0); }

    // Look

    int SortingOrderId() const;
    void SetSortingOrderId(int order);
    void RestoreSortingOrder() { SetSortingOrderId(0); }
    /// While the player holds it, it is drawn over everything laid over the table.
    void SetInHand(bool inHand);
    bool IsFlipped() const { return _isFlipped; }
    bool IsFlipping() const { return _flip.IsRunning(); }
    /// Flipped is face down.
    void SetFlipped(bool flipped, bool animated, bool isLong = false);
    void Flip(bool animated, bool isLong = false) { SetFlipped(true, animated, isLong); }
    void UnFlip(bool animated, bool isLong = false) { SetFlipped(false, animated, isLong); }
    void ToggleFlip(bool animated, bool isLong = false) { SetFlipped(!_isFlipped, animated, isLong); }
    void SetThrowable(bool isThrowable);
    void UpdateCarpanState();
    void UpdateGostergeGlow();
    void HighlightForGroup();
    void ResetHighlight();

    // Animations

    bool IsMoving() const { return _isMoving; }
    Tween MoveTowards(Vec2 position, Seconds duration, Ease ease);
    void OnMoveComplete();
    /// Ends when the tile has landed on the pile, or was destroyed on its way.
    Task<> Throw(ThrowArea* pile, float targetScale);
    void Shine();
    void Bounce();
    void HighlightForCarpanli();
    void MuteForCarpanli();

    void Remove();
    void DestroySelf();

    // Gestures

    bool IsDraggable() const { return _isDraggable; }
    void SetDraggable(bool isDraggable);
    bool IsDragging() const { return _isDragging; }
    bool IsMovingWithGroup() const { return _isMovingWithGroup; }
    DragSource DraggedFrom() const { return _draggedFrom; }
    bool CanPickUp() const;
    /// Ends a drag from outside, without a drop.
    void KillDrag();

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Build(SceneObject& root) override;
    void WhenDestroyed() override;

private:
    void ShowSide(bool back);
    void RefreshDisabler();
    Task<> AnimateFlip(bool isLong);
    /// Raises the tile off the table, or sets it down.
    void SetLifted(bool isLifted);

    void Lift(Vec2 pointer);
    void OnDoubleTap();
    void OnLongPressed();
    void CancelLongPress();
    void LetGo();
    void Drop(Vec2 dropPosition);
    void DropOnStack(Vec2 dropPosition);
    void DropOnPile(Vec2 dropPosition);
    void DropOnRack(Vec2 dropPosition);
    /// Answers false after telling the player why not.
    bool CheckNotTakenFromLeft() const;
    void ProceedDrop();

    CardData _data;
    IstakaCoord _location;
    std::shared_ptr<CardGroup> _cardGroup;
    int _indexInGroup = 0;
    bool _inDeck = false;
    bool _inDiscard = false;
    bool _isEndingCard = false;
    bool _isFlipped = false;
    bool _showsBack = false;
    bool _isMoving = false;
    Tween _move;
    Task<> _flip;

    bool _isDraggable = true;
    bool _isDragging = false;
    bool _canLongPress = true;
    bool _isMovingWithGroup = false;
    DragSource _draggedFrom = DragSource::Deck;
    Seconds _dragStartedAt = -1h;
    Vec2 _dragStartPosition{};
    Vec2 _dragOffset{};
    Task<> _longPress;

    SortingGroup* _sortingGroup = nullptr;
    BoxCollider* _collider = nullptr;
    /// The lift and the flip each scale an object of their own, so that neither fights a throw.
    SceneObject* _lift = nullptr;
    SceneObject* _body = nullptr;
    SceneObject* _disabler = nullptr;
    Image* _shadow = nullptr;
    Image* _baseRenderer = nullptr;
    Image* _groupHighlightRenderer = nullptr;
    Image* _carpanGlowRenderer = nullptr;
    Image* _gostergeOkeyGlow = nullptr;
    ShiningCard* _shiningCard = nullptr;
};

}  // namespace velmora
