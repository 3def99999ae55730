/*
 * Locates the asset folder on first use, keeps it for the life of the program, and resolves
 * relative names beneath it after checking them.
 */
#include "engine/base/Assets.h"

#include <fstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;

fs::path FindRoot() {
    if (const char* chosen = std::getenv("VELMORA_ASSETS")) {
        // A chosen folder that is missing is an error; there is no fallback to the search.
        if (fs::is_directory(chosen)) return chosen;
        throw std::runtime_error(fmt::format("the asset folder {} does not exist", chosen));
    }
    // For /opt/game/bin/app this tries assets in /opt/game/bin, /opt/game, /opt and then /, where
    // the loop ends.
    for (auto folder = fs::read_symlink("/proc/self/exe"); folder.has_relative_path();) {
        folder = folder.parent_path();
        if (fs::is_directory(folder / "assets")) return folder / "assets";
    }
    throw std::runtime_error("no asset folder above the program; set VELMORA_ASSETS");
}

// A leading slash would make the path operator discard the root. Two dots are refused anywhere,
// even in "a..b".
bool StaysInside(std::string_view relative) {
    return !relative.starts_with('/') && relative.find("..") == relative.npos && relative.find('\0') == relative.npos;
}

}  // namespace

const fs::path& Assets::Root() {
    static const fs::path root = FindRoot();
    return root;
}

fs::path Assets::Path(std::string_view relative) {
    if (!StaysInside(relative)) throw std::invalid_argument(fmt::format("{} is not an asset name", relative));
    return Root() / relative;
}

bool Assets::Exists(std::string_view relative) {
    // Covers only the file check; Root may still throw.
    std::error_code ignored;
    return StaysInside(relative) && fs::is_regular_file(Root() / relative, ignored);
}

Json Assets::ReadJson(std::string_view relative) {
    std::ifstream file(Path(relative));
    if (!file) throw std::runtime_error(fmt::format("the asset {} is missing", relative));
    return Json::parse(file);
}

}  // namespace velmora
