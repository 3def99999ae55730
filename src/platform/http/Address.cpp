#include "platform/http/Address.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <idn2.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>

namespace velmora::http {

namespace {

/// Spaces and bytes beyond ASCII after the host, which a request line may not carry raw; the host is left to the
/// library, which turns an international name into its ASCII form.
std::string Escaped(const std::string& given) {
    const auto schemeEnd = given.find("://");
    const auto pathBegin = schemeEnd == std::string::npos ? 0 : given.find_first_of("/?#", schemeEnd + 3);
    if (pathBegin == std::string::npos) return given;
    std::string url = given.substr(0, pathBegin);
    for (const unsigned char letter : given.substr(pathBegin)) {
        if (letter == ' ' || letter >= 0x80) {
            url += fmt::format("%{:02X}", letter);
        } else {
            url += static_cast<char>(letter);
        }
    }
    return url;
}

/// As the library will ask for it, with "." and ".." resolved; empty when it cannot read it.
std::string Normalized(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), curl_url_cleanup);
    if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
    curl_url_set(parts.get(), CURLUPART_FRAGMENT, nullptr, 0);
    char* written = nullptr;
    if (curl_url_get(parts.get(), CURLUPART_URL, &written, 0) != CURLUE_OK) return {};
    std::string normalized(written);
    curl_free(written);
    return normalized;
}

}  // namespace

std::optional<Address> Parse(const std::string& given) {
    if (std::ranges::any_of(given, [](unsigned char letter) { return letter < ' ' || letter == 0x7f; })) {
        return std::nullopt;
    }
    const std::string url = Escaped(given);
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    std::string scheme = url.substr(0, schemeEnd);
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const auto hostBegin = schemeEnd + 3;
    auto hostEnd = url.find_first_of("/?#", hostBegin);
    if (hostEnd == std::string::npos) hostEnd = url.size();
    const std::string authority = url.substr(hostBegin, hostEnd - hostBegin);
    if (authority.empty() || authority.find('@') != std::string::npos) return std::nullopt;

    std::string host, port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return std::nullopt;
            port = authority.substr(close + 2);
        }
    } else {
        const auto colon = authority.find(':');
        host = authority.substr(0, colon);
        if (colon != std::string::npos) port = authority.substr(colon + 1);
    }
    // An international name is written in its ASCII form here, as name servers and certificates know it; the library's
    // own conversion reads the name in the process's locale, which fails in the C locale.
    if (authority.front() != '[' && std::ranges::any_of(host, [](unsigned char letter) { return letter >= 0x80; })) {
        char* ascii = nullptr;
        if (idn2_to_ascii_8z(host.c_str(), &ascii, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL) != IDN2_OK) {
            return std::nullopt;
        }
        std::string written = url.substr(0, hostBegin) + ascii + url.substr(hostBegin + host.size());
        idn2_free(ascii);
        return Parse(written);
    }
    if (host.empty() || port.size() > 5 ||
        !std::ranges::all_of(port, [](unsigned char digit) { return std::isdigit(digit); })) {
        return std::nullopt;
    }
    if (port.empty()) port = scheme == "https" ? "443" : "80";
    const int number = std::stoi(port);
    if (number == 0 || number > 65535) return std::nullopt;

    std::string path = url.substr(hostEnd, url.find('#', hostEnd) - hostEnd);
    if (path.empty() || path.front() != '/') path.insert(0, "/");
    std::string key = fmt::format("{}://{}:{}", scheme, host, port);
    std::ranges::transform(key, key.begin(), [](unsigned char letter) { return std::tolower(letter); });
    std::string written = fmt::format("{}://{}", scheme, authority);
    std::string normalized = Normalized(url);
    if (normalized.empty()) return std::nullopt;
    return Address{scheme, std::move(written), std::move(key),       std::move(host),
                   number, std::move(path),    std::move(normalized)};
}

namespace {

/// A scheme is a letter, then letters, digits, '+', '-' or '.', up to the first ':'; '/login?next=https://x' has none.
bool HasScheme(std::string_view location) {
    const auto colon = location.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(location[0]))) {
        return false;
    }
    return std::ranges::all_of(location.substr(0, colon), [](unsigned char letter) {
        return std::isalnum(letter) || letter == '+' || letter == '-' || letter == '.';
    });
}

}  // namespace

std::string Resolve(const Address& from, const std::string& location) {
    if (HasScheme(location)) return location;
    if (location.starts_with("//")) return from.Scheme + ":" + location;
    if (location.starts_with('/')) return from.SchemeHostPort + location;
    const std::string path = from.Path.substr(0, from.Path.find('?'));
    // A query alone keeps the path; nothing but a fragment keeps the whole address.
    if (location.empty() || location.starts_with('#')) return from.SchemeHostPort + from.Path;
    if (location.starts_with('?')) return from.SchemeHostPort + path + location;
    return from.SchemeHostPort + path.substr(0, path.rfind('/') + 1) + location;
}

}  // namespace velmora::http
