#pragma once

#include <nlohmann/json.hpp>

namespace velmora {

/// Ordered, because the order of keys on the wire matters.
using Json = nlohmann::ordered_json;

}  // namespace velmora
