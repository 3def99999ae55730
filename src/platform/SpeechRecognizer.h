#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "platform/Microphone.h"

namespace velmora {

struct SpeechPartialResult {
    std::string Partial;
    std::vector<std::string> Words;
};

struct SpeechResult {
    std::string Text;
    std::vector<std::string> Words;
    std::vector<std::string> Alternatives;
};

struct SpeechFailure {
    enum class Kind { InvalidLanguageModel, InvalidSampleRate, InvalidAlgorithmInput, Dependency };

    Kind Cause;
    std::string Message;
    /// For a dependency: which one failed, and in which task; either may be empty.
    std::string DependencyType;
    std::string TaskName;
};

/// The recogniser's source of a model: a folder holding an acoustic model's folder, a *.lm.bin and a *.dict.
class LanguageModelProvider {
public:
    virtual ~LanguageModelProvider() = default;

    const std::optional<std::filesystem::path>& Model() const { return _model; }

protected:
    void SetModel(std::filesystem::path folder) { _model = std::move(folder); }

private:
    std::optional<std::filesystem::path> _model;
};

/// Turns the microphone's sound into text, offline. The work is done in the background; events come on the main thread.
class SpeechRecognizer {
public:
    /// Why recognition cannot work on this machine at all, such as its library missing; none when it can. The library
    /// is looked at, not kept: it is loaded for good only once speech is first heard.
    static std::optional<std::string> WhyUnavailable();
    SpeechRecognizer();
    ~SpeechRecognizer();

    LanguageModelProvider* ModelProvider() const { return _provider.get(); }
    void SetModelProvider(std::unique_ptr<LanguageModelProvider> provider) { _provider = std::move(provider); }
    void SetMicrophone(Microphone::Opener open) { _openMicrophone = std::move(open); }
    /// The task runs before the first recording, and again only while there is still no model.
    void RegisterInitializationTask(std::string name, std::function<void()> task);
    /// False after the microphone refused to open.
    bool IsMicrophoneAuthorized() const { return _microphoneAuthorized; }

    void StartProcessing();
    /// What has been said so far still arrives as a result.
    void StopProcessing();

    Event<> OnStarted;
    Event<> OnFinished;
    Event<SpeechPartialResult> OnPartialResult;
    /// After a pause in the speech, and at the recording's end.
    Event<SpeechResult> OnResult;
    Event<SpeechFailure> OnInitializationFailed;
    Event<SpeechFailure> OnRuntimeFailed;

private:
    class Worker;
    struct InitializationTask {
        std::string name;
        std::function<void()> run;
    };

    std::optional<SpeechFailure> PrepareModel();

    std::unique_ptr<LanguageModelProvider> _provider;
    std::vector<InitializationTask> _tasks;
    Microphone::Opener _openMicrophone = Microphone::OpenDefault;
    bool _microphoneAuthorized = true;
    std::shared_ptr<Worker> _worker;
};

}  // namespace velmora

template <>
struct fmt::formatter<velmora::SpeechFailure> : fmt::formatter<std::string_view> {
    auto format(const velmora::SpeechFailure& failure, format_context& context) const {
        std::string text = failure.Message;
        if (!failure.DependencyType.empty()) text += fmt::format(" (the {}", failure.DependencyType);
        if (!failure.TaskName.empty()) {
            text += fmt::format("{}in the task \"{}\"", failure.DependencyType.empty() ? " (" : ", ", failure.TaskName);
        }
        if (!failure.DependencyType.empty() || !failure.TaskName.empty()) text += ")";
        return fmt::formatter<std::string_view>::format(text, context);
    }
};
