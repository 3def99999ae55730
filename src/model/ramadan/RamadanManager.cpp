/*
 * Holds the calendar state that arrives with authorisation and updates it when a claim is
 * answered. Authorized replaces the state through ReadCalendar, and RewardClaimed applies one
 * claim through ReadClaim. Both catch JsonError, log it and keep it from the caller.
 * CanClaimReward depends on the progress, the current day and the set of claimed days kept here.
 */
#include "model/ramadan/RamadanManager.h"

#include "core/Helpers.h"
#include "core/JsonExtensions.h"
#include "engine/base/Log.h"

namespace velmora {
namespace {

// Null stands for a key that is present but empty. An absent key takes the other branch and is
// left to GetJArray.
const Json* ArrayOrNull(const Json& json, std::string_view key) {
    return HasKey(json, key) && IsEmpty(json, key) ? nullptr : &GetJArray(json, key);
}

}  // namespace

RamadanEventData RamadanEventData::FromJson(const Json& json) {
    return {GetLong(json, "starts_in"), GetLong(json, "ends_in")};
}

RamadanProgressData RamadanProgressData::FromJson(const Json& json) {
    return {GetInt(json, "id"), GetInt(json, "total_days_collected"), GetInt(json, "last_collected_day"),
            GetInt(json, "extra_rewards_collected")};
}

RamadanDailyRewardData RamadanDailyRewardData::FromJson(const Json& json) {
    return {GetInt(json, "day"), GetInt(json, "reward")};
}

std::vector<RamadanDailyRewardData> RamadanDailyRewardData::FromJArray(const Json* array) {
    return ReadList<RamadanDailyRewardData>(array);
}

RamadanExtraRewardData RamadanExtraRewardData::FromJson(const Json& json) {
    return {GetInt(json, "required_days"), GetInt(json, "reward")};
}

std::vector<RamadanExtraRewardData> RamadanExtraRewardData::FromJArray(const Json* array) {
    return ReadList<RamadanExtraRewardData>(array);
}

void RamadanManager::Authorized(const Json& ramadan) {
    try {
        // Without an event the state stays as it was and listeners are not told.
        if (!HasKey(ramadan, "event")) return;
        ReadCalendar(ramadan);
        OnRamadanProgressUpdated.Raise();
    } catch (const JsonError& error) {
        Log::Error("Exception at Authorized: {}", error.what());
    }
}

void RamadanManager::ReadCalendar(const Json& ramadan) {
    _isEventActive = true;
    _activeEvent = RamadanEventData::FromJson(GetJson(ramadan, "event"));
    _progressData = RamadanProgressData::FromJson(GetJson(ramadan, "progress"));
    _currentDay = GetInt(ramadan, "current_day");
    _dailyRewards = RamadanDailyRewardData::FromJArray(ArrayOrNull(ramadan, "rewards"));
    _extraRewards = RamadanExtraRewardData::FromJArray(ArrayOrNull(ramadan, "extra_rewards"));
    // Cleared before the check, so that an empty claimed_days also removes the days of an earlier
    // authorisation. The set drops duplicates, which keeps TotalRewardsClaimed a count of distinct
    // days.
    _claimedDays.clear();
    if (const Json* days = ArrayOrNull(ramadan, "claimed_days")) {
        for (const int day : AsIntList(*days)) _claimedDays.insert(day);
    }
}

// A success returns from inside the try, so a refusal and an unreadable reply both end at the
// failure event. ReadClaim runs before the raise, and listeners therefore find the day already
// claimed and the progress renewed.
void RamadanManager::RewardClaimed(const Json& reply) {
    try {
        if (Helpers::IsSuccess(reply)) return OnRamadanRewardClaimed.Raise(ReadClaim(reply));
        Log::Error("Failed to claim reward: {}", Helpers::Result(reply));
    } catch (const JsonError& error) {
        Log::Error("Exception at RewardClaimed: {}", error.what());
    }
    OnRamadanClaimFailed.Raise();
}

// The sum is kept in 64 bits, as two int rewards could exceed an int. A reward of 500 with an
// extra_reward of 1000 gives 1500; without that key it stays 500.
std::int64_t RamadanManager::ReadClaim(const Json& reply) {
    _claimedDays.insert(GetInt(reply, "day"));
    std::int64_t total = GetInt(reply, "reward");
    if (HasKey(reply, "extra_reward")) {
        const int extra = GetInt(reply, "extra_reward");
        Log::Info("Extra reward: {}", extra);
        total += extra;
    }
    _progressData = RamadanProgressData::FromJson(GetJson(reply, "progress"));
    return total;
}

// Only an exact match counts: with extra rewards at 7 and 14 days, asking for 10 answers 0.
int RamadanManager::GetExtraRewardForDay(int days) const {
    const auto found = std::ranges::find(_extraRewards, days, &RamadanExtraRewardData::RequiredDays);
    return found == _extraRewards.end() ? 0 : found->Reward;
}

}  // namespace velmora
