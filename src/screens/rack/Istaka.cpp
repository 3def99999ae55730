/*
 * Keeps the local player's rack as a grid of slots, stored row after row, and turns slots into
 * places in the world. The grid holds weak handles, while the tiles themselves are children of
 * _container, so a tile can belong to the rack without standing in a slot. AddCard is the way into
 * the grid: it settles on a slot, books it through Store and then moves the tile. FindGroups reads
 * the grid back as runs of neighbouring tiles, and CheckComplete judges a finished hand from those
 * runs.
 */
#include "screens/rack/Istaka.h"

#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "model/table/GameManager.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardGroup.h"
#include "screens/rack/CardManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"

namespace velmora {
namespace {

/// From the rack's centre to the centre of its slots.
constexpr Vec2 BgOffset{0, 0.09f};
constexpr Vec2 BadgeSize{5.5f, 0.9f};
constexpr TextStyle BadgeStyle{0.46f, Font::Black, Color::Hex(0x4A2A06)};

// A height in the world; a point exactly at 2 no longer counts as below.
constexpr float TopBoundary = 2;
constexpr Seconds SlideTime = 0.2s;
constexpr float InPlaceDistance = 0.01f;
constexpr std::size_t FinishedHandSize = 14;

/// A ribbon on the rack's lower ledge.
SceneObject* BuildWinnerHandBadge(SceneObject& rack) {
    SceneObject* badge = AddSprite(rack, "rack/ribbon", BadgeSize)->Object();
    badge->Add<SortingGroup>(TableOrder::FlyingTiles);
    // Sets the ribbon's lower edge 0.08 below that of the rack: its centre lies half its own
    // height above -RackHeight / 2 - 0.08.
    badge->SetPosition({0, (BadgeSize.y - TableGeometry::RackHeight) / 2 - 0.08f});
    SceneObject* label = badge->AddChild("label");
    label->SetPosition({0, 0.06f});
    label->Add<Text>(BadgeStyle)->SetSortingOrder(1);
    badge->SetActive(false);
    return badge;
}

}  // namespace

void Istaka::Build(SceneObject& root) {
    const TableGeometry table = TableGeometry::Current();
    _maxCardsInRow = table.Columns();
    // The column count must be known first, as it fixes both the grid's size and the step from row
    // to row.
    _cardGrid.resize(RackLayout::Rows * _maxCardsInRow);
    root.SetPosition(table.Rack().Centre());
    AddSprite(root, fmt::format("rack/rack{}", _maxCardsInRow), table.Rack().Size, TableOrder::Rack);
    _container = root.AddChild("container");
    _winnerHandBadge = BuildWinnerHandBadge(root);
}

void Istaka::WhenEnabled() {
    ListenToGestures();
    ListenToHands();
}

bool Istaka::IsOnRack(IstakaCoord slot) const {
    return slot.Row >= 0 && slot.Row < RackLayout::Rows && slot.Col >= 0 && slot.Col < _maxCardsInRow;
}

std::vector<IstakaCoord> Istaka::Slots() const {
    std::vector<IstakaCoord> slots;
    for (int row = 0; row < RackLayout::Rows; ++row) {
        for (int col = 0; col < _maxCardsInRow; ++col) slots.push_back({row, col});
    }
    return slots;
}

// The slots' centre is the line between the two rows: row 0 stands on it and row 1 hangs below.
// With 12 columns, column 0 spans -6 to -5 slot widths and column 11 spans 5 to 6.
Rect Istaka::SlotRect(IstakaCoord slot) const {
    const Vec2 cell{static_cast<float>(slot.Col) - static_cast<float>(_maxCardsInRow) / 2, -slot.Row};
    return {Object()->WorldPosition() + BgOffset + cell * TableGeometry::SlotSize, TableGeometry::SlotSize};
}

Card* Istaka::GetCardAt(IstakaCoord slot) const {
    // The check on the column matters as much as the one on the row: with 12 columns, {1, -1}
    // would otherwise give index 11, the last slot of the upper row.
    return IsOnRack(slot) ? _cardGrid[slot.Row * _maxCardsInRow + slot.Col].Get() : nullptr;
}

bool Istaka::IsRowFull(int row) const {
    for (int col = 0; col < _maxCardsInRow; ++col) {
        if (!IsSlotFull({row, col})) return false;
    }
    return true;
}

std::vector<Card*> Istaka::Cards() const {
    std::vector<Card*> cards;
    // A handle whose tile has been destroyed reads as null, so such a slot counts as empty.
    for (Card* card : _cardGrid) {
        if (card) cards.push_back(card);
    }
    return cards;
}

std::vector<Card*> Istaka::OwnedCards() const {
    std::vector<Card*> cards = _container->GetAllInChildren<Card>();
    // Tiles already on their way out can still be children of the container and must not be
    // handled twice.
    std::erase_if(cards, [](const Card* card) { return card->Object()->IsBeingDestroyed(); });
    return cards;
}

Card* Istaka::FindCard(int id) const {
    for (Card* card : Cards()) {
        if (card->Id() == id) return card;
    }
    return nullptr;
}

std::optional<IstakaCoord> Istaka::FindFirstEmptySlot() const {
    for (const IstakaCoord slot : Slots()) {
        if (!IsSlotFull(slot)) return slot;
    }
    Log::Error("There is no empty slot found!");
    return std::nullopt;
}

std::optional<IstakaCoord> Istaka::FindValidDropSpot(IstakaCoord slot) const {
    // A slot off the rack, such as Anywhere, ends in the search for the first empty one.
    return IsOnRack(slot) && !IsSlotFull(slot) ? slot : FindFirstEmptySlot();
}

int Istaka::FindNearestEmptySlotColumnInRowSimple(IstakaCoord slot) const {
    // The 0 cannot be told from a free column 0, so a caller has to ask IsRowFull when the
    // difference matters.
    if (IsRowFull(slot.Row)) return 0;
    return IsSlotFull(slot) ? FindNearestEmptySlotColumnInRow(slot, SlotRect(slot).Max()) : slot.Col;
}

std::map<int, Vec2> Istaka::StorePreviousPositions() const {
    std::map<int, Vec2> positions;
    for (const Card* card : Cards()) positions[card->Id()] = card->Object()->WorldPosition();
    return positions;
}

bool Istaka::IsBelowTopBoundary(Vec2 position) {
    return position.y < TopBoundary;
}

// Empties the handles only; the tiles stay in the container until they are removed.
void Istaka::ResetAllSlots() {
    std::fill(_cardGrid.begin(), _cardGrid.end(), nullptr);
}

// Overwrites whatever the slot held and does not look for the tile's former slot. A tile that
// changes places needs ClearSlot first, or it would stand in two.
void Istaka::Store(Card* card, IstakaCoord slot) {
    _cardGrid.at(slot.Row * _maxCardsInRow + slot.Col) = card;
    card->SetLocation(slot);
}

void Istaka::ClearSlot(const Card* card) {
    for (Weak<Card>& slot : _cardGrid) {
        if (slot.Get() == card) slot = nullptr;
    }
}

void Istaka::AddCard(Card* card, IstakaCoord slot, bool isAnimated) {
    const std::optional<IstakaCoord> spot = FindValidDropSpot(slot);
    // On a full rack the tile is left as it is, in no slot.
    if (!spot) return;
    Store(card, *spot);
    const Vec2 target = SlotRect(*spot).Centre();
    // A tile within 0.01 of its slot is not worth a slide. It is put in place directly, and
    // OnMoveComplete is called by hand as no move runs.
    if (isAnimated && glm::distance(card->Object()->WorldPosition(), target) >= InPlaceDistance) {
        card->MoveTowards(target, SlideTime, _defaultMoveEaseFunction);
    } else {
        card->Object()->SetWorldPosition(target);
        card->OnMoveComplete();
    }
}

Card* Istaka::NewCard(int id, Vec2 position) {
    Card* card = CardManager::Instance()->CreateCard(id, _container, true);
    card->Object()->SetWorldPosition(position);
    card->SetDraggable(true);
    return card;
}

void Istaka::CreateCard(int id, IstakaCoord slot, Vec2 startPosition, bool isAnimated) {
    AddCard(NewCard(id, startPosition), slot, isAnimated);
}

void Istaka::RemoveAll(bool updateCarpanCount) {
    // Cancelled first, or a layout under way could go on adding tiles to the emptied rack.
    _layout.Cancel();
    _isDealingCards = false;
    _isPlacingSortResults = false;
    _cardTakenFromDeck = nullptr;
    ResetAllSlots();
    // Goes by the container instead of the grid, so that tiles outside the slots are removed too.
    for (Card* card : OwnedCards()) card->Remove();
    if (updateCarpanCount) SetCarpanCount(0);
}

void Istaka::Reset() {
    RemoveAll(true);
    _winnerHandBadge->SetActive(false);
}

void Istaka::RestoreSortingOrders() const {
    for (Card* card : Cards()) card->RestoreSortingOrder();
}

void Istaka::SetCarpanCount(int count) {
    _carpanCount = count;
    OnCarpanCountUpdated.Raise();
}

// Splits the rack at its gaps and numbers the tiles within each run. Tiles in columns 0, 1, 2 and
// 4 of the upper row and column 0 of the lower make three groups, of 3, 1 and 1.
void Istaka::FindGroups() {
    _groups.clear();
    int carpanCount = 0;
    int position = 0;
    for (const IstakaCoord slot : Slots()) {
        Card* card = GetCardAt(slot);
        if (!card) continue;
        // The left neighbour of column 0 is off the rack and reads as empty, so each row starts a
        // new group. The first tile found always opens one too, which is why _groups.back() exists
        // below.
        if (!IsSlotFull({slot.Row, slot.Col - 1})) {
            _groups.push_back(std::make_shared<CardGroup>(static_cast<int>(_groups.size()), slot.Row));
            position = 0;
        }
        card->SetGroup(_groups.back(), position++);
        _groups.back()->Add(card);
        if (card->HasGostergeColor()) ++carpanCount;
    }
    SetCarpanCount(carpanCount);
    // Raised last, so that listeners find the new groups and count in place.
    OnRepositionComplete.Raise(Cards());
}

// Regroups first, as tiles may have moved since the last call. One invalid run fails the whole
// hand, a tile standing alone included if its group is not valid.
CheckCompleteResult Istaka::CheckComplete(bool isGoingDouble) {
    using Error = CheckCompleteResult::CheckCompleteErrorCode;
    FindGroups();
    CheckCompleteResult result;
    for (const auto& group : _groups) {
        if (!group->IsValid(isGoingDouble)) {
            Log::Info("{1} is NOT a valid group, {0}", group->ToString(), group->GroupIndex());
            return {false, {}, {}, Error::InvalidGroup};
        }
        const std::vector<int>& ids = result.Groups.emplace_back(group->ToFinishingFormat());
        // Ids are joined in rack order across the groups, and their number is what is checked
        // below.
        result.TileIds.insert(result.TileIds.end(), ids.begin(), ids.end());
    }
    // Groups of 3, 4, 3 and 4 make 14 and pass, while 13 tiles in valid groups fail. An empty rack
    // has no group to reject and so ends here, with InvalidCount.
    if (result.TileIds.size() < FinishedHandSize) return {false, {}, {}, Error::InvalidCount};
    result.IsValid = true;
    return result;
}

}  // namespace velmora
