/*
 * Turns speech into chat text and lets the player confirm it before it is sent. A tap on the
 * button starts a recording; SoundManager then reports partial texts, which the prompt shows
 * without a send button, and a final text, which passes through OnRecordingRecognized and
 * StopRecording to OfferResult. There the ban and profanity checks decide whether the prompt
 * offers it, and a tap on send hands it to TableServices. _resultText stays empty until a final
 * text arrives, which is how StopRecording knows whether there is something to offer.
 */
#include "screens/chat/VoiceChat.h"

#include <algorithm>

#include "core/AnalyticsManager.h"
#include "core/sound/SoundManager.h"
#include "model/chat/ChatManager.h"
#include "model/table/TableServices.h"
#include "platform/SpeechRecognizer.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

constexpr Seconds FadeTime = 0.25s;
constexpr float ButtonSize = 88;
constexpr float BarHeight = 12;

// Writes the low bytes of the value, lowest first: 300 with a size of 2 gives 0x2C and then 0x01.
// Higher bytes are dropped, which also makes it fit for negative 16-bit samples once they are
// widened to 32 bits.
void AppendLittleEndian(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

}  // namespace

void VoiceChatPrompt::Build(SceneObject& root) {
    kit::BuildOn(
        root,
        kit::Row{
            kit::Icon("graphic_eq", 44, theme::color::Gold),
            kit::Paragraph(_text, theme::Body.Sized(31)).Align(Anchor::Left).Grow(),
            kit::IconButton("send", theme::Gold, 76).Name("voice_send").OnTap([this] { OnClickSend(); }).Bind(_send)}
            .Background(theme::Panel)
            .Width(560)
            .Gap(16)
            .Pad({20, 16})
            .Bind(_group));
}

void VoiceChatPrompt::WhenAddedToScene() {
    // With the alpha already at 0, the FadeTo inside Hide starts no tween, so the prompt is
    // invisible from the first frame instead of fading out.
    _group->SetAlpha(0);
    Hide();
}

// Common to partial and final texts. The send button's active state also records which of the two
// is showing, and ExpirePartial relies on that.
void VoiceChatPrompt::Present(std::string text, bool canSend) {
    _message = std::move(text);
    _text->SetText(_message);
    _send->SetActive(canSend);
    FadeTo(1);
}

void VoiceChatPrompt::FadeTo(float alpha) {
    // A fade still running the other way would fight the new one, so it is stopped even when the
    // alpha already matches.
    Tween::Kill(_group);
    if (_group->Alpha() != alpha) Tween::Fade(_group, alpha, FadeTime);
}

void VoiceChatPrompt::ShowPartial(std::string text) {
    Present(std::move(text), false);
}

void VoiceChatPrompt::Show(std::string text) {
    Present(std::move(text), true);
    SoundManager::Play(SoundKey::Notification);
    AutoHide();
}

void VoiceChatPrompt::Hide() {
    _message.clear();
    _send->SetActive(false);
    FadeTo(0);
}

Task<> VoiceChatPrompt::AutoHide() {
    co_await DelayUnscaled(DelayAutoHide);
    Hide();
}

Task<> VoiceChatPrompt::ExpirePartial() {
    co_await DelayUnscaled(DelayAutoHide);
    // An active send button means that a final text has replaced the partial one in the meantime;
    // that text is left to AutoHide.
    if (!_send->IsActiveSelf()) Hide();
}

// Hide empties the message and takes the button away at once, while the prompt is still fading, so
// a quick second tap cannot send the text twice.
void VoiceChatPrompt::OnClickSend() {
    if (!_message.empty()) TableServices::SendChat(_message);
    Hide();
}

void VoiceChatRecordingProgress::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Plate(theme::Well.Rounded(ShapeStyle::Round), _maxWidth, BarHeight)
                           .Children({kit::Plate(theme::GoldFill, 0, BarHeight).At(Anchor::Left).Bind(_bar)}));
}

// Expects a fraction from 0 to 1 and does not clamp it; Update caps it beforehand. At 5 of the 10
// seconds the fraction is 0.5 and the bar is half of _maxWidth.
void VoiceChatRecordingProgress::UpdateProgress(float fraction) {
    _bar->SetWidth(_maxWidth * fraction);
}

