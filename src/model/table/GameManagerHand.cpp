// The local player's hand, and the requests to sort it.

#include "core/VibrationManager.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"

namespace velmora {

// Builds cards from the server's tile ids and the current indicator id, so the indicator must be
// set before a hand is made. SetHand replaces the cards and the server's list together. The
// sorting requests all go to one helper, which gets either the live cards or a list made for the
// occasion.
CardData GameManager::MakeCard(int tileId) const {
    return {tileId, _gostergeId};
}

std::vector<CardData> GameManager::MakeCards(const TileIdList& tileIds) const {
    return CardData::FromIds(tileIds, _gostergeId);
}

void GameManager::SetHand(const TileIdList& hand) {
    _cards = MakeCards(hand);
    _serverHand = hand;
}

bool GameManager::RemoveCardFromHand(int tileId) {
    // Spectators get false and nothing changes. Otherwise the answer is whether a matching card
    // was really there.
    return !IsSpectating() && std::erase(_cards, MakeCard(tileId)) > 0;
}

void GameManager::SyncHand(const TileIdList& hand) {
    SetHand(hand);
    OnHandSynced.Raise();
}

Task<SortingResult> GameManager::SortHand(bool isAutoSort) {
    VibrationManager::Instance()->LightImpact();
    return _sortingHelper->Sort(_cards, _gostergeId, true, isAutoSort);
}

Task<SortingResult> GameManager::SortPairs() {
    VibrationManager::Instance()->Rigid();
    return _sortingHelper->SortPairs(_cards, _gostergeId, _gostergeShown, true);
}

Task<SortingResult> GameManager::SortHandBeforeDealing() {
    return SortFinishingHand(_cards);
}

Task<SortingResult> GameManager::SortJArray(const TileIdList& tileIds) {
    return SortFinishingHand(MakeCards(tileIds));
}

Task<SortingResult> GameManager::SortFinishingHand(std::vector<CardData> tiles) {
    // The tiles come in by value, so moving them on empties this copy and never _cards.
    return _sortingHelper->Sort(std::move(tiles), _gostergeId, false);
}

void GameManager::FindGroups(const std::vector<CardData>& tiles, bool updateDeadwood) {
    _sortingHelper->FindGroups(tiles, _gostergeId, updateDeadwood);
}

}  // namespace velmora
