#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

// The small records that the settings files hold and the game passes around. The files' two whole records are in
// SettingsData.h, which only the storage and the few that read those records include.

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

}  // namespace velmora
