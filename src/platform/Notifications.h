#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Event.h"

namespace velmora {

enum class NotificationPermissionStatus { NotDetermined, Denied, Authorized, Provisional };

struct LocalNotification {
    std::string Id;
    std::string Title;
    std::string Body;
    std::chrono::seconds Delay{};
};

/// Reminders that the device shows by itself. Answers come later, on the main thread.
class LocalNotifications {
public:
    using StatusCallback = std::function<void(NotificationPermissionStatus)>;
    /// Gets the error, or none.
    using ScheduleCallback = std::function<void(std::optional<std::string>)>;

    virtual ~LocalNotifications() = default;
    virtual void GetSettings(StatusCallback done) = 0;
    virtual void RequestPermission(StatusCallback done) = 0;
    /// Replaces a pending notification with the same id.
    virtual void Schedule(const LocalNotification& notification, ScheduleCallback done) = 0;
    virtual void Cancel(const std::string& id) = 0;
    /// Called every frame, for a device that has no scheduler of its own.
    virtual void Update(bool /*gameHasFocus*/) {}
};

/// The service through which the game server reaches this device.
class PushService {
public:
    virtual ~PushService() = default;
    virtual void Initialize(const std::string& appId) = 0;
    /// Empty without a subscription.
    virtual std::string SubscriptionId() const = 0;
    virtual bool IsOptedIn() const = 0;
    virtual void Login(const std::string& externalId) = 0;
    virtual void AddTag(const std::string& key, const std::string& value) = 0;

    Event<> OnSubscriptionChanged;
    /// The notification's body and payload.
    Event<std::string, std::string> OnClicked;
};

/// Keeps the permission and the pending reminders in a file, and shows those that fall due in the background.
/// As on the phones the game presents itself as, reminders are allowed from the first run unless the file says
/// "denied", the player's refusal.
class DesktopNotifications : public LocalNotifications {
public:
    struct Pending {
        std::string Title;
        std::string Body;
        DateTime Due;
    };

    DesktopNotifications(std::filesystem::path file, bool usePrograms);

    void GetSettings(StatusCallback done) override;
    void RequestPermission(StatusCallback done) override;
    void Schedule(const LocalNotification& notification, ScheduleCallback done) override;
    void Cancel(const std::string& id) override;
    void Update(bool gameHasFocus) override;

    const std::map<std::string, Pending>& PendingById() const { return _pending; }

private:
    void Load();
    bool Save() const;

    std::filesystem::path _file;
    bool _usePrograms;
    NotificationPermissionStatus _status = NotificationPermissionStatus::Authorized;
    std::map<std::string, Pending> _pending;
};

/// Subscribes under an id that is marked as simulated; nothing is ever pushed to it.
class DesktopPushService : public PushService {
public:
    explicit DesktopPushService(std::filesystem::path idFile) : _idFile(std::move(idFile)) {}

    void Initialize(const std::string& appId) override;
    std::string SubscriptionId() const override { return _id; }
    bool IsOptedIn() const override { return !_id.empty(); }
    void Login(const std::string& externalId) override;
    void AddTag(const std::string& key, const std::string& value) override;

private:
    std::filesystem::path _idFile;
    std::string _id;
};

}  // namespace velmora
