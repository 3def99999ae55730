/*
 * Turns microphone sound into text with PocketSphinx, whose library is loaded at run time.
 * StartProcessing makes sure there is a model, opens the microphone on the main thread and queues
 * a Recording; the Worker's thread loads the Decoder, reads the microphone and reports partial
 * texts and whole sentences. Events and the release of a recording go back through
 * MainThreadQueue. The _recordings list belongs to the main thread, the _waiting pointers are
 * shared under the mutex, and the decoder is used by the worker's thread alone.
 */
#include "platform/SpeechRecognizer.h"

#include <dlfcn.h>
#include <pocketsphinx.h>
#include <sphinxbase/err.h>

#include <atomic>
#include <condition_variable>
#include <sstream>
#include <thread>
#include <variant>

#include "engine/base/Clock.h"
#include "engine/base/MainThreadQueue.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = SpeechFailure::Kind;

constexpr const char* LibraryName = "libpocketsphinx.so.3";

constexpr int SampleRate = 16000;
// 2048 samples at 16 kHz are 128 ms of sound, the longest stretch decoded before partial text and
// quitting are looked at again.
constexpr std::size_t BlockSamples = 2048;
constexpr int MaxAlternatives = 3;
constexpr auto MicrophonePoll = 30ms;

struct DecoderError : std::runtime_error {
    DecoderError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

/// The recogniser's library is loaded when speech is first heard. Few players speak to the game, and loaded with it,
/// the library and the numeric ones it needs would take their part of every player's memory.
struct Sphinx {
    // decltype does not evaluate its operand, so the types come from the headers while nothing
    // here links against the library.
    decltype(&err_set_logfp) SetLog;
    decltype(&cmd_ln_init) Settings;
    decltype(&cmd_ln_free_r) FreeSettings;
    decltype(&cmd_ln_float_r) Number;
    decltype(&ps_args) Arguments;
    decltype(&ps_init) Init;
    decltype(&ps_free) Free;
    decltype(&ps_get_config) Config;
    decltype(&ps_start_utt) Start;
    decltype(&ps_get_in_speech) InSpeech;
    decltype(&ps_process_raw) Process;
    decltype(&ps_get_hyp) Hypothesis;
    decltype(&ps_end_utt) End;
    decltype(&ps_nbest) Best;
    decltype(&ps_nbest_next) Next;
    decltype(&ps_nbest_hyp) BestHypothesis;
    decltype(&ps_nbest_free) FreeBest;

    /// Throws, naming what is missing, when the library or a function of it is.
    static const Sphinx& Get() {
        // Never closed: a decoder may outlive any one recording.
        static const auto loaded = Load(dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL));
        // The outcome of the first load is kept, a failure too: later calls throw the same message
        // without trying again.
        if (auto* missing = std::get_if<std::string>(&loaded)) throw DecoderError(Kind::Dependency, *missing);
        return std::get<Sphinx>(loaded);
    }

    /// What Get would say is missing, found without keeping the library: it is closed again at once, which unmaps it
    /// and the libraries it brought, unless speech has been heard meanwhile.
    static std::optional<std::string> Probe() {
        void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL);
        auto loaded = Load(library);
        // dlopen counts its users, so this gives up only the probe's own hold on the library.
        if (library) dlclose(library);
        if (auto* missing = std::get_if<std::string>(&loaded)) return std::move(*missing);
        return std::nullopt;
    }

