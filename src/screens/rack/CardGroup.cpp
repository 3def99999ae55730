/*
 * Keeps tiles by weak reference while each tile points back at its group, and counts a tile only
 * as long as both sides agree. Rule checks, highlights and movement all go through Cards(), so a
 * tile that was destroyed or joined another group drops out without being removed here.
 */
#include "screens/rack/CardGroup.h"

#include <fmt/ranges.h>

#include "model/table/GameManager.h"
#include "rules/GroupRules.h"
#include "screens/rack/Card.h"
#include "screens/rack/TableGeometry.h"

namespace velmora {

// Does not touch the tile's own link: until SetGroup points it at this group, Cards() leaves it
// out.
void CardGroup::Add(Card* card) {
    _cards.emplace_back(card);
}

std::vector<Card*> CardGroup::Cards() const {
    std::vector<Card*> cards;
    for (Card* card : _cards) {
        if (card && card->Group().get() == this) cards.push_back(card);
    }
    return cards;
}

std::vector<CardData> CardGroup::Tiles() const {
    std::vector<CardData> tiles;
    for (const Card* card : Cards()) tiles.push_back(card->Data());
    return tiles;
}

bool CardGroup::IsValid() const {
    return IsValid(GameManager::Instance()->IsGoingDouble());
}

bool CardGroup::IsValid(bool isPair) const {
    const auto* game = GameManager::Instance();
    const std::vector<CardData> tiles = Tiles();
    if (isPair) return GroupRules::IsValidPair(tiles, game->GostergeId(), game->GostergeShown());

    const bool isSet = GroupRules::IsValidSet(tiles, game->GostergeId());
    const bool isRun = GroupRules::IsValidRun(tiles, game->GostergeId());
    Log::Warning("{0} IsValidSet = {1}, IsValidRun = {2}, {3}", isSet || isRun ? "✅" : "🛑", isSet, isRun, ToString());
    return isSet || isRun;
}

std::vector<int> CardGroup::ToFinishingFormat() const {
    return GroupRules::ToFinishingFormat(Tiles());
}

std::string CardGroup::ToString() const {
    return fmt::format("{}", fmt::join(IdsOf(Tiles()), ","));
}

void CardGroup::HighlightCards() const {
    for (Card* card : Cards()) card->HighlightForGroup();
}

void CardGroup::ResetHighlight() const {
    for (Card* card : Cards()) card->ResetHighlight();
}

void CardGroup::BounceAll() const {
    // Counts up from the held order, so three tiles get 100, 101 and 102 instead of sharing one.
    int order = Card::HeldSortingOrder;
    for (Card* card : Cards()) {
        card->Bounce();
        card->SetSortingOrderId(order++);
    }
}

void CardGroup::SnapAround(const Card* card, Vec2 finalPos) const {
    for (const Card* other : Cards()) {
        // With the tile at index 2 held, the one at index 0 lands two slots to its left, and the
        // held tile itself gets offset 0.
        const auto columns = static_cast<float>(other->IndexInGroup() - card->IndexInGroup());
        other->Object()->SetWorldPosition(finalPos + Vec2{columns * TableGeometry::SlotSize.x, 0});
    }
}

}  // namespace velmora
