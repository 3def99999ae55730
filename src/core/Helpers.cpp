/*
 * Writes amounts and places for display, and checks result codes and dates that arrive as text or
 * JSON. A shortened amount takes the first tier whose divisor it reaches, is rounded to two
 * decimals and gets that tier's suffix; smaller amounts are written in full with grouping.
 * Separators follow the device's region while suffixes and ordinals follow the game's language, so
 * one text can draw on both.
 */
#include "core/Helpers.h"

#include <unicode/dcfmtsym.h>
#include <unicode/plurrule.h>

#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/Localisation.h"
#include "engine/base/Random.h"

namespace velmora {
namespace {

/// Wide enough for a hundred times any amount, so that quotients are exact.
using Wide = __int128;

constexpr std::int64_t Thousand = 1'000;
constexpr std::int64_t Million = Thousand * Thousand;
constexpr std::int64_t Billion = Million * Thousand;
constexpr std::int64_t Trillion = Billion * Thousand;
constexpr std::int64_t Quadrillion = Trillion * Thousand;

/// Whether a quotient that had to be rounded keeps its trailing zeros, as in "1.30T".
enum class Zeros { Drop, KeepWhenRounded };

// The suffix is a key for the language table, not the text that is shown.
struct Tier {
    std::int64_t Divisor;
    const char* Suffix;
    Zeros TrailingZeros = Zeros::Drop;
};

constexpr Tier QuadrillionTier{Quadrillion, "Q", Zeros::KeepWhenRounded};
constexpr Tier TrillionTier{Trillion, "T", Zeros::KeepWhenRounded};
// Each of these lists must run from the largest divisor down, because the first match is taken.
constexpr Tier CompactTiers[] = {QuadrillionTier, TrillionTier, {Billion, "Mr"}, {Million, "MN"}, {Thousand, "B"}};
constexpr Tier MediumTiers[] = {{Billion, "Mr"}, {Million, "Mn"}};
constexpr Tier FractionalTiers[] = {
    QuadrillionTier, TrillionTier, {Billion, "Mr"}, {Million, "Mn"}, {Thousand, "B", Zeros::KeepWhenRounded}};

/// The quotient to two decimals, ties going to the even neighbour.
std::string Shortened(Wide amount, Wide divisor, const Tier& tier) {
    Wide hundredths = amount * 100 / divisor;
    const Wide rest = amount * 100 % divisor;
    // 1,235,000 in millions is 123 hundredths with exactly half left over; 123 is odd, so it
    // becomes 1.24. 1,225,000 stays at 1.22, as 122 is even.
    if (rest * 2 > divisor || (rest * 2 == divisor && hundredths % 2 == 1)) ++hundredths;

    auto decimals = fmt::format("{:02}", static_cast<int>(hundredths % 100));
    // In trillions, 1,300,000,000,000 divides evenly and gives "1.3", while one more chip leaves a
    // rest and gives "1.30". When both decimals are zeros and may go, nothing is found, npos + 1
    // wraps to 0 and the whole text is erased, so no separator follows.
    if (tier.TrailingZeros == Zeros::Drop || rest == 0) decimals.erase(decimals.find_last_not_of('0') + 1);
    if (!decimals.empty()) decimals.insert(0, NumberCulture::Current().DecimalSeparator);
    return fmt::format("{}{}{}", hundredths / 100, decimals, Localised(tier.Suffix).Text());
}

// Negative amounts reach no divisor and are always written in full.
std::string InTiers(std::int64_t amount, std::span<const Tier> tiers) {
    for (const Tier& tier : tiers) {
        if (amount >= tier.Divisor) return Shortened(amount, tier.Divisor, tier);
    }
    return Helpers::ToCurrency(amount);
}

/// Takes the amount's first 15 digits as exact, so that 1015.0 is a tie although no double holds 1.015.
std::string ShortenedFraction(double amount, const Tier& tier) {
    constexpr int Decimals = 14;
    const auto scientific = fmt::format("{:.{}e}", amount, Decimals);
    // Joins the digit before the point with the 14 after it. The amount must be positive, as a
    // minus sign would shift these positions; the caller ensures this by comparing with the
    // divisor first.
    Wide digits = std::stoll(scientific.substr(0, 1) + scientific.substr(2, Decimals));
    Wide divisor = tier.Divisor;
    int exponent = std::stoi(scientific.substr(scientific.find('e') + 1)) - Decimals;
    // The power of ten goes to whichever side keeps both numbers whole. 1015.0 has the digits
    // 101500000000000 and an exponent of 3 - 14 = -11, so the divisor 1000 grows to 10^14; the
    // quotient 1.015 is an exact tie and becomes 1.02.
    for (; exponent > 0; --exponent) digits *= 10;
    for (; exponent < 0; ++exponent) divisor *= 10;
    return Shortened(digits, divisor, tier);
}

}  // namespace

// Rebuilt only when the language tag changes. The reference is to the one cached object, so its
// contents change with the next rebuild; copy it to keep it.
const NumberCulture& NumberCulture::Current() {
    static std::string tag;
    static NumberCulture culture;
    if (auto wanted = DeviceServices::Locale(); wanted != tag) {
        culture = Of(wanted);
        tag = std::move(wanted);
    }
    return culture;
}

NumberCulture NumberCulture::Of(const std::string& languageTag) {
    using Symbols = icu::DecimalFormatSymbols;
    // ICU calls do nothing once the status holds an error, so a single check after the last one is
    // enough. On failure the defaults of NumberCulture apply.
    UErrorCode status = U_ZERO_ERROR;
    auto locale = icu::Locale::forLanguageTag(languageTag, status);
    // The digits are always Western, so their separators must be too.
    locale.setUnicodeKeywordValue("nu", "latn", status);
    const Symbols symbols(locale, status);
    if (U_FAILURE(status)) return {};
    const auto symbol = [&](Symbols::ENumberFormatSymbol which) {
        std::string text;
        symbols.getSymbol(which).toUTF8String(text);
        return text;
    };
    return {symbol(Symbols::kGroupingSeparatorSymbol), symbol(Symbols::kDecimalSeparatorSymbol),
            symbol(Symbols::kMinusSignSymbol)};
}

std::string Helpers::ToCurrency(std::int64_t chips, const NumberCulture& culture) {
    const fmt::format_int written(chips);
    // The sign is cut from the written text instead of negating the number, which would overflow
    // for the smallest 64-bit value.
    const auto digits = std::string_view(written.data(), written.size()).substr(chips < 0 ? 1 : 0);
    std::string text = chips < 0 ? culture.NegativeSign : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits still to come are a multiple of three: in
        // 1234567 before the 2 and the 5. The test for i > 0 keeps 123456 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += culture.GroupSeparator;
        text += digits[i];
    }
    return text;
}

