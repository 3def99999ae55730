#pragma once

#include <string>
#include <vector>

#include "rules/CardData.h"

namespace velmora {

/// What makes adjacent tiles a valid group. The server judges every finish again; these rules only decide whether
/// one is worth sending.
namespace GroupRules {

/// Two twins, or any tile with a wild one: an okey, or the indicator's twin once the player has shown it.
bool IsValidPair(const std::vector<CardData>& group, int gostergeId, bool gostergeShown);
/// One number in different colours.
bool IsValidSet(const std::vector<CardData>& group, int gostergeId);
/// Consecutive numbers of one colour, in any order; a 1 may follow the 13.
bool IsValidRun(const std::vector<CardData>& group, int gostergeId);

/// The finishing order: by colour, then number.
bool SortFinishing(const CardData& x, const CardData& y);
bool SortNumeric(const CardData& x, const CardData& y);
std::vector<int> ToFinishingFormat(std::vector<CardData> group);

}  // namespace GroupRules

/// The verdict of the rack's finish check, with the ids that the finish request carries.
struct CheckCompleteResult {
    enum class CheckCompleteErrorCode { InvalidGroup, InvalidCount };

    bool IsValid = false;
    std::vector<std::vector<int>> Groups;
    std::vector<int> TileIds;
    CheckCompleteErrorCode ErrorCode = CheckCompleteErrorCode::InvalidGroup;

    std::string ToString() const;
};

}  // namespace velmora
