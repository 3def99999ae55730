#pragma once

#include "model/chests/ChestRecords.h"
#include "ui/Kit.h"

namespace velmora {

/// The icon of a chest that a game template's tables can drop.
class LockedChest : public Component {
public:
    explicit LockedChest(float size = 84) : _size(size) {}

    /// With the icon's local x.
    Event<ChestPtr, float> OnChestSelected;

    void UpdateData(ChestPtr chest);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override { Listen(_button->OnClick, &LockedChest::OnClickButton); }

private:
    void OnClickButton();

    float _size;
    ChestPtr _chestData;
    Image* _image = nullptr;
    Button* _button = nullptr;
};

/// A short-lived balloon, 280 by 140, with what a chest holds. Place it with At, centred over the row of icons.
class ChestContentDisplayer : public Component {
public:
    void Show(const ChestPtr& chest, float localX);
    void Hide(Seconds duration);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    Text* _textChips = nullptr;
    Text* _textChestName = nullptr;
    Text* _textUnlockDuration = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    Button* _button = nullptr;
    bool _isShowing = false;
};

}  // namespace velmora
