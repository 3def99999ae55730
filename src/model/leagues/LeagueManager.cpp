/*
 * Keeps the league's divisions and the player's standing, and works out from each progress message
 * whether the player climbed, fell or changed division. Authorized comes first: it drops another
 * account's state, loads the divisions and passes any progress on. UpdateLeagueProgress moves
 * current values into their previous counterparts before taking the new ones, since the direction
 * is found by comparing the two. Events are raised after the state is stored, so listeners can
 * read it through the getters.
 */
#include "model/leagues/LeagueManager.h"

#include "core/DateExtensions.h"
#include "engine/draw/Image.h"
#include "model/account/UserManager.h"

namespace velmora {
namespace {

/// A key sent as null says what a key left out says.
const Json* ObjectOrNone(const Json& json, std::string_view key) {
    return IsEmpty(json, key) ? nullptr : TryGetJson(json, key);
}

}  // namespace

void LeagueManager::Authorized(const Json& leagues) {
    ForgetOtherPlayer();
    _leagueDivisions = LeagueDivisionData::FromJArray(GetJArray(leagues, "divisions"));
    for (const DivisionPtr& division : _leagueDivisions) {
        // The search returns the first division with that id, so a second one with the same id
        // finds a different pointer. The exception goes to the caller before the result and
        // progress are read.
        if (FindDivisionById(division->Id) != division) throw JsonError("two league divisions share an id");
    }
    if (const Json* result = ObjectOrNone(leagues, "prev_league_result")) {
        _player.PrevResult = LeagueResultData::FromJson(*result);
    }
    if (const Json* progress = ObjectOrNone(leagues, "league_progress")) UpdateLeagueProgress(*progress);
}

void LeagueManager::ForgetOtherPlayer() {
    const UserManager& user = *UserManager::Instance();
    // Both ids must match for the state to stay, so the same player authorizing again keeps the
    // previous rank and score to compare with.
    if (_player.ProfileId == user.ProfileId() && _player.UserId == user.FbUid()) return;
    _player = {};
    _player.ProfileId = user.ProfileId();
    _player.UserId = user.FbUid();
}

void LeagueManager::UpdateLeagueProgress(const Json& progress) {
    // Must precede the new division below, or both would be the same and a promotion would go
    // unnoticed.
    _player.PrevDivision = _player.Division;
    _weekEndsAt = GetString(progress, "week_ends_at");
    _player.NotAttempted = GetBool(progress, "not_attempted", false);
    _player.Division = LeagueDivisionData::FromJson(ObjectOrNone(progress, "division"));
    _player.ShowWelcome = !IsEmpty(progress, "welcomed_at");
    _isFinalizing = !IsEmpty(progress, "is_finalizing");
    // Comes after the division is set, because the zone is worked out from it. Without a "list"
    // key the old rows and rank stay.
    if (HasKey(progress, "list")) UpdateLeaderboard(progress.at("list"));

    const ProgressChangeDirection direction = Direction();
    if (direction == ProgressChangeDirection::DivisionChange) OnInstantPromoted.Raise(PrevDivision(), Division());
    OnLeagueProgressUpdated.Raise(direction);
}

void LeagueManager::UpdateLeaderboard(const Json& list) {
    _player.Leaderboard = LeagueRankingData::FromJArray(list);
    const auto mine = std::ranges::find_if(_player.Leaderboard, &LeagueRankingData::IsMe);
    if (mine == _player.Leaderboard.end()) {
        // A player who is not on the board becomes unranked; score, previous rank and zone keep
        // their last values.
        _player.Rank = 0;
        return;
    }
    // exchange stores the new value and hands back the old: rank 5 followed by 3 leaves PrevRank 5
    // and Rank 3.
    _player.PrevRank = std::exchange(_player.Rank, mine->Rank);
    _player.OldScore = std::exchange(_player.Score, mine->Score);
    _player.Zone = Division() ? Division()->FindZone(Rank()) : LeagueZone::Yellow;
}

ProgressChangeDirection LeagueManager::Direction() const {
    using enum ProgressChangeDirection;
    // The first progress after a change of account has no previous division, so it counts as no
    // change.
    if (!PrevDivision() || !Division()) return None;
    // Only a higher tier counts here, and it outranks any move on the board; a lower tier falls
    // through to the rank comparison.
    if (Division()->Tier > PrevDivision()->Tier) return DivisionChange;
    // Gaining or losing a place on the board is neither a climb nor a fall.
    if (Rank() == 0 || PrevRank() == 0 || Rank() == PrevRank()) return None;
    // Rank 1 is the top, so a smaller number is a climb: 5 to 3 is an Upgrade.
    return Rank() < PrevRank() ? Upgrade : Downgrade;
}

void LeagueManager::FinalizationAnnouncement(const Json& message) {
    // The presence of the key decides, not its value.
    _isFinalizing = !HasKey(message, "is_completed");
    OnLeagueProgressUpdated.Raise(ProgressChangeDirection::None);
}

void LeagueManager::SetLeagueCups(std::vector<LeagueCup> cups) {
    _player.Cups = std::move(cups);
    OnLeagueCupsUpdated.Raise();
}

DivisionPtr LeagueManager::FindDivisionByTier(int tier) const {
    const auto found = std::ranges::find(_leagueDivisions, tier, &LeagueDivisionData::Tier);
    return found == _leagueDivisions.end() ? nullptr : *found;
}

DivisionPtr LeagueManager::FindDivisionById(int id) const {
    const auto found = std::ranges::find(_leagueDivisions, id, &LeagueDivisionData::Id);
    return found == _leagueDivisions.end() ? nullptr : *found;
}

std::string LeagueManager::GetSprite(const DivisionPtr& division) {
    if (!division) return UnknownBadgeSprite;
    std::string sprite = "leagues/" + division->BadgeAsset;
    return Image::Exists(sprite) ? sprite : UnknownBadgeSprite;
}

std::string LeagueManager::GetCupSprite(int tier) {
    constexpr int HighestDrawnTier = 7;
    // Tiers outside the drawn range use the nearest picture: 9 gives "leagues/cup_7" and 0 gives
    // "leagues/cup_1".
    return fmt::format("leagues/cup_{}", std::clamp(tier, 1, HighestDrawnTier));
}

DateTime LeagueManager::WeekEndsAtDate() const {
    if (!_weekEndsAt) return {};
    const DateTime onTheClock = DateExtensions::ParseMysqlDateWithTenths(*_weekEndsAt);
    // Turns the local reading into UTC: 03:00 on a device three hours ahead becomes 00:00.
    return onTheClock - Clock::LocalOffset(onTheClock);
}

}  // namespace velmora
