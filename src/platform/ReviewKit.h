#pragma once

#include "engine/base/Event.h"

namespace velmora {

/// What must have passed before a player is asked for a review.
struct PromptConstraints {
    /// In both sets, switches the prompt off.
    static constexpr int Never = -1;

    int MinHours = 0;
    int MinLaunches = 0;
};

struct RateMyAppSettings {
    PromptConstraints InitialPrompt{.MinHours = 24, .MinLaunches = 3};
    PromptConstraints RepeatPrompt{.MinHours = 24 * 14, .MinLaunches = 10};
};

/// Decides when the kit may prompt, and hears what the player answered.
class RateMyAppController {
public:
    virtual ~RateMyAppController() = default;
    virtual bool CanShowRateMyApp() = 0;
    virtual void DidClickOnRemindLaterButton() = 0;
    virtual void DidClickOnCancelButton() = 0;
    virtual void DidClickOnOkButton() = 0;
};

/// The store's review service. A desktop has no store, so whoever listens to OnPromptRequested simulates its window.
class ReviewKit {
public:
    enum class Answer { Ok, RemindLater, Cancel };

    static inline RateMyAppSettings Settings;
    static inline Event<> OnPromptRequested;

    /// Null detaches the controller.
    static void SetController(RateMyAppController* controller);
    /// Asks the controller whether to prompt; call it every frame.
    static void Update();
    static void AskForReviewNow();
    /// How the player left the window.
    static void Report(Answer answer);
};

}  // namespace velmora
