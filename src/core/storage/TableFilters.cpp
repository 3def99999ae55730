/*
 * Turns the two filter records into short JSON text and back. Both share the keys "t", "c" and "d"
 * through WriteFilters and ReadFilters, and PlayNowSettingsData adds its range id under "r".
 * Numbers read back pass through TableFilterFromInt, so an unknown one is accepted and not
 * refused.
 */
#include "core/JsonExtensions.h"
#include "core/storage/SettingsValues.h"

namespace velmora {
namespace {

template <class Record>
Json WriteFilters(const Record& record) {
    return {{"t", record.FilterTeamed}, {"c", record.FilterColored}, {"d", record.FilterDuel}};
}

template <class Record>
Record ReadFilters(const Json& json) {
    // Fields not named here keep their initialisers, so PlayNowRangeId is 0 until FromJsonString
    // sets it.
    return {.FilterTeamed = TableFilterFromInt(GetInt(json, "t")),
            .FilterColored = TableFilterFromInt(GetInt(json, "c")),
            .FilterDuel = TableFilterFromInt(GetInt(json, "d"))};
}

}  // namespace

TableFilterValue TableFilterFromInt(int value) {
    if (value == -1) return TableFilterValue::All;
    return value == 0 ? TableFilterValue::No : TableFilterValue::Yes;
}

std::string PlayNowSettingsData::ToJsonString() const {
    Json json = WriteFilters(*this);
    json["r"] = PlayNowRangeId;
    return json.dump();
}

PlayNowSettingsData PlayNowSettingsData::FromJsonString(std::string_view text) {
    // Text that is not valid JSON makes parse throw, and the error goes on to the caller.
    const Json json = Json::parse(text);
    auto settings = ReadFilters<PlayNowSettingsData>(json);
    settings.PlayNowRangeId = GetInt(json, "r");
    return settings;
}

std::string TableSelectFilterData::ToJsonString() const {
    return WriteFilters(*this).dump();
}

TableSelectFilterData TableSelectFilterData::FromJsonString(std::string_view text) {
    return ReadFilters<TableSelectFilterData>(Json::parse(text));
}

}  // namespace velmora