private:
    static std::variant<Sphinx, std::string> Load(void* library) {
        if (!library) return fmt::format("The speech recogniser cannot be loaded: {}", dlerror());
        std::string missing;
        const auto find = [&]<class Function>(Function& function, const char* name) {
            function = reinterpret_cast<Function>(dlsym(library, name));
            // Goes on after a missing function, so that the message names them all, as in
            // "ps_init, ps_free".
            if (!function) missing += fmt::format("{}{}", missing.empty() ? "" : ", ", name);
        };
        Sphinx api{};
        find(api.SetLog, "err_set_logfp");
        find(api.Settings, "cmd_ln_init");
        find(api.FreeSettings, "cmd_ln_free_r");
        find(api.Number, "cmd_ln_float_r");
        find(api.Arguments, "ps_args");
        find(api.Init, "ps_init");
        find(api.Free, "ps_free");
        find(api.Config, "ps_get_config");
        find(api.Start, "ps_start_utt");
        find(api.InSpeech, "ps_get_in_speech");
        find(api.Process, "ps_process_raw");
        find(api.Hypothesis, "ps_get_hyp");
        find(api.End, "ps_end_utt");
        find(api.Best, "ps_nbest");
        find(api.Next, "ps_nbest_next");
        find(api.BestHypothesis, "ps_nbest_hyp");
        find(api.FreeBest, "ps_nbest_free");
        if (missing.empty()) return api;
        return fmt::format("The speech recogniser {} lacks {}", LibraryName, missing);
    }
};

std::vector<std::string> WordsOf(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

struct ModelFiles {
    fs::path acoustic, language, dictionary;

    explicit ModelFiles(const fs::path& folder) {
        std::error_code error;
        // With an error code, a folder that cannot be opened gives no entries instead of a
        // filesystem exception, and ends as InvalidLanguageModel below.
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const auto name = entry.path().filename().string();
            if (fs::exists(entry.path() / "mdef", error)) acoustic = entry;
            // Takes "en.lm.bin" but not "en-phone.lm.bin", which also ends in ".lm.bin".
            if (name.ends_with(".lm.bin") && !name.ends_with("-phone.lm.bin")) language = entry;
            if (name.ends_with(".dict")) dictionary = entry;
        }
        if (acoustic.empty() || language.empty() || dictionary.empty()) {
            throw DecoderError(Kind::InvalidLanguageModel, fmt::format("{} holds no whole model", folder.string()));
        }
    }
};

class Decoder {
public:
    // _api must stay declared before _decoder, whose deleter is taken from it.
    explicit Decoder(const fs::path& folder) : _api(Sphinx::Get()), _decoder(nullptr, _api.Free) {
        const ModelFiles files(folder);
        _api.SetLog(nullptr);
        // A whole second of silence ends a sentence; the default would cut a speaker off between words.
        cmd_ln_t* settings = _api.Settings(nullptr, _api.Arguments(), TRUE, "-hmm", files.acoustic.c_str(), "-lm",
                                           files.language.c_str(), "-dict", files.dictionary.c_str(), "-vad_postspeech",
                                           "100", "-maxhmmpf", "5000", nullptr);
        _decoder.reset(settings ? _api.Init(settings) : nullptr);
        // The decoder holds its own reference to the settings, so this one is dropped whether or
        // not Init succeeded.
        _api.FreeSettings(settings);
        if (!_decoder) throw DecoderError(Kind::InvalidLanguageModel, "The language model cannot be read");
        // Asked of the finished decoder, because the model's own parameters may have changed the
        // setting.
        if (static_cast<float>(_api.Number(_api.Config(_decoder.get()), "-samprate")) != SampleRate) {
            throw DecoderError(Kind::InvalidSampleRate, "The language model is not made for 16 kHz sound");
        }
    }

    void Begin() { Check(_api.Start(_decoder.get())); }
    bool HearsSpeech() { return _api.InSpeech(_decoder.get()); }

    void Process(std::span<const std::int16_t> samples) {
        // The first FALSE has the search run at once, the second says that more sound of the same
        // sentence may follow.
        Check(_api.Process(_decoder.get(), samples.data(), samples.size(), FALSE, FALSE));
    }

    std::string Text() {
        const char* text = _api.Hypothesis(_decoder.get(), nullptr);
        return text ? text : "";
    }

    SpeechResult End() {
        // The text is read after the end, as the final search passes may still change it.
        Check(_api.End(_decoder.get()));
        SpeechResult result{.Text = Text()};
        result.Words = WordsOf(result.Text);
        ps_nbest_t* guess = result.Text.empty() ? nullptr : _api.Best(_decoder.get());
        // Looks at three guesses at most, and repeats count too: if the first equals the text, no
        // more than two alternatives remain.
        for (int i = 0; guess && i < MaxAlternatives; ++i, guess = _api.Next(guess)) {
            const char* text = _api.BestHypothesis(guess, nullptr);
            if (text && text != result.Text && std::ranges::count(result.Alternatives, text) == 0) {
                result.Alternatives.emplace_back(text);
            }
        }
        // Next frees the iterator itself and returns null when the guesses run out; only a walk
        // cut short by the limit leaves one to free.
        if (guess) _api.FreeBest(guess);
        return result;
    }

private:
    static void Check(int code) {
        if (code < 0) throw DecoderError(Kind::InvalidAlgorithmInput, "The sound cannot be decoded");
    }

