#pragma once

#include "core/Singleton.h"
#include "platform/ReviewKit.h"

namespace velmora {

/// Decides when a player has played long enough to be asked for a review, and remembers what they answered.
class RatingManager : public MonoSingleton<RatingManager>, public RateMyAppController {
public:
    static inline Event<> OnConditionsAreMet;

    ~RatingManager() override;

    bool AreConditionsMet() const { return _areConditionsMet; }
    /// The lobby shows its popup at most once a run.
    bool RateUsViewShown() const { return _rateUsViewShown; }
    void SetRateUsViewShown(bool shown) { _rateUsViewShown = shown; }

    /// Answers whether the store's review was opened.
    bool AskForReview();
    /// Starts the waiting period, unless it has begun.
    void Later();
    /// Saves the state.
    void SetDirty();

    /// Always false: the game shows its own popup first, when AreConditionsMet.
    bool CanShowRateMyApp() override;
    void DidClickOnRemindLaterButton() override {}
    void DidClickOnCancelButton() override;
    void DidClickOnOkButton() override;

protected:
    void WhenAwake() override;
    void Update() override { ReviewKit::Update(); }

private:
    struct ControllerStateInfo {
        /// A text that cannot be read gives a new state.
        static ControllerStateInfo Parse(const std::string& text);
        std::string Serialise() const;

        std::string VersionLastRated;
        int AppLaunchCount = 0;
        std::optional<DateTime> PromptLastShown;
        int PromptCount = 0;
        bool IsActive = true;
    };

    bool MayAsk() const;
    void CheckConditions();

    RateMyAppSettings _validatorSettings;
    ControllerStateInfo _state;
    bool _areConditionsMet = false;
    bool _askedForReview = false;
    bool _rateUsViewShown = false;
};

}  // namespace velmora
