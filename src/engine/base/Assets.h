#pragma once

#include <filesystem>
#include <string_view>

#include "engine/base/Json.h"

namespace velmora {

/// The files shipped with the game.
class Assets {
public:
    /// VELMORA_ASSETS, or the nearest `assets` folder above the program. Throws when there is none.
    static const std::filesystem::path& Root();
    /// Throws for a name that would lead out of the folder.
    static std::filesystem::path Path(std::string_view relative);
    static bool Exists(std::string_view relative);
    static Json ReadJson(std::string_view relative);
};

}  // namespace velmora
