#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/Notifications.h"

namespace velmora {

struct NotificationId {
    static constexpr const char* LoginWelcome = "LoginWelcome";
    static constexpr const char* DailyBonus = "DailyBonus";
    static constexpr const char* FreeSpin = "FreeSpin";
    static constexpr const char* ForgotToUnlockChest = "ForgotToUnlockChest";
    static constexpr const char* ForgotToSpinFreeWheel = "ForgotToSpinFreeWheel";
    static constexpr const char* WatchWin = "WatchWin";
    static constexpr const char* DailyBonusExpiring = "DailyBonusExpiring";
    static constexpr const char* FirstComeBack = "FirstComeBack";
    static constexpr const char* DailyChallengeReminder = "DailyChallengeReminder";
    static constexpr const char* WeeklyChallengeReminder = "WeeklyChallengeReminder";
    static constexpr const char* Day1FirstUser = "Day1FirstUser";
    static constexpr const char* Day3FirstUser = "Day3FirstUser";
    static constexpr const char* Day7FirstUser = "Day7FirstUser";
};

/// Keeps the device reachable by push, and reminds the player of rewards that become ready while they are away.
class NotificationManager : public MonoSingleton<NotificationManager> {
public:
    /// What the manager asks of the layers above it; the features fill these in.
    struct Hooks {
        std::function<bool()> IsUserAuthorized = [] { return false; };
        std::function<void(const std::string&)> UpdatePushToken = [](const std::string&) {};
        /// None without a daily-bonus progress.
        std::function<std::optional<TimeSpan>()> DailyBonusAvailableIn = [] { return std::nullopt; };
        /// A chest is locked and none is being unlocked.
        std::function<bool()> AreThereLockedChests = [] { return false; };
        std::function<bool()> IsFreeSpinAvailable = [] { return false; };
    };
    static Hooks Ask;

    static inline Event<> OnPushCredentialsUpdated;

    void Init();
    void OnUserAuthorized(int profileId, bool isNewlyRegistered);

    NotificationPermissionStatus PermissionStatus() const { return _permissionStatus; }
    std::string PermissionStatusString() const;
    bool IsAuthorized() const { return _permissionStatus == NotificationPermissionStatus::Authorized; }
    /// Asks for permission, at most once a run.
    void CheckPermissions();
    void RequestPermissions();

    const std::string& PushToken() const { return _pushToken; }
    bool IsPushCredentialsReady() const { return !_pushToken.empty(); }
    bool IsSubscribedToPushService() const;
    bool SynchronizedPushToken() const { return _synchronizedPushToken; }
    /// Sends the push token to the server, when there is one and it has not been sent in this run.
    void SynchronizePushToken();
    void MarkPushTokenSynchronized() { _synchronizedPushToken = true; }

    // Reminders. Without permission they do nothing.
    void DailyBonusReady() const;
    void DailyBonusExpiring() const;
    /// `gamesLeftToUnlock` is given while the free wheel is locked.
    void FreeSpin(TimeSpan freeInterval, std::optional<int> gamesLeftToUnlock) const;
    void RemindNextWatchWin(TimeSpan renewsIn) const;
    void ChestUnlocked(const std::string& chestName, std::chrono::minutes unlockDuration) const;
    void ForgotToUnlockChest() const;
    void ForgotToSpinFreeWheel() const;
    void FirstComeback() const;
    void Day1Sequence() const;
    void Day3Sequence() const;
    void Day7Sequence() const;
    void EnqueueFirstUserFlow() const;
    void Schedule(const LocalNotification& notification) const;

    // Challenges deliberately send no reminders, and a reminder is only ever replaced.
    void RemindDailyChallenges() const {}
    void RemindWeeklyChallenges() const {}
    void ChallengesWillBeReady() const {}
    void Cancel(const std::string& /*id*/) const {}

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    Task<> InitPushService();
    void OnPushSubscriptionStateChanged();
    void OnClickedNotification(const std::string& body, const std::string& payload) const;
    void Remind(const char* id, TimeSpan delay, std::string title, std::string body) const;

    NotificationPermissionStatus _permissionStatus = NotificationPermissionStatus::NotDetermined;
    std::string _pushToken;
    bool _synchronizedPushToken = false;
    bool _requestedPermissions = false;
    bool _initialized = false;
    bool _hasFocus = true;
};

}  // namespace velmora
