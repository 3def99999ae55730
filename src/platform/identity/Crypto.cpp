/*
 * Wraps OpenSSL's random generator, SHA-256 and PBKDF2 so that a call gives a complete result or
 * throws: their statuses go through Require, and what is returned as text goes through ToHex.
 */
#include "platform/identity/Crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <span>
#include <stdexcept>

namespace velmora {
namespace {

// Goes into every password hash but is not stored beside it: under another count, hashes saved
// earlier no longer match their passwords.
constexpr int PasswordRounds = 100'000;
using Digest = std::array<std::uint8_t, 32>;

// Two digits a byte, leading zero kept: 0x0a gives "0a", and a 32-byte digest 64 characters.
std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (std::uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

// Compares with 1 because RAND_bytes may also fail with -1, which a plain truth test would let
// through.
void Require(int status) {
    if (status != 1) throw std::runtime_error("The cryptography library failed");
}

}  // namespace

std::vector<std::uint8_t> Crypto::RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    Require(RAND_bytes(bytes.data(), static_cast<int>(count)));
    return bytes;
}

std::string Crypto::RandomHex(std::size_t byteCount) {
    return ToHex(RandomBytes(byteCount));
}

std::string Crypto::Sha256Hex(std::string_view text) {
    Digest digest{};
    Require(EVP_Digest(text.data(), text.size(), digest.data(), nullptr, EVP_sha256(), nullptr));
    return ToHex(digest);
}

std::string Crypto::HashPassword(std::string_view password, std::string_view salt) {
    Digest digest{};
    Require(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                              reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                              PasswordRounds, EVP_sha256(), static_cast<int>(digest.size()), digest.data()));
    return ToHex(digest);
}

}  // namespace velmora
