/*
 * Checks when a player may be asked for a rating and what is remembered afterwards. The state is a
 * JSON text in one preference: Launch stores it, adds a RatingManager and runs a frame, and Stored
 * reads back what the manager wrote. The calendar stands at 20 March 2025, midnight, so waiting
 * times follow from the stored date alone. Thresholds and the player's answer come through
 * ReviewKit.
 */
#include "core/RatingManager.h"

#include <gtest/gtest.h>

#include "core/DeviceServices.h"

namespace velmora {
namespace {

constexpr const char* Preference = "custom_rma_state";

class RatingManagerTest : public testing::Test {
protected:
    void SetUp() override { Clock::UseVirtualCalendar(std::chrono::sys_days(std::chrono::year(2025) / 3 / 20)); }
    void TearDown() override { Scene::Quit(); }

    /// A launch and its first frame.
    static RatingManager* Launch(const std::string& stored) {
        // The text must be in place before the manager exists, since the manager takes its state
        // from this preference.
        DeviceServices::Prefs->SetString(Preference, stored);
        auto* manager = Scene::Root()->AddChild("Rating")->Add<RatingManager>();
        Scene::Step();
        return manager;
    }

    // The date is a day and time in March 2025: "18T23:00" becomes "2025-03-18T23:00:00.0000000Z".
    // Tests compare the dumped text as a whole, so a change in the stored date format or the key
    // names shows up here.
    static std::string State(std::string rated, int launches, std::string since, int prompts, bool active = true) {
        return Json{{"m_versionLastRated", rated},
                    {"m_appLaunchCount", launches},
                    {"m_promptLastShown", since.empty() ? "" : "2025-03-" + since + ":00.0000000Z"},
                    {"m_promptCount", prompts},
                    {"m_isActive", active}}
            .dump();
    }
    static std::string Stored() { return DeviceServices::Prefs->GetString(Preference); }
};

// The launch itself is counted, so a stored 3 becomes 4 and qualifies while 2 becomes 3 and does
// not. 18T23:00 is 25 hours back and long enough; one minute less is not. After a first prompt
// those 25 hours no longer suffice, but 19 days do. An older rated version may be asked about
// again.
TEST_F(RatingManagerTest, QualifiesOnlyPastBothThresholds) {
    const std::pair<std::string, bool> cases[] = {
        {State("", 3, "18T23:00", 0), true},         {State("", 2, "18T23:00", 0), false},
        {State("", 3, "18T23:01", 0), false},        {State("", 30, "", 0), false},
        {State("", 30, "18T23:00", 1), false},       {State("", 30, "01T00:00", 1), true},
        {State("0.9.0", 30, "01T00:00", 1), true},   {State(DeviceServices::AppVersion(), 30, "01T00:00", 1), false},
        {State("", 30, "01T00:00", 1, false), false}};
    for (const auto& [state, qualifies] : cases) EXPECT_EQ(Launch(state)->AreConditionsMet(), qualifies) << state;

    // A minimum of -1 switches prompting off: the first case, which qualified above, no longer
    // does.
    ReviewKit::Settings.InitialPrompt.MinLaunches = ReviewKit::Settings.RepeatPrompt.MinLaunches = -1;
    EXPECT_FALSE(Launch(cases[0].first)->AreConditionsMet());
}

TEST_F(RatingManagerTest, AnUnreadableStateStartsAfreshAndBeginsTheWait) {
    for (const char* stored : {"", "{", "[]", R"({"m_appLaunchCount":"x"})", R"({"m_promptLastShown":"soon"})"}) {
        EXPECT_FALSE(Launch(stored)->AskForReview());
        // The new state counts this launch and takes the present as the start of the wait, so
        // damaged data cannot lead to an early prompt.
        EXPECT_EQ(Stored(), State("", 1, "20T00:00", 0)) << stored;
    }
}

TEST_F(RatingManagerTest, AsksOnceARunAndRemembersTheAnswer) {
    auto* manager = Launch(State("", 3, "01T00:00", 0));
    EXPECT_TRUE(manager->AskForReview());
    EXPECT_FALSE(manager->AskForReview());
    ReviewKit::Report(ReviewKit::Answer::Ok);
    // The counters rise to 4 launches and 1 prompt, the wait restarts today, and answering Ok
    // records the running version as rated.
    EXPECT_EQ(Stored(), State(DeviceServices::AppVersion(), 4, "20T00:00", 1));
}

}  // namespace
}  // namespace velmora
