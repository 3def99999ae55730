/*
 * Reads the records of games played for points and writes the request that ends one. GameEndResult
 * and PointGapModifier guard their reading and keep the fields read before a failure, so the order
 * of their reads decides what survives. The other readers let a failure through to their caller.
 */
#include "model/table/RummyRecords.h"

#include <algorithm>

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

constexpr int DefaultLeaveMultiplier = 2;

/// The key must be there, but may hold null.
std::vector<int> ReadNullableInts(const Json& json, std::string_view key) {
    // Null gives an empty list, while a missing key goes on to GetJArray and fails there.
    if (HasKey(json, key) && IsEmpty(json, key)) return {};
    return AsIntList(GetJArray(json, key));
}

}  // namespace

WinSummaryData WinSummaryData::FromJArray(const Json& array) {
    WinSummaryData summary;
    // Exactly two entries are expected; any other number is logged and gives an empty map.
    if (AsArray(array).size() != 2) {
        Log::Error("Invalid win record data.");
        return summary;
    }
    // emplace keeps the first entry of a seat, so a repeated "pos" does not overwrite it.
    for (const Json& entry : array) summary.emplace(GetInt(entry, "pos"), GetInt(entry, "wins"));
    return summary;
}

GameEndResult GameEndResult::FromJson(const Json& json) {
    GameEndResult result;
    Guarded("GameEndResult", [&] {
        result.State = GetString(json, "state");
        result.PointGap = GetInt(json, "point_gap");
        result.PotMultiplier = GetInt(json, "pot_multiplier");
        result.TotalPot = GetLong(json, "total_pot");
        result.IsIdle = GetBool(json, "is_idle");
        result.IsCompleted = GetBool(json, "is_completed");
        result.WinnerPlId = GetInt(json, "winner_pl_id");
        // Read last, so a failure in the wins costs none of the other fields.
        result.WinSummaryData = WinSummaryData::FromJArray(GetJArray(json, "wins"));
    });
    return result;
}

PointGapModifier PointGapModifier::FromJson(const Json& json) {
    PointGapModifier modifier;
    Guarded("PointGapModifier", [&] {
        modifier.Id = GetInt(json, "id");
        modifier.Max = GetInt(json, "max");
        // An absent "leave" gives 2, while a modifier that was never read holds 0.
        modifier.LeaveMultiplier = GetInt(json, "leave", DefaultLeaveMultiplier);
        modifier.Multipliers = ReadNullableInts(json, "multipliers");
        modifier.Ranges = ReadNullableInts(json, "ranges");
    });
    return modifier;
}

int PointGapModifier::GetMultiplierForValue(int pointGap) const {
    // Walks down from the highest range, which relies on Ranges ascending. With ranges {0, 10, 20}
    // and multipliers {1, 2, 3}, a gap of 15 skips 20, meets 10 and gives 2. The shorter list sets
    // the limit, and a gap below every range gives 1.
    for (std::size_t i = std::min(Ranges.size(), Multipliers.size()); i-- > 0;) {
        if (Ranges[i] <= pointGap) return Multipliers[i];
    }
    return 1;
}

DeadwoodAddResult DeadwoodAddResult::FromJson(const Json& json) {
    return {.DeadwoodCardId = GetInt(json, "dw_card_id"),
            .GroupIndex = GetInt(json, "group_index"),
            .InGroupIndex = GetInt(json, "in_group_index")};
}

std::vector<DeadwoodAddResult> DeadwoodAddResult::FromJArray(const Json& array) {
    return ReadList<DeadwoodAddResult>(array.is_null() ? nullptr : &array);
}

Json EndingRequestData::ToJson() const {
    Json groups = Json::array();
    // The size is taken before the push, so the groups are numbered 0, 1, 2 in order.
    for (const SortedGroup& group : Groups) groups.push_back(group.ToJson(static_cast<int>(groups.size())));
    return {{"groups", groups}, {"thrown", Thrown}, {"deadwood", IdsOf(DeadwoodCards)}, {"is_gin", IsGin}};
}

}  // namespace velmora
