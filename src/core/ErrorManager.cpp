/*
 * Passes log lines, exceptions and manual reports to the crash reporter, but only once SetReady
 * has been called. That call also hooks into program termination, so that an uncaught exception is
 * reported before the earlier handler runs.
 */
#include "core/ErrorManager.h"

#include "core/DeviceServices.h"
#include "platform/Reporting.h"

namespace velmora {
namespace {

constexpr auto GameLogMarker = "///   G A M E   L O G   ///";

std::terminate_handler previousHandler = nullptr;

// Meant for a terminate handler, where the uncaught exception still counts as current; rethrowing
// it gives access to its message. Termination without an exception, as when a running std::thread
// is destroyed, gives "terminated".
std::string DescribeUncaughtException() {
    try {
        if (const auto exception = std::current_exception()) std::rethrow_exception(exception);
        return "terminated";
    } catch (const std::exception& exception) {
        return exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void ReportAndTerminate() {
    Guarded("reporting a crash", [] { DeviceServices::Crashes->Report(DescribeUncaughtException(), true); });
    if (previousHandler) previousHandler();
    // A terminate handler must not return, so this covers both a missing earlier handler and one
    // that comes back.
    std::abort();
}

}  // namespace

ErrorManager::Hooks ErrorManager::Ask;

void ErrorManager::SetReady() {
    // A second call must stop here: it would store ReportAndTerminate as its own predecessor, and
    // a crash would then call it without end.
    if (std::exchange(_isReady, true)) return;
    previousHandler = std::set_terminate(ReportAndTerminate);
}

void ErrorManager::SetUser(const std::string& fbUid, const std::string& userTag) const {
    Quietly([&](CrashReporter& reporter) {
        reporter.SetUserId(fbUid);
        reporter.SetCustomKey("tag", userTag);
    });
}

void ErrorManager::Log(const std::string& message) const {
    Quietly([&](CrashReporter& reporter) { reporter.Log(message); });
}

void ErrorManager::LogException(const std::exception& exception) const {
    Quietly([&](CrashReporter& reporter) { reporter.Report(exception.what(), false); });
}

void ErrorManager::ManualException() const {
    if (!_isReady) return;
    Guarded("sending a manual exception", [] {
        DeviceServices::Crashes->Report(fmt::format("Manual exception by {}", Ask.SignedInPlayer().ProfileId), false);
    });
}

void ErrorManager::ManualLog(const std::string& title, const std::string& details) const {
    if (!_isReady) return;
    Guarded("sending a manual report", [&] {
        CrashReporter& reporter = *DeviceServices::Crashes;
        const auto player = Ask.SignedInPlayer();
        // All lines are logged before the report is made, since they travel with the next one. The
        // markers set the game log apart from the lines around it.
        reporter.Log(fmt::format("Manual log sent by {0}, {1} on platform {2}", player.ProfileId, player.DisplayName,
                                 player.PlatformId));
        reporter.Log(details);
        reporter.Log(GameLogMarker);
        reporter.Log(Ask.GameLog());
        reporter.Log(GameLogMarker);
        reporter.Report(title, false);
    });
}

void ErrorManager::Quietly(const std::function<void(CrashReporter&)>& work) const {
    if (!_isReady) return;
    try {
        // Fetching the service belongs inside the try as well, because its first use creates it
        // and that can fail.
        work(*DeviceServices::Crashes);
    } catch (...) {
        // A reporter that fails has nobody left to tell.
    }
}

}  // namespace velmora
