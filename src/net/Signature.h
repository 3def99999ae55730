#pragma once

#include <string>
#include <string_view>

/// The signature with which a session is authorised and resumed. Its form is the server's.
namespace velmora::Signature {

/// The digest in lower-case hexadecimal. A character outside ASCII counts as "?".
std::string Md5OfAscii(std::string_view text);

/// The value of "scrt". Never log it.
std::string Sign(std::string_view buildKey, std::string_view userId, std::string_view preAuthKey);

}  // namespace velmora::Signature
