/*
 * Tests how settings are encoded, kept in files and recovered when those files are damaged. The
 * SettingsFiles tests work on byte strings: fixtures, records written here, and hand-built streams
 * put together by Stream and its helpers. The Storage tests run a StorageManager on a temporary
 * folder and use Restarted to drop what is in memory, so that later checks see what reached the
 * disk. Shared settings, per-user settings and preferences.json are separate files, and several
 * tests check that a value lands in the right one.
 */
#include <gmock/gmock.h>

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/Localisation.h"
#include "core/StorageManager.h"
#include "core/storage/Nrbf.h"
#include "core/storage/SettingsData.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using enum TableFilterValue;
using testing::HasSubstr;
using testing::Not;

// A missing fixture makes value() throw, so it cannot pass for an empty file.
std::string Fixture(const std::string& name) {
    return Files::Read(FixturePath("settings/" + name)).value();
}

// These values mirror the user fixtures and have to change together with them. The name and the
// announcement id that occur twice show that duplicates survive reading.
UserSettingsData FixtureUser() {
    return {.PlayNowSettings = {Yes, All, No, 3},
            .TableSelectFilters = {No, Yes, All},
            .RecentlyPlayedPlayers = {{1, "g2000", "Işıl", 1790000000},
                                      {2, "g2001", "Çağrı 1", 1790000001},
                                      {3, "g2002", "Işıl", 1790000002}},
            .AvatarSelectionShown = true,
            .ChooseCityPrompted = true,
            .ReadGeneratedAnnouncementIds = {7, 7},
            .LastSelectedRadioStation = "Radyo Boğaziçi",
            .LastRadioVolume = 0.25f};
}

