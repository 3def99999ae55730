#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Trackable.h"
#include "rules/CardData.h"

namespace velmora {

class Card;

/// Tiles that stand side by side in one row of the rack, whatever they are.
class CardGroup {
public:
    CardGroup(int index, int rowIndex) : _groupIndex(index), _rowIndex(rowIndex) {}

    int GroupIndex() const { return _groupIndex; }
    int RowIndex() const { return _rowIndex; }
    void Add(Card* card);
    /// Left to right, without the tiles that have since been destroyed, thrown or regrouped.
    std::vector<Card*> Cards() const;
    int Count() const { return static_cast<int>(Cards().size()); }

    /// Pairs are required once the player has gone double.
    bool IsValid() const;
    bool IsValid(bool isPair) const;
    std::vector<int> ToFinishingFormat() const;
    std::string ToString() const;

    void HighlightCards() const;
    void ResetHighlight() const;
    void BounceAll() const;
    /// Keeps the group's shape around the tile that is being dragged.
    void SnapAround(const Card* card, Vec2 finalPos) const;

private:
    std::vector<CardData> Tiles() const;

    int _groupIndex;
    int _rowIndex;
    std::vector<Weak<Card>> _cards;
};

/// A tally of the groups that a placed tile opened.
struct PlaceCardResult {
    std::map<int, std::vector<Card*>> OpenedGroups;
    std::vector<Card*> DeadwoodList;

    void GroupOpened(int groupId, Card* openedCard) { OpenedGroups[groupId].push_back(openedCard); }
    void DeadwoodOpened(Card* deadwoodCard) { DeadwoodList.push_back(deadwoodCard); }
};

}  // namespace velmora
