/*
 * Sign hashes its three inputs through Md5OfAscii and puts the user id and a dot before the
 * digest.
 */
#include "net/Signature.h"

#include <openssl/evp.h>

namespace velmora::Signature {
namespace {

std::string ToAscii(std::string_view text) {
    std::string ascii;
    for (const char byte : text) {
        const bool continuesCharacter = (byte & 0xC0) == 0x80;
        // The lead byte alone yields the "?", so "é", two bytes in UTF-8, counts as one "?" and
        // not two.
        if (!continuesCharacter) ascii += (byte & 0x80) == 0 ? byte : '?';
    }
    return ascii;
}

}  // namespace

std::string Md5OfAscii(std::string_view text) {
    const std::string ascii = ToAscii(text);
    std::array<unsigned char, 16> digest{};
    if (!EVP_Digest(ascii.data(), ascii.size(), digest.data(), nullptr, EVP_md5(), nullptr)) {
        throw std::runtime_error("MD5 is not available");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Sign(std::string_view buildKey, std::string_view userId, std::string_view preAuthKey) {
    // The inputs are joined without separators, and their order is part of the result.
    return fmt::format("{}.{}", userId, Md5OfAscii(fmt::format("{}{}{}", buildKey, userId, preAuthKey)));
}

}  // namespace velmora::Signature
