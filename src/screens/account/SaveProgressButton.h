#pragma once

#include "engine/scene/Component.h"

namespace velmora {

class Button;

/// The lobby's way to the save-progress screen, there only while the account lives on this device alone.
class SaveProgressButton : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ShowProviders(false); }

private:
    void ShowProviders(bool isLoggingIn);

    Button* _button = nullptr;
    SceneObject* _imageFacebook = nullptr;
    SceneObject* _imageApple = nullptr;
};

}  // namespace velmora
