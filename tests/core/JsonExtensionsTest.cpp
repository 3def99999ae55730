/*
 * Pins down how the typed getters treat missing keys, nulls, wrong types and numbers that do not
 * fit. The cases are mostly parsed from text, so a number reaches the getter in the type the
 * parser chose for it. A getter either returns a value or throws JsonError; a default is no remedy
 * for a bad value.
 */
#include "core/JsonExtensions.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

// The value is raw JSON, so a string must bring its own quotes. Doubled braces are fmt's escape
// for single ones: 1.5 gives {"v":1.5}.
Json Holding(std::string_view value) {
    return Json::parse(fmt::format(R"({{"v":{}}})", value));
}

// A key holding null counts as present, so the default is not used and the getter throws. IsEmpty
// is the exception that treats null like a missing key, while 0, false and "" are not empty.
TEST(JsonExtensions, ADefaultStandsInOnlyForAMissingKey) {
    const Json missing = Json::object();
    EXPECT_EQ(GetInt(missing, "v", 1), 1);
    EXPECT_EQ(GetDelay(missing), 0);
    EXPECT_EQ(TryGetJArray(missing, "v"), nullptr);
    EXPECT_THROW(GetLong(missing, "v"), JsonError);

    const Json null = Holding("null");
    EXPECT_THROW(GetInt(null, "v", 1), JsonError);
    EXPECT_THROW(TryGetString(null, "v"), JsonError);
    EXPECT_THROW(TryGetJson(Holding("[]"), "v"), JsonError);
    EXPECT_THROW(GetBool(Holding("1"), "v", false), JsonError);
    EXPECT_THROW(GetInt(Json::array(), "v", 1), JsonError);

    EXPECT_TRUE(IsEmpty(missing, "v") && IsEmpty(null, "v"));
    for (const char* value : {"0", "false", R"("")"}) EXPECT_FALSE(IsEmpty(Holding(value), "v")) << value;
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers must not pass through one.
// GetLong cuts a fraction towards zero, whereas GetInt refuses 1.5.
TEST(JsonExtensions, NumbersAreExactOrRefused) {
    const std::pair<const char*, std::int64_t> amounts[] = {{"9007199254740993", 9007199254740993},
                                                            {"9223372036854775807", INT64_MAX},
                                                            {"-9223372036854775808", INT64_MIN},
                                                            {"-1234.9", -1234},
                                                            {"1e3", 1000}};
    for (const auto& [text, amount] : amounts) EXPECT_EQ(GetLong(Holding(text), "v"), amount) << text;
    for (const char* text : {"9223372036854775808", "-9223372036854775809", "1e30", R"("5")"}) {
        EXPECT_THROW(GetLong(Holding(text), "v"), JsonError) << text;
    }
    for (const char* text : {"2147483648", "-2147483649", "1.5", "true"}) {
        EXPECT_THROW(GetInt(Holding(text), "v"), JsonError) << text;
    }
    // Negative input is not refused here: it wraps modulo 2^32, so -1 becomes 4294967295.
    EXPECT_EQ(GetUInt(Holding("-1"), "v", 0), UINT32_MAX);
    EXPECT_THROW(GetFloat(Holding("1e39"), "v"), JsonError);
}

}  // namespace
}  // namespace velmora
