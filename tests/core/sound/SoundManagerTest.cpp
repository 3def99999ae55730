/*
 * Tests playing sounds, fetching the speech model and recognising speech. A local web server
 * stands in for the download address, and the data folder is temporary. The clock and scene are
 * stepped by hand through Run, while RunUntil also waits in real time for work on other threads.
 * What was played is gathered through Audio::OnPlayed, and failures are mostly checked through the
 * captured log.
 */
#include "core/sound/SoundManager.h"

#include <gmock/gmock.h>
#include <zip.h>

#include <fstream>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/sound/SpeechModel.h"
#include "local_server/LocalServer.h"
#include "support/LogCapture.h"
#include "support/RecordedMicrophone.h"
#include "support/TestFiles.h"
#include "support/TestListener.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

std::string ContentOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A name ending in a slash becomes an empty directory entry, others hold four bytes. libzip writes
// the archive in zip_close and reads the buffers just then, which a string literal outlives; the
// file can be read back after that and before the folder goes.
std::string ZipOf(const std::vector<std::string>& names) {
    const TempFolder folder;
    const auto path = folder.Path() / "archive.zip";
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE, nullptr);
    for (const auto& name : names) {
        zip_file_add(archive, name.c_str(), zip_source_buffer(archive, "data", name.ends_with('/') ? 0 : 4, 0), 0);
    }
    zip_close(archive);
    return ContentOf(path);
}

class SoundManagerTest : public testing::Test {
protected:
    void SetUp() override {
        Configuration::Current().DataFolder = _folder.Path() / "data";
        Configuration::Current().WebBase = _server.Web().Url();
        _sound = Scene::Root()->AddChild("Sound")->Add<SoundManager>();
        _sound->InitializeSpeechRecognition();
    }
    // Ends the scene while the server and the folder, both members of the fixture, still exist.
    void TearDown() override { Scene::Quit(); }

    static void Run(Seconds duration) {
        Clock::Advance(duration);
        Scene::Step();
    }

    static bool RunUntil(const std::function<bool()>& condition) {
        return Eventually([&] {
            // The real pause lets the server and other threads get on; the 16 ms step then
            // delivers their results to the scene.
            std::this_thread::sleep_for(1ms);
            Run(16ms);
            return condition();
        });
    }

    bool Download() {
        _sound->DownloadLanguageModel();
        EXPECT_TRUE(RunUntil([&] { return !_sound->IsDownloadingSpeechRecognitionModel(); }));
        // The cache must be empty after success and failure alike, so no partial archive is left
        // behind.
        EXPECT_TRUE(fs::is_empty(DeviceServices::DataFolder() / "cache"));
        return _sound->IsSpeechRecognitionAvailable();
    }

    void Offer(std::string archive) {
        _server.Web().Serve("/files/speech-model.zip", {"application/zip", std::move(archive)});
    }

    TempFolder _folder;
    server::LocalServer _server{{.BuildKey = "test"}};
    LogCapture _log;
    SoundManager* _sound = nullptr;
    std::vector<std::string> _played;
    // Declared after _played, so it is destroyed first and no clip can be reported to a vector
    // that is gone.
    Subscription _listening = Audio::OnPlayed.Subscribe([this](const std::string& clip) { _played.push_back(clip); });
};

TEST_F(SoundManagerTest, EveryKeyButOneHasAClipOfItsOwnThatTheMixerCanPlay) {
    // SDL reads this when audio is opened, so it must be set first; the test then needs no sound
    // card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::Open());
    _sound->SetIsSoundFXEnabled(true);
    _sound->SetIsMusicEnabled(true);
    for (int key = 0; key < SoundKeyCount; ++key) _sound->PlaySound(static_cast<SoundKey>(key));
    _sound->PlayMusic();
    _sound->PlayLoop(SoundKey::Clock2Seconds);
    Audio::Close();

    // The whole log is compared, so a clip the mixer cannot load would fail here too.
    EXPECT_EQ(_log.Errors(), "Error finding clip for soundKey CleanTable\n");
    std::set<std::string> clips;
    // Clips are compared by content, so the same sound under two names counts once. That leaves 55
    // for the keys and one for the music; the loop repeats a clip already counted.
    for (const auto& clip : _played) clips.insert(ContentOf(Assets::Path("sounds/" + clip + ".ogg")));
    EXPECT_EQ(clips.size(), 55u + 1u);
}

// Click is asked for while the switch is off and is dropped. Pop is due at 100 ms and plays within
// the 200 ms step. Win is due at 500 ms, but the switch is off by then, so it is checked again
// when the delay ends.
TEST_F(SoundManagerTest, TheSwitchIsHeededAgainAfterADelay) {
    _sound->PlaySound(SoundKey::Click);
    _sound->SetIsSoundFXEnabled(true);
    _sound->PlaySound(SoundKey::Pop, 100);
    _sound->PlaySound(SoundKey::Win, 500);
    EXPECT_TRUE(_played.empty());
    Run(200ms);
    _sound->SetIsSoundFXEnabled(false);
    _sound->PlayLoop(SoundKey::Clock2Seconds);
    _sound->PlayMusic();
    Run(1s);
    EXPECT_THAT(_played, ElementsAre("pop"));
}

