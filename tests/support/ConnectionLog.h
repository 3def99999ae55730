/*
 * Listens to the log from construction to destruction and files the time of each matching line in
 * one of two lists, which are read under the same lock that guards the writing.
 */
#pragma once

#include <mutex>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace velmora {

/// The moments, on the unscaled clock, at which the game opened a connection and counted a reconnect attempt.
class ConnectionLog {
public:
    ConnectionLog()
        : _sink(Log::AddSink([this](LogLevel, std::string_view line) {
              // Lines are recognised by wording alone, so a changed log message would leave the
              // lists empty.
              const bool opened = line.find("⚡ Connecting to") != line.npos;
              const bool counted = line.find("Reconnect attempt ") != line.npos;
              if (!opened && !counted) return;
              std::lock_guard lock(_mutex);
              (opened ? _opened : _counted).push_back(Clock::UnscaledTime());
          })) {}
    ConnectionLog(const ConnectionLog&) = delete;
    ~ConnectionLog() { Log::RemoveSink(_sink); }

    std::vector<Seconds> Opened() const {
        std::lock_guard lock(_mutex);
        return _opened;
    }
    std::size_t Counted() const {
        std::lock_guard lock(_mutex);
        return _counted.size();
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _opened.clear();
        _counted.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Seconds> _opened;
    std::vector<Seconds> _counted;
    // Declared last, so that the mutex and both lists exist before the sink can be called.
    int _sink;
};

}  // namespace velmora
