#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Event.h"

namespace velmora {

/// A link of the form scheme://host/path?query#fragment.
struct Uri {
    static std::optional<Uri> Parse(std::string_view text);

    std::string Text;
    /// In lower case.
    std::string Scheme;
    std::string Host;
    /// Begins with "/".
    std::string PathAndQuery;
};

struct DeepLinkOpenResult {
    Uri Url;
};

/// Where links from outside enter the game.
class DeepLinks {
public:
    explicit DeepLinks(std::string scheme) : _scheme(std::move(scheme)) {}

    /// Answers false, and logs, for anything but a link in the game's own scheme.
    bool Open(std::string_view link) const;

    Event<std::optional<DeepLinkOpenResult>> OnCustomSchemeUrlOpen;

private:
    std::string _scheme;
};

}  // namespace velmora
