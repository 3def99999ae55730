/*
 * Downloads the speech model's archive, unpacks it under the data folder and hands the stored path
 * to the recogniser. DownloadModel writes to a temporary file, Unpack extracts it on a worker and
 * then stores the path in the preferences, and LoadModel, run as one of the recogniser's
 * initialisation tasks, reads that path back. The preference is the only record of a finished
 * download, so its deletion and its writing frame the extraction. The listener at the end just
 * logs the recogniser's events.
 */
#include "core/sound/SpeechModel.h"

#include "core/DeviceServices.h"
#include "engine/base/Random.h"
#include "platform/Http.h"
#include "platform/Zip.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Holds a path relative to the data folder, so it stays valid if that folder's absolute location
// changes.
constexpr const char* PathPreference = "lm-rel-path";
/// The model's archive holds about 40 MB; an answer far beyond that is no model.
constexpr std::size_t LargestArchiveBytes = 128 << 20;

/// A download's file, deleted however the download ends.
class TemporaryArchive {
public:
    // The random part keeps two downloads from writing to the same file.
    TemporaryArchive() : _path(DeviceServices::DataFolder() / "cache" / fmt::format("lm-{}.zip", Random::Guid())) {
        // A failure to create the folder is not reported here; it shows when the download can't
        // write its file.
        std::error_code leftToTheDownload;
        fs::create_directories(_path.parent_path(), leftToTheDownload);
    }
    // A copy would delete the same file a second time, and perhaps while the first was still in
    // use.
    TemporaryArchive(const TemporaryArchive&) = delete;
    ~TemporaryArchive() {
        std::error_code ignored;
        fs::remove(_path, ignored);
    }

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

}  // namespace

CustomLanguageModelProvider::CustomLanguageModelProvider(SpeechRecognizer& recognizer, std::string url,
                                                         std::string zipEntry)
    : _url(std::move(url)), _zipEntry(std::move(zipEntry)) {
    // The task can outlive the provider, so it holds a weak handle and does nothing once the
    // provider is gone.
    recognizer.RegisterInitializationTask("Load language model", [self = Weak(this)] {
        if (self) self->LoadModel();
    });
}

std::optional<fs::path> CustomLanguageModelProvider::GetLmPath() {
    const auto relative = DeviceServices::Prefs->GetString(PathPreference);
    if (relative.empty()) return std::nullopt;
    return DeviceServices::DataFolder() / relative;
}

void CustomLanguageModelProvider::SetLmPath(const std::string& lmRelPath) {
    DeviceServices::Prefs->SetString(PathPreference, lmRelPath);
}

// A stored path is not enough: if the folder has been deleted since, this is false and the model
// can be fetched again. An error while looking also counts as false.
bool CustomLanguageModelProvider::IsDownloaded() const {
    const auto path = GetLmPath();
    Log::Info("IsDownloaded? {}", path.value_or("").string());
    std::error_code ignored;
    return path && fs::is_directory(*path, ignored);
}

void CustomLanguageModelProvider::LoadModel() {
    if (const auto path = GetLmPath()) {
        SetModel(*path);
    } else {
        Log::Error("Language model is not downloaded");
    }
}

Task<> CustomLanguageModelProvider::DownloadModel(DownloadFailedCallback downloadFailedCallback,
                                                  DownloadSuccessCallback downloadSuccessCallback) {
    if (IsDownloaded()) {
        Log::Info("Model is already downloaded");
        co_return downloadSuccessCallback();
    }
    if (_url.empty()) {
        Log::Error("Model URL is missing.");
        co_return downloadFailedCallback("URL is missing", nullptr);
    }

    // Lives in the coroutine's frame, so the file stays until Unpack has finished and is deleted
    // on each way out, failures included.
    const TemporaryArchive archive;
    const auto request = Http::Download(_url, archive.Path(), LargestArchiveBytes);
    co_await WaitUntil([&request] { return request.IsDone(); });
    if (const auto& response = request.Response(); !response.Ok()) {
        Log::Error("Error while downloading the file: {}", response.Error);
        co_return downloadFailedCallback("Error while downloading the file " + response.Error, nullptr);
    }
    Log::Info("Download completed, saved to {}", archive.Path().string());

    try {
        co_await Unpack(archive.Path());
    } catch (const std::exception& error) {
        Log::Error("Error while extracting the file: {}", error.what());
        // The exception exists only during this call, so the callback must not keep the pointer.
        co_return downloadFailedCallback("Exception", &error);
    }
    // Outside the try block, so that an exception thrown by the success callback can't set off the
    // failure callback as well.
    downloadSuccessCallback();
}

Task<> CustomLanguageModelProvider::Unpack(fs::path archive) {
    // Until the last file is in place no path is stored, or half a model would pass for a whole one in the next run.
    DeviceServices::Prefs->DeleteKey(PathPreference);
    const auto models = DeviceServices::DataFolder() / ModelDirectoryName;
    // Both paths are captured by value, so the worker shares no state with this object.
    co_await OnWorker([archive, models] { ExtractZip(archive, models); });
    // Catches an archive that unpacks without error but lacks the expected folder. The exception
    // reaches DownloadModel, which reports it as a failure, and no path is stored.
    if (!fs::is_directory(models / _zipEntry)) {
        throw std::runtime_error(fmt::format("The archive has no folder {}", _zipEntry));
    }
    SetLmPath(fs::path(ModelDirectoryName) / _zipEntry);
}

void SpeechRecognitionListener::WhenAwake() {
    Listen(_speechRecognizer.OnPartialResult,
           [](const SpeechPartialResult& result) { Log::Info("<color=yellow>{}</color>", result.Partial); });
    Listen(_speechRecognizer.OnResult,
           [](const SpeechResult& result) { Log::Info("<color=green>{}</color>", result.Text); });
    Listen(_speechRecognizer.OnStarted, [] { Log::Info("🎤 Started"); });
    Listen(_speechRecognizer.OnInitializationFailed,
           [](const SpeechFailure& failure) { Log::Error("OnInitializationFailed , {0}", failure); });
    Listen(_speechRecognizer.OnRuntimeFailed,
           [](const SpeechFailure& failure) { Log::Error("OnRuntimeFailed , {0}", failure); });
}

}  // namespace velmora
