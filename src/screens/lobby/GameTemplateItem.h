/*
 * Declares a template card that shows one set of data at a time and announces it when the player
 * joins.
 */
#pragma once

#include "model/lobby/LobbyRecords.h"
#include "ui/Kit.h"

namespace velmora {

class ChestContentDisplayer;

/// The card of one game template.
class GameTemplateItem : public Component {
public:
    // Static, so a listener needs no pointer to a card; the data raised tells which template was
    // picked.
    static inline Event<GameTemplateData> OnPlayGameTemplate;

    void UpdateGameTemplateData(const GameTemplateData& data);
    void OnClickJoin() const { OnPlayGameTemplate.Raise(_gameTemplateData); }
    static void OnClickJoker();

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;

private:
    // What OnClickJoin raises; UpdateGameTemplateData replaces it whole, so the tap matches what
    // the card shows.
    GameTemplateData _gameTemplateData;
    Image* _imageBg = nullptr;
    Image* _tierImage = nullptr;
    Text* _textCost = nullptr;
    Text* _textTargetScore = nullptr;
    Text* _textMaxPointGapMultiplier = nullptr;
    SceneObject* _jokers = nullptr;
    SceneObject* _chestHolder = nullptr;
    ChestContentDisplayer* _chestContentDisplayer = nullptr;
};

}  // namespace velmora
