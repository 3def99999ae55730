/*
 * Reads the league's records from JSON: divisions, leaderboard rows, last week's result and
 * trophies. Divisions, rows and results are each read under a guard, so a bad key leaves the later
 * fields at their defaults and the record is still returned. Divisions are handed out as shared
 * pointers, with null for no division at all, which LeagueManager relies on when it compares the
 * old one with the new. The remaining methods derive labels, names and zones from the stored
 * fields.
 */
#include "model/leagues/LeagueRecords.h"

#include "core/Helpers.h"
#include "core/Localisation.h"
#include "core/RecordLists.h"
#include "core/StringExtensions.h"
#include "model/account/UserManager.h"

namespace velmora {
namespace {

void ReadDivision(const Json& json, LeagueDivisionData& division) {
    division.Id = GetInt(json, "id");
    division.Tier = GetInt(json, "tier");
    division.Label = GetString(json, "label");
    division.SubLevel = GetInt(json, "sub_level");
    division.BadgeAsset = GetString(json, "badge_asset");
    division.IsInstantPromotable = GetBool(json, "is_instant_promotable");
    // The region key stands for the whole group: without it the promotion fields keep their
    // defaults, and with it the tier and chips are read as well.
    if (HasKey(json, "promote_region")) {
        division.PromoteTier = GetInt(json, "promote_tier");
        division.PromoteChips = GetLong(json, "promote_chips");
        division.PromoteRegion = GetInt(json, "promote_region");
    }
    if (HasKey(json, "demote_region")) {
        division.DemoteTier = GetInt(json, "demote_tier");
        division.DemoteRegion = GetInt(json, "demote_region");
    }
    // The server sends these two keys only where they hold.
    division.IsMin = HasKey(json, "is_min");
    // Presence alone sets the flag, so even a value of false would count as true.
    division.IsMax = HasKey(json, "is_max");
    division.RewardTokens = GetInt(json, "reward_tokens");
    division.Capacity = GetInt(json, "capacity");
}

}  // namespace

// Null means that there is no division. A division that fails to parse is not null but partly
// filled, so callers cannot tell a failure by testing the pointer.
DivisionPtr LeagueDivisionData::FromJson(const Json* json) {
    if (!json) return nullptr;
    auto division = std::make_shared<LeagueDivisionData>();
    Guarded("LeagueDivisionData.FromJson", [&] { ReadDivision(*json, *division); });
    return division;
}

std::vector<DivisionPtr> LeagueDivisionData::FromJArray(const Json& array) {
    std::vector<DivisionPtr> divisions;
    Guarded("LeagueDivisionData.FromJArray", [&] {
        // A bad key inside a division is caught by FromJson and the list goes on; an element
        // refused by AsObject ends it with the divisions read so far.
        for (const Json& element : AsArray(array)) divisions.push_back(FromJson(&AsObject(element)));
    });
    return divisions;
}

std::string LeagueDivisionData::DisplayLabel() const {
    return Localisation::Get(Label);
}

std::string LeagueDivisionData::LabelWithTier() const {
    return DisplayLabel() + " " + MathExtensions::ToRomanLetter(SubLevel);
}

// Promotion is tested first, so a rank that falls in both regions is Green; one in neither is
// Yellow.
LeagueZone LeagueDivisionData::FindZone(int rank) const {
    if (IsRankInPromotion(rank)) return LeagueZone::Green;
    return IsRankInDemotion(rank) ? LeagueZone::Red : LeagueZone::Yellow;
}

LeagueRankingData LeagueRankingData::FromJson(const Json& json) {
    LeagueRankingData row;
    Guarded("LeagueRankingData.FromJson", [&] {
        row.FbId = GetString(json, "fb_id");
        row.Score = GetLong(json, "score");
        row.Rank = GetInt(json, "rank");
        // An empty name is skipped rather than read, so it cannot cut the row short before the
        // avatar.
        if (!IsEmpty(json, "name")) row.Name = GetString(json, "name");
        row.AvatarId = GetInt(json, "avatar_id");
    });
    return row;
}

std::vector<LeagueRankingData> LeagueRankingData::FromJArray(const Json& array) {
    // A JSON null is passed on as no array, which keeps it apart from a value of the wrong type.
    return ReadUntilFailureIfAny<LeagueRankingData>(array.is_null() ? nullptr : &array, "LeagueRankingData.FromJArray");
}

// LeagueManager picks the player's own row with this, and takes rank and score from it.
bool LeagueRankingData::IsMe() const {
    return FbId == UserManager::Instance()->FbUid();
}

std::string LeagueRankingData::DisplayName() const {
    // Guest ids start with 'g': "g5" named "123" shows as "M-123", while a name with letters is
    // left alone.
    return FbId.starts_with('g') && StringExtensions::IsNumeric(Name) ? "M-" + Name : Name;
}

LeagueResultData LeagueResultData::FromJson(const Json& json) {
    LeagueResultData result;
    Guarded("LeagueResultData.FromJson", [&] {
        result.Id = GetInt(json, "id");
        result.RewardTokens = GetInt(json, "reward_tokens");
        result.Rank = GetInt(json, "rank");
        result.NextTier = GetInt(json, "next_tier");
        result.PrevTier = GetInt(json, "prev_tier");
        // The score may be left out and then counts as 0; the keys above have no such default.
        result.Score = GetLong(json, "score", 0);
    });
    return result;
}

// Unlike the records above it has no guard of its own, so an exception from a bad key goes to the
// caller instead of giving a partly filled trophy.
LeagueTrophy LeagueTrophy::FromJson(const Json& json) {
    return {GetInt(json, "division_id"), GetInt(json, "count")};
}

std::vector<LeagueTrophy> LeagueTrophy::FromJArray(const Json& array) {
    return ReadUntilFailureIfAny<LeagueTrophy>(array.is_null() ? nullptr : &array, "LeagueTrophy.FromJArray");
}

}  // namespace velmora
