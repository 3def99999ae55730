/*
 * Schedules local reminders of rewards and obtains the push token that identifies this device. The
 * reminder methods work out a delay and texts and go through Remind, which needs permission and
 * replaces a pending reminder of the same id. Init comes first: it fetches the permission status
 * and starts the push set-up. SynchronizePushToken then sends the token at most once a run, from
 * either that set-up or the sign-in. Changes of focus schedule and cancel the short nudges, and
 * what the features know comes in through the Ask hooks.
 */
#include "core/NotificationManager.h"

#include "core/Configuration.h"
#include "core/DateExtensions.h"
#include "core/DeviceServices.h"
#include "core/Localisation.h"
#include "core/StorageManager.h"

namespace velmora {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

constexpr auto GameName = "Velmora";
constexpr auto DailyBonusHour = 11h;
/// The streak breaks a day after the bonus becomes available; the warning comes two hours before.
constexpr auto StreakWarningDelay = 22h;
/// A spin from this hour on would be announced in the night, so its reminder waits for the morning.
constexpr int EveningHour = 20;
constexpr auto NightLength = 8h;
constexpr auto NudgeDelay = 15min;

// References, not copies, so a service that is set later is seen here too.
auto& reminders = DeviceServices::Reminders;
auto& push = DeviceServices::Push;

std::string GiftText(const std::string& coupon) {
    // The configured text is key and pattern in one, with the coupon as {0}; it is resolved here,
    // in the language of the moment.
    return Localised(Configuration::Current().GiftReminderText, coupon);
}

}  // namespace

NotificationManager::Hooks NotificationManager::Ask;

void NotificationManager::Init() {
    if (std::exchange(_initialized, true)) return;
    Guarded("Exception at notification services getting settings.", [] {
        reminders->GetSettings([](NotificationPermissionStatus status) {
            // The status may arrive after the manager is gone, so Instance is asked again instead
            // of capturing this.
            if (auto* self = Instance()) self->_permissionStatus = status;
        });
    });
    InitPushService();
}

Task<> NotificationManager::InitPushService() {
    // Init does not await this task, so its failures have to be logged here.
    try {
        push->Initialize(Configuration::Current().PushAppId);
        // Listening starts before the wait below, so a subscription change during that second is
        // not missed.
        ListenUntilDestroyed(push->OnSubscriptionChanged, &NotificationManager::OnPushSubscriptionStateChanged);
        ListenUntilDestroyed(push->OnClicked, &NotificationManager::OnClickedNotification);
        co_await DelayUnscaled(1s);
        if (!IsSubscribedToPushService()) co_return;
        _pushToken = push->SubscriptionId();
        Log::Info("Already subscribed with userId = {}", _pushToken);
        if (Ask.IsUserAuthorized()) SynchronizePushToken();
    } catch (...) {
        Log::CurrentException("setting up the push service");
    }
}

void NotificationManager::OnPushSubscriptionStateChanged() {
    Log::Info("OnPushSubscriptionStateChanged {}", push->IsOptedIn() ? "opted in" : "opted out");
    if (!push->IsOptedIn()) return;
    _pushToken = push->SubscriptionId();
    Log::Info("The player opted in to push notifications as {}", _pushToken);
    OnPushCredentialsUpdated.Raise();
}

void NotificationManager::OnClickedNotification(const std::string& body, const std::string& payload) const {
    Log::Warning("OnClickedNotification {} {}", body, payload);
}

bool NotificationManager::IsSubscribedToPushService() const {
    return push->IsOptedIn() && !push->SubscriptionId().empty();
}

void NotificationManager::SynchronizePushToken() {
    // The token is tested first; otherwise a call without one would set the flag and use up the
    // run's single send.
    if (IsPushCredentialsReady() && !std::exchange(_synchronizedPushToken, true)) Ask.UpdatePushToken(_pushToken);
}

void NotificationManager::OnUserAuthorized(int profileId, bool isNewlyRegistered) {
    SynchronizePushToken();
    Guarded("signing in to the push service", [&] {
        // This leaves only the guarded block; the reminders below are scheduled all the same.
        if (!IsSubscribedToPushService()) return;
        push->Login(std::to_string(profileId));
        push->AddTag("profile_id", std::to_string(profileId));
    });
    if (isNewlyRegistered) EnqueueFirstUserFlow();
    DailyBonusExpiring();
}

std::string NotificationManager::PermissionStatusString() const {
    static constexpr std::array Names{"NotDetermined", "Denied", "Authorized", "Provisional"};
    // The status serves as the index, so the names must keep the enum's order; a value beyond the
    // four throws std::out_of_range.
    return Names.at(static_cast<std::size_t>(_permissionStatus));
}

void NotificationManager::CheckPermissions() {
    // With permission already given, the flag stays unset. A direct call of RequestPermissions
    // neither reads nor sets it.
    if (!IsAuthorized() && !std::exchange(_requestedPermissions, true)) RequestPermissions();
}

void NotificationManager::RequestPermissions() {
    reminders->RequestPermission([](NotificationPermissionStatus status) {
        auto* self = Instance();
        if (!self) return;
        self->_permissionStatus = status;
        Log::Info("Request for access finished.");
        Log::Info("Notification access status: {}", self->PermissionStatusString());
    });
}

void NotificationManager::Update() {
    if (_initialized) reminders->Update(_hasFocus);
}

