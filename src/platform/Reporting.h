#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace velmora {

class AnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
};

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    /// Adds a line to the log that travels with the next report.
    virtual void Log(const std::string& line) = 0;
    virtual void Report(const std::string& message, bool fatal) = 0;
};

/// Keeps events on this machine, one JSON line each.
class DesktopAnalytics : public AnalyticsService {
public:
    explicit DesktopAnalytics(std::filesystem::path journal) : _journal(std::move(journal)) {}
    void LogEvent(const std::string& name, const Parameters& parameters) override;

private:
    std::filesystem::path _journal;
};

/// Keeps reports on this machine, one JSON line each. Usable from any thread.
class DesktopCrashReporter : public CrashReporter {
public:
    explicit DesktopCrashReporter(std::filesystem::path journal) : _journal(std::move(journal)) {}

    void SetUserId(const std::string& id) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void Log(const std::string& line) override;
    void Report(const std::string& message, bool fatal) override;

private:
    std::filesystem::path _journal;
    std::mutex _mutex;
    std::string _userId;
    std::map<std::string, std::string> _keys;
    std::deque<std::string> _log;
};

}  // namespace velmora
