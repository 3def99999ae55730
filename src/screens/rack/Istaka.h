#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "engine/tween/Ease.h"
#include "rules/GroupRules.h"
#include "screens/rack/RackLayout.h"

namespace velmora {

class Card;
class CardGroup;
struct EndingResponse;
enum class GameState;

/// The local player's two-row rack. It is a view of the table model's hand: the player arranges it freely, and it
/// rebuilds itself when it finds that the two differ. Each section below is implemented in the file it names.
class Istaka : public StaticInstance<Istaka> {
public:
    static inline Event<> OnDealingCompleted;
    /// The server threw this tile for the idle player.
    static inline Event<Card*> OnMyIdleThrow;
    static inline Event<> OnCarpanCountUpdated;
    /// Tiles have changed places: all that stand in slots, in rack order.
    static inline Event<std::vector<Card*>> OnRepositionComplete;
    /// The winner's multiplier tiles are about to be counted, and then the running count.
    static inline Event<std::shared_ptr<EndingResponse>> OnFinishingCarpansStarted;
    static inline Event<int> OnFinishingCarpanUpdated;

    // ---- Slots and groups (Istaka.cpp)

    int MaxCardsInRow() const { return _maxCardsInRow; }
    Rect SlotRect(IstakaCoord slot) const;
    /// Null for an empty slot, and for one that is not on the rack.
    Card* GetCardAt(IstakaCoord slot) const;
    bool IsSlotFull(IstakaCoord slot) const { return GetCardAt(slot) != nullptr; }
    bool IsRowFull(int row) const;
    /// The tiles that stand in slots: the upper row from the left, then the lower.
    std::vector<Card*> Cards() const;
    int CardsCountInGrid() const { return static_cast<int>(Cards().size()); }
    Card* FindCard(int id) const;
    std::optional<IstakaCoord> FindFirstEmptySlot() const;
    /// That slot when it is on the rack and empty, else the first empty one.
    std::optional<IstakaCoord> FindValidDropSpot(IstakaCoord slot) const;

    /// The row's empty column nearest to the slot, the leftmost of two; 0 for a full row.
    int FindNearestEmptySlotColumnInRowSimple(IstakaCoord slot) const;
    /// Where each tile stands, by id.
    std::map<int, Vec2> StorePreviousPositions() const;
    static bool IsBelowTopBoundary(Vec2 position);

    /// The slot is taken at once; the tile then slides there.
    void AddCard(Card* card, IstakaCoord slot, bool isAnimated = true);
    void CreateCard(int id, IstakaCoord slot, Vec2 startPosition, bool isAnimated);
    /// Also stops a layout that is under way.
    void RemoveAll(bool updateCarpanCount);
    void Reset();
    void RestoreSortingOrders() const;
    void SetDefaultMoveEaseFunction(Ease ease) { _defaultMoveEaseFunction = ease; }

    void FindGroups();
    CheckCompleteResult CheckComplete(bool isGoingDouble);
    /// How many tiles on the rack have the indicator's colour.
    int CarpanCount() const { return _carpanCount; }

    // ---- Drops and draws (IstakaDrops.cpp)

    void DropCard(Card* card, Vec2 dropPosition, Vec2 cardPosition);
    void DropCardWithGroup(Card* card, Vec2 dropPosition);
    void ReturnBack(Card* card);
    /// Whether the tile's slot has a neighbour.
    bool IsTileInGroup(const Card* card) const;

    // ---- Whole hands (IstakaHands.cpp)

    /// While either holds, no tile can be picked up.
    bool IsDealingCards() const { return _isDealingCards; }
    bool IsPlacingSortResults() const { return _isPlacingSortResults; }
    /// Rebuilds the rack if it differs from the hand, unless it was checked a moment ago.
    void Sync();
    bool IsInvalid() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    using Ending = std::shared_ptr<EndingResponse>;
    static constexpr IstakaCoord Anywhere{-1, -1};

    bool IsOnRack(IstakaCoord slot) const;
    std::vector<IstakaCoord> Slots() const;
    void Store(Card* card, IstakaCoord slot);
    void ClearSlot(const Card* card);
    void ResetAllSlots();
    /// Every tile that belongs to the rack, those in the player's hand included.
    std::vector<Card*> OwnedCards() const;
    Card* NewCard(int id, Vec2 position);
    void SetCarpanCount(int count);

    void ListenToGestures();
    std::optional<IstakaCoord> FindDropSlot(Vec2 dropPosition) const;
    IstakaCoord FindNearestEmptySlot(Vec2 dropPosition) const;
    int FindNearestEmptySlotColumnInRow(IstakaCoord slot, Vec2 cardPosition) const;
    void MakeRoom(IstakaCoord slot, Vec2 cardPosition);
    bool AreSlotsFullForGroup(IstakaCoord slot, const Card* card) const;
    void ReturnGroupBack(const CardGroup& group);
    void Adopt(Card* card);
    void OnTakenFromDeck(Card* card);
    Task<> OnCardTakeCompleted(CardData tile, int from);
    void WhenCompleteCheckFailed();
    void OnPlayerThrown(int seat, int nextSeat, int tileId, bool isIdleThrow, bool wasMyTurn);
    void IdleThrow(int tileId);

    void ListenToHands();
    void OnAfterGameStateChanged(GameState state);
    void OnTableSynced(bool isActive);
    Task<std::vector<PlacedTile>> LayOutHand();
    Task<> DealCards();
    Task<> SyncCards();
    Task<> PlaceSortResult(std::vector<PlacedTile> layout);
    Card* CreateCardInstant(const PlacedTile& tile);
    Card* AddDealingCard(const PlacedTile& tile);
    Task<> FlipOkeys();
    Task<> ShowFinishingHand(Ending ending);

    int _maxCardsInRow = 0;
    SceneObject* _container = nullptr;
    SceneObject* _winnerHandBadge = nullptr;
    /// Row after row.
    std::vector<Weak<Card>> _cardGrid;
    std::vector<std::shared_ptr<CardGroup>> _groups;
    Weak<Card> _cardTakenFromDeck;
    int _carpanCount = 0;
    Ease _defaultMoveEaseFunction = Ease::OutSine;

    /// The deal, rebuild, sort placement or winner's hand that is being laid out; there is one at a time.
    Task<> _layout;
    bool _isDealingCards = false;
    bool _isPlacingSortResults = false;
    std::optional<Seconds> _lastControlTime;
};

}  // namespace velmora