TEST_F(SoundManagerTest, ABadArchiveLeavesNoModelAndNothingOutsideItsFolder) {
    const auto outside = _folder.Path() / "outside";
    // Besides a file that is no archive, these hold a path climbing out with "..", an absolute
    // path, a file listed before its directory, and an archive cut to 60 bytes, which loses the
    // directory a zip keeps at its end. From MyLanguageModels in the data folder, the climbing
    // path would land exactly on outside.
    const std::string archives[] = {
        "not a zip",
        ZipOf({"en-us/", "en-us/first", "en-us/../../../outside"}),
        ZipOf({"en-us/", outside.string()}),
        ZipOf({"en-us/deeper/file", "en-us/deeper/"}),
        ZipOf({"en-us/", "en-us/first"}).substr(0, 60),
    };
    for (const auto& archive : archives) {
        Offer(archive);
        EXPECT_FALSE(Download());
        EXPECT_FALSE(fs::exists(outside));
        // Looks for a model on disk as a new start would, so files left by the failed attempt must
        // not pass for one.
        _sound->InitializeSpeechRecognition();
        EXPECT_FALSE(_sound->IsSpeechRecognitionAvailable()) << "the next run must fetch it again";
    }

    Offer(ZipOf({"en-us/", "en-us/first"}));
    EXPECT_TRUE(Download());
    // The stored path is relative to the data folder, so it holds even if that folder moves.
    EXPECT_EQ(DeviceServices::Prefs->GetString("lm-rel-path"), "MyLanguageModels/en-us");
}

TEST_F(SoundManagerTest, ADeadAddressFailsAndASecondDownloadIsRefusedMeanwhile) {
    _server.Web().Route("/files/speech-model.zip", [](const std::string&) { return std::nullopt; });
    _sound->DownloadLanguageModel();
    // The first download is still running, so this second request is refused and logged. The
    // helper then waits for the first one, which fails because the route gives no reply.
    EXPECT_FALSE(Download());
    EXPECT_THAT(_log.Errors(), HasSubstr("Already downloading"));
    EXPECT_THAT(_log.Errors(), HasSubstr("Download failed: Error while downloading the file "));
}

TEST_F(SoundManagerTest, ARecogniserThatCannotStartSaysSo) {
    int failures = 0;
    const auto failed = SoundManager::OnSpeechRecognitionFailed.Subscribe([&] { ++failures; });
    // The count is reset for each attempt and must reach one. The attempts get further each time:
    // no model, then no microphone, then a model that cannot be loaded.
    const auto expectFailure = [&](std::string_view logged) {
        failures = 0;
        _sound->StartRecording(1);
        EXPECT_TRUE(RunUntil([&] { return failures == 1; }));
        EXPECT_TRUE(_log.Contains(logged)) << logged;
    };
    expectFailure("Language model is not downloaded");

    // The archive is well formed, so the download succeeds, but its files hold just "data"; that
    // is noticed when the recogniser starts.
    Offer(ZipOf({"en-us/", "en-us/first"}));
    ASSERT_TRUE(Download());
    _sound->Recognizer().SetMicrophone([](int) -> std::unique_ptr<Microphone> { throw std::runtime_error("denied"); });
    expectFailure("Requesting microphone permission");
    _sound->Recognizer().SetMicrophone([](int) { return std::make_unique<RecordedMicrophone>(); });
    expectFailure("holds no whole model");
}

TEST_F(SoundManagerTest, DownloadsTheModelAndRecognisesSpeechWithIt) {
    // No archive is offered here, so the server's own answer for the model is used.
    ASSERT_TRUE(Download()) << _log.Errors();
    int partials = 0;
    std::vector<std::string> heard;
    const auto partial = SoundManager::OnRecordingPartialRecognized.Subscribe([&] { ++partials; });
    const auto whole = SoundManager::OnRecordingRecognized.Subscribe(
        [&](int id, const SpeechResult& result) { heard.push_back(fmt::format("{}: {}", id, result.Text)); });
    _sound->Recognizer().SetMicrophone([](int) { return std::make_unique<RecordedMicrophone>(); });

    for (const int id : {7, 8}) {
        const auto before = heard.size();
        _sound->StartRecording(id);
        // Stopping straight after starting must not lose the recording: the result still arrives,
        // with the id given at the start. The second round shows that the recogniser can be used
        // again.
        _sound->StopRecording();
        ASSERT_TRUE(RunUntil([&] { return heard.size() > before; })) << _log.All();
    }
    EXPECT_THAT(heard, ElementsAre("7: go forward ten meters", "8: go forward ten meters"));
    EXPECT_GT(partials, 0);
}

}  // namespace
}  // namespace velmora
