/*
 * Appends analytics events and crash reports to journals as JSON lines. Record adds the time and
 * the app version to each, while the crash reporter gathers the user, keys and recent log lines
 * until a report takes them along.
 */
#include "platform/Reporting.h"

#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace velmora {
namespace {

constexpr std::size_t MostLogLines = 256;

void Record(const std::filesystem::path& journal, Json entry) {
    entry["time"] = Clock::UtcNow().time_since_epoch().count();
    entry["version"] = Device::AppVersion;
    // An indent of -1 keeps the entry on one line, as line breaks inside its texts are escaped.
    Files::AppendLine(journal, entry.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

void DesktopAnalytics::LogEvent(const std::string& name, const Parameters& parameters) {
    Record(_journal, {{"event", name}, {"parameters", parameters}});
}

void DesktopCrashReporter::SetUserId(const std::string& id) {
    std::lock_guard lock(_mutex);
    _userId = id;
}

void DesktopCrashReporter::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _keys[key] = value;
}

void DesktopCrashReporter::Log(const std::string& line) {
    std::lock_guard lock(_mutex);
    _log.push_back(line);
    // The 257th line pushes out the oldest.
    if (_log.size() > MostLogLines) _log.pop_front();
}

void DesktopCrashReporter::Report(const std::string& message, bool fatal) {
    std::lock_guard lock(_mutex);
    Record(_journal, {{"message", message}, {"fatal", fatal}, {"user", _userId}, {"keys", _keys}, {"log", _log}});
    // The user and the keys stay for later reports.
    _log.clear();
}

}  // namespace velmora
