/*
 * Keeps settings as one flat JSON object in memory, reads it once at construction and rewrites the
 * whole file when a value is set or removed. The typed getters give the fallback for a value that
 * does not fit.
 */
#include "platform/Preferences.h"

#include "engine/base/Log.h"
#include "platform/Files.h"

namespace velmora {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    Guarded("reading the preferences", [this] {
        const auto text = Files::Read(_file);
        if (!text) return;
        // The parser reports the top object's keys and values at depth 1. In {"a": {"b": 1}} the
        // key b comes at depth 2, and the throw ends the read.
        const auto flatOnly = [](int depth, Json::parse_event_t, Json&) {
            if (depth > 1) throw std::runtime_error("the preferences hold a nested value");
            return true;
        };
        auto values = Json::parse(*text, flatOnly);
        if (!values.is_object()) throw std::runtime_error("the preferences are not a JSON object");
        // Assigned only after the checks, so a failed read leaves the empty object that the
        // lookups can work on.
        _values = std::move(values);
    });
}

bool Preferences::HasKey(const std::string& key) const {
    return _values.contains(key);
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    const auto value = _values.find(key);
    if (value == _values.end() || !value->is_number_integer()) return fallback;
    const auto number = value->get<std::int64_t>();
    // Where int has 32 bits, 3000000000 is a valid integer in the file but yields the fallback
    // instead of a cut-off number.
    return std::in_range<int>(number) ? static_cast<int>(number) : fallback;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    const auto value = _values.find(key);
    return value != _values.end() && value->is_string() ? value->get<std::string>() : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) Save();
}

void Preferences::Set(const std::string& key, Json value) {
    _values[key] = std::move(value);
    Save();
}

void Preferences::Save() const {
    Guarded("writing the preferences",
            [this] { Files::Replace(_file, _values.dump(2, ' ', false, Json::error_handler_t::replace) + '\n'); });
}

}  // namespace velmora
