/*
 * Keeps the player's daily and weekly challenges as two lists and tells listeners what changes in
 * them. An authorise reply replaces both lists and the renewal waits without raising an event;
 * later updates and removals concern one record, found by its id, and raise theirs. The lists are
 * changed before the events go out, so a listener that reads them sees the new state. Renewal
 * moments are worked out on demand from the time of the last authorisation, and unseen challenges
 * are found by comparing the highest id of each list with the one in storage.
 */
#include "model/challenges/ChallengeManager.h"

#include "core/Helpers.h"
#include "core/Localisation.h"
#include "core/RecordLists.h"
#include "core/StorageManager.h"
#include "model/account/UserServices.h"

namespace velmora {
namespace {

int HighestId(const std::vector<ChallengeData>& challenges) {
    // Starting from 0 gives an empty list the answer 0.
    int highest = 0;
    for (const ChallengeData& challenge : challenges) highest = std::max(highest, challenge.Id);
    return highest;
}

/// Only the first renewal is announced; a session that outlasts it counts on by whole periods.
DateTime NextRenewal(DateTime from, std::int64_t milliseconds, TimeSpan period) {
    constexpr TimeSpan Farthest = std::chrono::days(3650);
    // A negative wait counts as due at once, and the ceiling keeps a huge one from overflowing the
    // date.
    const DateTime first = from + std::clamp(TimeSpan(milliseconds), TimeSpan::zero(), Farthest);
    const DateTime now = Clock::UtcNow();
    // The division drops the fraction and the added 1 steps past now, so the result lies in the
    // future. With a period of one day and now 50 hours after first, 50 / 24 gives 2, plus 1 makes
    // 3, and the answer is first + 72 hours. At exactly first it is one whole period later.
    return now < first ? first : first + ((now - first) / period + 1) * period;
}

}  // namespace

ChallengeData ChallengeData::FromJson(const Json& json) {
    ChallengeData challenge;
    Guarded("Exception at ChallengeData.FromJson", [&] {
        // The order of the reads decides what survives a bad key: with the id first, a record that
        // breaks further on can still be matched to a known one.
        challenge.Id = GetInt(json, "id");
        challenge.Scenario = GetString(json, "scenario");
        challenge.CurrentProgress = GetInt(json, "current_progress");
        challenge.Goal = GetLong(json, "goal");
        challenge.Bet = GetLong(json, "bet");
        challenge.RewardChips = GetLong(json, "reward_chips");
        challenge.RewardTokens = GetLong(json, "reward_tokens");
        challenge.RewardChallengePoints = GetLong(json, "reward_challenge_points");
        challenge.IsCompleted = GetBool(json, "is_completed");
        challenge.IsDaily = GetBool(json, "is_daily");
        challenge.IsWeekly = GetBool(json, "is_weekly");
        challenge.ExpiresIn = GetLong(json, "expires_in");
    });
    return challenge;
}

std::vector<ChallengeData> ChallengeData::FromJArray(const Json& array) {
    return ReadUntilFailureIfAny<ChallengeData>(&array, "ChallengeData.FromJArray");
}

std::string ChallengeData::ScenarioWithGoal() const {
    constexpr std::string_view Mark = "{g}";
    const std::string goal = Helpers::ToCurrencyWithK(Goal);
    std::string text = Localisation::Get(Scenario);
    // The search resumes where the goal was put in, so repeated marks are all replaced. The goal's
    // text must not contain the mark itself, or this loop would not end.
    for (auto at = text.find(Mark); at != text.npos; at = text.find(Mark, at)) text.replace(at, Mark.size(), goal);
    return text;
}

std::string ChallengeData::BetLimitationText() const {
    return Bet > 0 ? Localised("Min {0} masa", Helpers::ToCurrencyWithK(Bet)) : Localised("Herhangi bir masa");
}

void ChallengeManager::WhenEnabled() {
    Listen(ChallengeActionEvents::WhenChallengeRewardClaimed, &ChallengeManager::WhenChallengeRewardClaimed);
}

void ChallengeManager::Authorized(const Json& challenges) {
    Guarded("Authorized ChallengeManager", [&] {
        // Both arrays are fetched before any field is assigned, so a fetch that throws leaves the
        // previous state whole.
        const Json& daily = GetJArray(challenges, "daily");
        const Json& weekly = GetJArray(challenges, "weekly");
        _dailyRefreshesIn = GetLong(challenges, "daily_refreshes_in");
        // Both waits are counted from this moment, so it has to be renewed together with them.
        _authorizedAt = Clock::UtcNow();
        _weeklyRefreshesIn = GetLong(challenges, "weekly_refreshes_in");
        _dailyChallenges = ChallengeData::FromJArray(daily);
        _weeklyChallenges = ChallengeData::FromJArray(weekly);
    });
}

void ChallengeManager::UpdateChallenge(const Json& json) {
    const ChallengeData challenge = ChallengeData::FromJson(json);
    // Matching goes by id alone, daily list first. A known record is replaced in place and keeps
    // its list and position, whatever its new flags say.
    for (auto* list : {&_dailyChallenges, &_weeklyChallenges}) {
        const auto known = std::ranges::find(*list, challenge.Id, &ChallengeData::Id);
        if (known == list->end()) continue;
        // The exchange stores the new record and hands back the old one, whose progress the event
        // needs. A step from 3 to 5 raises the record holding 5, along with 3.
        const std::int64_t previousProgress = std::exchange(*known, challenge).CurrentProgress;
        OnChallengeProgressed.Raise(challenge, previousProgress);
        return OnChallengesUpdated.Raise();
    }
    if (challenge.IsDaily) {
        _dailyChallenges.push_back(challenge);
    } else if (challenge.IsWeekly) {
        _weeklyChallenges.push_back(challenge);
    }
    OnChallengeAdded.Raise(challenge);
    OnChallengesUpdated.Raise();
}

void ChallengeManager::RemoveChallengeWithId(int id) {
    for (auto* list : {&_dailyChallenges, &_weeklyChallenges}) {
        const auto known = std::ranges::find(*list, id, &ChallengeData::Id);
        if (known == list->end()) continue;
        // Copied before the erase, which invalidates the iterator, because the event still needs
        // the record. An id found in neither list raises nothing.
        const ChallengeData removed = *known;
        list->erase(known);
        OnChallengeRemoved.Raise(removed);
        return OnChallengesUpdated.Raise();
    }
}

void ChallengeManager::WhenChallengeRewardClaimed(int id, std::int64_t chips, std::int64_t tokens,
                                                  std::int64_t points) {
    // The removal and its events come before the claim is announced.
    RemoveChallengeWithId(id);
    if (chips > 0) UserServices::RefreshChips();
    OnChallengeRewardClaimed.Raise(id, chips, tokens, points);
}

std::vector<ChallengeData> ChallengeManager::AllChallenges() const {
    std::vector<ChallengeData> all = _dailyChallenges;
    all.insert(all.end(), _weeklyChallenges.begin(), _weeklyChallenges.end());
    return all;
}

bool ChallengeManager::HasCompletedChallenges() const {
    return std::ranges::any_of(AllChallenges(), &ChallengeData::IsCompleted);
}

int ChallengeManager::WaitingChallengeCount() const {
    // Completed challenges count as well.
    return static_cast<int>(_dailyChallenges.size() + _weeklyChallenges.size());
}

DateTime ChallengeManager::DailyRefreshesAt() const {
    return NextRenewal(_authorizedAt, _dailyRefreshesIn, std::chrono::days(1));
}

DateTime ChallengeManager::WeeklyRefreshesAt() const {
    return NextRenewal(_authorizedAt, _weeklyRefreshesIn, std::chrono::weeks(1));
}

int ChallengeManager::MaxDailyChallengeId() const {
    return HighestId(_dailyChallenges);
}

int ChallengeManager::MaxWeeklyChallengeId() const {
    return HighestId(_weeklyChallenges);
}

bool ChallengeManager::HasUnseenChallenges() const {
    const StorageManager& storage = *StorageManager::Instance();
    // The sets are compared separately, and a new id in either is enough. A stored 12 against a
    // highest id of 13 answers true; equal ids count as seen.
    return storage.LastDailyChallengeId() < MaxDailyChallengeId() ||
           storage.LastWeeklyChallengeId() < MaxWeeklyChallengeId();
}

void ChallengeManager::MarkChallengesSeen() const {
    if (StorageManager::Instance()->MarkChallengesSeen(MaxDailyChallengeId(), MaxWeeklyChallengeId())) {
        OnChallengesMarkedAsSeen.Raise();
    }
}

}  // namespace velmora
