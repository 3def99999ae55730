#pragma once

#include "engine/scene/Component.h"
#include "platform/SpeechRecognizer.h"

namespace velmora {

/// The speech model does not ship with the game: this fetches it on first use and remembers where it lies.
class CustomLanguageModelProvider : public LanguageModelProvider, public Trackable {
public:
    static constexpr std::string_view ModelDirectoryName = "MyLanguageModels";

    /// The exception may be null.
    using DownloadFailedCallback = std::function<void(const std::string& reason, const std::exception* exception)>;
    using DownloadSuccessCallback = std::function<void()>;

    /// `zipEntry` is the model's folder inside the archive at `url`. The recogniser must be given this provider.
    CustomLanguageModelProvider(SpeechRecognizer& recognizer, std::string url, std::string zipEntry);

    static std::optional<std::filesystem::path> GetLmPath();
    static void SetLmPath(const std::string& lmRelPath);

    bool IsDownloaded() const;
    void LoadModel();
    /// Calls exactly one of the two.
    Task<> DownloadModel(DownloadFailedCallback downloadFailedCallback,
                         DownloadSuccessCallback downloadSuccessCallback);

private:
    Task<> Unpack(std::filesystem::path archive);

    std::string _url;
    std::string _zipEntry;
};

/// Logs what the recogniser reports.
class SpeechRecognitionListener : public Component {
public:
    explicit SpeechRecognitionListener(SpeechRecognizer& speechRecognizer) : _speechRecognizer(speechRecognizer) {}

protected:
    void WhenAwake() override;

private:
    SpeechRecognizer& _speechRecognizer;
};

}  // namespace velmora
