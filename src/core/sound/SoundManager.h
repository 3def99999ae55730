#pragma once

#include "core/Singleton.h"
#include "core/sound/SoundKey.h"
#include "engine/audio/Audio.h"

namespace velmora {

class CustomLanguageModelProvider;
class SpeechRecognizer;
struct SpeechFailure;
struct SpeechPartialResult;
struct SpeechResult;

/// The one hub for effects, music and speech to text. Both switches are off until the settings have been read.
class SoundManager : public PersistentSingleton<SoundManager> {
public:
    static inline Event<> OnMusicEnabledUpdated;
    static inline Event<> OnSoundFXEnabledUpdated;
    /// With the recording's id; the results are declared in platform/SpeechRecognizer.h.
    static inline Event<int, SpeechPartialResult> OnRecordingPartialRecognized;
    static inline Event<int, SpeechResult> OnRecordingRecognized;
    static inline Event<> OnDownloadingSpeechRecognitionModelUpdated;
    static inline Event<> OnSpeechRecognitionModelDownloaded;
    static inline Event<> OnSpeechRecognitionFailed;

    SoundManager();
    ~SoundManager() override;

    /// PlaySound on the instance, and nothing in a scene that has none.
    static void Play(SoundKey soundKey);

    void PlaySound(SoundKey soundKey, int delayMs = 0, float vol = 1);
    void PlaySound(std::string_view clip, float vol);
    /// Effects are mixed flat, so the place does not change what is heard.
    void PlaySoundAt(SoundKey soundKey, Vec2 /*position*/, float vol = 1) { PlaySound(soundKey, 0, vol); }
    /// The loop keeps its source's own volume.
    void PlayLoop(SoundKey soundKey, float vol = 1);
    void StopLoop() { _loopSource.Stop(); }
    void PlayMusic();
    void StopMusic() { _musicSource.Stop(); }
    bool IsMusicPlaying() const { return _musicSource.IsPlaying(); }

    /// Turning a switch off does not stop what is already playing.
    bool IsMusicEnabled() const { return _isMusicEnabled; }
    void SetIsMusicEnabled(bool enabled);
    bool IsSoundFXEnabled() const { return _isSoundEnabled; }
    void SetIsSoundFXEnabled(bool enabled);

    void InitializeSpeechRecognition();
    bool IsSpeechRecognitionAvailable() const { return _isSpeechRecognitionAvailable; }
    /// False when the recogniser's library is missing: then no model helps.
    bool IsSpeechRecognitionInstalled() const { return _isSpeechRecognitionInstalled; }
    bool IsDownloadingSpeechRecognitionModel() const { return _isDownloadingSpeechRecognitionModel; }
    Task<> DownloadLanguageModel();
    void StartRecording(int recordingId);
    void StopRecording();
    void RequestMicrophonePermission();
    void OpenSettings();
    SpeechRecognizer& Recognizer() { return *_speechRecognizer; }

protected:
    void Build(SceneObject& root) override;
    void WhenAwake() override;
    void WhenEnabled() override;

private:
    void ApplySettings();
    void SetIsDownloadingSpeechRecognitionModel(bool downloading);
    void OnPartialResult(const SpeechPartialResult& result);
    void OnResult(const SpeechResult& result);
    void OnInitializationFailed(const SpeechFailure& failure);

    AudioSource _musicSource;
    AudioSource _loopSource;
    std::map<SoundKey, std::string> _audioClips;
    bool _isMusicEnabled = false;
    bool _isSoundEnabled = false;

    std::unique_ptr<SpeechRecognizer> _speechRecognizer;
    CustomLanguageModelProvider* _remoteLanguageModelProvider = nullptr;
    bool _isSpeechRecognitionAvailable = false;
    bool _isSpeechRecognitionInstalled = true;
    bool _isDownloadingSpeechRecognitionModel = false;
    int _currentRecordingId = 0;
};

}  // namespace velmora
