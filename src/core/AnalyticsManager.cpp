/*
 * Turns moments in the game into analytics events, all of which leave through Send. Two flags hold
 * back repeats and events outside a login, while the stored tutorial state silences the tutorial
 * events.
 */
#include "core/AnalyticsManager.h"

#include "core/DeviceServices.h"
#include "core/StorageManager.h"
#include "platform/Reporting.h"

namespace velmora {
namespace {

void Send(const std::string& name, const AnalyticsService::Parameters& parameters = {}) {
    Guarded("sending an analytics event", [&] { DeviceServices::Analytics->LogEvent(name, parameters); });
}

void SendWithMethod(const std::string& name, std::string_view method) {
    Send(name, {{"method", std::string(method)}});
}

}  // namespace

void AnalyticsManager::TrackLogin(std::string_view method) {
    // The exchange sets the flag and tests its old value in one step, so a second login without a
    // logout between sends nothing.
    if (!std::exchange(_loggedIn, true)) SendWithMethod("login", method);
}

void AnalyticsManager::TrackLogout(std::string_view wasAuthorizedFrom) {
    if (std::exchange(_loggedIn, false)) SendWithMethod(CustomFirebaseEvent::Logout, wasAuthorizedFrom);
}

void AnalyticsManager::TrackSignup(std::string_view signUpSource) {
    if (!std::exchange(_trackedSignup, true)) SendWithMethod("sign_up", signUpSource);
}

void AnalyticsManager::TrackTutorialBegin() const {
    if (!StorageManager::Instance()->IsTutorialCompleted()) Send("tutorial_begin");
}

void AnalyticsManager::TrackTutorialComplete() const {
    // Call this before the tutorial is stored as completed, or the event is lost.
    if (!StorageManager::Instance()->IsTutorialCompleted()) Send("tutorial_complete");
}

void AnalyticsManager::TrackCustomEvent(const std::string& eventName) const {
    if (_loggedIn) Send(eventName);
}

void AnalyticsManager::TrackGameFinished(int tablesPlayed) const {
    // The counts must match exactly: 5 sends one event, 6 sends none.
    if (tablesPlayed == 1) TrackCustomEvent(CustomFirebaseEvent::FirstGameFinished);
    if (tablesPlayed == 5) TrackCustomEvent(CustomFirebaseEvent::FifthGameFinished);
    if (tablesPlayed == 10) TrackCustomEvent(CustomFirebaseEvent::TenthGameFinished);
}

}  // namespace velmora
