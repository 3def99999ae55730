/*
 * Reads timed game events, each with the list of table templates it offers, from the server's
 * JSON. The start and end are kept as spans, just as sent, so they count from the time of the
 * message and do not shrink by themselves.
 */
#include "model/events/GameEventData.h"

#include "core/JsonExtensions.h"
#include "model/lobby/LobbyRecords.h"

namespace velmora {
namespace {

/// Bounded, so that adding it to a date cannot overflow.
TimeSpan ReadSpan(const Json& json, std::string_view key) {
    constexpr TimeSpan Longest = std::chrono::years(1000);
    // Limited in both directions, so a negative span is kept as negative down to the same bound.
    return std::clamp(TimeSpan(GetLong(json, key)), -Longest, Longest);
}

}  // namespace

GameEventTemplateData GameEventTemplateData::FromJson(const Json& json) {
    // A template that leaves out the player count needs four, and without its flags it is neither
    // teamed nor a duel.
    return {.Id = GetInt(json, "id"),
            .EventId = GetString(json, "event_id"),
            .Cost = GetLong(json, "cost"),
            .MinEntry = GetLong(json, "min_entry"),
            .MaxEntry = GetLong(json, "max_entry"),
            .MinPlayers = GetInt(json, "min_players", 4),
            .IsTeamed = GetBool(json, "is_teamed", false),
            .IsDuel = GetBool(json, "is_duel", false)};
}

std::vector<GameEventTemplateData> GameEventTemplateData::FromJsonArray(const Json* array) {
    return ReadList<GameEventTemplateData>(array);
}

GameEventData GameEventData::FromJson(const Json& json) {
    return {.Identifier = GetString(json, "identifier"),
            .StartsIn = ReadSpan(json, "starts_in"),
            .EndsIn = ReadSpan(json, "ends_in"),
            .Title = GetString(json, "title"),
            .IsStartingSoon = GetBool(json, "is_starting_soon"),
            .IsActive = GetBool(json, "is_active"),
            .SaloonId = GetInt(json, "saloon_id", 0),
            .Templates = GameEventTemplateData::FromJsonArray(&GetJArray(json, "templates")),
            .NumPlayers = GetInt(json, "num_players", 0)};
}

std::vector<GameEventData> GameEventData::FromJsonArray(const Json* array) {
    return ReadList<GameEventData>(array);
}

std::uint32_t GameEventData::CrowdedPlayers() const {
    // The displayed number is derived on each call, and NumPlayers keeps the count that was sent.
    return CrowdedCount(NumPlayers);
}

}  // namespace velmora
