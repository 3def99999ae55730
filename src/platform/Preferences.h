#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Json.h"

namespace velmora {

/// Small values that outlive the run. Each change is written at once; a failure to read or write is logged.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    /// The fallback when the key is missing or holds another kind of value.
    int GetInt(const std::string& key, int fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

private:
    void Set(const std::string& key, Json value);
    void Save() const;

    std::filesystem::path _file;
    Json _values = Json::object();
};

}  // namespace velmora
