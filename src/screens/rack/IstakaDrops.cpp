/*
 * Keeps the rack's slots in step with tiles that are lifted, dropped, drawn, thrown or refused.
 * Gestures and game events arrive through ListenToGestures: a tile that leaves the rack frees its
 * slot at once, and a drop later finds it a new one. Single tiles may push neighbours aside, while
 * groups land whole or go back whole. A drawn tile passes through two steps, first a predicted
 * face and then the confirmed one, linked by _cardTakenFromDeck.
 */
#include "core/sound/SoundManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardGroup.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"

namespace velmora {
namespace {

// How long a drawn okey shows its face before OnCardTakeCompleted turns it over.
constexpr Seconds DrawnOkeyFlipDelay = 0.25s;

}  // namespace

void Istaka::ListenToGestures() {
    Listen(Card::OnTakenFromIstaka, &Istaka::ClearSlot);
    Listen(Card::OnDoubleTapThrown, &Istaka::ClearSlot);
    Listen(Card::OnCardGroupDetached, [this](const std::shared_ptr<CardGroup>& group) {
        for (const Card* card : group->Cards()) ClearSlot(card);
    });
    Listen(Card::OnTakenFromDeck, &Istaka::OnTakenFromDeck);
    Listen(Card::OnTakenFromDiscard, &Istaka::Adopt);
    Listen(Card::OnThrowStarted, &Istaka::FindGroups);
    // Tiles that were dragged from the rack itself make no sound here.
    Listen(Card::DragEnded, [](const Card* card) {
        if (card->DraggedFrom() != DragSource::Istaka) SoundManager::Play(SoundKey::CardPlace);
    });
    Listen(GameManager::OnCardTakeCompleted, &Istaka::OnCardTakeCompleted);
    // Once the throw is over, the drawn tile is an ordinary one. Forgetting it also stops a flip
    // that still waits in OnCardTakeCompleted.
    Listen(GameManager::OnBeforeGameStateChanged, [this](GameState old, GameState /*next*/) {
        if (old == GameState::MyThrow) _cardTakenFromDeck = nullptr;
    });
    Listen(GameManager::WhenCompleteCheckFailed, &Istaka::WhenCompleteCheckFailed);
    Listen(GameManager::OnPlayerThrown, &Istaka::OnPlayerThrown);
}

// ---- One tile

void Istaka::DropCard(Card* card, Vec2 dropPosition, Vec2 cardPosition) {
    const std::optional<IstakaCoord> slot = FindDropSlot(dropPosition);
    if (!slot) {
        Log::Info("Drop slot not found, finding nearest.");
        AddCard(card, FindNearestEmptySlot(dropPosition));
    } else if (IsRowFull(slot->Row)) {
        // The lifted tile's own slot was freed when the drag began, so a drop into the row it came
        // from does not end here.
        Log::Info("Slot row is full, returning back");
        AddCard(card, card->Location());
    } else {
        if (IsSlotFull(*slot)) MakeRoom(*slot, cardPosition);
        AddCard(card, *slot);
    }
    FindGroups();
}

void Istaka::ReturnBack(Card* card) {
    AddCard(card, card->Location());
    FindGroups();
}

std::optional<IstakaCoord> Istaka::FindDropSlot(Vec2 dropPosition) const {
    // The corner is the lower left of the rack, and y grows upwards while rows count downwards. A
    // drop 3.0 right of it and 2.5 above gives cell (2, 1), hence row 0, column 2. Floor matters
    // just outside the left edge: -0.3 becomes -1 and is refused, where a plain cast would give
    // column 0.
    const Vec2 cell = glm::floor((dropPosition - SlotRect({1, 0}).Min) / TableGeometry::SlotSize);
    const IstakaCoord slot{1 - static_cast<int>(cell.y), static_cast<int>(cell.x)};
    return IsOnRack(slot) ? std::optional(slot) : std::nullopt;
}

IstakaCoord Istaka::FindNearestEmptySlot(Vec2 dropPosition) const {
    // Stays {0, 0} if no slot is empty, so callers need a rack with room. Of equally near slots
    // the first one visited wins.
    IstakaCoord nearest;
    float shortest = std::numeric_limits<float>::max();
    for (const IstakaCoord slot : Slots()) {
        const float distance = glm::distance(SlotRect(slot).Centre(), dropPosition);
        if (!IsSlotFull(slot) && distance < shortest) {
            shortest = distance;
            nearest = slot;
        }
    }
    return nearest;
}

int Istaka::FindNearestEmptySlotColumnInRow(IstakaCoord slot, Vec2 cardPosition) const {
    // Between two equally near gaps, the occupant gives way to the side on which the tile was not let go.
    const int preferred = cardPosition.x < SlotRect(slot).Centre().x ? 1 : -1;
    // Searches outwards, both sides at each distance. With gaps at columns 3 and 7 around slot 5
    // and a tile let go left of the centre, column 7 is tried before 3 and wins. A row without a
    // gap gives back the slot's own column, and MakeRoom then moves nothing.
    for (int distance = 1; distance < _maxCardsInRow; ++distance) {
        for (const int side : {preferred, -preferred}) {
            const IstakaCoord gap{slot.Row, slot.Col + side * distance};
            if (IsOnRack(gap) && !IsSlotFull(gap)) return gap.Col;
        }
    }
    return slot.Col;
}

void Istaka::MakeRoom(IstakaCoord slot, Vec2 cardPosition) {
    const int gap = FindNearestEmptySlotColumnInRow(slot, cardPosition);
    Log::Info("✔️ Can fit in this row, nearest col = {0}, dropSlot = {1},{2}", gap, slot.Row, slot.Col);
    const int step = gap < slot.Col ? 1 : -1;
    // Works from the gap back to the slot, so each tile moves into a place that has just become
    // free. For slot 5 and gap 7, the tile at 6 goes to 7, then the one at 5 goes to 6, and 5 is
    // empty. The other direction would put tiles onto taken slots.
    for (int col = gap; col != slot.Col; col += step) {
        Card* neighbour = GetCardAt({slot.Row, col + step});
        ClearSlot(neighbour);
        AddCard(neighbour, {slot.Row, col});
    }
}

// ---- A group

bool Istaka::IsTileInGroup(const Card* card) const {
    return IsSlotFull({card->RowId(), card->ColId() - 1}) || IsSlotFull({card->RowId(), card->ColId() + 1});
}

void Istaka::DropCardWithGroup(Card* card, Vec2 dropPosition) {
    const std::optional<IstakaCoord> slot = FindDropSlot(dropPosition);
    if (!slot) {
        Log::Info("No slots found at that location, returning back");
        ReturnGroupBack(*card->Group());
    } else if (AreSlotsFullForGroup(*slot, card)) {
        Log::Info("Returning all cards back");
        ReturnGroupBack(*card->Group());
    } else {
        for (Card* member : card->Group()->Cards()) {
            // The tile under the pointer is the anchor and the others keep their distance from it.
            // If member 1 of three is dropped on column 6, the group takes columns 5 to 7.
            AddCard(member, {slot->Row, slot->Col + member->IndexInGroup() - card->IndexInGroup()});
        }
    }
    FindGroups();
}

bool Istaka::AreSlotsFullForGroup(IstakaCoord slot, const Card* card) const {
    // Checks every place before DropCardWithGroup stores the first tile, so a group is never
    // split. The members' old slots were freed when the group was detached, so it may overlap its
    // former place.
    for (const Card* member : card->Group()->Cards()) {
        const IstakaCoord place{slot.Row, slot.Col + member->IndexInGroup() - card->IndexInGroup()};
        if (!IsOnRack(place) || IsSlotFull(place)) return true;
    }
    return false;
}

void Istaka::ReturnGroupBack(const CardGroup& group) {
    for (Card* member : group.Cards()) AddCard(member, member->Location());
}

// ---- Draws, and what the server makes of the player's moves

void Istaka::Adopt(Card* card) {
    card->SetInDeck(false);
    card->SetInDiscard(false);
    card->Object()->SetParent(_container);
    card->Object()->SetScale(1);
}

void Istaka::OnTakenFromDeck(Card* card) {
    _cardTakenFromDeck = card;
    Adopt(card);
    // Shows the expected tile without waiting for the reply. If the next tile is unknown, the card
    // is not turned up until OnCardTakeCompleted.
    card->SetId(GameManager::Instance()->NextInStack());
    if (card->Id() != NoTile) card->UnFlip(true);
}

Task<> Istaka::OnCardTakeCompleted(CardData tile, int from) {
    // Held weakly because the tile may be destroyed during the delay below. It is null for a take
    // from the discard pile too, whose tile normally sits on the rack already and so needs no new
    // card.
    const Weak<Card> drawn = from == TakeLocation::Deck ? _cardTakenFromDeck : nullptr;
    if (!drawn) {
        // A sort between the press and the reply lays out the hand without the drawn tile.
        const std::vector<Card*> owned = OwnedCards();
        const bool isHere = std::any_of(owned.begin(), owned.end(), [&](Card* card) { return card->Data() == tile; });
        if (!isHere && !_isDealingCards) {
            CreateCard(tile.Id(), Anywhere, TableGeometry::Current().Stack(), true);
            FindGroups();
        }
        co_return;
    }

    Log::Warning("Taking card completed with data = {0}", tile.ToString());
    // The face shown so far was only a prediction.
    drawn->SetData(tile);
    drawn->UnFlip(true);
    FindGroups();
    if (!drawn->IsOkey()) co_return;
    co_await Delay(DrawnOkeyFlipDelay);
    // The tile may be gone by now, or no longer count as the latest draw because the throw has
    // ended.
    if (drawn && drawn.Get() == _cardTakenFromDeck.Get()) drawn->Flip(true);
}

void Istaka::WhenCompleteCheckFailed() {
    auto* game = GameManager::Instance();
    // The tile offered as the finishing one comes back to the rack unless it is already there.
    // This has to read the id before it is reset below.
    if (game->FinishTileId() != NoTile && !FindCard(game->FinishTileId())) {
        CreateCard(game->FinishTileId(), Anywhere, TableGeometry::Current().Stack(), true);
        FindGroups();
    }
    game->SetFinishTileId(NoTile);
    TableServices::SyncHand();
}

void Istaka::OnPlayerThrown(int seat, int /*nextSeat*/, int tileId, bool isIdleThrow, bool wasMyTurn) {
    // Comes before the sync, so that the thrown tile has left the hand by the time a sync is
    // requested.
    if (isIdleThrow && seat == GameManager::Instance()->MyPosition()) {
        Log::Info("Idle throw came for me");
        IdleThrow(tileId);
    }
    if (wasMyTurn) TableServices::SyncHand();
}

void Istaka::IdleThrow(int tileId) {
    GameManager::Instance()->RemoveCardFromHand(tileId);
    Card* thrown = nullptr;
    for (Card* card : OwnedCards()) {
        if (card->Id() == tileId) thrown = card;
        if (card->IsMovingWithGroup()) {
            // The group may be losing a tile, so it goes back whole first.
            card->KillDrag();
            ReturnGroupBack(*card->Group());
        }
    }
    if (!thrown) {
        Log::Warning("Card with {0} not found in hand", tileId);
        // The throw still needs a tile to show, so one is made at the stack. It gets no slot, as
        // it leaves straight away.
        thrown = NewCard(tileId, TableGeometry::Current().Stack());
    } else if (thrown->IsDragging()) {
        Log::Info("CardBeingDragged is being thrown");
        thrown->KillDrag();
    }
    ClearSlot(thrown);
    OnMyIdleThrow.Raise(thrown);
}

}  // namespace velmora
