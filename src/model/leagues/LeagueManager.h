#pragma once

#include "core/Singleton.h"
#include "model/leagues/LeagueCup.h"
#include "model/leagues/LeagueRecords.h"

namespace velmora {

enum class ProgressChangeDirection { None, Upgrade, Downgrade, DivisionChange };

/// The weekly league: the divisions, and the player's standing in one of them.
class LeagueManager : public MonoSingleton<LeagueManager> {
public:
    static constexpr char UnknownBadgeSprite[] = "leagues/league_badge_unknown";

    static inline Event<ProgressChangeDirection> OnLeagueProgressUpdated;
    /// The old division, then the new one; raised before OnLeagueProgressUpdated.
    static inline Event<DivisionPtr, DivisionPtr> OnInstantPromoted;
    static inline Event<> OnLeagueCupsUpdated;

    void Authorized(const Json& leagues);
    void UpdateLeagueProgress(const Json& progress);
    void FinalizationAnnouncement(const Json& message);

    const std::vector<DivisionPtr>& LeagueDivisions() const { return _leagueDivisions; }
    /// Null when none matches.
    DivisionPtr FindDivisionByTier(int tier) const;
    DivisionPtr FindDivisionById(int id) const;
    /// The unknown badge for no division, or one whose picture this build lacks.
    static std::string GetSprite(const DivisionPtr& division);
    /// The picture of a cup won in that tier.
    static std::string GetCupSprite(int tier);

    /// Null until the player has joined the league.
    const DivisionPtr& Division() const { return _player.Division; }
    const DivisionPtr& PrevDivision() const { return _player.PrevDivision; }
    /// 0 when unranked.
    int Rank() const { return _player.Rank; }
    int PrevRank() const { return _player.PrevRank; }
    std::int64_t Score() const { return _player.Score; }
    std::int64_t OldScore() const { return _player.OldScore; }
    LeagueZone CurrentLeagueZone() const { return _player.Zone; }
    const std::vector<LeagueRankingData>& DivisionLeaderboard() const { return _player.Leaderboard; }
    int PlayersInDivision() const { return static_cast<int>(_player.Leaderboard.size()); }
    /// No game has counted for the league this week.
    bool NotAttempted() const { return _player.NotAttempted; }
    bool ShowWelcome() const { return _player.ShowWelcome; }
    void SetShowWelcome(bool show) { _player.ShowWelcome = show; }
    const std::optional<LeagueResultData>& PrevLeagueResult() const { return _player.PrevResult; }
    void ResetPrevLeagueResult() { _player.PrevResult.reset(); }
    const std::vector<LeagueCup>& LeagueCups() const { return _player.Cups; }
    void SetLeagueCups(std::vector<LeagueCup> cups);

    const std::optional<std::string>& WeekEndsAt() const { return _weekEndsAt; }
    /// The server writes it as the device's clock reads. The epoch while unknown; throws for a malformed text.
    DateTime WeekEndsAtDate() const;
    bool IsFinalizing() const { return _isFinalizing; }

private:
    /// All that must not pass from one account to the next.
    struct PlayerState {
        int ProfileId = 0;
        std::string UserId;
        DivisionPtr Division, PrevDivision;
        int Rank = 0, PrevRank = 0;
        std::int64_t Score = 0, OldScore = 0;
        LeagueZone Zone = LeagueZone::Red;
        std::vector<LeagueRankingData> Leaderboard;
        bool NotAttempted = false, ShowWelcome = false;
        std::optional<LeagueResultData> PrevResult;
        std::vector<LeagueCup> Cups;
    };

    void ForgetOtherPlayer();
    void UpdateLeaderboard(const Json& list);
    ProgressChangeDirection Direction() const;

    std::vector<DivisionPtr> _leagueDivisions;
    PlayerState _player;
    std::optional<std::string> _weekEndsAt;
    bool _isFinalizing = false;
};

}  // namespace velmora
