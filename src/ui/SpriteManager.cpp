/*
 * Walks one art folder at start; the error_code overload turns an absent folder into an empty
 * loop.
 */
#include "ui/SpriteManager.h"

#include "engine/base/Assets.h"

namespace velmora {

void SpriteManager::WhenStarted() {
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(Assets::Root() / "art/gin", missing)) {
        Log::Info("sprite.name: {}", file.path().stem().string());
    }
}

}  // namespace velmora
