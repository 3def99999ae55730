#pragma once

#include <span>

#include "ui/Kit.h"

namespace velmora {

struct SpeechResult;

/// Shows what the recogniser hears, and then offers it for sending.
class VoiceChatPrompt : public Component {
public:
    static constexpr Seconds DelayAutoHide = 3s;

    void ShowPartial(std::string text);
    void Show(std::string text);
    void Hide();
    Task<> AutoHide();
    /// Takes a partial text away if no final one follows it.
    Task<> ExpirePartial();
    void OnClickSend();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    void Present(std::string text, bool canSend);
    void FadeTo(float alpha);

    CanvasGroup* _group = nullptr;
    Text* _text = nullptr;
    SceneObject* _send = nullptr;
    std::string _message;
};

/// A bar that fills while a recording runs.
class VoiceChatRecordingProgress : public Component {
public:
    explicit VoiceChatRecordingProgress(float maxWidth = 110) : _maxWidth(maxWidth) {}

    void UpdateProgress(float fraction);

protected:
    void Build(SceneObject& root) override;

private:
    float _maxWidth;
    SceneObject* _bar = nullptr;
};

/// The microphone button: speech becomes text on the device, and only that text is sent, once the player confirms it.
class TableVoiceChatButton : public Component {
public:
    static constexpr Seconds MaxLengthSeconds = 10s;

    void OnClickRecord();
    void StartRecording();
    void StopRecording();
    void UpdateRecordingProgress(float fraction) { _progress->UpdateProgress(fraction); }
    void SendRecording() { _isWaitingApiResult = true; }
    bool IsRecording() const { return _isRecording; }
    bool IsWaitingApiResult() const { return _isWaitingApiResult; }

    /// A 16-bit PCM file of samples from -1 to 1.
    static std::string EncodeAsWAV(std::span<const float> samples, int sampleRate, int channels);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;
    void Update() override;

private:
    void SetIsRecording(bool isRecording);
    void OfferResult();
    void OnRecordingRecognized(int recordingId, const SpeechResult& result);
    void OnDownloadingSpeechRecognitionModelUpdated();
    void OnSpeechRecognitionModelDownloaded();
    void OnSpeechRecognitionFailed();

    /// Lies over the button's own face.
    CanvasGroup* _recordingFace = nullptr;
    SceneObject* _microphoneIcon = nullptr;
    SceneObject* _unavailableIcon = nullptr;
    SceneObject* _recordingIcon = nullptr;
    SceneObject* _downloading = nullptr;
    SceneObject* _readyTick = nullptr;
    VoiceChatRecordingProgress* _progress = nullptr;
    VoiceChatPrompt* _prompt = nullptr;

    bool _isRecording = false;
    bool _isWaitingApiResult = false;
    Seconds _recordedTime{};
    int _recordingId = 0;
    std::string _resultText;
};

}  // namespace velmora
