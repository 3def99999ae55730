#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace velmora {

/// One stake at which an event is played.
struct GameEventTemplateData {
    int Id = 0;
    std::string EventId;
    std::int64_t Cost = 0;
    std::int64_t MinEntry = 0;
    std::int64_t MaxEntry = 0;
    int MinPlayers = 4;
    bool IsTeamed = false;
    bool IsDuel = false;

    static GameEventTemplateData FromJson(const Json& json);
    static std::vector<GameEventTemplateData> FromJsonArray(const Json* array);
};

/// A live event: one with a saloon of its own, or a game mode that the lobby only advertises.
struct GameEventData {
    static constexpr std::string_view IdentifierCifteCanak = "D_CNK";
    static constexpr std::string_view IdentifierCarpanliDuel = "CRP_DUEL";
    static constexpr std::string_view IdentifierCarpanliTeamed = "CRP_TEAM";

    std::string Identifier;
    TimeSpan StartsIn{};
    TimeSpan EndsIn{};
    std::string Title;
    bool IsStartingSoon = false;
    bool IsActive = false;
    int SaloonId = 0;
    std::vector<GameEventTemplateData> Templates;
    int NumPlayers = 0;

    static GameEventData FromJson(const Json& json);
    static std::vector<GameEventData> FromJsonArray(const Json* array);

    bool HasSpecialSaloon() const { return SaloonId > 0; }
    bool IsGameMode() const { return SaloonId == 0; }
    bool IsCarpanli() const { return Identifier == IdentifierCarpanliTeamed || Identifier == IdentifierCarpanliDuel; }
    DateTime ReadyAtDate() const { return Clock::UtcNow() + EndsIn; }
    /// The player count that the widgets show.
    std::uint32_t CrowdedPlayers() const;
};

}  // namespace velmora
