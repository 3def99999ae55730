#pragma once

#include <deque>
#include <memory>

#include "core/Singleton.h"
#include "engine/tween/Tween.h"

namespace velmora {

class Card;
class MoveGlow;
class Text;
struct EndingResponse;
enum class GameState;

/// The count of tiles left, which rides on the stack while a game runs.
class DeckTileManager : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void Refresh();

    SceneObject* _circle = nullptr;
    Text* _textCount = nullptr;
};

/// The face-down stack in the middle of the table and the indicator beside it, with all that happens there. It is a
/// view: it checks itself against the table model at each turn and rebuilds when the two differ.
class Deck : public StaticInstance<Deck> {
public:
    static inline Event<> OnDeckReady;
    static inline Event<> OnGostergeAppeared;
    /// A player showed the indicator's twin: the seat, the chips won, and the sentence that says so.
    static inline Event<int, std::int64_t, std::string> OnGostergeAnnounced;
    static inline Event<Card*, std::shared_ptr<EndingResponse>> OnFinishingThrowStarted;
    static inline Event<> OnFinishingThrowAtMax;
    /// Also raised when the throw was cut short.
    static inline Event<std::shared_ptr<EndingResponse>> OnFinishingThrowCompleted;

    /// Whether a tile let go at this point of the world is let go on the stack.
    bool IsTouching(Vec2 point) const;
    /// The indicator's place, in screen pixels.
    Vec2 GostergeUIPosition() const { return _gostergeContainer->ScreenPosition(); }
    Card* GostergeCard() const;
    /// The tile that a draw takes, or null.
    Card* TopCard() const;
    /// How many tiles are shown, not how many are left.
    int Count() const { return static_cast<int>(_cardStack.size()); }
    bool TakeEnabled() const;
    void ToggleTake(bool allowed);

    /// Flies a face-down tile to that seat.
    Tween PlayerTookFromDeck(int seat);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    Task<> PrepareDeck();
    Task<> AddOpenedCard(int tileId, CancellationToken cancel);
    void AddCard(int position);
    void UpdateSortingOrders();
    Task<> RefreshDeck();
    void OnTakenFromDeck(Card* card);
    void RemoveFromTop();
    void RemoveAll();

    void OnAfterGameStateChanged(GameState state);
    void UpdateTakeStatus();
    bool IsValid() const;
    void OnTableSynced(bool isActive);

    Task<> ShowGosterge(int seat, std::int64_t chipsWon);
    Task<> ShowEndingAnimationThrow(std::shared_ptr<EndingResponse> ending);

    /// The top tile first.
    std::deque<Weak<Card>> _cardStack;
    Weak<Card> _gostergeCard;
    /// Cancelled whenever the stack is cleared, so that nothing is laid late.
    CancellationSource _laying;
    CancellationSource _gostergeAnimationCancellationSource;

    SceneObject* _cardContainer = nullptr;
    SceneObject* _gostergeContainer = nullptr;
    SceneObject* _gostergeBg = nullptr;
    SceneObject* _finishingThrowContainer = nullptr;
    SceneObject* _gostergeAnimationContainer = nullptr;
    SceneObject* _takeBlocker = nullptr;
    MoveGlow* _takableGlow = nullptr;
};

}  // namespace velmora
