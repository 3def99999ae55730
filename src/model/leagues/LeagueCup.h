#pragma once

#include <vector>

#include "core/RecordLists.h"

namespace velmora {

/// A cup won in a past week. Cups of one tier are equal, so that a shelf can group them.
struct LeagueCup {
    int Tier = 0;
    int Week = 0;
    /// Not on the wire; whoever groups cups fills it.
    int Count = 0;

    bool operator==(const LeagueCup& other) const { return Tier == other.Tier; }

    static LeagueCup FromJson(const Json& json) { return {.Tier = GetInt(json, "tier"), .Week = GetInt(json, "week")}; }
    static std::vector<LeagueCup> FromJArray(const Json& array) {
        return ReadUntilFailureIfAny<LeagueCup>(&array, "LeagueCup.FromJArray");
    }
};

}  // namespace velmora
