#pragma once

#include <array>
#include <string>

#include "core/Singleton.h"
#include "rules/CardData.h"

namespace velmora {

class Card;

/// Knows the tile artwork, and makes and destroys tile objects. A sprite is the name of a picture.
class CardManager : public MonoSingleton<CardManager> {
public:
    /// Any integer has a face: a hidden tile reads as tile 0, and whatever lies above 103 as a false joker.
    const std::string& GetSpriteWithId(int tileId) const;
    const std::string& GetFlippedSprite() const { return _flippedSprite; }

    /// A face-up tile that cannot be dragged, at the world's origin.
    Card* CreateCard(int id);
    Card* CreateCard(int id, SceneObject* parent, bool worldPositionStays);
    void DestroyIt(Card* card);

protected:
    void WhenAwake() override;

private:
    /// Selects the tile design.
    std::string _prefix = "tas_bg00";
    std::array<std::string, CardData::SetSize> _sprites;
    std::string _flippedSprite = "tiles/back";
    std::string _fakeJokerSprite = "tiles/false_joker";
};

}  // namespace velmora
