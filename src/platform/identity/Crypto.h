#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

/// Random values and digests that are fit for secrets. Texts are lower-case hexadecimal.
class Crypto {
public:
    static std::vector<std::uint8_t> RandomBytes(std::size_t count);
    static std::string RandomHex(std::size_t byteCount);
    static std::string Sha256Hex(std::string_view text);
    /// Slow on purpose.
    static std::string HashPassword(std::string_view password, std::string_view salt);
};

}  // namespace velmora
