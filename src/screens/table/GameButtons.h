#pragma once

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace velmora {

class Image;

/// What the buttons of the table's world share: the click sound, and a look that is up or pressed.
class GameButtonBase : public Button {
public:
    virtual void ToggleState(bool up) = 0;

protected:
    /// Whether to act on the touch that is under way.
    virtual bool AcceptsTouch(bool isClick) const = 0;

    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { ToggleState(true); }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerCancel() override;
    void OnPointerClick(const PointerEvent& event) override;
};

/// Tints its object, with whatever is drawn under it.
class GameButtonColored : public GameButtonBase {
public:
    Color DownColor{0.5f, 0.5f, 0.5f, 1};
    Color DefaultColor{1, 1, 1, 1};
    Color NotInteractableColor{0.3f, 0.3f, 0.3f, 1};

    void ToggleState(bool up) override;

protected:
    bool AcceptsTouch(bool /*isClick*/) const override { return IsInteractable(); }
    void Build(SceneObject& root) override;

private:
    Color TargetTint() const;
    Task<> Repaint();

    CanvasGroup* _look = nullptr;
    Tween _tinting;
    bool _isUp = true;
};

/// Swaps the picture on its object.
class GameButton : public GameButtonBase {
public:
    GameButton(std::string upSprite, std::string downSprite)
        : _upSprite(std::move(upSprite)), _downSprite(std::move(downSprite)) {}

    /// Also answers a touch that is over the interface.
    bool OverridesOverlay = false;

    void ToggleState(bool up) override;

protected:
    bool AcceptsTouch(bool isClick) const override;
    bool IsCovered() const;

private:
    std::string _upSprite, _downSprite;
};

/// Swaps its label as well, and grows into view. Either label may be null.
class GameButtonLabeled : public GameButton {
public:
    GameButtonLabeled(std::string upSprite, std::string downSprite, Text* upLabel, Text* downLabel)
        : GameButton(std::move(upSprite), std::move(downSprite)), _upLabel(upLabel), _downLabel(downLabel) {}

    void ToggleState(bool up) override;

protected:
    bool AcceptsTouch(bool isClick) const override;
    void WhenStarted() override { _startingScale = Object()->Scale(); }
    void WhenAddedToScene() override;

private:
    Text* _upLabel;
    Text* _downLabel;
    Vec2 _startingScale{1, 1};
};

}  // namespace velmora
