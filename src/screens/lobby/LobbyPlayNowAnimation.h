#pragma once

#include "ui/Kit.h"

namespace velmora {

/// Three tiles that spring up one after another, over and over.
class LobbyPlayNowAnimation : public Component {
public:
    explicit LobbyPlayNowAnimation(float tileWidth) : _tileWidth(tileWidth) {}

    void Animate();
    void StopAll();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { Animate(); }
    void WhenDisabled() override { StopAll(); }

private:
    float _tileWidth;
    std::array<SceneObject*, 3> _tiles{};
    Tween _sequence;
};

}  // namespace velmora
