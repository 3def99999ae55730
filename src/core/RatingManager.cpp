/*
 * Keeps launches, prompts, the time of the last prompt and the last rated version in the
 * preferences, and derives from them when a review may be asked for. WhenAwake loads this state,
 * counts the launch and registers the manager with ReviewKit. CanShowRateMyApp then runs the
 * checks, which first start the waiting period and, after enough launches and hours, raise
 * OnConditionsAreMet. Only then does AskForReview go through, once a run. Changes of the state are
 * saved at once with SetDirty.
 */
#include "core/RatingManager.h"

#include "core/DeviceServices.h"

namespace velmora {
namespace {

namespace chrono = std::chrono;

constexpr const char* StatePreference = "custom_rma_state";

std::string ToRoundTripText(DateTime moment) {
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    // Four fixed zeros after the milliseconds make seven decimals, as in
    // 2024-04-08T09:05:07.0420000Z.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}0000Z", int{date.year()}, unsigned{date.month()},
                       unsigned{date.day()}, time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

DateTime FromRoundTripText(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    // The last field takes the first three decimals and ignores what follows; a text without
    // decimals fills only six fields and is refused.
    const int fields = std::sscanf(text.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u.%3u", &year, &month, &day, &hour, &minute,
                                   &second, &milliseconds);
    const auto date = chrono::year(year) / chrono::month(month) / chrono::day(day);
    if (fields != 7 || !date.ok()) throw std::invalid_argument(fmt::format("{} is not an instant", text));
    return chrono::sys_days(date) + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second) +
           TimeSpan(milliseconds);
}

void CountOne(int& count) {
    // Stops at the largest int, since signed overflow is undefined.
    if (count < std::numeric_limits<int>::max()) ++count;
}

}  // namespace

RatingManager::ControllerStateInfo RatingManager::ControllerStateInfo::Parse(const std::string& text) {
    ControllerStateInfo state;
    if (text.empty()) return state;
    Guarded("Rating state", [&] {
        const auto json = Json::parse(text);
        const auto shown = json.value("m_promptLastShown", "");
        // Assigned in one go after all the values are read, so an exception leaves the new state
        // untouched. The values must follow the order of the members.
        state = {json.value("m_versionLastRated", ""), json.value("m_appLaunchCount", 0),
                 shown.empty() ? std::nullopt : std::optional(FromRoundTripText(shown)), json.value("m_promptCount", 0),
                 json.value("m_isActive", true)};
    });
    return state;
}

std::string RatingManager::ControllerStateInfo::Serialise() const {
    const Json json{{"m_versionLastRated", VersionLastRated},
                    {"m_appLaunchCount", AppLaunchCount},
                    {"m_promptLastShown", PromptLastShown ? ToRoundTripText(*PromptLastShown) : ""},
                    {"m_promptCount", PromptCount},
                    {"m_isActive", IsActive}};
    return json.dump();
}

RatingManager::~RatingManager() {
    // ReviewKit must not be left with a pointer to a destroyed controller.
    ReviewKit::SetController(nullptr);
}

void RatingManager::WhenAwake() {
    _validatorSettings = ReviewKit::Settings;
    _state = ControllerStateInfo::Parse(DeviceServices::Prefs->GetString(StatePreference));
    CountOne(_state.AppLaunchCount);
    SetDirty();
    // Registered last, so that ReviewKit meets a controller whose settings and state are loaded.
    ReviewKit::SetController(this);
}

bool RatingManager::AskForReview() {
    if (!_areConditionsMet) {
        Log::Warning("Conditions not met!");
        return false;
    }
    if (std::exchange(_askedForReview, true)) {
        Log::Warning("Already asked for review!");
        return false;
    }
    // This restarts the wait; with the count now above zero, later checks use RepeatPrompt.
    _state.PromptLastShown = Clock::UtcNow();
    CountOne(_state.PromptCount);
    SetDirty();
    ReviewKit::AskForReviewNow();
    return true;
}

void RatingManager::Later() {
    if (_state.PromptLastShown) return;
    _state.PromptLastShown = Clock::UtcNow();
    SetDirty();
}

void RatingManager::SetDirty() {
    DeviceServices::Prefs->SetString(StatePreference, _state.Serialise());
}

bool RatingManager::CanShowRateMyApp() {
    if (MayAsk()) CheckConditions();
    return false;
}

void RatingManager::DidClickOnCancelButton() {
    // Saved with the state, so the refusal also holds in later runs.
    _state.IsActive = false;
    SetDirty();
}

void RatingManager::DidClickOnOkButton() {
    _state.VersionLastRated = DeviceServices::AppVersion();
    SetDirty();
}

bool RatingManager::MayAsk() const {
    const bool switchedOff = _validatorSettings.InitialPrompt.MinLaunches == PromptConstraints::Never &&
                             _validatorSettings.RepeatPrompt.MinLaunches == PromptConstraints::Never;
    // Versions are ordered as texts, so any comes after "never rated".
    return _state.IsActive && !switchedOff && DeviceServices::AppVersion() > _state.VersionLastRated;
}

void RatingManager::CheckConditions() {
    if (!_state.PromptLastShown) return Later();
    const auto& needed = _state.PromptCount == 0 ? _validatorSettings.InitialPrompt : _validatorSettings.RepeatPrompt;
    const auto elapsed = chrono::duration_cast<chrono::hours>(Clock::UtcNow() - *_state.PromptLastShown);
    // Both limits must be exceeded, and the time is cut to whole hours: with MinHours at 24, 24 h
    // 59 min counts as 24 and still waits, while 25 h passes.
    if (_state.AppLaunchCount <= needed.MinLaunches || elapsed.count() <= needed.MinHours) return;
    // The flag stays set, so the event is raised at most once a run.
    if (!std::exchange(_areConditionsMet, true)) OnConditionsAreMet.Raise();
}

}  // namespace velmora
