#pragma once

#include <filesystem>

namespace velmora {

/// Unpacks an archive into `folder`, entry by entry, replacing files that are already there. Throws at the first
/// entry that is damaged, cannot be written or would land outside the folder; the entries before it stay.
void ExtractZip(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace velmora
