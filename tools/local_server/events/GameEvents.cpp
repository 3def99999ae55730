/*
 * Runs the timed events: works out from the clock which are on, lists them for clients and seats
 * players at their tables. Timing::Of derives an event's state from the catalogue alone, and
 * FollowTimetable compares it with _running to open and close tables. Asking for the list makes a
 * player a follower, and a periodic timer pushes a new list to the followers when the set of
 * running events changes. Events with a saloon of their own get tables on demand in Seat, while
 * those with saloon 0 get theirs when they begin.
 */
#include <set>

#include "local_server/base/Calendar.h"
#include "local_server/lobby/Saloons.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

// Joining an event's saloon.
constexpr int UnknownEvent = 80008001;
constexpr int EventInactive = 80008002;
constexpr int NoSaloon = 80008003;
constexpr int TooPoorForSaloon = 80008004;
// Joining one of its tables.
constexpr int UnknownTemplate = 80008002;
// The two commands number their refusals separately: 80008003 is a missing saloon for lo_12 but
// too few chips for lo_13, so the two groups cannot be merged.
constexpr int TooPoorForTable = 80008003;
constexpr int TooRichForTable = 80008004;
constexpr int SitFailed = 80008005;
constexpr int EventNotFound = 80008006;

constexpr TimeSpan WatchPeriod = 5s;
constexpr int GamesInFirstCanak = 8;
// One in this many idle bots is counted as a player of each running event.
constexpr int IdleBotsPerStandby = 16;

/// Where an event stands in its repeating timetable.
struct Timing {
    TimeSpan StartsIn;
    TimeSpan EndsIn;

    // An event that is not running always has a start above zero, because the time gone is less
    // than a whole cycle.
    bool IsActive() const { return StartsIn == TimeSpan::zero(); }

    static Timing Of(const Json& event) {
        const auto hours = [&](const char* key) { return TimeSpan(std::chrono::hours(event.at(key).get<int>())); };
        const TimeSpan cycle = hours("every_hours"), length = hours("lasts_hours");
        // The time gone since the latest start. With a cycle of 48 hours and a length of 24, 10
        // hours gone means running with 14 left; 30 hours gone means it starts in 18 and ends in
        // 42.
        const TimeSpan gone = (Clock::UtcNow() - Period::FirstMonday - hours("from_hour")) % cycle;
        return gone < length ? Timing{{}, length - gone} : Timing{cycle - gone, cycle - gone + length};
    }
};

/// The live events. The two multiplier events take turns, each with a saloon of its own; the double çanak adds tables
/// to the ordinary saloons.
class GameEvents : public Feature {
    void Start() override {
        Handle("lo_11", [this](Request& request) {
            _followers.insert(&request.Player());
            // Brings the tables up to date first, so that the list counts the players of an event
            // that has just begun.
            FollowTimetable();
            request.Reply(List());
        });
        Handle("lo_12", &GameEvents::JoinSaloon);
        Handle("lo_13", &GameEvents::JoinTable);
        Server().Timers().Every(WatchPeriod, [this] {
            // While nobody follows, the timetable is left alone; the next request for the list
            // catches up.
            if (_followers.empty() || !FollowTimetable()) return;
            for (const Account* follower : _followers) Server().Push(*follower, "lo_11", List());
        });
    }

    // The set holds bare pointers and the timer pushes to each of them, so a player has to leave
    // it when the session closes.
    void WhenSessionClosed(Account& player) override { _followers.erase(&player); }

    // The result points into the catalogue, which does not change, so it stays valid as long as
    // this feature. Null for an unknown identifier.
    const Json* Find(const std::string& identifier) const {
        for (const Json& event : _catalogue.at("events")) {
            if (event.at("identifier") == identifier) return &event;
        }
        return nullptr;
    }

    std::vector<Table*> TablesOf(const std::string& identifier) const {
        std::vector<Table*> tables = Server().Get<Tables>().All();
        // Tables belong to an event only by the identifier in their settings; no separate list of
        // them is kept.
        std::erase_if(tables, [&](const Table* table) { return table->Settings().EventId != identifier; });
        return tables;
    }

    Json Describe(const Json& event, const Timing& timing) const {
        // Some of the bots at no table stand by to fill a running event's seats.
        std::size_t players = timing.IsActive() ? std::ranges::count(Server().Accounts().Bots(), 0, &Account::TableId) /
                                                      IdleBotsPerStandby
                                                : 0;
        for (const Table* table : TablesOf(event.at("identifier"))) players += table->Players().size();
        // A copy, so that adding the event's id to each stake leaves the catalogue as it was.
        Json templates = event.at("templates");
        for (Json& stake : templates) stake["event_id"] = event.at("identifier");
        return {{"identifier", event.at("identifier")},
                {"title", event.at("title")},
                {"starts_in", timing.StartsIn.count()},
                {"ends_in", timing.EndsIn.count()},
                {"is_active", timing.IsActive()},
                {"is_starting_soon", !timing.IsActive()},
                {"saloon_id", event.at("saloon_id")},
                {"num_players", players},
                {"templates", templates}};
    }