    const Sphinx& _api;
    std::unique_ptr<ps_decoder_t, decltype(&ps_free)> _decoder;
};

struct Recording {
    fs::path model;
    /// Opened and closed on the main thread.
    std::unique_ptr<Microphone> microphone;
    std::atomic<bool> stopped = false;
};

}  // namespace

/// Decodes the recordings one after another, keeping the model loaded between them.
class SpeechRecognizer::Worker : public std::enable_shared_from_this<Worker> {
public:
    explicit Worker(SpeechRecognizer& owner) : _owner(owner) {}

    ~Worker() {
        {
            // Set under the mutex, so that it cannot change between the worker's check and its
            // wait, which would lose the wake-up and leave the join below waiting.
            std::lock_guard lock(_mutex);
            _quitting = true;
        }
        _wake.notify_all();
        if (_thread.joinable()) _thread.join();
    }

    // Looks only at the newest recording; older ones may be stopped and still waiting to be
    // decoded.
    bool IsRecording() const { return !_recordings.empty() && !_recordings.back().stopped; }

    void Start(fs::path model, std::unique_ptr<Microphone> microphone) {
        // A deque keeps its other elements in place when one is added at the back or taken from
        // the front, so the pointers in _waiting stay valid.
        auto& recording = _recordings.emplace_back();
        recording.model = std::move(model);
        recording.microphone = std::move(microphone);
        if (!_thread.joinable()) {
            // Set before the thread starts, as its reports copy it without a lock. The constructor
            // could not set it, since weak_from_this is still empty there.
            _self = weak_from_this();
            _thread = std::thread([this] { Run(); });
        }
        std::lock_guard lock(_mutex);
        _waiting.push_back(&recording);
        _wake.notify_all();
    }

    void Stop() {
        if (!IsRecording()) return;
        // The microphone stops before the flag is set, so that a worker that sees the flag can
        // read all that was captured.
        _recordings.back().microphone->Stop();
        _recordings.back().stopped = true;
    }

private:
    void Run() {
        while (Recording* recording = Next()) {
            bool started = false;
            try {
                // A loaded decoder serves later recordings as well; their model path is used only
                // when a failure has dropped it.
                if (!_decoder) _decoder.emplace(recording->model);
                started = true;
                Report(&SpeechRecognizer::OnStarted);
                Decode(*recording);
                Release();
                Report(&SpeechRecognizer::OnFinished);
            } catch (const std::exception& error) {
                const auto* known = dynamic_cast<const DecoderError*>(&error);
                // The decoder may have failed in the middle of a sentence, so the next recording
                // loads a new one.
                _decoder.reset();
                // Posted ahead of the failure: a recording that was not stopped would still count
                // as running, and a listener could not start again.
                Release();
                Report(started ? &SpeechRecognizer::OnRuntimeFailed : &SpeechRecognizer::OnInitializationFailed,
                       SpeechFailure{known ? known->kind : Kind::InvalidAlgorithmInput, error.what()});
            }
        }
    }