std::string Helpers::ToOrdinal(std::int64_t place, const NumberCulture& culture) {
    // Each language's ordinal forms ("Ordinal.one", "Ordinal.two", ...) are in its table; ICU tells which one a number
    // takes.
    const bool isEnglish = Localisation::Language() == LocaleManager::English;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale(isEnglish ? "en" : "tr"), UPLURAL_TYPE_ORDINAL, status));
    // Stays in place if ICU fails. Otherwise English 22 gives "two", and so the key "Ordinal.two";
    // a form that the table lacks falls back to "Ordinal.other".
    std::string form = "other";
    if (U_SUCCESS(status)) {
        form.clear();
        rules->select(static_cast<double>(place)).toUTF8String(form);
    }
    const std::string key = "Ordinal." + form;
    return Localised(Localisation::Has(key) ? key : "Ordinal.other", ToCurrency(place, culture));
}

std::string Helpers::ToCurrencyWithK(std::int64_t chips) {
    return InTiers(chips, CompactTiers);
}

std::string Helpers::ToCurrencyWithK(int chips) {
    return InTiers(chips, CompactTiers);
}

std::string Helpers::ToCurrencyWithK(double chips) {
    constexpr double Largest = 1e28;
    constexpr double Smallest = -9e18;
    // Written as a negation so that NaN, which fails both comparisons, is refused too. The lower
    // bound keeps llround within 64 bits, the upper one keeps the scaled digits within 128.
    if (!(chips >= Smallest && chips <= Largest)) throw std::out_of_range("the amount is too large to write");
    for (const Tier& tier : FractionalTiers) {
        if (chips >= static_cast<double>(tier.Divisor)) return ShortenedFraction(chips, tier);
    }
    return ToCurrency(std::llround(chips));
}

std::string Helpers::ToCurrencyWithM(std::int64_t chips) {
    return InTiers(chips, MediumTiers);
}

int Helpers::Result(const Json& json) {
    const Json& result = json.at("result");
    // Checked before the conversion, which would narrow silently: 4294967296 would turn into 0 and
    // pass for success. Fractional numbers are refused even when they are whole, like 0.0.
    const bool fits = result.is_number_unsigned()
                          ? std::in_range<int>(result.get<std::uint64_t>())
                          : result.is_number_integer() && std::in_range<int>(result.get<std::int64_t>());
    if (!fits) throw std::invalid_argument("\"result\" is not a 32-bit integer");
    return result.get<int>();
}

// A reply without a usable result throws here instead of counting as a failure.
bool Helpers::IsSuccess(const Json& json) {
    return Result(json) == 0;
}

bool Helpers::RandomPercentage(int percentage) {
    return Random::Range(0, 100) < (percentage < 0 ? 50 : percentage);
}

DateTime Helpers::ParseAsMysqlDate(std::string_view dateString) {
    using namespace std::chrono;
    // A '0' in the pattern stands for any digit; other characters must match as they are. The
    // comparison also fixes the length at 19, so the offsets and stoi below can rely on it.
    const auto fits = [](char c, char wanted) { return wanted == '0' ? c >= '0' && c <= '9' : c == wanted; };
    if (std::ranges::equal(dateString, std::string_view("0000-00-00 00:00:00"), fits)) {
        const auto field = [&](std::size_t at, std::size_t length = 2) {
            return std::stoi(std::string(dateString.substr(at, length)));
        };
        const year_month_day date = year(field(0, 4)) / field(5) / field(8);
        // The date type accepts any numbers until ok() is asked, which refuses 30 February or
        // month 0. A seconds field of 60 is refused as well.
        if (date.ok() && date.year() >= year(1) && field(11) < 24 && field(14) < 60 && field(17) < 60) {
            return sys_days(date) + hours(field(11)) + minutes(field(14)) + seconds(field(17));
        }
    }
    throw std::invalid_argument(fmt::format("{:?} is not a valid date and time", dateString));
}

std::string MathExtensions::ToRomanLetter(int value) {
    static constexpr std::array Numerals{"0", "I", "II", "III", "IV", "V", "VI", "VII"};
    // The value is its own index, so the list can only grow at its end.
    return value >= 0 && value < std::ssize(Numerals) ? Numerals[value] : "";
}

}  // namespace velmora
