/*
 * Turns lobby JSON into records and formats some of their values for display. A saloon is filled
 * in steps: FromJson reads its own fields, SetTemplates adds the templates, and LobbyManager then
 * links the neighbours. Play-now ranges likewise get their position fields only once LobbyManager
 * has sorted them.
 */
#include "model/lobby/LobbyRecords.h"

#include "core/Helpers.h"
#include "core/JsonExtensions.h"

namespace velmora {

std::uint32_t CrowdedCount(std::int64_t players) {
    const double crowd = std::nearbyint(static_cast<float>(players) * CrowdFactor);
    // The clamp must precede the cast, since converting a double outside the target's range is
    // undefined. A count of 10 becomes 31, and a negative count becomes 0.
    return static_cast<std::uint32_t>(std::clamp<double>(crowd, 0, std::numeric_limits<std::uint32_t>::max()));
}

GameTemplateData GameTemplateData::FromJson(const Json& json) {
    return {.Id = GetInt(json, "id"),
            .Cost = GetInt(json, "cost"),
            .TargetPoints = GetInt(json, "target_points"),
            .HasJokers = GetBool(json, "has_jokers"),
            .PointGapModifierId = GetInt(json, "point_gap_modifier_id"),
            .Tier = GetInt(json, "tier")};
}

std::string GameTemplateData::ToString() const {
    // Cost is a whole number, so the decimals are always the fixed text 00 after the local
    // separator.
    return fmt::format("Id = {} Cost = {}{}00", Id, Helpers::ToCurrency(Cost),
                       NumberCulture::Current().DecimalSeparator);
}

SaloonData SaloonData::FromJson(const Json& json) {
    SaloonData saloon;
    saloon.Id = GetInt(json, "id");
    saloon.Name = GetString(json, "name");
    saloon.MinEntry = GetLong(json, "req_chip");
    saloon.TableMin = GetLong(json, "table_min");
    saloon.TableMax = GetLong(json, "table_max");
    saloon.IsTemplateMode = GetBool(json, "is_template_mode", false);
    saloon.OptimumChips = GetLong(json, "opt");
    saloon.CreateChips = GetLong(json, "cre");
    saloon.CreateStep = GetLong(json, "cre_step");
    saloon.MinTablesPlayed = GetInt(json, "min_tables_played");
    saloon.SkipMoney = GetInt(json, "skip_money");
    return saloon;
}

void SaloonData::SetTemplates(const Json* array) {
    GameTemplates = ReadList<GameTemplateData>(array);
    std::set<int> scores;
    for (GameTemplateData& gameTemplate : GameTemplates) {
        // Id must already be read, because it is stamped on each template here.
        gameTemplate.SaloonId = Id;
        scores.insert(gameTemplate.TargetPoints);
    }
    // The set has sorted the scores and dropped repeats: 500, 200, 500 becomes 200, 500.
    TargetScores.assign(scores.begin(), scores.end());
}

PlayNowRange PlayNowRange::FromJson(const Json& json) {
    return {.SaloonId = GetInt(json, "saloon_id"),
            .Max = GetLong(json, "max"),
            .Min = GetLong(json, "min"),
            .Id = GetInt(json, "id")};
}

std::string PlayNowRange::RangeText() const {
    return Helpers::ToCurrencyWithM(Min) + " - " + Helpers::ToCurrencyWithM(Max);
}

}  // namespace velmora
