#pragma once

#include <string>

namespace velmora {

/// The day that `text` ("yyyy-MM-dd", and perhaps a time) names, as "Monday, 8 April , 2024" in that language.
/// Any other text comes back as it is.
std::string ToLongDate(const std::string& text, const std::string& languageTag);

}  // namespace velmora