void TableVoiceChatButton::Build(SceneObject& root) {
    const auto icon = [](const char* name) { return kit::Icon(name, 52).At(Anchor::Centre, {0, 4}); };
    const auto mark = [](const char* name, const ShapeStyle& fill, float size) {
        return kit::Plate(fill, size, size)
            .Children({kit::Icon(name, size * 0.75f, theme::color::OnGold)})
            .At(Anchor::TopRight, {-8, -8})
            .Pivot(Anchor::Centre)
            .Hidden();
    };
    const kit::Node button =
        kit::ButtonOf(
            {kit::Plate(theme::Red.Face).Fill().Alpha(0).Bind(_recordingFace), icon("mic").Bind(_microphoneIcon),
             icon("mic_off").Bind(_unavailableIcon).Hidden(),
             icon("stop").Bind(_recordingIcon).With<VibratingBounce>(VibratingBounceSettings{.Duration = 0.4s}),
             mark("sync", theme::GoldFill, 44).Bind(_downloading).With<RotatingAround>(-360.0f, 1s, 0s),
             mark("check", theme::GreenFill, 60).Bind(_readyTick)})
            .Name("voice_chat")
            .Size(ButtonSize, ButtonSize + 4)
            .OnTap([this] { OnClickRecord(); });
    kit::BuildOn(root, kit::Box{button, kit::Widget(_progress, ButtonSize).At(Anchor::Bottom, {0, -20}),
                                kit::Widget(_prompt).At(Anchor::BottomRight, {0, -32}).Pivot(Anchor::TopRight)});
}

void TableVoiceChatButton::WhenEnabled() {
    Listen(SoundManager::OnRecordingPartialRecognized,
           [this](int, const SpeechPartialResult& result) { _prompt->ShowPartial(result.Partial); });
    Listen(SoundManager::OnRecordingRecognized, &TableVoiceChatButton::OnRecordingRecognized);
    Listen(SoundManager::OnDownloadingSpeechRecognitionModelUpdated,
           &TableVoiceChatButton::OnDownloadingSpeechRecognitionModelUpdated);
    Listen(SoundManager::OnSpeechRecognitionModelDownloaded, &TableVoiceChatButton::OnSpeechRecognitionModelDownloaded);
    Listen(SoundManager::OnSpeechRecognitionFailed, &TableVoiceChatButton::OnSpeechRecognitionFailed);
}

// SetIsRecording starts a fade and shows the microphone icon. Completing the tween skips the fade
// on arrival, and the icons are set afterwards because the call would otherwise override the
// choice between microphone and struck-through icon.
void TableVoiceChatButton::WhenAddedToScene() {
    SetIsRecording(false);
    Tween::Complete(_recordingFace);
    OnDownloadingSpeechRecognitionModelUpdated();
    // Without the recogniser the button stays, struck through, to say why nothing records.
    const bool installed = SoundManager::Instance()->IsSpeechRecognitionInstalled();
    _microphoneIcon->SetActive(installed);
    _unavailableIcon->SetActive(!installed);
}

void TableVoiceChatButton::WhenDisabled() {
    // Nobody would be left to close the microphone.
    if (!std::exchange(_isRecording, false)) return;
    if (auto* sound = SoundManager::Instance()) sound->StopRecording();
}

void TableVoiceChatButton::Update() {
    if (!_isRecording) return;
    _recordedTime += Seconds(Clock::DeltaTime());
    // The cap keeps the bar within its width on the last frame, when the time can pass the limit:
    // 10.02 s still gives 1.0. Past the limit, the recording ends just as if the player had tapped
    // stop.
    UpdateRecordingProgress(static_cast<float>(std::min(_recordedTime / MaxLengthSeconds, 1.0)));
    if (_recordedTime > MaxLengthSeconds) StopRecording();
}

// The order of the cases matters: a running recording is stopped before anything else is asked,
// and a missing recogniser is ruled out before its model is considered. A tap that starts the
// model's download does not record; the player taps again once the model is there.
void TableVoiceChatButton::OnClickRecord() {
    SoundManager& sound = *SoundManager::Instance();
    if (_isRecording) {
        StopRecording();
    } else if (!sound.IsSpeechRecognitionInstalled()) {
        ViewManager::Instance()->Toast(Localised("Sesli mesaj bu cihazda kullanılamıyor."));
    } else if (sound.IsSpeechRecognitionAvailable()) {
        AnalyticsManager::Instance()->TrackSpeechRecord();
        StartRecording();
    } else if (sound.IsDownloadingSpeechRecognitionModel()) {
        ViewManager::Instance()->Toast(Localised("Sesli mesaj çevirisi yükleniyor. (Sadece ilk seferde yüklenir.)"));
    } else {
        sound.DownloadLanguageModel();
    }
}

void TableVoiceChatButton::StartRecording() {
    SetIsRecording(true);
    _recordedTime = 0s;
    UpdateRecordingProgress(0);
    // Text left from the previous recording would otherwise be offered again if this one is
    // stopped before a result comes.
    _resultText.clear();
    SoundManager::Instance()->StartRecording(++_recordingId);
}

