#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/storage/SettingsValues.h"

namespace velmora {

/// What the device remembers, whoever signs in.
struct SharedSettingsData {
    /// Members that an older file lacks keep their defaults. Throws for a broken stream or another record.
    static SharedSettingsData Deserialize(std::string_view stream);
    std::string Serialize() const;

    /// The switch stored under that member name ("soundFx", "music", ...); null for any other name.
    bool* Switch(std::string_view storedName);
    const bool* Switch(std::string_view storedName) const;
    static bool HasSwitch(std::string_view storedName);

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
