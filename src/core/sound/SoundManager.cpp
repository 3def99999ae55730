/*
 * Plays effects, one loop and music behind two switches, and passes speech recognition through to
 * the rest of the game. Clip names are looked up once in WhenAwake, and PlaySound and PlayLoop
 * then read that map. Settings updates arrive through ApplySettings and set the switches. The
 * recogniser's results come back as events, are stamped with the id that StartRecording stored and
 * are raised again for listeners. InitializeSpeechRecognition has to run before
 * DownloadLanguageModel, because it finds the provider that does the downloading.
 */
#include "core/sound/SoundManager.h"

#include "core/AnalyticsManager.h"
#include "core/Configuration.h"
#include "core/StorageManager.h"
#include "core/sound/SpeechModel.h"

namespace velmora {
namespace {

constexpr float MusicVolume = 0.4f;
constexpr float LoopVolume = 0.8f;
constexpr std::string_view NoPermissionRequest = "Requesting microphone permission not supported for this platform";

}  // namespace

SoundManager::SoundManager()
    : _musicSource(AudioSource::Kind::Music, MusicVolume, "music"),
      _loopSource(AudioSource::Kind::Loop, LoopVolume),
      _speechRecognizer(std::make_unique<SpeechRecognizer>()) {}

SoundManager::~SoundManager() = default;

void SoundManager::Build(SceneObject& root) {
    const auto& configuration = Configuration::Current();
    // The recogniser takes ownership of the provider, whose constructor has by then registered its
    // loading task with that same recogniser.
    _speechRecognizer->SetModelProvider(std::make_unique<CustomLanguageModelProvider>(
        *_speechRecognizer, configuration.WebUrl(configuration.SpeechModelUrl), configuration.SpeechModelEntry));
    root.Add<SpeechRecognitionListener>(*_speechRecognizer);
}

void SoundManager::WhenAwake() {
    PersistentSingleton<SoundManager>::WhenAwake();
    for (int value = 0; value < SoundKeyCount; ++value) {
        const auto key = static_cast<SoundKey>(value);
        // A key whose clip is absent gets no entry, so the lookups below treat it as missing
        // instead of handing the audio engine an unknown name.
        if (auto clip = ClipName(key); Audio::HasClip(clip)) _audioClips.emplace(key, std::move(clip));
    }
}

void SoundManager::WhenEnabled() {
    Listen(StorageManager::OnSharedSettingsUpdated, &SoundManager::ApplySettings);
    Listen(_speechRecognizer->OnPartialResult, &SoundManager::OnPartialResult);
    Listen(_speechRecognizer->OnResult, &SoundManager::OnResult);
    Listen(_speechRecognizer->OnStarted, [] { Log::Info("🎤 Started recording..."); });
    Listen(_speechRecognizer->OnFinished, [] { Log::Info("🎤 Finished recording."); });
    Listen(_speechRecognizer->OnInitializationFailed, &SoundManager::OnInitializationFailed);
    Listen(_speechRecognizer->OnRuntimeFailed,
           [](const SpeechFailure& failure) { Log::Error("OnRuntimeFailed , {0}", failure); });
}

// Both setters raise their events on each settings update, even when the value is the same as
// before.
void SoundManager::ApplySettings() {
    const auto* storage = StorageManager::Instance();
    SetIsMusicEnabled(storage->StoredSwitch(SharedSwitch::Music).value());
    SetIsSoundFXEnabled(storage->StoredSwitch(SharedSwitch::SoundFx).value());
}

void SoundManager::Play(SoundKey soundKey) {
    if (auto* manager = Instance()) manager->PlaySound(soundKey);
}

void SoundManager::PlaySound(SoundKey soundKey, int delayMs, float vol) {
    if (!_isSoundEnabled) return;
    const auto found = _audioClips.find(soundKey);
    if (found == _audioClips.end()) {
        Log::Error("Error finding clip for soundKey {0}", ToString(soundKey));
    } else if (delayMs > 0) {
        // The lambda holds its own copy of the clip's name and calls the overload that tests the
        // switch again. An effect asked for with a delay of 500 stays silent if effects are turned
        // off before it is due. A delay of zero or less plays at once.
        After(TimeSpan(delayMs), [this, clip = found->second, vol] { PlaySound(clip, vol); });
    } else {
        PlaySound(found->second, vol);
    }
}

void SoundManager::PlaySound(std::string_view clip, float vol) {
    if (_isSoundEnabled) Audio::PlayOneShot(clip, vol);
}

void SoundManager::PlayLoop(SoundKey soundKey, float /*vol*/) {
    const auto found = _audioClips.find(soundKey);
    // Unlike PlaySound, a missing clip is passed over here without a log entry, and a loop that is
    // already running goes on.
    if (!_isSoundEnabled || found == _audioClips.end()) return;
    _loopSource.SetClip(found->second);
    _loopSource.Play();
}

void SoundManager::PlayMusic() {
    // A call made while music is off is not remembered: turning the switch on later only sets the
    // flag and raises the event, so PlayMusic must be called again.
    if (_isMusicEnabled) _musicSource.Play();
}

void SoundManager::SetIsMusicEnabled(bool enabled) {
    _isMusicEnabled = enabled;
    OnMusicEnabledUpdated.Raise();
}

void SoundManager::SetIsSoundFXEnabled(bool enabled) {
    _isSoundEnabled = enabled;
    OnSoundFXEnabledUpdated.Raise();
}

void SoundManager::InitializeSpeechRecognition() {
    // A borrowed pointer: the recogniser owns the provider, so this must be looked up again if the
    // recogniser is ever given another one. It is null when the provider is of another type.
    _remoteLanguageModelProvider = dynamic_cast<CustomLanguageModelProvider*>(_speechRecognizer->ModelProvider());
    if (!_remoteLanguageModelProvider) Log::Error("LanguageModelProvider is not RemoteLanguageModelProvider");
    if (const auto why = SpeechRecognizer::WhyUnavailable()) {
        // No model would help, so none is offered for download.
        Log::Error("Voice messages are off: {}", *why);
        _isSpeechRecognitionInstalled = false;
    }
    // The order matters: the null test comes before the call, and the disk is looked at only when
    // the recogniser can work at all.
    _isSpeechRecognitionAvailable =
        _isSpeechRecognitionInstalled && _remoteLanguageModelProvider && _remoteLanguageModelProvider->IsDownloaded();
}

// Runs one download at a time. The flag is set before the first suspension, so a second call made
// while this one waits ends at the third guard.
Task<> SoundManager::DownloadLanguageModel() {
    if (!_isSpeechRecognitionInstalled) co_return Log::Error("Speech recognition is not installed");
    if (_isSpeechRecognitionAvailable) co_return Log::Error("Speech recognition model is already available");
    if (_isDownloadingSpeechRecognitionModel) co_return Log::Error("Already downloading the speech recognition model");
    SetIsDownloadingSpeechRecognitionModel(true);
    Log::Info("Downloading language model...");
    AnalyticsManager::Instance()->TrackDownloadSpeechRecognizer();

    Log::Info("Downloading...");
    // Assumes success unless there is no provider; the failure callback turns it to false. The
    // callback may hold this local by reference because the download is awaited within this same
    // coroutine.
    bool succeeded = _remoteLanguageModelProvider != nullptr;
    const auto failed = [&succeeded](const std::string& reason, const std::exception* error) {
        succeeded = false;
        Log::Error("Download failed: {}", reason);
        if (error) Log::Error("{}", error->what());
    };
    if (_remoteLanguageModelProvider) {
        co_await _remoteLanguageModelProvider->DownloadModel(failed, [] { Log::Info("Downloaded successfully"); });
    }

    if (succeeded) {
        Log::Info("Downloaded");
        OnSpeechRecognitionModelDownloaded.Raise();
    }
    // Set before the downloading flag is cleared, so whoever listens for that last update already
    // reads the final availability.
    _isSpeechRecognitionAvailable = succeeded;
    SetIsDownloadingSpeechRecognitionModel(false);
}

void SoundManager::SetIsDownloadingSpeechRecognitionModel(bool downloading) {
    _isDownloadingSpeechRecognitionModel = downloading;
    OnDownloadingSpeechRecognitionModelUpdated.Raise();
}

void SoundManager::StartRecording(int recordingId) {
    // Stored before processing starts, since results carry whatever id is current when they
    // arrive. StopRecording leaves it alone, so a result that comes after the stop still has its
    // recording's id.
    _currentRecordingId = recordingId;
    PlaySound(SoundKey::Recording);
    _speechRecognizer->StartProcessing();
}

void SoundManager::StopRecording() {
    _speechRecognizer->StopProcessing();
}

void SoundManager::RequestMicrophonePermission() {
    Log::Write(LogLevel::Info, NoPermissionRequest);
}

void SoundManager::OpenSettings() {
    Log::Write(LogLevel::Error, NoPermissionRequest);
}

void SoundManager::OnPartialResult(const SpeechPartialResult& result) {
    if (result.Partial.empty()) return;
    Log::Info("Partial Result = {}", result.Partial);
    OnRecordingPartialRecognized.Raise(_currentRecordingId, result);
}

void SoundManager::OnResult(const SpeechResult& result) {
    // A recording in which nothing was recognised raises no event, so a listener can't count on
    // one result for each recording.
    if (result.Text.empty()) return;
    Log::Info("Result = {}", result.Text);
    for (const auto& alternative : result.Alternatives) Log::Info("Alternative = {}", alternative);
    OnRecordingRecognized.Raise(_currentRecordingId, result);
}

void SoundManager::OnInitializationFailed(const SpeechFailure& failure) {
    Log::Error("Speech recognition cannot start: {}", failure);
    // The permission matters only when a dependency failed and the microphone is not authorised.
    // The failure event is raised in either case.
    if (failure.Cause == SpeechFailure::Kind::Dependency && !_speechRecognizer->IsMicrophoneAuthorized()) {
        RequestMicrophonePermission();
    }
    OnSpeechRecognitionFailed.Raise();
}

}  // namespace velmora