// Reached by a tap, by the time limit and by a final result. In the first two cases the text is
// normally still empty, so the partial text is given 3 s to be replaced; if the result arrives
// later, OnRecordingRecognized calls this again and the text is then offered.
void TableVoiceChatButton::StopRecording() {
    SoundManager::Instance()->StopRecording();
    if (_resultText.empty()) {
        _prompt->ExpirePartial();
    } else {
        OfferResult();
    }
    _isWaitingApiResult = true;
    SetIsRecording(false);
}

void TableVoiceChatButton::OfferResult() {
    ChatManager& chat = *ChatManager::Instance();
    // The profanity check runs only if the ban check passes. If either fails, the partial text is
    // taken away too, so the refused words do not stay on screen.
    if (chat.CheckNotBanned() && chat.CheckNotProfane(_resultText)) {
        _prompt->Show(_resultText);
    } else {
        _prompt->Hide();
    }
}

void TableVoiceChatButton::SetIsRecording(bool isRecording) {
    _isRecording = isRecording;
    // Stops a fade still under way, so that quick taps do not leave two tweens pulling the same
    // alpha in opposite directions.
    Tween::Kill(_recordingFace);
    Tween::Fade(_recordingFace, isRecording ? 1 : 0, FadeTime);
    _microphoneIcon->SetActive(!isRecording);
    _recordingIcon->SetActive(isRecording);
    _progress->SetActive(isRecording);
}

void TableVoiceChatButton::OnRecordingRecognized(int, const SpeechResult& result) {
    // An empty result neither ends the recording nor replaces a text already received.
    if (result.Text.empty()) return;
    _resultText = result.Text;
    StopRecording();
}

void TableVoiceChatButton::OnDownloadingSpeechRecognitionModelUpdated() {
    _downloading->SetActive(SoundManager::Instance()->IsDownloadingSpeechRecognitionModel());
}

void TableVoiceChatButton::OnSpeechRecognitionModelDownloaded() {
    _readyTick->SetActive(true);
    ViewManager::Instance()->Toast(Localised("Sesli mesaj çevirisi hazır."));
    SoundManager::Play(SoundKey::Notification);
    // The tick pops up for 1 s, stays for 2 s and shrinks for 0.5 s. It is switched off only at
    // the end, 3.5 s after it appeared.
    Tween::Sequence(_readyTick)
        .Append(Tween::Scale(_readyTick, 0.75f, 1s).From(0).Ease(Ease::OutBack))
        .AppendInterval(2s)
        .Append(Tween::Scale(_readyTick, 0, 0.5s).Ease(Ease::InBack))
        .OnComplete([this] { _readyTick->SetActive(false); });
}

void TableVoiceChatButton::OnSpeechRecognitionFailed() {
    SetIsRecording(false);
    _resultText.clear();
    _recordedTime = 0s;
    _prompt->ExpirePartial();
}

// Writes a 44-byte header and then the samples, with channels interleaved as they come. Three mono
// samples at 16000 Hz give 6 data bytes, a RIFF size of 42 and a byte rate of 32000.
std::string TableVoiceChatButton::EncodeAsWAV(std::span<const float> samples, int sampleRate, int channels) {
    constexpr std::uint32_t BytesPerSample = 2, HeaderRest = 36, FormatLength = 16, Pcm = 1;
    const auto dataLength = static_cast<std::uint32_t>(samples.size()) * BytesPerSample;
    const std::uint32_t frameLength = static_cast<std::uint32_t>(channels) * BytesPerSample;

    std::string file = "RIFF";
    // The RIFF size leaves out the 8 bytes of the tag and the size itself, so of the 44 header
    // bytes 36 are counted.
    AppendLittleEndian(file, HeaderRest + dataLength, 4);
    file += "WAVEfmt ";
    AppendLittleEndian(file, FormatLength, 4);
    AppendLittleEndian(file, Pcm, 2);
    AppendLittleEndian(file, channels, 2);
    AppendLittleEndian(file, sampleRate, 4);
    AppendLittleEndian(file, sampleRate * frameLength, 4);
    AppendLittleEndian(file, frameLength, 2);
    AppendLittleEndian(file, 8 * BytesPerSample, 2);
    file += "data";
    AppendLittleEndian(file, dataLength, 4);
    for (const float sample : samples) {
        // Clamping keeps loud samples from overflowing 16 bits. A sample of 0.5 becomes 16383, and
        // -1 becomes -32767, so the range is symmetric.
        AppendLittleEndian(file, static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767), 2);
    }
    return file;
}

}  // namespace velmora
