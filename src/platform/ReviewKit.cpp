/*
 * Passes the review prompt between controller and window: Update or AskForReviewNow opens it,
 * Report closes it, and promptOpen keeps it to one at a time.
 */
#include "platform/ReviewKit.h"

namespace velmora {
namespace {

RateMyAppController* currentController = nullptr;
bool promptOpen = false;

}  // namespace

void ReviewKit::SetController(RateMyAppController* controller) {
    currentController = controller;
    promptOpen = false;
}

void ReviewKit::Update() {
    if (currentController && !promptOpen && currentController->CanShowRateMyApp()) AskForReviewNow();
}

void ReviewKit::AskForReviewNow() {
    // Set before the event, so a listener may call Report at once.
    if (!std::exchange(promptOpen, true)) OnPromptRequested.Raise();
}

void ReviewKit::Report(Answer answer) {
    // An answer without an open prompt, such as a second one, is ignored.
    if (!std::exchange(promptOpen, false) || !currentController) return;
    switch (answer) {
        case Answer::Ok: return currentController->DidClickOnOkButton();
        case Answer::RemindLater: return currentController->DidClickOnRemindLaterButton();
        case Answer::Cancel: return currentController->DidClickOnCancelButton();
    }
}

}  // namespace velmora
