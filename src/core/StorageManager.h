#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "core/storage/SettingsValues.h"
#include "engine/base/Json.h"

namespace velmora {

// Whole records, in core/storage/SettingsData.h: only the storage and the few that read a whole record include it.
struct SharedSettingsData;
struct UserSettingsData;

/// The device record's own switches, under their names in SharedData.bin; see StorageManager::StoredSwitch.
namespace SharedSwitch {
inline constexpr char SoundFx[] = "soundFx";
inline constexpr char Music[] = "music";
inline constexpr char FriendRequests[] = "friendRequests";
inline constexpr char Vibration[] = "vibration";
inline constexpr char TableInvites[] = "tableInvitesEnabled";
inline constexpr char TableChat[] = "tableChatEnabled";
}  // namespace SharedSwitch

/// All that the game keeps on the device between runs. Every change is written at once; a failed write is logged and
/// the change stays in memory. What needs a record does nothing until that record is loaded.
class StorageManager : public MonoSingleton<StorageManager> {
public:
    StorageManager();
    ~StorageManager() override;

    /// The device record was loaded or replaced.
    static inline Event<> OnSharedSettingsUpdated;
    /// A user's record was loaded: the friend and inbox managers take their lists from it.
    static inline Event<UserSettingsData> OnUserSettingsLoaded;
    /// Carries the session's user id.
    static inline Event<std::string> OnFacebookSessionSynced;

    // Preferences.
    void Init();
    const std::string& SelectedLanguage() const { return _selectedLanguage; }
    void SaveLanguage(const std::string& language);
    bool IsTutorialCompleted() const { return _isTutorialCompleted; }
    void CompleteTutorial();
    /// Takes effect at the next start.
    void ClearTutorialProgress();
    bool IsWelcomeShown() const;
    void WelcomeShown();
    void ClearWelcomeShown();
    bool IsFirstComeBackNotificationSent() const;
    void FirstComeBackNotificationSent();
    int LastDailyChallengeId() const { return _lastDailyChallengeId; }
    int LastWeeklyChallengeId() const { return _lastWeeklyChallengeId; }
    /// Answers whether either id changed.
    bool MarkChallengesSeen(int highestDailyId, int highestWeeklyId);

    // The device record.
    void InitShared();
    const std::optional<SharedSettingsData>& SharedSettings() const;
    void UpdateSharedSettings(SharedSettingsData settings);

    // The settings screen's switches, by key: the device record's own (SharedSwitch) in SharedData.bin, any other
    // key in preferences.json.
    /// None before the device record is loaded, or for a key never stored.
    std::optional<bool> StoredSwitch(std::string_view key) const;
    /// All at once: the device record is written once, and OnSharedSettingsUpdated raised, when any of its switches
    /// is among them; a key of preferences.json is written only when its value changes.
    void StoreSwitches(const std::vector<std::pair<std::string, bool>>& switches);
    bool IsFeatureSeen(GameFeature feature) const;
    void MarkFeatureSeen(GameFeature feature);
    /// Takes the session's cached JSON text. An access token in it is never stored.
    void SyncFacebookSessionData(const std::string& cachedSession);
    /// {"uid", "name", "email"}.
    std::optional<Json> GetCachedFacebookSessionData() const;

    // The signed-in user's record.
    void InitUserSpecific(std::string_view userId);
    const std::optional<UserSettingsData>& UserSettings() const;
    PlayNowSettingsData GetPlayNowSettings() const;
    void SavePlayNowSettings(PlayNowSettingsData settings);
    /// The default without a user record.
    TableSelectFilterData GetTableSelectFilters() const;
    void SaveTableSelectFilters(TableFilterValue teamed, TableFilterValue colored, TableFilterValue duel);
    void SyncRecentlyPlayedPlayers(std::vector<RecentlyPlayedPlayerData> players);
    bool IsSelectAvatarShown() const;
    void MarkSelectAvatarAsShown();
    bool IsChooseCityPrompted() const;
    void MarkChooseCityPrompted();
    void ReadGeneratedAnnouncement(int messageId);
    void SaveLastRadioState(std::string stationName, float volume);

private:
    void SaveShared() const;
    void ChangeUserSettings(const std::function<void(UserSettingsData&)>& change);

    bool _initialized = false;
    std::string _selectedLanguage = "Undefined";
    bool _isTutorialCompleted = false;
    int _lastDailyChallengeId = 0;
    int _lastWeeklyChallengeId = 0;
    struct Records;
    std::unique_ptr<Records> _records;
    std::optional<SharedSettingsData>& _sharedSettings;
    std::optional<UserSettingsData>& _userSettings;
    std::filesystem::path _userPath;
};

}  // namespace velmora
