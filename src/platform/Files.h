#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Small files, read and written whole. Failures throw.
namespace velmora::Files {

/// None when the file does not exist. A file longer than `limit` is a failure.
std::optional<std::string> Read(const std::filesystem::path& file, std::size_t limit = 4 << 20);

/// Writes beside the file and renames, so that a kill leaves the old content or the new. Only the owner can read it.
void Replace(const std::filesystem::path& file, std::string_view content);

/// Adds a line to a journal. One that has grown past a megabyte moves to "NAME.old" first.
void AppendLine(const std::filesystem::path& file, std::string_view line);

/// Outside text as part of a file's name: separators and control characters become %XX.
std::string EscapeName(std::string_view text);

}  // namespace velmora::Files
