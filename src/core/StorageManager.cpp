/*
 * Keeps three stores in step with memory: preferences under single keys, one device record, and
 * one record for each user, the records being files in the data folder. Init, InitShared and
 * InitUserSpecific load one part each and come before the use of that part. A change goes into
 * memory first, and then the whole record it belongs to is written out. Listeners are told when a
 * record is loaded or the device record is replaced, after the memory side is in place.
 */
#include "core/StorageManager.h"

#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/storage/SettingsData.h"
#include "platform/Files.h"

namespace velmora {
namespace {

constexpr auto TutorialKey = "tutorial_f";
constexpr auto WelcomeKey = "welcomeshown_f";
constexpr auto LastDailyKey = "ch_last_daily";
constexpr auto LastWeeklyKey = "ch_last_weekly";
constexpr auto LanguageKey = "lang";
constexpr auto FirstComeBackKey = "first_come_back_notif_sent";
constexpr std::array DeprecatedKeys{"tutorial_completed"};

constexpr auto AccessTokenKey = "access_token";

// A reference and not a copy, so what is put into DeviceServices::Prefs later is what the calls
// below reach.
auto& prefs = DeviceServices::Prefs;

std::filesystem::path SharedPath() {
    return DeviceServices::DataFolder() / "SharedData.bin";
}

template <class Record>
void Save(const std::filesystem::path& file, const Record& record) {
    // Serialize runs inside the guard too, so a failure there is handled like a failed write and
    // does not reach the caller.
    Guarded("writing the settings", [&] { Files::Replace(file, record.Serialize()); });
}

/// A file that is missing or cannot be read gives way to a new one with the defaults.
template <class Record>
Record LoadOrCreate(const std::filesystem::path& file, std::string_view warning) {
    try {
        // An empty result from Read is no exception: it skips the catch, and the defaults are
        // written without the warning.
        if (const auto stream = Files::Read(file)) return Record::Deserialize(*stream);
    } catch (...) {
        Log::CurrentException("reading " + file.filename().string());
        Log::Warning("{}", warning);
    }
    // Also writes over a file that could not be read, so what it held is given up and the next
    // load finds the defaults.
    Save(file, Record{});
    return {};
}

/// The session's "uid", "name" and "email" and nothing else; none for a text that is no session.
std::optional<Json> SessionWithoutToken(const std::string& cachedSession) {
    // With exceptions turned off, bad text, the empty text included, parses to a discarded value,
    // which the object test below turns away.
    const auto session = Json::parse(cachedSession, nullptr, false);
    if (!session.is_object()) return std::nullopt;
    Json kept = Json::object();
    for (const char* key : {"uid", "name", "email"}) {
        // Only single values are taken, so an object or list under one of these names is dropped
        // with all it contains. {"uid":"7","name":["x"],"access_token":"t"} becomes {"uid":"7"}.
        if (const auto value = session.find(key); value != session.end() && value->is_primitive()) kept[key] = *value;
    }
    return kept;
}

/// Looks at the bytes, because a token may also lie among the leftovers that follow the record.
bool HoldsToken(const std::filesystem::path& file) {
    // Stays false when the read fails, so such a file counts as holding no token.
    bool found = false;
    Guarded("reading the settings",
            [&] { found = Files::Read(file).value_or("").find(AccessTokenKey) != std::string::npos; });
    return found;
}

}  // namespace

// Defined here because std::optional needs the complete record types, which the header only
// declares.
struct StorageManager::Records {
    std::optional<SharedSettingsData> Shared;
    std::optional<UserSettingsData> User;
};

// The two references point into *_records. Members are initialized in the order of their
// declaration, so _records must stay declared before them.
StorageManager::StorageManager()
    : _records(std::make_unique<Records>()), _sharedSettings(_records->Shared), _userSettings(_records->User) {}

// Defaulted here and not in the header, since deleting Records needs its complete type.
StorageManager::~StorageManager() = default;

const std::optional<SharedSettingsData>& StorageManager::SharedSettings() const {
    return _sharedSettings;
}

const std::optional<UserSettingsData>& StorageManager::UserSettings() const {
    return _userSettings;
}

bool StorageManager::IsSelectAvatarShown() const {
    return _userSettings && _userSettings->AvatarSelectionShown;
}

bool StorageManager::IsChooseCityPrompted() const {
    return _userSettings && _userSettings->ChooseCityPrompted;
}

void StorageManager::Init() {
    // A second call returns at once, so it cannot read stored values over those in memory.
    if (std::exchange(_initialized, true)) return;
    for (const char* key : DeprecatedKeys) prefs->DeleteKey(key);
    _lastDailyChallengeId = prefs->GetInt(LastDailyKey);
    _lastWeeklyChallengeId = prefs->GetInt(LastWeeklyKey);
    _selectedLanguage = prefs->GetString(LanguageKey, LocaleManager::Undefined);
    // The key's presence is the flag and its value is not looked at, which is why clearing it
    // means deleting the key, not writing 0.
    _isTutorialCompleted = prefs->HasKey(TutorialKey);
}

void StorageManager::SaveLanguage(const std::string& language) {
    _selectedLanguage = language;
    prefs->SetString(LanguageKey, language);
}

void StorageManager::CompleteTutorial() {
    _isTutorialCompleted = true;
    prefs->SetInt(TutorialKey, 1);
}

// The flag in memory stays as it is, because only Init reads the key back.
void StorageManager::ClearTutorialProgress() {
    prefs->DeleteKey(TutorialKey);
}

bool StorageManager::IsWelcomeShown() const {
    return prefs->HasKey(WelcomeKey);
}

void StorageManager::WelcomeShown() {
    prefs->SetInt(WelcomeKey, 1);
}

void StorageManager::ClearWelcomeShown() {
    prefs->DeleteKey(WelcomeKey);
}

bool StorageManager::IsFirstComeBackNotificationSent() const {
    return prefs->HasKey(FirstComeBackKey);
}

void StorageManager::FirstComeBackNotificationSent() {
    prefs->SetInt(FirstComeBackKey, 1);
}

// Ids are compared for difference, not size. With 5 and 2 stored, a call with 6 and 2 writes the
// daily key alone and answers true; the same call again writes nothing and answers false.
bool StorageManager::MarkChallengesSeen(int highestDailyId, int highestWeeklyId) {
    bool changed = false;
    const auto store = [&](int& stored, int id, const char* key) {
        if (std::exchange(stored, id) == id) return;
        prefs->SetInt(key, id);
        changed = true;
    };
    const bool done = Guarded("Exception at SeenChallenges", [&] {
        store(_lastDailyChallengeId, highestDailyId, LastDailyKey);
        store(_lastWeeklyChallengeId, highestWeeklyId, LastWeeklyKey);
    });
    return done && changed;
}

void StorageManager::InitShared() {
    _sharedSettings = LoadOrCreate<SharedSettingsData>(SharedPath(), "Creating a new file in load");
    // The file itself is searched, after the load. When a token turns up, the session is cut down
    // to the permitted fields, or dropped if it cannot be read, and the record is saved before the
    // listeners hear of it.
    if (HoldsToken(SharedPath())) {
        auto& cached = _sharedSettings->LastFacebookSessionData;
        const auto session = SessionWithoutToken(cached.value_or(""));
        cached = session ? std::optional(session->dump()) : std::nullopt;
        SaveShared();
    }
    OnSharedSettingsUpdated.Raise();
}

void StorageManager::UpdateSharedSettings(SharedSettingsData settings) {
    _sharedSettings = std::move(settings);
    SaveShared();
    OnSharedSettingsUpdated.Raise();
}

std::optional<bool> StorageManager::StoredSwitch(std::string_view key) const {
    if (SharedSettingsData::HasSwitch(key)) {
        if (!_sharedSettings) return std::nullopt;
        return *_sharedSettings->Switch(key);
    }
    const std::string name(key);
    // The default of -1 marks a key never stored, which leaves 0 free to mean off: 0 gives false,
    // 1 gives true and -1 gives none.
    const int stored = prefs->GetInt(name, -1);
    return stored == -1 ? std::nullopt : std::optional(stored != 0);
}

void StorageManager::StoreSwitches(const std::vector<std::pair<std::string, bool>>& switches) {
    // Record switches are gathered in a copy that replaces the record once, at the end. Without a
    // loaded record the copy starts from the defaults.
    auto record = _sharedSettings.value_or(SharedSettingsData{});
    bool isRecordTouched = false;
    for (const auto& [key, isOn] : switches) {
        // A key that is not the record's own gives null and goes to the preferences. One never
        // stored there compares unequal to true and to false alike, so its first value is written
        // even when it is off.
        if (bool* field = record.Switch(key)) {
            *field = isOn;
            isRecordTouched = true;
        } else if (StoredSwitch(key) != isOn) {
            prefs->SetInt(key, isOn ? 1 : 0);
        }
    }
    if (isRecordTouched) UpdateSharedSettings(std::move(record));
}

bool StorageManager::IsFeatureSeen(GameFeature feature) const {
    return _sharedSettings && std::ranges::count(_sharedSettings->SeenFeatures, static_cast<int>(feature)) > 0;
}

void StorageManager::MarkFeatureSeen(GameFeature feature) {
    // Returning early for a feature already listed keeps repeated calls from lengthening the list
    // or writing the file.
    if (!_sharedSettings || IsFeatureSeen(feature)) return;
    _sharedSettings->SeenFeatures.push_back(static_cast<int>(feature));
    SaveShared();
}

void StorageManager::SyncFacebookSessionData(const std::string& cachedSession) {
    if (!_sharedSettings) return;
    const auto session = SessionWithoutToken(cachedSession);
    // Text that cannot be read leaves the session stored earlier in place and raises no event.
    if (!session) {
        Log::Error("The Facebook session to keep cannot be read");
        return;
    }
    _sharedSettings->LastFacebookSessionData = session->dump();
    SaveShared();
    // A uid that is missing or is not a string, such as the number 42, is announced as the empty
    // text.
    const auto uid = session->value("uid", Json());
    OnFacebookSessionSynced.Raise(uid.is_string() ? uid.get<std::string>() : "");
}

std::optional<Json> StorageManager::GetCachedFacebookSessionData() const {
    const auto cached = _sharedSettings ? _sharedSettings->LastFacebookSessionData.value_or("") : "";
    if (cached.empty()) return std::nullopt;
    // Filtered on the way out as well, so the caller gets the three fields at most, whatever text
    // the record holds.
    auto session = SessionWithoutToken(cached);
    if (!session) Log::Error("The cached Facebook session cannot be read");
    return session;
}

void StorageManager::InitUserSpecific(std::string_view userId) {
    // The id becomes part of a file name, hence the escaping. The path is kept because
    // ChangeUserSettings writes to it, so path and record must change together when another user
    // signs in.
    _userPath = DeviceServices::DataFolder() / fmt::format("UserData_{}.bin", Files::EscapeName(userId));
    _userSettings = LoadOrCreate<UserSettingsData>(_userPath, "Creating a new user file in load");
    // Listeners get a copy, so one that changes the settings through this class does not alter
    // what the event carries.
    OnUserSettingsLoaded.Raise(UserSettingsData(*_userSettings));
}

PlayNowSettingsData StorageManager::GetPlayNowSettings() const {
    return _userSettings ? _userSettings->PlayNowSettings : PlayNowSettingsData{};
}

void StorageManager::SavePlayNowSettings(PlayNowSettingsData settings) {
    ChangeUserSettings([&](UserSettingsData& user) { user.PlayNowSettings = settings; });
}

TableSelectFilterData StorageManager::GetTableSelectFilters() const {
    return _userSettings ? _userSettings->TableSelectFilters : TableSelectFilterData{};
}

void StorageManager::SaveTableSelectFilters(TableFilterValue teamed, TableFilterValue colored, TableFilterValue duel) {
    ChangeUserSettings([&](UserSettingsData& user) { user.TableSelectFilters = {teamed, colored, duel}; });
}

void StorageManager::SyncRecentlyPlayedPlayers(std::vector<RecentlyPlayedPlayerData> players) {
    ChangeUserSettings([&](UserSettingsData& user) { user.RecentlyPlayedPlayers = std::move(players); });
}

void StorageManager::MarkSelectAvatarAsShown() {
    ChangeUserSettings([](UserSettingsData& user) { user.AvatarSelectionShown = true; });
}

void StorageManager::MarkChooseCityPrompted() {
    ChangeUserSettings([](UserSettingsData& user) { user.ChooseCityPrompted = true; });
}

void StorageManager::ReadGeneratedAnnouncement(int messageId) {
    ChangeUserSettings([&](UserSettingsData& user) { user.ReadGeneratedAnnouncementIds.push_back(messageId); });
}

void StorageManager::SaveLastRadioState(std::string stationName, float volume) {
    // Both values go into one change, so the file is written once for the pair.
    ChangeUserSettings([&](UserSettingsData& user) {
        user.LastSelectedRadioStation = std::move(stationName);
        user.LastRadioVolume = volume;
    });
}

// Reads the record without testing for it, so a caller must have set it or checked it first.
void StorageManager::SaveShared() const {
    Save(SharedPath(), *_sharedSettings);
}

// The setters of the user's record all go through here. Without a loaded record the change is not
// even run; otherwise the whole record is saved after it.
void StorageManager::ChangeUserSettings(const std::function<void(UserSettingsData&)>& change) {
    if (!_userSettings) return;
    change(*_userSettings);
    Save(_userPath, *_userSettings);
}

}  // namespace velmora
