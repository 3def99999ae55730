#pragma once

#include <deque>
#include <limits>
#include <map>
#include <optional>

#include "core/Singleton.h"
#include "model/events/GameEventData.h"
#include "model/lobby/LobbyRecords.h"
#include "model/table/TableData.h"
#include "ui/ViewKey.h"

namespace velmora {

/// The lobby's model: saloons, their tables, play-now ranges, game events and the popups that greet a player.
class LobbyManager : public MonoSingleton<LobbyManager> {
public:
    static constexpr int SaloonIdTutorial = 1;
    /// How long a table that the player left stays closed to them.
    static constexpr TimeSpan LeaveJoinInterval = 10s;
    static constexpr std::int64_t NoTableCost = std::numeric_limits<std::int64_t>::max();

    /// Raised by every assignment, so also for a refused change.
    static inline Event<> OnChangingSaloonUpdated;
    static inline Event<> OnSaloonsUpdated;
    static inline Event<> OnJoinedSaloon;
    static inline Event<> OnTablesUpdated;
    static inline Event<> OnGameEventsUpdated;
    static inline Event<> OnJoinedGameEvent;
    static inline Event<> OnLeftGameEvent;
    static inline Event<GameTemplateData> OnJoinedMatchMaking;
    static inline Event<> OnLeftMatchMaking;
    static inline Event<TableData> OnMatchMakingFound;

    // Saloons.
    const std::vector<SaloonPtr>& Saloons() const { return _saloons; }
    /// May be null. It keeps its record when the list is replaced, so compare saloons by id.
    const SaloonPtr& CurrentSaloon() const { return _currentSaloon; }
    SaloonPtr FindSaloon(int saloonId) const;
    /// NoTableCost without saloons.
    std::int64_t MinTableCost() const { return _minTableCost; }
    /// The count that the lobby shows, not the server's own.
    std::uint32_t TotalOnlineUsers() const { return CrowdedCount(_onlineUsers); }
    bool IsChangingSaloon() const { return _isChangingSaloon; }
    void SetIsChangingSaloon(bool isChanging);
    void UpdateSaloons(const Json* saloons, std::uint32_t numUsers);
    /// Makes that saloon current without an event or a request.
    void RestoredInSaloon(int saloonId);
    void PrepareTutorial() { RestoredInSaloon(SaloonIdTutorial); }
    /// The dearest that the player has the chips and the games for; null without saloons.
    SaloonPtr FindOptimumSaloon() const;
    void JoinOptimumSaloon() const;
    void CheckSaloonDueNotEnoughChips() const;
    std::optional<GameTemplateData> FindGameTemplateInCurrentSaloon(int templateId) const;

    // Tables.
    /// Event tables first.
    const std::vector<TableData>& Tables() const { return _tables; }
    void UpdateTableList(const Json* tables, const Json* eventTables, int totalOnlineUsers);
    void LeftTable(int tableId);
    bool JustLeftTable(int tableId);

    // Play-now.
    const std::vector<PlayNowRange>& PlayNowRanges() const { return _playNowRanges; }
    void InitPlayNowRanges(const Json* ranges);
    std::optional<PlayNowRange> GetPlayNowRangeWithId(int id) const;
    std::optional<PlayNowRange> FindOptimumPlayNowRange(std::int64_t chips) const;
    /// Both answer none only when there are no saloons.
    std::optional<OptimumCreateExtras> FindOptimumCreateExtras() const;
    std::optional<OptimumCreateExtras> FindOptimumCreateExtras(std::int64_t createChips) const;

    // Game events.
    /// Active ones first.
    const std::vector<GameEventData>& GameEvents() const { return _gameEvents; }
    std::vector<GameEventData> GameModes() const;
    /// Stays as it was when a list has no active event.
    const std::optional<GameEventData>& ActiveEvent() const { return _activeEvent; }
    const std::string& ActiveEventIdentifier() const { return _activeEventIdentifier; }
    void UpdateEventList(std::vector<GameEventData> events);
    void JoinedGameEvent(std::string identifier);
    void LeaveGameEvent();
    void JoinGameEventFailed() const { OnLeftGameEvent.Raise(); }

    // The popups that follow one another when the lobby first opens.
    /// Does its work once between two restarts.
    void InitFirstLaunchQueue();
    const std::deque<ViewKey>& FirstLaunchQueue() const { return _firstLaunchQueue; }
    bool IsFirstLaunchQueueInitialized() const { return _isFirstLaunchQueueInitialized; }
    ViewKey LastViewOpenedInFirstLaunchQueue() const { return _lastViewOpenedInFirstLaunchQueue; }

protected:
    void WhenAwake() override;

private:
    void JoinedSaloon(int saloonId);
    void ShowNextInFirstLaunchQueue();
    void ResetFirstLaunchQueue();

    std::vector<SaloonPtr> _saloons;
    SaloonPtr _currentSaloon;
    std::int64_t _minTableCost = NoTableCost;
    std::int64_t _onlineUsers = 0;
    bool _isChangingSaloon = false;

    std::vector<TableData> _tables;
    std::map<int, DateTime> _leftTableAtTime;
    std::vector<PlayNowRange> _playNowRanges;

    std::vector<GameEventData> _gameEvents;
    std::optional<GameEventData> _activeEvent;
    std::string _activeEventIdentifier;

    std::deque<ViewKey> _firstLaunchQueue;
    bool _isFirstLaunchQueueInitialized = false;
    ViewKey _lastViewOpenedInFirstLaunchQueue = ViewKey::Unassigned;
    Task<> _firstPopupDelay;
};

}  // namespace velmora
