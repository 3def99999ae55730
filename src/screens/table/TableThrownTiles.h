#pragma once

#include "engine/widgets/Button.h"

namespace velmora {

/// One tile in the list of thrown tiles.
class ThrownTileItem : public Component {
public:
    explicit ThrownTileItem(int cardId) : _cardId(cardId) {}

    int CardId() const { return _cardId; }

protected:
    void Build(SceneObject& root) override;

private:
    int _cardId;
};

/// Every tile on the piles at the moment it is switched on, by colour and number. Its object covers the screen.
class TableThrownTiles : public Component {
public:
    Task<> OnClickClose();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    CanvasGroup* _canvasGroup = nullptr;
    SceneObject* _container = nullptr;
    SceneObject* _emptyNote = nullptr;
    Button* _buttonClose = nullptr;
    Button* _buttonCloseModal = nullptr;
};

}  // namespace velmora