// Copies the number as it lies in memory, so the streams built from it suit a little-endian host.
std::string Int32(std::int32_t value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

// Wraps the records in a header and a closing record. The header names object 1 as the root, so
// each case below gives its first object that id.
std::string Stream(const std::string& records) {
    return '\0' + Int32(1) + Int32(-1) + Int32(1) + Int32(0) + records + '\x0B';
}

std::string ObjectArray(int id, int length) {
    return '\x10' + Int32(id) + Int32(length);
}

std::string Reference(int id) {
    return '\x09' + Int32(id);
}

TEST(SettingsFiles, ReadsThoseOfAnotherFormatter) {
    EXPECT_EQ(SharedSettingsData::Deserialize(Fixture("current/SharedData.bin")),
              (SharedSettingsData{.Music = false, .TableChatEnabled = false, .SeenFeatures = {2, 0}}));
    // The older files lack members that were added later; those keep their defaults instead of
    // making the read fail.
    EXPECT_EQ(SharedSettingsData::Deserialize(Fixture("older/SharedData.bin")), (SharedSettingsData{.Music = false}));

    auto user = FixtureUser();
    EXPECT_EQ(UserSettingsData::Deserialize(Fixture("current/UserData_g1001.bin")), user);
    user.TableSelectFilters = {};
    user.RecentlyPlayedPlayers = {};
    user.ReadGeneratedAnnouncementIds = {};
    EXPECT_EQ(UserSettingsData::Deserialize(Fixture("older/UserData_g1001.bin")), user);
}

TEST(SettingsFiles, ReadsBackWhatItWrites) {
    auto user = FixtureUser();
    // The length of a text is written seven bits to a byte. 20,000 is above 16,383, so it needs
    // three bytes, which a short text would not exercise.
    user.LastSelectedRadioStation = std::string(20'000, 'x');
    for (const auto& record : {user, UserSettingsData{}}) {
        EXPECT_EQ(UserSettingsData::Deserialize(record.Serialize()), record);
    }
}

// Each stream must end in FormatError, without first using up memory, stack or time on what it
// claims to contain.
TEST(SettingsFiles, RefusesHostileStreams) {
    std::string deep;
    // 99,999 arrays, each the sole element of the one before, would overflow the stack of a reader
    // that recurses without a depth limit.
    for (int id = 1; id < 100'000; ++id) deep += ObjectArray(id, 1);
    std::string doubling;
    // Each of 29 arrays refers twice to the next, so a few hundred bytes unfold into 2^29 leaves,
    // over 500 million, if references are copied out.
    for (int id = 1; id < 30; ++id) doubling += ObjectArray(id, 2) + Reference(id + 1) + Reference(id + 1);
    // The length bytes give 0x40 << 14 = 1,048,576, the size of the text that follows. With the
    // 49,999 references below, one megabyte would grow to almost 49 GiB if each reference made its
    // own copy.
    std::string repeatedText = ObjectArray(1, 50'000) + '\x06' + Int32(2) + "\x80\x80\x40" + std::string(1 << 20, 'x');
    for (int i = 1; i < 50'000; ++i) repeatedText += Reference(2);

    // The sizes here are claims without data behind them, so they must be checked before anything
    // is reserved. The run of nulls claims far more entries than the two its array has room for.
    const std::map<std::string, std::string> cases{
        {"huge array", '\x0F' + Int32(1) + Int32(INT32_MAX) + '\x08'},
        {"negative length", ObjectArray(1, -1)},
        {"huge run of nulls", ObjectArray(1, 2) + '\x0E' + Int32(INT32_MAX)},
        {"huge text", '\x06' + Int32(1) + "\xFF\xFF\xFF\xFF\x07"},
        {"cycle", ObjectArray(1, 1) + Reference(1)},
        {"dangling reference", ObjectArray(1, 1) + Reference(2)},
        {"its own class", '\x01' + Int32(1) + Int32(1)},
        {"deep nesting", deep},
        {"doubling references", doubling + ObjectArray(30, 0)},
        {"one text many times", repeatedText},
    };
    for (const auto& [name, records] : cases) EXPECT_THROW(nrbf::Read(Stream(records)), nrbf::FormatError) << name;
}

// Cutting the stream at any length must be noticed, even when just the last byte is gone. Flipping
// a byte may still leave a readable record, so there the result is not checked; but an exception
// of another type than the two caught would fail the test.
TEST(SettingsFiles, DamageAnywhereFailsCleanly) {
    const auto whole = FixtureUser().Serialize();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        EXPECT_THROW(UserSettingsData::Deserialize(whole.substr(0, at)), nrbf::FormatError) << at;
        auto damaged = whole;
        damaged[at] = static_cast<char>(~damaged[at]);
        try {
            UserSettingsData::Deserialize(damaged);
        } catch (const nrbf::FormatError&) {
        } catch (const Json::exception&) {
        }
    }
}

class Storage : public testing::Test {
protected:
    // The data folder has to be set before any manager or preference is used, or the tests would
    // touch files elsewhere.
    Storage() { Configuration::Current().DataFolder = _folder.Path(); }

    fs::path File(const std::string& name) const { return _folder.Path() / name; }
    std::string Bytes(const std::string& name) const { return Files::Read(File(name)).value(); }
    /// A manager that knows only what the files hold.
    static StorageManager* Restarted() {
        // Preferences held in memory would otherwise outlive the restart and hide a value that was
        // not written.
        DeviceServices::Prefs.Replace(nullptr);
        auto* storage = Scene::Root()->Add<StorageManager>();
        storage->Init();
        storage->InitShared();
        return storage;
    }

    TempFolder _folder;
    LogCapture _log;
};

TEST_F(Storage, UnusableFilesGiveWayToTheDefaults) {
    int updates = 0;
    const auto listening = StorageManager::OnSharedSettingsUpdated.Subscribe([&] { ++updates; });
    EXPECT_EQ(Restarted()->SharedSettings(), SharedSettingsData{});
    // A missing file is the normal first start and logs no error.
    EXPECT_EQ(_log.Errors(), "");

    // The contents are an empty file, a valid stream holding a user's record instead of the shared
    // one, and a good record followed by 5 MiB of zeros. In each case the defaults are used and
    // also written back, so the file is readable at once.
    const auto oversized = Fixture("current/SharedData.bin") + std::string(5 << 20, '\0');
    for (const auto& content : {""s, Fixture("current/UserData_g1001.bin"), oversized}) {
        Files::Replace(File("SharedData.bin"), content);
        EXPECT_EQ(Restarted()->SharedSettings(), SharedSettingsData{});
        EXPECT_EQ(SharedSettingsData::Deserialize(Bytes("SharedData.bin")), SharedSettingsData{});
    }
    // Each load announces itself once, whether it succeeds or falls back: one without a file and
    // three in the loop.
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(_log.Contains("Creating a new file in load"));
}

TEST_F(Storage, ChangesSurviveARestartAndStayWithTheirUser) {
    Files::Replace(File("preferences.json"), R"({"tutorial_completed": 1})");
    auto* storage = Restarted();
    EXPECT_EQ(storage->SelectedLanguage(), "Undefined");
    // This is set before a user is chosen, and the expected record of g1 below does not contain
    // it: settings made earlier do not leak into a user loaded later.
    storage->MarkChooseCityPrompted();
    storage->CompleteTutorial();
    EXPECT_TRUE(storage->MarkChallengesSeen(4, 0));
    storage->UpdateSharedSettings({.SoundFx = false});
    storage->MarkFeatureSeen(GameFeature::ShowHand);
    // Seen features form a set, so the second call adds nothing and {1} remains. Announcement ids
    // are appended as they come, hence {7, 7} below.
    storage->MarkFeatureSeen(GameFeature::ShowHand);
    storage->InitUserSpecific("g1");
    storage->ReadGeneratedAnnouncement(7);
    storage->ReadGeneratedAnnouncement(7);
    storage->SaveTableSelectFilters(Yes, No, All);

    storage = Restarted();
    EXPECT_FALSE(DeviceServices::Prefs->HasKey("tutorial_completed"));
    EXPECT_TRUE(storage->IsTutorialCompleted());
    // The first call returned true and this one returns false, which shows that the mark was read
    // back from disk.
    EXPECT_FALSE(storage->MarkChallengesSeen(4, 0));
    EXPECT_EQ(storage->SharedSettings(), (SharedSettingsData{.SoundFx = false, .SeenFeatures = {1}}));
    storage->InitUserSpecific("g2");
    EXPECT_EQ(storage->UserSettings(), UserSettingsData{});
    storage->InitUserSpecific("g1");
    EXPECT_EQ(storage->UserSettings(),
              (UserSettingsData{.TableSelectFilters = {Yes, No, All}, .ReadGeneratedAnnouncementIds = {7, 7}}));
}

TEST_F(Storage, SwitchesAreKeptByKeyInTheirOwnFileAndWrittenOnlyWhenNeeded) {
    // Every key of the record's own switches names one of its stored members, so none slips into the other file.
    for (const char* key : {SharedSwitch::SoundFx, SharedSwitch::Music, SharedSwitch::FriendRequests,
                            SharedSwitch::Vibration, SharedSwitch::TableInvites, SharedSwitch::TableChat}) {
        EXPECT_TRUE(SharedSettingsData::HasSwitch(key)) << key;
    }
    EXPECT_FALSE(SharedSettingsData::HasSwitch("locale"));

    auto* storage = Scene::Root()->Add<StorageManager>();
    storage->Init();
    // Without InitShared there is no record to ask, so the answer is "unknown" and not a default.
    // A key that was not stored gives the same answer.
    EXPECT_EQ(storage->StoredSwitch(SharedSwitch::Music), std::nullopt) << "before the record is loaded";
    storage = Restarted();
    EXPECT_EQ(storage->StoredSwitch(SharedSwitch::Music), true);
    EXPECT_EQ(storage->StoredSwitch("table_clock"), std::nullopt);

    int updates = 0;
    const auto listening = StorageManager::OnSharedSettingsUpdated.Subscribe([&] { ++updates; });
    storage->StoreSwitches({{"table_clock", false}});
    EXPECT_EQ(updates, 0) << "a switch of preferences.json leaves the record alone";
    const auto written = fs::last_write_time(File("preferences.json"));
    // Moving the time back an hour makes a rewrite visible even if the file system's clock is
    // coarse.
    fs::last_write_time(File("preferences.json"), written - 1h);
    storage->StoreSwitches({{SharedSwitch::Music, false}, {SharedSwitch::TableChat, false}, {"table_clock", false}});
    // Two switches of the record changed in one call, yet it is announced once.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(fs::last_write_time(File("preferences.json")), written - 1h) << "an unchanged key is not written again";

    storage = Restarted();
    EXPECT_EQ(storage->StoredSwitch("table_clock"), false);
    EXPECT_EQ(storage->SharedSettings(), (SharedSettingsData{.Music = false, .TableChatEnabled = false}));
    EXPECT_EQ(SharedSettingsData::Deserialize(Bytes("SharedData.bin")),
              (SharedSettingsData{.Music = false, .TableChatEnabled = false}));
    EXPECT_THAT(Bytes("preferences.json"), HasSubstr(R"("table_clock": 0)"));
}

TEST_F(Storage, AUserIdCannotLeadOutOfTheDataFolder) {
    // With this directory present, "UserData_" followed by "/../../out" would be a path that
    // resolves outside the folder. Without it the attempt could fail by itself and prove nothing.
    fs::create_directory(File("UserData_"));
    auto* storage = Restarted();
    // The s suffix keeps the id whole past its zero byte. Separators, the zero byte and the
    // backslash are percent-encoded, so the id stays a single file name.
    for (const auto& id : {"g1001"s, "/../../out"s, "a\0b\\"s}) storage->InitUserSpecific(id);
    for (const char* name : {"UserData_g1001.bin", "UserData_%2F..%2F..%2Fout.bin", "UserData_a%00b%5C.bin"}) {
        EXPECT_TRUE(fs::exists(File(name))) << name;
    }
}

TEST_F(Storage, FilesAreReplacedAndNeverWrittenInPlace) {
    auto* storage = Restarted();
    storage->WelcomeShown();
    for (const auto& name : {"SharedData.bin"s, "preferences.json"s}) {
        const auto before = Bytes(name);
        // A hard link shares the file's content, so writing in place would change both names.
        // Replacing the file leaves the old content under the link.
        fs::create_hard_link(File(name), File(name + ".link"));
        storage->MarkFeatureSeen(GameFeature::Radio);
        // Passing the loop's name gives a new language each round, so preferences.json really
        // changes in its own round.
        storage->SaveLanguage(name);
        EXPECT_NE(Bytes(name), before);
        EXPECT_EQ(Bytes(name + ".link"), before);
    }
}

TEST_F(Storage, AFailedWriteIsLoggedAndTheChangeKept) {
    auto* storage = Restarted();
    fs::remove(File("SharedData.bin"));
    // A directory under the file's name cannot be replaced by a file, so the write fails whatever
    // the permissions are.
    fs::create_directory(File("SharedData.bin"));
    storage->MarkFeatureSeen(GameFeature::Radio);
    EXPECT_TRUE(storage->IsFeatureSeen(GameFeature::Radio));
    EXPECT_THAT(_log.Errors(), HasSubstr("writing the settings"));
}

TEST_F(Storage, AnAccessTokenNeverStaysOnDisk) {
    const auto session = R"({"uid":"17","name":"Ada","email":"a@b.c","access_token":"SECRET"})"s;
    const auto withToken = SharedSettingsData{.LastFacebookSessionData = session}.Serialize();
    // The session follows a complete record, so the token is in the file without being part of any
    // setting. Loading must still rid the file of it.
    Files::Replace(File("SharedData.bin"), SharedSettingsData{}.Serialize() + session);
    Restarted();
    EXPECT_THAT(Bytes("SharedData.bin"), Not(HasSubstr("SECRET")));

    Files::Replace(File("SharedData.bin"), withToken);
    auto* storage = Restarted();
    EXPECT_THAT(Bytes("SharedData.bin"), Not(HasSubstr("SECRET")));
    // Just the token is dropped; the rest of the session stays usable.
    EXPECT_EQ(storage->GetCachedFacebookSessionData()->at("name"), "Ada");

    storage->SyncFacebookSessionData(session);
    EXPECT_THAT(Bytes("SharedData.bin") + _log.All(), Not(HasSubstr("SECRET")));
}

TEST_F(Storage, TheLanguageIsTurkishUntilEnglishIsChosen) {
    StorageManager::Instance()->Init();
    auto* locale = LocaleManager::Instance();
    locale->Init();
    EXPECT_EQ(DeviceServices::Prefs->GetString("lang"), "Turkish");
    locale->SetLanguage("English");
    EXPECT_EQ(Localisation::Language(), "English");
    // The second manager reads the choice from disk, so the language was saved and not merely
    // applied.
    EXPECT_EQ(Restarted()->SelectedLanguage(), "English");
    locale->SetLanguage("German");
    EXPECT_EQ(Localisation::Language(), "Turkish");
    EXPECT_TRUE(_log.Contains("Undefined language German"));
}

}  // namespace
}  // namespace velmora
