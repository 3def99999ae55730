/*
 * Holds the lobby's state and updates it from the events wired up in WhenAwake and from lists
 * passed in by callers. Saloon, table and event lists are stored before their event is raised, so
 * a listener reads the new state. Choosing a saloon or stake combines the saloon list with the
 * player's chips, games and spending from UserManager. Those searches rely on saloons arriving
 * cheapest first, because nothing here sorts them. The current saloon changes only through
 * RestoredInSaloon, which ignores unknown ids.
 */
#include "model/lobby/LobbyManager.h"

#include "core/JsonExtensions.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyMessages.h"
#include "model/lobby/LobbyServices.h"
#include "model/table/GameManager.h"
#include "net/NetworkManager.h"
#include "ui/View.h"

namespace velmora {
namespace {

// Returns a copy of the match, so the result does not depend on the container afterwards. Reverse
// iterators make it find the last match instead.
template <class Iterator, class Predicate>
auto FirstWhere(Iterator first, Iterator last, Predicate matches) -> std::optional<std::iter_value_t<Iterator>> {
    const Iterator found = std::find_if(first, last, matches);
    if (found == last) return std::nullopt;
    return *found;
}

/// The dearest saloon that suits, or else the first. The list is not empty.
SaloonPtr DearestOrFirst(const std::vector<SaloonPtr>& saloons, const std::function<bool(const SaloonPtr&)>& suits) {
    return FirstWhere(saloons.rbegin(), saloons.rend(), suits).value_or(saloons.front());
}

// Either enough games or enough spending opens the gate. With MinTablesPlayed 50 and SkipMoney 10,
// a player with 3 games and 12 spent passes.
bool PassesPlayGate(const SaloonData& saloon, const UserManager& user) {
    return saloon.MinTablesPlayed <= 0 || user.TablesPlayed() >= saloon.MinTablesPlayed ||
           user.MoneySpent() >= saloon.SkipMoney;
}

}  // namespace

void LobbyManager::WhenAwake() {
    Listen(LobbyServices::OnJoiningSaloon, [this] { SetIsChangingSaloon(true); });
    Listen(LobbyMessages::WhenJoinedSaloon, &LobbyManager::JoinedSaloon);
    Listen(LobbyMessages::WhenJoinedMatchMaking, [](const GameTemplateData& data) { OnJoinedMatchMaking.Raise(data); });
    Listen(LobbyMessages::WhenLeftMatchMaking, [] { OnLeftMatchMaking.Raise(); });
    Listen(LobbyMessages::WhenMatchMakingFound, [](const TableData& table) { OnMatchMakingFound.Raise(table); });
    Listen(GameManager::OnLeftForLackOfChips, &LobbyManager::CheckSaloonDueNotEnoughChips);
    // Raised before the screens are hidden, which matters: hiding the open popup would bring up the next.
    Listen(NetworkManager::OnAppRestarted, &LobbyManager::ResetFirstLaunchQueue);
    Listen(View::OnViewHidden, [this](ViewKey key) {
        // The stored key is Unassigned until a popup has been shown and after a reset, so a view
        // hidden with that key must not advance the queue.
        if (key != ViewKey::Unassigned && key == _lastViewOpenedInFirstLaunchQueue) ShowNextInFirstLaunchQueue();
    });
}

SaloonPtr LobbyManager::FindSaloon(int saloonId) const {
    const auto hasId = [saloonId](const SaloonPtr& saloon) { return saloon->Id == saloonId; };
    return FirstWhere(_saloons.begin(), _saloons.end(), hasId).value_or(nullptr);
}

void LobbyManager::SetIsChangingSaloon(bool isChanging) {
    _isChangingSaloon = isChanging;
    OnChangingSaloonUpdated.Raise();
}

void LobbyManager::UpdateSaloons(const Json* saloons, std::uint32_t numUsers) {
    if (!saloons) return;
    _saloons.clear();
    try {
        // One owner for the whole list keeps the links of any record that is still held valid.
        const auto records = std::make_shared<std::deque<SaloonData>>();
        std::int64_t minTableCost = NoTableCost;
        for (const Json& element : AsArray(*saloons)) {
            SaloonData* previous = records->empty() ? nullptr : &records->back();
            // A deque does not move its elements when it grows at the end, so this reference and
            // the neighbour links stay valid. A vector could move them.
            SaloonData& saloon = records->emplace_back(SaloonData::FromJson(element));
            saloon.SetTemplates(TryGetJArray(element, "templates"));
            saloon.PrevSaloon = previous;
            if (previous) previous->NextSaloon = &saloon;
            // This pointer shares ownership of the whole deque but points at one record, so
            // holding one saloon keeps its neighbours alive too.
            _saloons.emplace_back(records, &saloon);
            minTableCost = std::min(minTableCost, saloon.TableMin);
        }
        _minTableCost = minTableCost;
    } catch (const std::exception& failure) {
        // Rows read before the failure stay listed, while the minimum cost and the user count keep
        // their old values and no event is raised.
        Log::Error("Exception at UpdateSaloons {}", failure.what());
        return;
    }
    _onlineUsers = numUsers;
    OnSaloonsUpdated.Raise();
}

void LobbyManager::RestoredInSaloon(int saloonId) {
    if (SaloonPtr saloon = FindSaloon(saloonId)) _currentSaloon = std::move(saloon);
}

void LobbyManager::JoinedSaloon(int saloonId) {
    // An id that is not in the list raises no event and leaves the current saloon alone.
    if (!FindSaloon(saloonId)) return;
    RestoredInSaloon(saloonId);
    OnJoinedSaloon.Raise();
}

SaloonPtr LobbyManager::FindOptimumSaloon() const {
    if (_saloons.empty()) return nullptr;
    const UserManager& user = *UserManager::Instance();
    return DearestOrFirst(_saloons, [&](const SaloonPtr& saloon) {
        // The entry comparison is strict: with MinEntry 1000, a player needs at least 1001 chips
        // to be sent there.
        return saloon->MinEntry < user.Chips() && saloon->MinTablesPlayed <= user.TablesPlayed();
    });
}

void LobbyManager::JoinOptimumSaloon() const {
    const SaloonPtr optimum = FindOptimumSaloon();
    if (!optimum) return Log::Error("Optimum saloon not found");
    LobbyServices::JoinSaloon(optimum->Id);
}

void LobbyManager::CheckSaloonDueNotEnoughChips() const {
    // Having no current saloon also leads to a join. A player who holds exactly MinEntry stays.
    if (!_currentSaloon || UserManager::Instance()->Chips() < _currentSaloon->MinEntry) JoinOptimumSaloon();
}

std::optional<GameTemplateData> LobbyManager::FindGameTemplateInCurrentSaloon(int templateId) const {
    if (!_currentSaloon) return std::nullopt;
    const auto& templates = _currentSaloon->GameTemplates;
    return FirstWhere(templates.begin(), templates.end(), [&](const auto& data) { return data.Id == templateId; });
}

void LobbyManager::UpdateTableList(const Json* tables, const Json* eventTables, int totalOnlineUsers) {
    // Rows are gathered aside, so if reading one throws, the old list and count remain and no
    // event is raised.
    std::vector<TableData> rows;
    for (const Json* group : {eventTables, tables}) {
        if (!group) continue;
        for (const Json& row : AsArray(*group)) rows.push_back(TableData::FromTableListJson(row));
    }
    _tables = std::move(rows);
    _onlineUsers = totalOnlineUsers;
    OnTablesUpdated.Raise();
}

void LobbyManager::LeftTable(int tableId) {
    _leftTableAtTime[tableId] = Clock::UtcNow();
}

bool LobbyManager::JustLeftTable(int tableId) {
    // Entries that have reached the interval are dropped first, so whatever is left in the map was
    // left recently. A table left 9 seconds ago is still found; at 10 seconds it is gone.
    std::erase_if(_leftTableAtTime,
                  [](const auto& left) { return Clock::UtcNow() - left.second >= LeaveJoinInterval; });
    return _leftTableAtTime.contains(tableId);
}

void LobbyManager::InitPlayNowRanges(const Json* ranges) {
    _playNowRanges = ReadList<PlayNowRange>(ranges);
    // The flags below use front and back, which need at least one element.
    if (_playNowRanges.empty()) return;
    // Sorting comes first because the flags and Index describe positions in ascending order. A
    // single range gets both IsMin and IsMax.
    std::ranges::sort(_playNowRanges, {}, &PlayNowRange::Min);
    _playNowRanges.front().IsMin = true;
    _playNowRanges.back().IsMax = true;
    for (int index = 0; PlayNowRange & range : _playNowRanges) range.Index = index++;
}

std::optional<PlayNowRange> LobbyManager::GetPlayNowRangeWithId(int id) const {
    return FirstWhere(_playNowRanges.begin(), _playNowRanges.end(), [id](const auto& range) { return range.Id == id; });
}

std::optional<PlayNowRange> LobbyManager::FindOptimumPlayNowRange(std::int64_t chips) const {
    // The range's upper end must lie below the player's chips. With upper ends 500 and 2000, 1500
    // chips give the first range and 500 chips give none.
    const auto isAffordable = [chips](const PlayNowRange& range) { return range.Max < chips; };
    return FirstWhere(_playNowRanges.rbegin(), _playNowRanges.rend(), isAffordable);
}

std::optional<OptimumCreateExtras> LobbyManager::FindOptimumCreateExtras() const {
    if (_saloons.empty()) return std::nullopt;
    const UserManager& user = *UserManager::Instance();
    const SaloonPtr optimum = DearestOrFirst(_saloons, [&](const SaloonPtr& saloon) {
        // If no saloon suits, the first is used even when the player fails these tests.
        return saloon->OptimumChips < user.Chips() && PassesPlayGate(*saloon, user);
    });
    return OptimumCreateExtras{optimum->Id, optimum->CreateChips};
}

std::optional<OptimumCreateExtras> LobbyManager::FindOptimumCreateExtras(std::int64_t createChips) const {
    const UserManager& user = *UserManager::Instance();
    // A player who cannot cover the requested stake gets the default choice and its own stake.
    if (user.Chips() < createChips || _saloons.empty()) return FindOptimumCreateExtras();
    for (const SaloonPtr& saloon : _saloons) {
        // Both ends count as inside. The loop takes the first saloon that fits, so where stake
        // limits overlap the cheaper one wins.
        const bool holdsStake = saloon->TableMin <= createChips && createChips <= saloon->TableMax;
        if (holdsStake && saloon->MinEntry < user.Chips() && PassesPlayGate(*saloon, user)) {
            return OptimumCreateExtras{saloon->Id, createChips};
        }
    }
    // No saloon fits the request, so the requested stake is dropped for the first saloon's own.
    return OptimumCreateExtras{_saloons.front()->Id, _saloons.front()->CreateChips};
}

std::vector<GameEventData> LobbyManager::GameModes() const {
    std::vector<GameEventData> modes;
    std::ranges::copy_if(_gameEvents, std::back_inserter(modes), &GameEventData::IsGameMode);
    return modes;
}

void LobbyManager::UpdateEventList(std::vector<GameEventData> events) {
    _gameEvents = std::move(events);
    // The partition keeps no order within the active and inactive groups, so the first active
    // event need not be the first one received.
    std::ranges::partition(_gameEvents, &GameEventData::IsActive);
    // After the partition, checking the front is enough to know whether any event is active. The
    // event is copied, so it survives the next list.
    if (!_gameEvents.empty() && _gameEvents.front().IsActive) _activeEvent = _gameEvents.front();
    OnGameEventsUpdated.Raise();
}

void LobbyManager::JoinedGameEvent(std::string identifier) {
    _activeEventIdentifier = std::move(identifier);
    OnJoinedGameEvent.Raise();
}

void LobbyManager::LeaveGameEvent() {
    _activeEventIdentifier.clear();
    OnLeftGameEvent.Raise();
}

}  // namespace velmora
