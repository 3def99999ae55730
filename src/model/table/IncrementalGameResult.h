#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

struct IncrementalWin {
    bool IsSide = false;
    std::int64_t Win = 0;
    std::string FbId;

    static IncrementalWin FromJson(const Json& json);
    static std::vector<IncrementalWin> FromJArray(const Json& array);
};

/// The main and side wins of a game at an incremental table.
struct IncrementalGameResult {
    std::optional<std::vector<IncrementalWin>> SideWins;
    std::optional<IncrementalWin> MainWin;

    static IncrementalGameResult FromJson(const Json& json);
    /// The result that a table message carries, if it carries one.
    static std::optional<IncrementalGameResult> FromMessage(const Json& message);
};

}  // namespace velmora
