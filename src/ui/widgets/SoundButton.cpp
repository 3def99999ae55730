#include "ui/widgets/SoundButton.h"

#include "core/sound/SoundManager.h"
#include "engine/widgets/Button.h"

namespace velmora {

// Not just while enabled: an earlier listener of the same tap may already have closed the screen.
void SoundButton::Build(SceneObject& root) {
    ListenUntilDestroyed(root.GetOrAdd<Button>()->OnClick, [this] {
        if (_soundToPlay) SoundManager::Play(*_soundToPlay);
    });
}

}  // namespace velmora
