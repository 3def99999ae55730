#pragma once

#include "core/Singleton.h"
#include "engine/base/Json.h"

namespace velmora {

enum class StepperState;

/// One rung of the watch-and-win ladder.
struct WatchWinStep {
    int Id = 0;
    /// From 0.
    int Index = 0;
    int RewardAmount = 0;
    /// The screens know "chip" and "gem".
    std::string RewardType;
    std::string AndroidAdId;
    std::string IosAdId;

    std::string PlatformSpecificAdId() const;
    StepperState CurrentStepperState() const;

    /// Throws JsonError.
    static WatchWinStep FromJson(const Json& json);
    /// Logs a failure and answers the steps before it.
    static std::vector<WatchWinStep> FromJArray(const Json& array);
};

struct WatchWinProgress {
    int Id = 0;
    int CurrentStepIndex = 0;
    /// Milliseconds, from when it was read.
    std::int64_t RenewsIn = 0;
    DateTime AvailableAtDate;
    bool IsCompleted = false;

    /// Throws JsonError.
    static WatchWinProgress FromJson(const Json& json);
};

/// The ladder of rewarded ads and the player's place on it. Only the server renews it.
class WatchWinManager : public MonoSingleton<WatchWinManager> {
public:
    /// The step that was credited.
    static inline Event<WatchWinStep> OnUserProgressed;

    void Authorized(const Json& watchWin);
    void UserProgressed(const Json& reply);

    const std::vector<WatchWinStep>& WatchWinSteps() const { return _steps; }
    const std::optional<WatchWinProgress>& UserWatchWinProgress() const { return _progress; }
    int TotalSteps() const { return static_cast<int>(_steps.size()); }
    int CurrentStepIndex() const { return _progress ? _progress->CurrentStepIndex : -1; }
    std::optional<WatchWinStep> CurrentStep() const;
    bool IsCompleted() const { return _progress && _progress->IsCompleted; }
    int StepsLeft() const;
    bool CanWatchAds() const { return StepsLeft() > 0; }

private:
    std::vector<WatchWinStep> _steps;
    std::optional<WatchWinProgress> _progress;
};

}  // namespace velmora
