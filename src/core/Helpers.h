#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora {

/// How a region writes numbers.
struct NumberCulture {
    /// The device's, whatever language the game is in.
    static const NumberCulture& Current();
    static NumberCulture Of(const std::string& languageTag);

    std::string GroupSeparator = ",";
    std::string DecimalSeparator = ".";
    std::string NegativeSign = "-";
};

namespace Helpers {

/// The whole amount, grouped: 1,234,567.
std::string ToCurrency(std::int64_t chips, const NumberCulture& culture = NumberCulture::Current());
/// Shortened from a thousand ("B", for "bin") up: 1.5B, 1.23MN, 1.23Mr, 2.5T, 1.5Q.
std::string ToCurrencyWithK(std::int64_t chips);
std::string ToCurrencyWithK(int chips);
std::string ToCurrencyWithK(double chips);
/// Shortened from a million up: 999,999, 1.23Mn, 1.23Mr.
std::string ToCurrencyWithM(std::int64_t chips);
/// A place, grouped, as the game's language writes it: "1.234." in Turkish, "1,234th" in English.
std::string ToOrdinal(std::int64_t place, const NumberCulture& culture = NumberCulture::Current());

/// A reply's "result". Throws when it is missing or not a 32-bit integer.
int Result(const Json& json);
bool IsSuccess(const Json& json);

/// True with that chance; a negative one counts as 50.
bool RandomPercentage(int percentage);

/// Reads "yyyy-MM-dd HH:mm:ss" as UTC. Throws std::invalid_argument for anything else.
DateTime ParseAsMysqlDate(std::string_view dateString);

}  // namespace Helpers

namespace MathExtensions {
/// "0" and "I" to "VII"; empty for any other value.
std::string ToRomanLetter(int value);
}  // namespace MathExtensions

}  // namespace velmora
