#pragma once

#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace velmora {

struct CustomFirebaseEvent {
    static constexpr const char* Logout = "Logout";
    static constexpr const char* PlayNowSuccess = "play_now_success";
    static constexpr const char* PlayNowNotEnoughChips = "play_now_not_enough_chips";
    static constexpr const char* PlayNowCreate = "play_now_create";
    static constexpr const char* FirstGameFinished = "first_game_finished";
    static constexpr const char* FifthGameFinished = "fifth_game_finished";
    static constexpr const char* TenthGameFinished = "tenth_game_finished";
    static constexpr const char* SecondSessionOpened = "second_session_opened";
    static constexpr const char* DownloadSpeechRecognizer = "download_speech_recognizer";
    static constexpr const char* DownloadSpeechRecord = "download_speech_record";
};

/// Sends the game's named events. A failure of the service is logged and never reaches the caller.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
public:
    void TrackLogin(std::string_view method);
    void TrackLogout(std::string_view wasAuthorizedFrom);
    void TrackSignup(std::string_view signUpSource);
    /// These two are silent for a player who has finished the tutorial before.
    void TrackTutorialBegin() const;
    void TrackTutorialComplete() const;

    /// This and the rest are sent only between a login and a logout.
    void TrackCustomEvent(const std::string& eventName) const;
    void TrackGameFinished(int tablesPlayed) const;
    void TrackPlayNowSuccess() const { TrackCustomEvent(CustomFirebaseEvent::PlayNowSuccess); }
    void TrackPlayNowNotEnoughChips() const { TrackCustomEvent(CustomFirebaseEvent::PlayNowNotEnoughChips); }
    void TrackPlayNowCreate() const { TrackCustomEvent(CustomFirebaseEvent::PlayNowCreate); }
    void TrackDownloadSpeechRecognizer() const { TrackCustomEvent(CustomFirebaseEvent::DownloadSpeechRecognizer); }
    void TrackSpeechRecord() const { TrackCustomEvent(CustomFirebaseEvent::DownloadSpeechRecord); }

private:
    bool _loggedIn = false;
    bool _trackedSignup = false;
};

}  // namespace velmora
