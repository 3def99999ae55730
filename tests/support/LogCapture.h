/*
 * Registers a log sink for as long as the object lives and gathers the lines in two strings,
 * errors going into both.
 */
#pragma once

#include <mutex>
#include <string>

#include "engine/base/Log.h"

namespace velmora {

/// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture()
        : _sink(Log::AddSink([this](LogLevel level, std::string_view line) {
              std::lock_guard lock(_mutex);
              _all.append(line).push_back('\n');
              if (level == LogLevel::Error) _errors.append(line).push_back('\n');
          })) {}
    // The sink holds `this` and is removed by its number, so a copy would remove it a second time.
    LogCapture(const LogCapture&) = delete;
    ~LogCapture() { Log::RemoveSink(_sink); }

    std::string All() const {
        std::lock_guard lock(_mutex);
        return _all;
    }
    std::string Errors() const {
        std::lock_guard lock(_mutex);
        return _errors;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _all.clear();
        _errors.clear();
    }
    // Searches the copy that All returns, so the lock is not held during the search.
    bool Contains(std::string_view text) const { return All().find(text) != std::string::npos; }

private:
    mutable std::mutex _mutex;
    std::string _all;
    std::string _errors;
    int _sink;
};

}  // namespace velmora
