#pragma once

#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

/// One entry of the avatar catalogue.
struct AvatarData {
    static constexpr int DefaultId = -1;

    int Id = DefaultId;
    std::string SpriteName;
    int Price = 0;
    std::string PriceCurrency;
    int Order = 0;

    bool IsDefault() const { return Id == DefaultId; }
    static AvatarData CreateDefault() { return {DefaultId, "Avatar-Default", 0, "USD", -1}; }
    /// Throws for a missing key.
    static AvatarData FromJson(const Json& json);
    /// The entries before the first bad one.
    static std::vector<AvatarData> FromJArray(const Json& array);
};

}  // namespace velmora
