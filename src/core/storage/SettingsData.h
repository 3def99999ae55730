#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class TableFilterValue { All = -1, No = 0, Yes = 1 };

/// Anything but -1 and 0 is Yes.
TableFilterValue TableFilterFromInt(int value);

enum class GameFeature { Radio, ShowHand, CarpanliEventDetails };

struct PlayNowSettingsData {
    TableFilterValue FilterTeamed = TableFilterValue::All;
    TableFilterValue FilterColored = TableFilterValue::All;
    TableFilterValue FilterDuel = TableFilterValue::All;
    int PlayNowRangeId = 0;

    std::string ToJsonString() const;
    static PlayNowSettingsData FromJsonString(std::string_view text);

    bool operator==(const PlayNowSettingsData&) const = default;
};

struct TableSelectFilterData {
    TableFilterValue FilterTeamed = TableFilterValue::All;
    TableFilterValue FilterColored = TableFilterValue::All;
    TableFilterValue FilterDuel = TableFilterValue::All;

    std::string ToJsonString() const;
    static TableSelectFilterData FromJsonString(std::string_view text);

    bool operator==(const TableSelectFilterData&) const = default;
};

struct RecentlyPlayedPlayerData {
    int AvatarId = 0;
    std::string FbUid;
    std::string Name;
    /// Unix time.
    std::int64_t PlayedAtTs = 0;

    bool operator==(const RecentlyPlayedPlayerData&) const = default;
};

/// What the device remembers, whoever signs in.
struct SharedSettingsData {
    /// Members that an older file lacks keep their defaults. Throws for a broken stream or another record.
    static SharedSettingsData Deserialize(std::string_view stream);
    std::string Serialize() const;

    std::string Locale = "tr-TR";
    bool SoundFx = true;
    bool Music = true;
    bool FriendRequests = true;
    bool Vibration = true;
    bool TableInvitesEnabled = true;
    bool TableChatEnabled = true;
    /// GameFeature values.
    std::vector<int> SeenFeatures;
    std::optional<std::string> LastFacebookSessionData;

    bool operator==(const SharedSettingsData&) const = default;
};

/// What the device remembers about one user.
struct UserSettingsData {
    /// Members that an older file lacks keep their defaults. Throws for a broken stream or another record.
    static UserSettingsData Deserialize(std::string_view stream);
    std::string Serialize() const;

    PlayNowSettingsData PlayNowSettings;
    TableSelectFilterData TableSelectFilters;
    std::vector<RecentlyPlayedPlayerData> RecentlyPlayedPlayers;
    bool AvatarSelectionShown = false;
    bool ChooseCityPrompted = false;
    std::vector<int> ReadGeneratedAnnouncementIds;
    std::string LastSelectedRadioStation;
    float LastRadioVolume = 1;

    bool operator==(const UserSettingsData&) const = default;
};

}  // namespace velmora
