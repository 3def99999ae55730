#pragma once

#include "engine/scene/Component.h"

namespace velmora {

/// Reveals a page through a round hole that grows in a cover: `kit::Widget(_cutout).Fill()`, as its last child.
class FullScreenCutoutAnimation : public Component {
public:
    void Show();
    void Hide();

protected:
    void Build(SceneObject& root) override;

private:
    SceneObject* _background = nullptr;
    SceneObject* _circle = nullptr;
};

}  // namespace velmora
