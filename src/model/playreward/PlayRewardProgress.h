/*
 * Reads the table-time reward from JSON into a plain value that callers own and can copy.
 */
#pragma once

#include <cstdint>

#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {

/// The chips that time spent at the table earns.
struct PlayRewardProgress {
    std::int64_t Reward = 0;
    int SecondsLeft = 0;
    bool IsRunning = false;
    float Multiplier = 0;

    static PlayRewardProgress FromJson(const Json& json) {
        PlayRewardProgress progress;
        // The fields are filled in this order, so a fault at seconds_left still returns the
        // reward, with IsRunning false and Multiplier 0.
        Guarded("Exception at PlayRewardProgress.FromJson", [&] {
            progress.Reward = GetLong(json, "reward");
            progress.SecondsLeft = GetInt(json, "seconds_left");
            progress.IsRunning = GetBool(json, "is_running");
            progress.Multiplier = GetFloat(json, "multiplier");
        });
        return progress;
    }
};

}  // namespace velmora
