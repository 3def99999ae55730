#pragma once

#include <exception>
#include <string>

#include "core/Singleton.h"

namespace velmora {

class CrashReporter;

/// Feeds the crash reporter. Calls made before it is ready are dropped, and its failures never reach the caller.
class ErrorManager final : public MonoSingleton<ErrorManager> {
public:
    struct Player {
        int ProfileId = 0;
        std::string DisplayName;
        int PlatformId = 0;
    };
    /// What a manual report asks of the layers above; the application fills these in.
    struct Hooks {
        std::function<Player()> SignedInPlayer = [] { return Player{}; };
        std::function<std::string()> GameLog = [] { return std::string(); };
    };
    static Hooks Ask;

    bool IsReady() const { return _isReady; }
    /// From now on an uncaught exception is reported as fatal, too.
    void SetReady();

    void SetUser(const std::string& fbUid, const std::string& userTag) const;
    /// Adds a line to the log that travels with the next report.
    void Log(const std::string& message) const;
    void LogException(const std::exception& exception) const;
    void ManualException() const;
    /// A report with the player and a snapshot of the table.
    void ManualLog(const std::string& title, const std::string& details = "") const;

private:
    void Quietly(const std::function<void(CrashReporter&)>& work) const;

    bool _isReady = false;
};

}  // namespace velmora
