#pragma once

#include <memory>
#include <string_view>

namespace velmora {

/// A regular expression from outside, which ignores case and gives up rather than hold the frame.
class Regex {
public:
    enum class Outcome { NoMatch, Match, GaveUp };

    /// Throws std::invalid_argument for a pattern that is not valid.
    explicit Regex(std::string_view pattern);

    /// Looks anywhere in the text.
    Outcome Search(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> _compiled;
};

}  // namespace velmora
