#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

constexpr float CrowdFactor = 3.1F;

/// The number of players that the lobby shows for the server's count.
std::uint32_t CrowdedCount(std::int64_t players);

/// A kind of table that a player can be matched into.
struct GameTemplateData {
    int Id = 0;
    int Cost = 0;
    int TargetPoints = 0;
    bool HasJokers = false;
    int PointGapModifierId = 0;
    int Tier = 0;
    /// An id rather than a pointer, because screens keep copies; see LobbyManager::FindSaloon.
    int SaloonId = 0;

    static GameTemplateData FromJson(const Json& json);
    std::string ToString() const;
};

/// One stake level of the lobby.
struct SaloonData {
    int Id = 0;
    std::string Name;
    std::int64_t MinEntry = 0;
    std::int64_t TableMin = 0;
    std::int64_t TableMax = 0;
    std::vector<GameTemplateData> GameTemplates;
    /// The templates' distinct target points, ascending.
    std::vector<int> TargetScores;
    /// The neighbours live for as long as this record does, even after the list has been replaced.
    const SaloonData* NextSaloon = nullptr;
    const SaloonData* PrevSaloon = nullptr;
    /// Money spent that lifts the MinTablesPlayed gate when play-now creates a table.
    int SkipMoney = 0;
    int MinTablesPlayed = 0;
    std::int64_t CreateStep = 0;
    std::int64_t CreateChips = 0;
    std::int64_t OptimumChips = 0;
    bool IsTemplateMode = false;

    static SaloonData FromJson(const Json& json);
    void SetTemplates(const Json* array);
};

using SaloonPtr = std::shared_ptr<const SaloonData>;

/// The stakes between which play-now may search.
struct PlayNowRange {
    int SaloonId = 0;
    std::int64_t Max = 0;
    std::int64_t Min = 0;
    int Id = 0;
    bool IsMin = false;
    bool IsMax = false;
    int Index = 0;

    static PlayNowRange FromJson(const Json& json);
    std::string RangeText() const;
};

/// Where and at what stake play-now creates a table of its own.
struct OptimumCreateExtras {
    int SaloonId = 0;
    std::int64_t Cost = 0;

    bool operator==(const OptimumCreateExtras&) const = default;
};

/// The switches of such a table.
struct CreateParams {
    bool IsColored = false;
    bool IsDuel = false;
    bool IsTeamed = false;
};

}  // namespace velmora
