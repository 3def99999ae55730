#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// A text with its tags taken out. Anything that is not one of our tags stays in the text as it is.
struct Markup {
    struct Span {
        std::string Tag;
        std::string Value;
        /// Byte offsets into Plain.
        size_t Begin, End;
    };

    static Markup Parse(std::string_view source);

    std::string Plain;
    std::vector<Span> Spans;
};

}  // namespace velmora
