/*
 * Checks the services that touch the device: its id, links, vibration, journals and reminders.
 * Most tests call a manager and then look at what came out at the far end, such as a recorded
 * pattern, a line in a journal file or a pending notification. The Reminders fixture adds a fixed
 * time zone and a virtual calendar, so that delays can be compared exactly. Permission is answered
 * only as the scene runs, hence the steps of no length.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "core/AnalyticsManager.h"
#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/ErrorManager.h"
#include "core/NotificationManager.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

void RunFor(Seconds time) {
    Clock::Advance(time);
    Scene::Step();
}

/// One field of every line of a journal in the data folder.
std::vector<Json> Journal(const char* name, const char* field) {
    // A journal that doesn't exist reads as empty and gives no values.
    std::istringstream lines(Files::Read(DeviceServices::DataFolder() / name).value_or(""));
    std::vector<Json> values;
    for (std::string line; std::getline(lines, line);) values.push_back(Json::parse(line).at(field));
    return values;
}

TEST(DeviceServices, TheDeviceIdStaysWithItsDataFolder) {
    const auto id = DeviceServices::DeviceId();
    EXPECT_EQ(DeviceServices::DeviceId(), id);
    const TempFolder other;
    // A new data folder must give a new id at once, so the id may not be remembered apart from its
    // folder.
    Configuration::Current().DataFolder = other.Path();
    EXPECT_NE(DeviceServices::DeviceId(), id);
}

TEST(DeviceServices, OnlyWebMailAndStoreLinksAreOpened) {
    std::vector<std::string> opened;
    const auto listening =
        DeviceServices::Launch->OnOpened.Subscribe([&](const std::string& url) { opened.push_back(url); });
    // The last link alone is opened, unchanged in spite of its shell characters. The others have
    // no web address, or have a line break inside one.
    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "", "http://a\nb", "https://a.test/?q=$(b)"}) {
        DeviceServices::Launch->OpenUrl(url);
    }
    // The & in the subject becomes %26, so it can't start a bcc field of its own. The ş turns into
    // its two UTF-8 bytes, %C5%9F, and the line break into %0D%0A.
    DeviceServices::Launch->ComposeMail("a@b.test", "Giriş &bcc=x", "\nV: 1");
    EXPECT_THAT(opened, ElementsAre("https://a.test/?q=$(b)",
                                    "mailto:a@b.test?subject=Giri%C5%9F%20%26bcc%3Dx&body=%0D%0AV%3A%201"));
}

TEST(DeviceServices, HapticsFollowTheSwitch) {
    struct Recorder : Haptics {
        void Play(HapticPattern pattern) override { Durations.push_back(pattern.Duration); }
        std::vector<float> Durations;
    };
    const auto recorder = std::make_shared<Recorder>();
    DeviceServices::Vibration.Replace(recorder);
    auto* vibration = VibrationManager::Instance();
    // Leaves no trace in the recorder, because the shared settings aren't set up yet.
    vibration->Vibrate(1);
    StorageManager::Instance()->InitShared();
    vibration->Vibrate(2);
    // With the switch off, one of the two calls below still plays, for 0.1.
    StorageManager::Instance()->StoreSwitches({{SharedSwitch::Vibration, false}});
    vibration->Heavy();
    vibration->Test();
    EXPECT_THAT(recorder->Durations, ElementsAre(2, 0.1f));
}

TEST(DeviceServices, AnalyticsEventsPassTheirGuards) {
    auto* analytics = AnalyticsManager::Instance();
    // Nobody has logged in yet, so this logout isn't recorded; the one at the end is.
    analytics->TrackLogout("Guest");
    analytics->TrackPlayNowSuccess();
    analytics->TrackTutorialBegin();
    // Once the tutorial is stored as complete, the event on the next line is left out.
    StorageManager::Instance()->CompleteTutorial();
    analytics->TrackTutorialComplete();
    // Login and sign-up are repeated, yet each may appear once in the journal.
    for (int twice = 0; twice < 2; ++twice) {
        analytics->TrackLogin("Guest");
        analytics->TrackSignup("guest");
    }
    // Of the counts from 2 to 6, just the fifth game makes an event.
    for (int played = 2; played <= 6; ++played) analytics->TrackGameFinished(played);
    analytics->TrackLogout("Guest");
    EXPECT_THAT(Journal("analytics.jsonl", "event"),
                ElementsAre("tutorial_begin", "login", "sign_up", "fifth_game_finished", "Logout"));
}

TEST(DeviceServices, AManualReportCarriesThePlayerAndTheTable) {
    ErrorManager::Ask = {[] { return ErrorManager::Player{7, "Ada", 2}; }, [] { return "table 9"; }};
    auto* errors = ErrorManager::Instance();
    // Neither this nor the manual report after it is written, as SetReady hasn't been called.
    errors->Log("too early");
    errors->ManualLog("too early");
    errors->SetReady();
    errors->ManualLog("Stuck");
    EXPECT_THAT(Journal("crash-reports.jsonl", "log"),
                ElementsAre(Json{"Manual log sent by 7, Ada on platform 2", "", "///   G A M E   L O G   ///",
                                 "table 9", "///   G A M E   L O G   ///"}));
}

class Reminders : public testing::Test {
protected:
    Reminders() {
        // POSIX counts offsets westwards, so TRT-3 is three hours ahead of UTC.
        setenv("TZ", "TRT-3", 1);
        tzset();
        SetLocalTime(12h);
        _manager->Init();
    }

    // Takes a local time of day on a fixed date and removes the three hours to get UTC: 12h
    // becomes 09:00. Later calls in a test stay on that date, so they can move the clock forward.
    static void SetLocalTime(TimeSpan time) { Clock::UseVirtualCalendar(DateTime(20'000 * 24h + time - 3h)); }
    /// The device answers what the manager asked as it started.
    static void Answer() { RunFor(0s); }
    /// As after the player turned reminders off in the device's settings, or back on.
    void SetRefused(bool refused) {
        const auto file = DeviceServices::DataFolder() / "reminders.json";
        if (refused)
            Files::Replace(file, R"({"permission": "denied", "pending": {}})");
        else
            std::filesystem::remove(file);
        // Drops the current service, so that the next one starts from the file as it now stands.
        DeviceServices::Reminders.Replace(nullptr);
        _manager->RequestPermissions();
        RunFor(0s);
    }
    static const std::map<std::string, DesktopNotifications::Pending>& Pending() {
        // The cast throws if a service of another type is installed.
        return dynamic_cast<DesktopNotifications&>(*DeviceServices::Reminders).PendingById();
    }
    static TimeSpan DelayOf(const char* id) { return Pending().at(id).Due - Clock::UtcNow(); }

    NotificationManager* _manager = NotificationManager::Instance();
};

TEST_F(Reminders, AreTimedByTheLocalClock) {
    Answer();
    // 20 h 23 min later it is 11:00:20 on the next day: the delay is worked out in whole minutes,
    // and the 20 seconds carry over.
    SetLocalTime(14h + 37min + 20s);
    _manager->DailyBonusReady();
    EXPECT_EQ(DelayOf("DailyBonus"), 20h + 23min);
    // Four hours from 19:59 is 23:59, and the delay is kept.
    SetLocalTime(19h + 59min);
    _manager->FreeSpin(4h, std::nullopt);
    EXPECT_EQ(DelayOf("FreeSpin"), 4h);
    // Four hours from 20:15 would be 00:15, so the reminder moves to 08:15, which is 12 hours
    // away.
    SetLocalTime(20h + 15min);
    _manager->FreeSpin(4h, 3);
    EXPECT_EQ(DelayOf("FreeSpin"), 12h);

    // Starts a new service, as after a restart, so the reminders must have been stored to survive.
    DeviceServices::Reminders.Replace(nullptr);
    Scene::NotifyFocus(false);
    const LogCapture log;
    // Takes the clock from 20:15 to 08:15. The free spin falls due and shows its text with the 3
    // games, while the daily bonus waits until 11:00:20.
    RunFor(12h);
    EXPECT_TRUE(log.Contains("Ödüller için 3 oyun oyna!"));
    EXPECT_THAT(Pending(), ElementsAre(Key("DailyBonus")));
}

TEST_F(Reminders, LosingFocusLeavesOneNudge) {
    SetRefused(true);
    Scene::NotifyFocus(false);
    SetRefused(false);
    Scene::NotifyFocus(false);
    EXPECT_THAT(Pending(), IsEmpty()) << "the first come-back was spent without permission";

    NotificationManager::Ask.IsFreeSpinAvailable = [] { return true; };
    Scene::NotifyFocus(false);
    EXPECT_THAT(Pending(), ElementsAre(Key("ForgotToSpinFreeWheel")));
    Scene::NotifyFocus(true);
    // The free spin is still available, yet the chest's reminder takes its place: the chest goes
    // first, and the two never wait together.
    NotificationManager::Ask.AreThereLockedChests = [] { return true; };
    Scene::NotifyFocus(false);
    EXPECT_THAT(Pending(), ElementsAre(Key("ForgotToUnlockChest")));
}

TEST_F(Reminders, AuthorisationSendsThePushTokenOnceAndWelcomesNewPlayers) {
    // A fresh install: nothing has asked for permission yet.
    int sent = 0;
    NotificationManager::Ask.UpdatePushToken = [&](const std::string&) { ++sent; };
    NotificationManager::Ask.DailyBonusAvailableIn = [] { return 1500ms; };
    RunFor(1s);
    // Time alone doesn't send the token; it waits for an authorised user.
    EXPECT_EQ(sent, 0);
    _manager->OnUserAuthorized(7, false);
    EXPECT_THAT(Pending(), ElementsAre(Key("DailyBonusExpiring")));
    // The bonus is 1500 ms away and the reminder follows 22 hours later; the half second is
    // dropped.
    EXPECT_EQ(DelayOf("DailyBonusExpiring"), 22h + 1s);
    _manager->OnUserAuthorized(8, true);
    // The second user is new and adds three welcomes. The expiring bonus is scheduled again under
    // the same id, so it doesn't appear twice.
    EXPECT_THAT(Pending(), ElementsAre(Key("DailyBonusExpiring"), Key("Day1FirstUser"), Key("Day3FirstUser"),
                                       Key("Day7FirstUser")));
    EXPECT_EQ(DelayOf("Day7FirstUser"), 7 * 24h);
    // Two users were authorised, but the token went out once.
    EXPECT_EQ(sent, 1);
}

TEST_F(Reminders, ARefusalIsKeptAndSchedulesNothing) {
    NotificationManager::Ask.DailyBonusAvailableIn = [] { return 1500ms; };
    SetRefused(true);
    // Checking again must not turn the stored refusal into a permission.
    _manager->CheckPermissions();
    RunFor(1s);
    EXPECT_FALSE(_manager->IsAuthorized());
    // A new player and a ready bonus would both schedule reminders if permission had been given.
    _manager->OnUserAuthorized(8, true);
    _manager->DailyBonusReady();
    EXPECT_THAT(Pending(), IsEmpty());
}

}  // namespace
}  // namespace velmora
