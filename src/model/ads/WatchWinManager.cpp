/*
 * Reads the ladder and the player's progress from the server's JSON and works out where the player
 * stands. Authorized replaces both and sets the reminder; UserProgressed moves the progress on and
 * then raises OnUserProgressed. The queries derive from these two fields, and without any progress
 * the current index is -1 and no steps are left.
 */
#include "model/ads/WatchWinManager.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/NotificationManager.h"
#include "core/RecordLists.h"
#include "model/account/UserManager.h"
#include "model/ads/AdsManager.h"
#include "ui/widgets/Progress.h"

namespace velmora {

std::string WatchWinStep::PlatformSpecificAdId() const {
    switch (UserManager::Instance()->PlatformId()) {
        case Platform::Ios: return IosAdId;
        case Platform::Android: return AndroidAdId;
        default: return AdsManager::TestAdUnitId;
    }
}

StepperState WatchWinStep::CurrentStepperState() const {
    const auto* ladder = WatchWinManager::Instance();
    // With the current index at 2, steps 0 and 1 are Completed, 2 is Current and 3 is Locked.
    // Before any progress is read the index is -1, which locks them all.
    if (ladder->IsCompleted() || Index < ladder->CurrentStepIndex()) return StepperState::Completed;
    return Index == ladder->CurrentStepIndex() ? StepperState::Current : StepperState::Locked;
}

WatchWinStep WatchWinStep::FromJson(const Json& json) {
    return {.Id = GetInt(json, "id"),
            .Index = GetInt(json, "index"),
            .RewardAmount = GetInt(json, "reward_amount"),
            .RewardType = GetString(json, "reward_type"),
            .AndroidAdId = GetString(json, "android_ad_id", ""),
            .IosAdId = GetString(json, "ios_ad_id", "")};
}

std::vector<WatchWinStep> WatchWinStep::FromJArray(const Json& array) {
    return ReadUntilFailure<WatchWinStep>(&array, "Reading the watch-and-win steps");
}

WatchWinProgress WatchWinProgress::FromJson(const Json& json) {
    constexpr TimeSpan Farthest = std::chrono::years(100);
    WatchWinProgress progress{.Id = GetInt(json, "id"),
                              .CurrentStepIndex = GetInt(json, "current_step_index"),
                              .RenewsIn = GetLong(json, "renews_in"),
                              .IsCompleted = GetBool(json, "is_completed")};
    // A `renews_in` of 3600000 gives one hour from now; the clamp keeps an extreme value within a
    // century either way.
    progress.AvailableAtDate = Clock::UtcNow() + std::clamp(TimeSpan(progress.RenewsIn), -Farthest, Farthest);
    return progress;
}

void WatchWinManager::Authorized(const Json& watchWin) {
    Guarded("Reading the watch-and-win ladder", [&] {
        // Assigned only once it has parsed, so a JsonError here leaves the earlier progress and
        // steps in place.
        _progress = WatchWinProgress::FromJson(GetJson(watchWin, "progress"));
        _steps = WatchWinStep::FromJArray(GetJArray(watchWin, "list"));
        NotificationManager::Instance()->RemindNextWatchWin(_progress->AvailableAtDate - Clock::UtcNow());
    });
}

void WatchWinManager::UserProgressed(const Json& reply) {
    if (!Helpers::IsSuccess(reply)) return Log::Error("WatchWin failed with error: {}", Helpers::Result(reply));
    Guarded("Reading a watched step", [&] {
        // Parsed before the progress is touched, so a malformed step changes nothing and raises no
        // event.
        const auto step = WatchWinStep::FromJson(GetJson(reply, "completed_step"));
        // The key's presence alone ends the ladder; its value is not read.
        if (HasKey(reply, "is_completed")) {
            _progress.value().IsCompleted = true;
        } else {
            _progress.value().CurrentStepIndex = GetInt(reply, "next_step_index");
        }
        OnUserProgressed.Raise(step);
    });
}

std::optional<WatchWinStep> WatchWinManager::CurrentStep() const {
    const auto found = std::ranges::find(_steps, CurrentStepIndex(), &WatchWinStep::Index);
    if (CurrentStepIndex() < 0 || found == _steps.end()) return std::nullopt;
    return *found;
}

int WatchWinManager::StepsLeft() const {
    if (!_progress || IsCompleted()) return 0;
    // Five steps with the index at 2 leave 3; an index of 7 is clamped to 5 and leaves 0.
    return TotalSteps() - std::clamp(CurrentStepIndex(), 0, TotalSteps());
}

}  // namespace velmora
