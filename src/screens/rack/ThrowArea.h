#pragma once

#include <array>
#include <vector>

#include "core/Singleton.h"
#include "engine/tween/Tween.h"
#include "rules/CardData.h"

namespace velmora {

class Card;
class MoveGlow;

/// Flies a drawn tile to the seat at that place, and destroys it there.
Tween FlyToSeat(SceneObject* tile, int uiPosition);

/// One discard pile. Only its top tile shows.
class ThrowArea : public Component {
public:
    static constexpr Vec2 WellSize{1.84f, 2.44f};

    /// The pile at the right hand of that place: the player throws onto pile 0 and draws from pile 3.
    explicit ThrowArea(int index) : _index(index), _dropEnabled(index == 0), _pickUpEnabled(index == 3) {}

    /// Whether a tile let go at this point of the world is let go on this pile.
    bool IsTouching(Vec2 point) const;
    Card* TopCard() const;
    /// Top first.
    std::vector<CardData> GetAllCardDatas() const;
    /// Takes the top tile off and answers it; null for an empty pile.
    Card* RemoveFromTop();
    /// `tiles` are oldest first.
    void Sync(const std::vector<CardData>& tiles);
    void RemoveAll();
    void ToggleTake(bool allowed);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void Push(Card* card);
    void StackModified();
    void UpdateTakeStatus();

    int _index;
    bool _dropEnabled;
    bool _pickUpEnabled;
    /// The top tile last.
    std::vector<Weak<Card>> _cardStack;
    SceneObject* _container = nullptr;
    SceneObject* _takeBlocker = nullptr;
    MoveGlow* _glow = nullptr;
};

/// Holds tiles while they fly to a pile, above the rack and the piles.
class ThrowAnimationLayer : public Component {
public:
    void Clear();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
};

/// The table's four piles: which seat uses which, and the other players' throws and draws.
class ThrowAreaController : public StaticInstance<ThrowAreaController> {
public:
    static constexpr float ThrowTargetScale = 0.8f;
    static constexpr float ThrownCardFinalScale = 8.0f / 9;

    /// By the place at whose right hand they lie.
    const std::array<ThrowArea*, 4>& ThrowAreas() const { return _throwAreas; }
    /// The piles that the seat at this place draws from and throws onto, as the table is seated now.
    ThrowArea* TakeAreaOf(int uiPosition) const;
    ThrowArea* ThrowAreaOf(int uiPosition) const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void RemoveAll();
    void HideUnusedTakeAreas();
    void RestoreAllThrowAreas();
    /// Shrinks the piles under a shown hand away, with scale 0, and brings them back with 1.
    void StepAside(const Rect& hand, float scale);
    void OnThrownCardsSynced();
    Task<> OnPlayerThrown(int seat, int nextSeat, int tileId, bool isIdleThrow, bool wasMyTurn);
    Task<> ShowCardThrownAnimation(int tileId, int seat, int nextSeat);
    Task<> ShowIdleThrownAnimation(Card* card);
    void ShowOthersTakeAnimation(int seat);

    std::array<ThrowArea*, 4> _throwAreas{};
    ThrowAnimationLayer* _animationLayer = nullptr;
    /// Cancelled when the piles are cleared, so that an old game's throw moves no state of the next.
    CancellationSource _game;
};

}  // namespace velmora
