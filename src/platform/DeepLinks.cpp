/*
 * Splits a link into its parts and passes it to the game's listeners if its scheme matches. Open
 * relies on Parse for the lower-case scheme, so the scheme given to DeepLinks must be in lower
 * case to match.
 */
#include "platform/DeepLinks.h"

namespace velmora {

std::optional<Uri> Uri::Parse(std::string_view text) {
    constexpr std::string_view Separator = "://";
    const auto schemeEnd = text.find(Separator);
    if (schemeEnd == 0 || schemeEnd == std::string_view::npos) return std::nullopt;
    // Taken as unsigned, bytes of UTF-8 characters are above the control range and pass.
    if (std::ranges::any_of(text, [](unsigned char c) { return c < ' '; })) return std::nullopt;

    Uri uri;
    uri.Text = text;
    for (const unsigned char c : text.substr(0, schemeEnd)) uri.Scheme += static_cast<char>(std::tolower(c));
    auto rest = text.substr(schemeEnd + Separator.size());
    rest = rest.substr(0, rest.find('#'));
    uri.Host = rest.substr(0, rest.find_first_of("/?"));
    uri.PathAndQuery = rest.substr(uri.Host.size());
    if (!uri.PathAndQuery.starts_with('/')) uri.PathAndQuery.insert(0, "/");
    return uri;
}

bool DeepLinks::Open(std::string_view link) const {
    const auto uri = Uri::Parse(link);
    if (!uri || uri->Scheme != _scheme) {
        Log::Warning("Ignored {:?}: not a {}:// link", link, _scheme);
        return false;
    }
    OnCustomSchemeUrlOpen.Raise(DeepLinkOpenResult{*uri});
    return true;
}

}  // namespace velmora
