/*
 * Unpacks a zip archive with libzip, one entry at a time in the archive's order. Each entry's name
 * is first resolved to a path under the canonical target folder, and only then is a folder created
 * or a file written for it. Errors are thrown, and the archive and entry handles are released by
 * their unique_ptr on the way out.
 */
#include "platform/Zip.h"

#include <zip.h>

#include <fstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive OpenArchive(const fs::path& path) {
    int code = 0;
    Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code), zip_discard);
    if (archive) return archive;
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string because zip_error_fini frees the text.
    const std::string reason = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw std::runtime_error(reason);
}

/// Links are resolved first, so that one lying in the folder is no way out of it either.
fs::path TargetInside(const fs::path& root, const fs::path& entry) {
    const auto target = fs::weakly_canonical((root / entry).lexically_normal());
    // The root must be canonical too, or the two paths could not be compared. With root /data,
    // "a/../b.txt" gives "b.txt" and passes, while "../x" gives "../x" and is refused.
    const auto relative = target.lexically_relative(root);
    if (entry.is_absolute() || relative.empty() || *relative.begin() == "..") {
        throw std::runtime_error(fmt::format("The entry {} lies outside the target folder", entry.string()));
    }
    return target;
}

void ExtractFile(zip_t* archive, zip_uint64_t index, const fs::path& target) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) throw std::runtime_error(zip_strerror(archive));
    fs::remove(target);
    std::ofstream file(target, std::ios::binary);
    std::vector<char> block(1 << 16);
    while (file) {
        const auto size = zip_fread(entry.get(), block.data(), block.size());
        if (size < 0) throw std::runtime_error(zip_file_strerror(entry.get()));
        if (size == 0) break;
        file.write(block.data(), size);
    }
    // Closing flushes what is still buffered, so a disk that fills up at the very end is noticed
    // by the check below.
    file.close();
    if (!file) throw std::runtime_error(fmt::format("Cannot write {}", target.string()));
}

}  // namespace

void ExtractZip(const fs::path& archive, const fs::path& folder) {
    const auto zip = OpenArchive(archive);
    fs::create_directories(folder);
    // canonical needs an existing path, so the folder is created first.
    const auto root = fs::canonical(folder);
    for (zip_int64_t index = 0; index < zip_get_num_entries(zip.get(), 0); ++index) {
        const char* name = zip_get_name(zip.get(), index, 0);
        if (!name) throw std::runtime_error(zip_strerror(zip.get()));
        const fs::path entry = name;
        // A name ending in a slash, such as "maps/", has no filename and stands for a folder.
        if (entry.has_filename()) {
            ExtractFile(zip.get(), index, TargetInside(root, entry));
        } else {
            fs::create_directories(TargetInside(root, entry));
        }
    }
}

}  // namespace velmora
