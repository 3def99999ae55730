#pragma once

#include "ui/Kit.h"

namespace velmora {

/// A sliding on/off switch: `kit::Widget(_switch).Name("music")`.
class SwitchToggle : public Component {
public:
    explicit SwitchToggle(bool isOn = false) : _startsOn(isOn) {}

    /// Raised at every switch, by the player or by code, and once on waking when it is on.
    Event<bool> OnChange;

    bool IsOn() const { return _toggle->IsOn(); }
    void SetIsOn(bool isOn) { _toggle->SetIsOn(isOn); }
    bool Interactable() const { return _toggle->IsInteractable(); }
    void SetInteractable(bool interactable) { _toggle->SetInteractable(interactable); }

protected:
    void Build(SceneObject& root) override;
    void WhenAwake() override;

private:
    void Show(bool isOn);

    bool _startsOn;
    Toggle* _toggle = nullptr;
    Image* _backgroundImage = nullptr;
    Image* _handleImage = nullptr;
    Tween _slide;
};

}  // namespace velmora
