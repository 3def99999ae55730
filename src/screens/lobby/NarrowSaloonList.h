#pragma once

#include "model/lobby/LobbyRecords.h"
#include "ui/Kit.h"

namespace velmora {

/// One saloon of the strip.
class NarrowSaloonItem : public Component {
public:
    void SetSaloonData(SaloonPtr saloon);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool isSelected);

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;

private:
    void OnClick() const;

    SaloonPtr _saloonData;
    Button* _button = nullptr;
    SceneObject* _background = nullptr;
    Image* _picture = nullptr;
    Image* _gem = nullptr;
    CanvasGroup* _gemContainer = nullptr;
    CanvasGroup* _frame = nullptr;
    Text* _textName = nullptr;
    Text* _textStakes = nullptr;
    Tween _look;
    bool _isSelected = false;
};

/// The strip of saloons over the table list. It is built once; only its selection follows later joins.
class NarrowSaloonList : public Component {
public:
    static constexpr float Height = 176;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void MarkCurrentSaloon() const;

    std::map<int, NarrowSaloonItem*> _saloonItems;
};

}  // namespace velmora
