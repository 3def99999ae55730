/*
 * Reads typed values out of JSON and throws a JsonError naming the key when one does not fit. A
 * getter first looks the key up, then hands the value to a converter that checks type and range
 * before converting. A default stands in for a missing key only: a value that is present but null
 * or of the wrong type still throws. The As functions run the same converters on a value already
 * at hand.
 */
#include "core/JsonExtensions.h"

#include <limits>
#include <utility>

namespace velmora {
namespace {

constexpr std::string_view Element = "element";

[[noreturn]] void Reject(std::string_view key, const Json& value, std::string_view wanted) {
    throw JsonError(fmt::format("JSON \"{}\" ({}) is not {}", key, value.type_name(), wanted));
}

// Null means that the key is missing; asking anything but an object throws, even for getters with
// a default. The pointer leads into the given JSON, so it is good only while that lives unchanged.
const Json* Find(const Json& json, std::string_view key) {
    if (!json.is_object()) throw JsonError(fmt::format("JSON \"{}\" was asked of a {}", key, json.type_name()));
    for (const auto& [name, value] : json.get_ref<const Json::object_t&>()) {
        if (name == key) return &value;
    }
    return nullptr;
}

const Json& Require(const Json& json, std::string_view key) {
    const Json* value = Find(json, key);
    if (!value) throw JsonError(fmt::format("JSON \"{}\" is missing", key));
    return *value;
}

std::int64_t ToLong(const Json& value, std::string_view key) {
    if (value.is_number_unsigned()) {
        // Unsigned values above the largest signed 64-bit number fall through to the rejection.
        if (std::in_range<std::int64_t>(value.get<std::uint64_t>())) return value.get<std::int64_t>();
    } else if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. The bound comes first
        // because converting a double outside the target's range is undefined; NaN fails it too.
        if (std::abs(number) < 0x1p63) return static_cast<std::int64_t>(number);
    }
    Reject(key, value, "a number within 64 bits");
}

// Stricter than ToLong: 3.0 is taken as 3, but 3.5 is refused. Going through double loses nothing,
// since it holds every 32-bit integer exactly.
int ToInt(const Json& value, std::string_view key) {
    if (value.is_number()) {
        const double number = value.get<double>();
        const bool fits = number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
        if (fits && number == std::trunc(number)) return static_cast<int>(number);
    }
    Reject(key, value, "a whole number within 32 bits");
}

float ToFloat(const Json& value, std::string_view key) {
    // Only the range is checked, not the precision: 16777217 passes and becomes 16777216.
    const bool fits = value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
    if (!fits) Reject(key, value, "a number within the range of a float");
    return value.get<float>();
}

bool ToBool(const Json& value, std::string_view key) {
    if (!value.is_boolean()) Reject(key, value, "a boolean");
    return value.get<bool>();
}

std::string ToString(const Json& value, std::string_view key) {
    if (!value.is_string()) Reject(key, value, "a string");
    return value.get<std::string>();
}

const Json& ToObject(const Json& value, std::string_view key) {
    if (!value.is_object()) Reject(key, value, "an object");
    return value;
}

const Json& ToArray(const Json& value, std::string_view key) {
    if (!value.is_array()) Reject(key, value, "an array");
    return value;
}

}  // namespace

inline namespace JsonExtensions {

// The object check comes first, so unlike the getters this answers false for an array or a null
// instead of throwing.
bool HasKey(const Json& json, std::string_view key) {
    return json.is_object() && Find(json, key);
}

// Missing and null count as empty, but "", 0 and [] do not. Use it before a getter where null may
// occur, as the getters refuse null. Require cannot throw here, because the key was just found.
bool IsEmpty(const Json& json, std::string_view key) {
    return !HasKey(json, key) || Require(json, key).is_null();
}

int GetInt(const Json& json, std::string_view key) {
    return ToInt(Require(json, key), key);
}

int GetInt(const Json& json, std::string_view key, int defaultValue) {
    const Json* value = Find(json, key);
    return value ? ToInt(*value, key) : defaultValue;
}

std::int64_t GetLong(const Json& json, std::string_view key) {
    return ToLong(Require(json, key), key);
}

std::int64_t GetLong(const Json& json, std::string_view key, std::int64_t defaultValue) {
    const Json* value = Find(json, key);
    return value ? ToLong(*value, key) : defaultValue;
}

float GetFloat(const Json& json, std::string_view key) {
    return ToFloat(Require(json, key), key);
}

float GetFloat(const Json& json, std::string_view key, float defaultValue) {
    const Json* value = Find(json, key);
    return value ? ToFloat(*value, key) : defaultValue;
}

bool GetBool(const Json& json, std::string_view key) {
    return ToBool(Require(json, key), key);
}

bool GetBool(const Json& json, std::string_view key, bool defaultValue) {
    const Json* value = Find(json, key);
    return value ? ToBool(*value, key) : defaultValue;
}

std::string GetString(const Json& json, std::string_view key) {
    return ToString(Require(json, key), key);
}

std::string GetString(const Json& json, std::string_view key, std::string_view defaultValue) {
    const Json* value = Find(json, key);
    return value ? ToString(*value, key) : std::string(defaultValue);
}

std::uint32_t GetUInt(const Json& json, std::string_view key, std::uint32_t defaultValue) {
    // The default passes through int and back without change, even above 2147483647, since both
    // casts keep its 32 bits. A value from the JSON must fit an int.
    return static_cast<std::uint32_t>(GetInt(json, key, static_cast<int>(defaultValue)));
}

// No value means a missing key; a null or a number under that key throws.
std::optional<std::string> TryGetString(const Json& json, std::string_view key) {
    const Json* value = Find(json, key);
    if (!value) return std::nullopt;
    return ToString(*value, key);
}

// The reference leads into the given JSON and copies nothing, so never call this on a temporary
// whose result is kept. The same holds for the other getters that return JSON.
const Json& GetJson(const Json& json, std::string_view key) {
    return ToObject(Require(json, key), key);
}

const Json* TryGetJson(const Json& json, std::string_view key) {
    const Json* value = Find(json, key);
    return value ? &ToObject(*value, key) : nullptr;
}

const Json& GetJArray(const Json& json, std::string_view key) {
    return ToArray(Require(json, key), key);
}

const Json* TryGetJArray(const Json& json, std::string_view key) {
    const Json* value = Find(json, key);
    return value ? &ToArray(*value, key) : nullptr;
}

float GetDelay(const Json& json) {
    // A message without a delay counts as having none.
    return GetFloat(json, "__d", 0);
}

int AsInt(const Json& value) {
    return ToInt(value, Element);
}

std::int64_t AsLong(const Json& value) {
    return ToLong(value, Element);
}

float AsFloat(const Json& value) {
    return ToFloat(value, Element);
}

bool AsBool(const Json& value) {
    return ToBool(value, Element);
}

std::string AsString(const Json& value) {
    return ToString(value, Element);
}

const Json& AsObject(const Json& value) {
    return ToObject(value, Element);
}

const Json& AsArray(const Json& value) {
    return ToArray(value, Element);
}

// One unfit element makes the whole call throw, so a partial list is never returned. An empty
// array gives an empty list.
std::vector<int> AsIntList(const Json& array) {
    std::vector<int> numbers;
    for (const Json& element : AsArray(array)) numbers.push_back(AsInt(element));
    return numbers;
}

}  // namespace JsonExtensions
}  // namespace velmora
