#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace velmora {

/// Brings in the logo, the decorations, the buttons and the footer, each time the login page comes up.
class LoginIntroAnimation : public Component {
public:
    struct Parts {
        SceneObject* Logo = nullptr;
        SceneObject* LeftDeco = nullptr;
        SceneObject* RightDeco = nullptr;
        CanvasGroup* SpotCenter = nullptr;
        CanvasGroup* BottomLight = nullptr;
        CanvasGroup* ButtonsContainer = nullptr;
        CanvasGroup* TextPrivacy = nullptr;
        CanvasGroup* TextDeviceId = nullptr;
    };

    explicit LoginIntroAnimation(Parts parts) : _parts(parts) {}

    Event<> OnAnimationComplete;

protected:
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _sequence.Kill(); }

private:
    Parts _parts;
    Tween _sequence;
};

}  // namespace velmora
