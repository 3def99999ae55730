/*
 * Names the picture for each tile id, and creates and destroys the tile objects.
 */
#include "screens/rack/CardManager.h"

#include "model/table/GameManager.h"
#include "screens/rack/Card.h"

namespace velmora {

void CardManager::WhenAwake() {
    for (std::size_t face = 0; face < _sprites.size(); ++face) {
        // Faces are numbered from 1: face 0 becomes "tiles/tas_bg0001".
        _sprites[face] = fmt::format("tiles/{}{:02}", _prefix, face + 1);
    }
}

const std::string& CardManager::GetSpriteWithId(int tileId) const {
    // Must come before the modulo, which would give a false joker an ordinary face. Below it, ids
    // that lie SetSize apart share one picture.
    if (tileId >= CardData::FirstFakeJokerId) return _fakeJokerSprite;
    return _sprites[std::max(tileId, 0) % CardData::SetSize];
}

Card* CardManager::CreateCard(int id) {
    auto* card = Scene::Root()->AddChild(fmt::format("Card {0}", id))->Add<Card>();
    card->SetDraggable(false);
    card->SetData(GameManager::Instance()->MakeCard(id));
    return card;
}

Card* CardManager::CreateCard(int id, SceneObject* parent, bool worldPositionStays) {
    Card* card = CreateCard(id);
    card->Object()->SetParent(parent, worldPositionStays);
    return card;
}

void CardManager::DestroyIt(Card* card) {
    // Switched off as well, so that it takes no touch in what is left of the frame.
    card->SetActive(false);
    card->Destroy();
}

}  // namespace velmora