    /// The running events first, in the catalogue's order, since the client enters only the first of them.
    Json List() const {
        Json events = Json::array();
        // Goes through the catalogue twice, first for the running events and then for the rest: if
        // only the second of two is running, it is listed first.
        for (const bool active : {true, false}) {
            for (const Json& event : _catalogue.at("events")) {
                if (const Timing timing = Timing::Of(event); timing.IsActive() == active)
                    events.push_back(Describe(event, timing));
            }
        }
        return {{"events", events}};
    }

    /// Opens and closes the events' tables; answers whether an event has begun or ended.
    bool FollowTimetable() {
        std::set<std::string> running;
        for (const Json& event : _catalogue.at("events")) {
            const std::string identifier = event.at("identifier");
            const bool isActive = Timing::Of(event).IsActive();
            if (isActive) running.insert(identifier);
            // Saloon 0 marks an event without a saloon of its own. Its tables are opened once,
            // when it is first seen running; without the look at _running every call would add
            // another set.
            if (isActive && event.at("saloon_id") == 0 && !_running.contains(identifier))
                OpenDoubleCanakTables(identifier);
            if (isActive) continue;
            for (Table* table : TablesOf(identifier)) {
                // A table with people on it stays open after the event has ended. Since this is
                // tried on every call and not just at the change, it closes on a later one, once
                // they have left.
                if (table->People().empty()) table->Close();
            }
        }
        // exchange hands back the previous set while "running" is copied in, not moved, because it
        // is still needed for the comparison.
        return std::exchange(_running, running) != running;
    }

    void OpenDoubleCanakTables(const std::string& identifier) const {
        for (const Saloon& saloon : Server().Get<Saloons>().All()) {
            // Each saloon must have at least two usual stakes; at(1) takes the second and throws
            // if there is none.
            const TableSettings settings{.Cost = saloon.UsualStakes.at(1),
                                         .IsDoubleCanak = true,
                                         .SaloonId = saloon.Id,
                                         .MinEntry = saloon.MinEntry,
                                         .EventId = identifier};
            // The çanak starts as if eight games had already paid into it. With a share of 50 and
            // four seats that would be 50 * 4 * 8 = 1600.
            Server()
                .Get<Tables>()
                .Open(settings, SeatCount - 1)
                .SetCanak(settings.CanakShare() * SeatCount * GamesInFirstCanak);
        }
    }

    void JoinSaloon(Request& request) {
        const Json* event = Find(request.Text("event_id"));
        if (!event) return request.Fail(UnknownEvent);
        if (!Timing::Of(*event).IsActive()) return request.Fail(EventInactive);
        if (event->at("saloon_id") == 0) return request.Fail(NoSaloon);
        // The first template sets the least chips for the whole saloon; each table's own limits
        // are checked later, in Seat.
        const std::int64_t least = event->at("templates").at(0).at("min_entry");
        if (request.Player().Chips < least) return request.Fail(TooPoorForSaloon, {{"min_saloon_entry", least}});
        // Only gives leave to enter: nothing about the player changes here.
        request.Reply({{"event_id", event->at("identifier")}});
    }

    void JoinTable(Request& request) {
        const Json* event = Find(request.Text("event_id"));
        // Checked again rather than relying on an earlier lo_12, since the event may have ended in
        // between.
        if (!event || !Timing::Of(*event).IsActive()) return request.Fail(EventNotFound);
        for (const Json& stake : event->at("templates")) {
            if (stake.at("id") == request.Int("t_id")) return Seat(request, *event, stake);
        }
        request.Fail(UnknownTemplate);
    }

    void Seat(Request& request, const Json& event, const Json& stake) const {
        Account& player = request.Player();
        const TableSettings settings{.Cost = stake.at("cost"),
                                     .IsTeamed = stake.value("is_teamed", false),
                                     .IsDuel = stake.value("is_duel", false),
                                     .IsCarpanli = true,
                                     .SaloonId = event.at("saloon_id"),
                                     .MinEntry = stake.at("min_entry"),
                                     .EventId = event.at("identifier")};
        // Both limits are inclusive: a player with exactly "min_entry" or exactly "max_entry" may
        // sit down.
        if (player.Chips < settings.MinEntry) return request.Fail(TooPoorForTable, {{"min_entry", settings.MinEntry}});
        if (player.Chips > stake.at("max_entry").get<std::int64_t>()) return request.Fail(TooRichForTable);

        Tables& tables = Server().Get<Tables>();
        const std::vector<Table*> open = TablesOf(settings.EventId);
        // Prefers a table of the same cost that is not yet active and has a free seat, so that
        // players gather; a new one is opened only when none is found.
        const auto waiting = std::ranges::find_if(open, [&](const Table* table) {
            return table->Settings().Cost == settings.Cost && !table->LooksActive() && table->FreeSeat() != NoSeat;
        });
        const Table& table = waiting != open.end() ? **waiting : tables.Open(settings, 0);
        const Tables::Answer answer = tables.Join(player, table.Id(), true);
        // Whatever reason Join has for refusing, the client gets the one code.
        answer.Result == Success ? request.Reply(answer.Body) : request.Fail(SitFailed);
    }

    const Json _catalogue = ReadCatalogue("events");
    /// Those who have asked for the list hear of its changes.
    std::set<const Account*> _followers;
    std::set<std::string> _running;
};

const Registration<GameEvents> registration("events");

}  // namespace
}  // namespace velmora::server
