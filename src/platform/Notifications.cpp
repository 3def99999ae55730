/*
 * Simulates a phone's notifications on a desktop. Reminders live in a map that is read from a JSON
 * file at construction and written back after each change; Update, called every frame, takes out
 * those that are due and shows them. Permission answers and schedule results go through the main
 * thread queue, so a callback does not run inside the call that asked. The push service makes up
 * an id and logs what it is given.
 */
#include "platform/Notifications.h"

#include "engine/base/Json.h"
#include "engine/base/MainThreadQueue.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Launcher.h"

namespace velmora {

// An unknown text reads as the first pair, so NotDetermined must stay first. Provisional has no
// pair and would be written as "unasked".
NLOHMANN_JSON_SERIALIZE_ENUM(NotificationPermissionStatus, {{NotificationPermissionStatus::NotDetermined, "unasked"},
                                                            {NotificationPermissionStatus::Denied, "denied"},
                                                            {NotificationPermissionStatus::Authorized, "allowed"}})

DesktopNotifications::DesktopNotifications(std::filesystem::path file, bool usePrograms)
    : _file(std::move(file)), _usePrograms(usePrograms) {
    Guarded("reading the reminders", [this] { Load(); });
}

void DesktopNotifications::GetSettings(StatusCallback done) {
    MainThreadQueue::Post([done = std::move(done), status = _status] { done(status); });
}

void DesktopNotifications::RequestPermission(StatusCallback done) {
    // Asking again does not undo a refusal.
    GetSettings(std::move(done));
}

void DesktopNotifications::Schedule(const LocalNotification& notification, ScheduleCallback done) {
    constexpr std::chrono::seconds LongestDelay = std::chrono::years(10);
    // A negative delay becomes zero and falls due at the next Update; the upper bound keeps a huge
    // delay from overflowing the sum with the current time.
    const auto delay = std::clamp(notification.Delay, 0s, LongestDelay);
    _pending[notification.Id] = {notification.Title, notification.Body, Clock::UtcNow() + delay};
    std::optional<std::string> error;
    // The reminder stays in memory when this fails, and can still be shown during this run.
    if (!Save()) error = "the reminder could not be stored";
    MainThreadQueue::Post([done = std::move(done), error] { done(error); });
}

void DesktopNotifications::Cancel(const std::string& id) {
    if (_pending.erase(id) > 0) Save();
}

void DesktopNotifications::Update(bool gameHasFocus) {
    const auto due = std::erase_if(_pending, [&, now = Clock::UtcNow()](const auto& entry) {
        const Pending& reminder = entry.second;
        if (reminder.Due > now) return false;
        // Someone who is in the game needs no reminder: it is dropped without being shown, not
        // kept for later.
        if (gameHasFocus) return true;
        Log::Info("Reminder: {} {}", reminder.Title, reminder.Body);
        // The "--" ends the options, so a title that begins with a dash is not read as one.
        if (_usePrograms) StartProgram({"notify-send", "--app-name=Velmora", "--", reminder.Title, reminder.Body});
        return true;
    });
    if (due > 0) Save();
}

void DesktopNotifications::Load() {
    const auto text = Files::Read(_file);
    if (!text) return;
    const auto stored = Json::parse(*text);
    // Only a refusal is kept; "unasked", or anything else, leaves reminders allowed.
    if (stored.at("permission").get<NotificationPermissionStatus>() == NotificationPermissionStatus::Denied) {
        _status = NotificationPermissionStatus::Denied;
    }
    for (const auto& [id, entry] : stored.at("pending").items()) {
        // The same tick count that Save writes; the two must change together.
        const DateTime due{TimeSpan(entry.at("due").get<std::int64_t>())};
        // A call to come back is of no use to a player who just has.
        if (due > Clock::UtcNow()) _pending[id] = {entry.at("title"), entry.at("body"), due};
    }
}

bool DesktopNotifications::Save() const {
    Json pending = Json::object();
    for (const auto& [id, reminder] : _pending) {
        pending[id] = {
            {"title", reminder.Title}, {"body", reminder.Body}, {"due", reminder.Due.time_since_epoch().count()}};
    }
    const Json stored{{"permission", _status}, {"pending", pending}};
    // Text that is not valid UTF-8 is written with replacement characters, where dump would
    // otherwise throw.
    return Guarded("writing the reminders",
                   [&] { Files::Replace(_file, stored.dump(2, ' ', false, Json::error_handler_t::replace)); });
}

void DesktopPushService::Initialize(const std::string&) {
    _id = "simulated-" + Device::PersistentId(_idFile);
}

void DesktopPushService::Login(const std::string& externalId) {
    Log::Info("Simulated push service: signed in as {}", externalId);
}

void DesktopPushService::AddTag(const std::string& key, const std::string& value) {
    Log::Info("Simulated push service: tag {} = {}", key, value);
}

}  // namespace velmora
