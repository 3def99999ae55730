#pragma once

#include "core/sound/SoundKey.h"
#include "engine/scene/Component.h"

namespace velmora {

/// Plays a sound at each tap of the button on its object. Every kit button has one.
class SoundButton : public Component {
public:
    void SetSound(std::optional<SoundKey> sound) { _soundToPlay = sound; }

protected:
    void Build(SceneObject& root) override;

private:
    std::optional<SoundKey> _soundToPlay = SoundKey::Click;
};

}  // namespace velmora
