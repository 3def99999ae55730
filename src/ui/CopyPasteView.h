#pragma once

#include "ui/View.h"

namespace velmora {

/// The empty shape of a screen, to copy when starting a new one. It has no key and is never shown.
class CopyPasteView : public View {
public:
    void Initialize() override {}
    void Reopened() override {}

protected:
    /// Declare the layout.
    void Build(SceneObject& /*root*/) override {}
    /// Listen to buttons and events.
    void WhenEnabled() override {}
    /// Read the Extras and fill the screen.
    void WhenAddedToScene() override {}
    /// Stop what must not go on while hidden.
    void WhenDisabled() override {}
};

}  // namespace velmora
