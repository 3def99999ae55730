#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

/// Outside data was missing, of another kind or out of range. The text names the key, never the value.
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Checked readers of message fields. A default stands in only for a missing key: a key that holds null or another
/// kind of value throws JsonError, as does reading from something that is not an object.
inline namespace JsonExtensions {

bool HasKey(const Json& json, std::string_view key);
/// Whether the key is missing or holds null.
bool IsEmpty(const Json& json, std::string_view key);

int GetInt(const Json& json, std::string_view key);
int GetInt(const Json& json, std::string_view key, int defaultValue);
/// The signed 32-bit value, reinterpreted.
std::uint32_t GetUInt(const Json& json, std::string_view key, std::uint32_t defaultValue);
/// Exact over the whole 64-bit range; a fraction is cut off.
std::int64_t GetLong(const Json& json, std::string_view key);
std::int64_t GetLong(const Json& json, std::string_view key, std::int64_t defaultValue);
float GetFloat(const Json& json, std::string_view key);
float GetFloat(const Json& json, std::string_view key, float defaultValue);
bool GetBool(const Json& json, std::string_view key);
bool GetBool(const Json& json, std::string_view key, bool defaultValue);
std::string GetString(const Json& json, std::string_view key);
std::string GetString(const Json& json, std::string_view key, std::string_view defaultValue);
/// The nested object.
const Json& GetJson(const Json& json, std::string_view key);
const Json& GetJArray(const Json& json, std::string_view key);

std::optional<std::string> TryGetString(const Json& json, std::string_view key);
const Json* TryGetJson(const Json& json, std::string_view key);
const Json* TryGetJArray(const Json& json, std::string_view key);

/// The seconds that the server asks the client to wait before acting on a message.
float GetDelay(const Json& json);

// The same checks for the elements of an array.
int AsInt(const Json& value);
std::int64_t AsLong(const Json& value);
float AsFloat(const Json& value);
bool AsBool(const Json& value);
std::string AsString(const Json& value);
const Json& AsObject(const Json& value);
const Json& AsArray(const Json& value);
std::vector<int> AsIntList(const Json& array);

/// The usual body of a record's FromJArray. An absent array is an empty list.
template <class Record>
auto ReadList(const Json* array) {
    std::vector<decltype(Record::FromJson(*array))> records;
    if (!array) return records;
    for (const Json& element : AsArray(*array)) records.push_back(Record::FromJson(AsObject(element)));
    return records;
}
template <class Record>
auto ReadList(const Json& array) {
    return ReadList<Record>(&array);
}

}  // namespace JsonExtensions
}  // namespace velmora