    Recording* Next() {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _quitting || !_waiting.empty(); });
        if (_quitting) return nullptr;
        auto* recording = _waiting.front();
        _waiting.pop_front();
        return recording;
    }

    void Decode(Recording& recording) {
        BeginSentence();
        for (bool last = false; !last && !_quitting;) {
            // Taken before the samples, so that one more Read follows the stop and gets the rest.
            last = recording.stopped;
            const auto samples = recording.microphone->Read();
            for (std::size_t at = 0; at < samples.size() && !_quitting; at += BlockSamples) {
                Hear(std::span(samples).subspan(at, std::min(BlockSamples, samples.size() - at)));
            }
            if (samples.empty() && !last) std::this_thread::sleep_for(MicrophonePoll);
        }
        Report(&SpeechRecognizer::OnResult, _decoder->End());
    }

    void BeginSentence() {
        _partial.clear();
        _decoder->Begin();
    }

    void Hear(std::span<const std::int16_t> samples) {
        _decoder->Process(samples);
        if (auto text = _decoder->Text(); text != _partial) {
            _partial = std::move(text);
            Report(&SpeechRecognizer::OnPartialResult, SpeechPartialResult{_partial, WordsOf(_partial)});
        }
        // Silence ends a sentence only once words were heard; noise without text leaves the
        // sentence open.
        if (!_partial.empty() && !_decoder->HearsSpeech()) {
            Report(&SpeechRecognizer::OnResult, _decoder->End());
            BeginSentence();
        }
    }

    template <class... Args>
    void Report(Event<Args...> SpeechRecognizer::* event, Args... args) {
        // The arguments are copied into the queue. If the worker is gone when their turn comes,
        // the event is dropped.
        MainThreadQueue::Post([self = _self, event, args...] {
            if (auto worker = self.lock()) (worker->_owner.*event).Raise(args...);
        });
    }

    /// Hands the oldest recording back to the main thread.
    void Release() {
        // Recordings are decoded in the order they were added, so the front one is the one just
        // finished.
        MainThreadQueue::Post([self = _self] {
            if (auto worker = self.lock()) worker->_recordings.pop_front();
        });
    }

    SpeechRecognizer& _owner;
    std::weak_ptr<Worker> _self;
    std::deque<Recording> _recordings;

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Recording*> _waiting;
    std::atomic<bool> _quitting = false;

    std::optional<Decoder> _decoder;
    std::string _partial;
    std::thread _thread;
};

SpeechRecognizer::SpeechRecognizer() : _worker(std::make_shared<Worker>(*this)) {}

std::optional<std::string> SpeechRecognizer::WhyUnavailable() {
    // The probe runs once; later calls repeat its answer.
    static const auto why = Sphinx::Probe();
    return why;
}

SpeechRecognizer::~SpeechRecognizer() = default;

void SpeechRecognizer::RegisterInitializationTask(std::string name, std::function<void()> task) {
    _tasks.push_back({std::move(name), std::move(task)});
}

std::optional<SpeechFailure> SpeechRecognizer::PrepareModel() {
    const auto hasModel = [this] { return _provider && _provider->Model(); };
    if (hasModel()) return std::nullopt;
    // The tasks run in order of registration, and go on even if an early one already provides the
    // model. The first to throw ends the preparation, and its name goes into the failure.
    for (const auto& task : _tasks) {
        try {
            task.run();
        } catch (const std::exception& error) {
            return SpeechFailure{Kind::Dependency, error.what(), "LanguageModelProvider", task.name};
        }
    }
    if (hasModel()) return std::nullopt;
    return SpeechFailure{Kind::InvalidLanguageModel, "There is no language model"};
}

void SpeechRecognizer::StartProcessing() {
    if (_worker->IsRecording()) return;
    auto failure = PrepareModel();
    if (!failure) {
        try {
            // Sound is captured from here on, while the worker may still be loading the model; it
            // waits in the microphone until it is read.
            _worker->Start(*_provider->Model(), _openMicrophone(SampleRate));
        } catch (const std::exception& error) {
            failure = SpeechFailure{Kind::Dependency, error.what(), "Microphone", "Open microphone"};
        }
        // Not touched when the model is missing, since the microphone was not tried then.
        _microphoneAuthorized = !failure;
    }
    // Like every other outcome it comes later, when the caller has finished setting the recording up.
    if (failure) {
        // The recogniser owns the worker, so an expired pointer tells that this is gone too and
        // must not be used.
        MainThreadQueue::Post([this, alive = std::weak_ptr(_worker), failure] {
            if (!alive.expired()) OnInitializationFailed.Raise(*failure);
        });
    }
}

void SpeechRecognizer::StopProcessing() {
    _worker->Stop();
}

}  // namespace velmora