void NotificationManager::OnApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    // Leaving schedules at most one nudge, in this order of preference: a locked chest, a free
    // spin, then the come-back reminder, which a stored flag limits to one time.
    if (hasFocus) {
        reminders->Cancel(NotificationId::ForgotToUnlockChest);
        reminders->Cancel(NotificationId::ForgotToSpinFreeWheel);
    } else if (Ask.AreThereLockedChests()) {
        ForgotToUnlockChest();
    } else if (Ask.IsFreeSpinAvailable()) {
        ForgotToSpinFreeWheel();
    } else if (auto* storage = StorageManager::Instance(); storage && !storage->IsFirstComeBackNotificationSent()) {
        storage->FirstComeBackNotificationSent();
        FirstComeback();
    }
}

void NotificationManager::DailyBonusReady() const {
    const auto now = DateExtensions::ToLocalTime(Clock::UtcNow());
    // Aims at 11:00 local time tomorrow: at 20:30 the sum is 24 h + 11 h - 20 h 30 min = 14 h 30
    // min. Seconds are not taken off, so it may come up to a minute later.
    Remind(NotificationId::DailyBonus, days(1) + DailyBonusHour - hours(now.Hour) - minutes(now.Minute),
           Localised("Günlük Bonus Hazır!"), Localised("Hemen BEDAVA ÇİP'ini kap, oyuna başla!"));
}

void NotificationManager::DailyBonusExpiring() const {
    const auto availableIn = Ask.DailyBonusAvailableIn();
    if (!availableIn) return;
    // With the bonus available in 5 hours, the warning comes in 27, two hours before the streak
    // breaks at 29.
    Remind(NotificationId::DailyBonusExpiring, StreakWarningDelay + *availableIn, Localised("2 saatin kaldı!"),
           Localised("Günlük Bonus serini bozma, Çiplerini hemen al."));
}

void NotificationManager::FreeSpin(TimeSpan freeInterval, std::optional<int> gamesLeftToUnlock) const {
    // The hour of the spin decides, not that of the reminder: a spin at 21:00 with an interval of
    // 3 hours would be announced at midnight and moves to 08:00.
    const bool isEvening = DateExtensions::ToLocalTime(Clock::UtcNow()).Hour >= EveningHour;
    Remind(NotificationId::FreeSpin, freeInterval + (isEvening ? NightLength : 0h),
           Localised("Şans Çarkının zamanı geldi!"),
           gamesLeftToUnlock ? Localised("Ödüller için {0} oyun oyna!", *gamesLeftToUnlock)
                             : Localised("Hemen çevir, hediye Çipleri kazan."));
}

void NotificationManager::RemindNextWatchWin(TimeSpan renewsIn) const {
    Remind(NotificationId::WatchWin, renewsIn, Localised("Hemen BEDAVA Çipleri Topla!"),
           Localised("İzle & Kazan Çiplerinin yenisi geldi. Hemen kazan."));
}

void NotificationManager::ChestUnlocked(const std::string& chestName, minutes unlockDuration) const {
    // It shares the free spin's id, so the later of the two replaces the earlier.
    Remind(NotificationId::FreeSpin, unlockDuration, Localised("{0} sandığı açıldı!", chestName),
           Localised("Çiplerin seni bekliyor, hemen al!"));
}

void NotificationManager::ForgotToUnlockChest() const {
    Remind(NotificationId::ForgotToUnlockChest, NudgeDelay, GameName,
           Localised("Dikkat! Sandıklardan birini açmayı atlamışsın."));
}

void NotificationManager::ForgotToSpinFreeWheel() const {
    Remind(NotificationId::ForgotToSpinFreeWheel, NudgeDelay, Localised("Şans Çarkının zamanı geldi!"),
           Localised("Hemen çevir, hediye Çipleri kazan."));
}

void NotificationManager::FirstComeback() const {
    Remind(NotificationId::FirstComeBack, NudgeDelay, Localised("Hemen bizi bırakma!"),
           Localised("Özel bir şey kazanmaya çok yakınsın. Hemen geri dön!"));
}

void NotificationManager::Day1Sequence() const {
    Remind(NotificationId::Day1FirstUser, days(1), GameName,
           Localised("💰 Hemen oyuna gir, günlük hediye Çipini süresi dolmadan yakala!"));
}

void NotificationManager::Day3Sequence() const {
    Remind(NotificationId::Day3FirstUser, days(3), GameName, GiftText(Configuration::Current().Day3Coupon));
}

void NotificationManager::Day7Sequence() const {
    Remind(NotificationId::Day7FirstUser, days(7), Localised("(1) Yeni Hediye!"),
           GiftText(Configuration::Current().Day7Coupon));
}

void NotificationManager::EnqueueFirstUserFlow() const {
    // The three ids differ, so these reminders wait side by side, with their delays counted from
    // this call.
    Day1Sequence();
    Day3Sequence();
    Day7Sequence();
}

void NotificationManager::Schedule(const LocalNotification& notification) const {
    // The answer may come after the notification is gone, so the callback captures the id and not
    // the reference.
    reminders->Schedule(notification, [id = notification.Id](std::optional<std::string> error) {
        if (error) Log::Error("Cannot schedule the reminder {}: {}", id, *error);
    });
}

void NotificationManager::Remind(const char* id, TimeSpan delay, std::string title, std::string body) const {
    // Provisional permission is not enough either. As Cancel comes after this check, a call
    // without permission leaves a pending reminder as it is.
    if (!IsAuthorized()) return;
    reminders->Cancel(id);
    Schedule({id, std::move(title), std::move(body), std::chrono::duration_cast<std::chrono::seconds>(delay)});
}

}  // namespace velmora
