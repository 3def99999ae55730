/*
 * Finds the test fixtures beside the assets folder, and gives a test a scratch folder whose
 * lifetime is that of the TempFolder object.
 */
#pragma once

#include <cstdlib>
#include <filesystem>

#include "engine/base/Assets.h"

namespace velmora {

inline std::filesystem::path FixturePath(std::string_view relative) {
    return Assets::Root().parent_path() / "tests/fixtures" / relative;
}

/// An empty folder that goes away with the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "velmora-XXXXXX";
        // mkdtemp replaces the six X characters in place, so pattern holds the real path only
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    // A copy would remove the same folder a second time, while the other might still be using it.
    TempFolder(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace velmora
