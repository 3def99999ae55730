/*
 * Keeps the lottery rounds in the shared state and moves them on by comparing stored times with
 * the clock. Advance does all of that work: it sells tickets to the bots, draws rounds whose time
 * has come and puts new ones in their place. The timer calls it, and so does each request handler
 * before it reads or sells anything, so replies don't depend on when the last tick was. A ticket
 * is a position in its round's list of holders, which therefore may only grow at the end. Results
 * go to a shared history and to one for each person who took part.
 */
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

constexpr int Invalid = 80008001;
constexpr int AllTicketsSold = 80008003;
constexpr int UserLimitReached = 80008004;
constexpr int NoTicketsBought = 80008005;
constexpr int CompletedBefore = 80008006;

constexpr TimeSpan TickPeriod = 5s;
constexpr int SecondsBeforeDraw = 30;
constexpr std::size_t HistoryKept = 20;
/// In a round's list of holders: a ticket that a bot bought.
constexpr int Crowd = 0;

/// One round of each lottery is always open. The bots buy up its tickets over its running time, and when all are sold
/// one of them is drawn. Nothing runs until somebody has looked.
class Lotteries : public Feature {
    void Start() override {
        Handle("lot_1", &Lotteries::List);
        Handle("lot_2", &Lotteries::Buy);
        Handle("lot_3", &Lotteries::ListTickets);
        Handle("lot_4", [this](Request& request) {
            Advance();
            request.Reply({{"results", SharedState().value("results", Json::array())}, {"has_more", false}});
        });
        // The check keeps the timer from opening the first rounds; only a request does that.
        Server().Timers().Every(TickPeriod, [this] {
            if (SharedState().contains("rounds")) Advance();
        });
    }

    static std::int64_t Now() { return UnixSeconds(Clock::UtcNow()); }
    // Positions count from 0 and printed numbers from 1: position 41 of round 7 is "7-0042".
    // Numbers above 9999 simply grow longer.
    static std::string TicketNumber(const Json& round, std::size_t index) {
        return fmt::format("{}-{:04}", round.at("id").get<int>(), index + 1);
    }
    // Takes a null entry of the state as an empty history. One entry is added at a time, so
    // erasing the single one past the limit is enough.
    static void KeepLatest(Json& history, Json entry) {
        if (!history.is_array()) history = Json::array();
        history.insert(history.begin(), std::move(entry));
        if (history.size() > HistoryKept) history.erase(HistoryKept);
    }

    // Relies on no account having the id 0, which marks the bots' tickets.
    static Json TicketsOf(const Json& round, int accountId) {
        Json numbers = Json::array();
        const Json& holders = round.at("holders");
        for (std::size_t i = 0; i < holders.size(); ++i) {
            if (holders[i] == accountId) numbers.push_back(TicketNumber(round, i));
        }
        return numbers;
    }

    // Sends the catalogue's terms with the state of the round laid over them. The running time is
    // held back.
    static Json Describe(const Json& round, const Account& player) {
        Json lottery = round.at("terms");
        lottery.erase("minutes");
        lottery["id"] = round.at("id");
        lottery["is_completed"] = false;
        lottery["tickets_sold"] = round.at("holders").size();
        lottery["bought_tickets"] = TicketsOf(round, player.Id).size();
        return lottery;
    }

    // Without hasWon the round is still undrawn, and it waits for results only from the sale of
    // its last ticket. With hasWon it is over, whoever won.
    static Json Holding(const Json& round, int accountId, std::optional<bool> hasWon = {}) {
        return {{"uid", round.at("terms").at("uid")},
                {"reward", round.at("terms").at("reward")},
                {"is_waiting_results", !hasWon && round.contains("draw_at")},
                {"is_completed", hasWon.has_value()},
                {"is_winner", hasWon.value_or(false)},
                {"tickets", TicketsOf(round, accountId)}};
    }

    // Ids run through all lotteries together. The last one is kept in the state, so that Buy can
    // tell a finished round from one that never existed.
    Json NewRound(const Json& terms, std::int64_t openedAt) {
        const int id = SharedState().value("last_id", 0) + 1;
        SharedState()["last_id"] = id;
        return {{"id", id}, {"terms", terms}, {"opened_at", openedAt}, {"holders", Json::array()}};
    }

    /// The first visitor finds the rounds under way, and one round of each already drawn.
    void OpenFirstRounds() {
        Json rounds = Json::array();
        for (const Json& terms : _catalogue.at("lotteries")) {
            const int seconds = terms.at("minutes").get<int>() * 60;
            // Opened one full running time ago, so the next line sells all its tickets and it can
            // be drawn at once.
            Json earlier = NewRound(terms, Now() - seconds);
            SellToCrowd(earlier);
            Draw(earlier);
            // The tier decides how far along a round is found. Of 60 minutes, tier 1 has 30 behind
            // it and half its tickets due, tier 3 has 15 and a quarter.
            rounds.push_back(NewRound(terms, Now() - seconds / (1 + terms.at("tier").get<int>())));
        }
        SharedState()["rounds"] = rounds;
    }

    void Advance() {
        if (!SharedState().contains("rounds")) OpenFirstRounds();
        // A copy, because a draw writes to the shared state too.
        Json rounds = SharedState()["rounds"];
        for (Json& round : rounds) {
            // Selling comes first because it sets draw_at. That time lies ahead when set, so a
            // round is not drawn in the pass that sells it out.
            SellToCrowd(round);
            if (!round.contains("draw_at") || Now() < round["draw_at"].get<std::int64_t>()) continue;
            Draw(round);
            // The new round opens now, not when the old one was due, so time in which nothing ran
            // is not made up with extra rounds.
            round = NewRound(round["terms"], Now());
        }
        SharedState()["rounds"] = std::move(rounds);
    }

    // Sales follow the clock in a straight line, and people's tickets count towards them. Of 1000
    // tickets over 60 minutes, 250 are due after 15; if people hold 50, the bots hold 200. When
    // people are ahead of the line, the bots buy nothing until it catches up.
    static void SellToCrowd(Json& round) {
        const std::int64_t most = round["terms"]["max_tickets"], minutes = round["terms"]["minutes"];
        const std::int64_t due =
            std::min(most, most * (Now() - round["opened_at"].get<std::int64_t>()) / (minutes * 60));
        Json& holders = round["holders"];
        while (std::ssize(holders) < due) holders.push_back(Crowd);
        // Set once only. Setting it on each pass would push the draw ahead of the clock for ever.
        if (std::ssize(holders) >= most && !round.contains("draw_at")) round["draw_at"] = Now() + SecondsBeforeDraw;
    }

    // Picks a ticket rather than a holder, so each further ticket improves its owner's chances.
    // The list must not be empty.
    void Draw(const Json& round) {
        const std::vector<int> holders = round.at("holders");
        const int drawn = Server().Random().Between(0, static_cast<int>(holders.size()) - 1);
        const std::int64_t reward = round.at("terms").at("reward");
        // A bot's ticket names no bot, so one is picked to appear as the winner unless a person
        // turns out to hold the ticket.
        const Account* winner = Server().Random().Pick(Server().Accounts().Bots());
        for (Account* person : Server().Accounts().People()) {
            if (std::ranges::count(holders, person->Id) == 0) continue;
            const bool hasWon = holders[drawn] == person->Id;
            // Losers get an entry too, so that lot_3 can show them how their tickets fared.
            KeepLatest(StateOf(*person)["drawn"], Holding(round, person->Id, hasWon));
            if (!hasWon) continue;
            winner = person;
            Server().Balances().Credit(*person, Currency::Chips, reward);
        }
        KeepLatest(SharedState()["results"], {{"id", round.at("id")},
                                              {"lottery_uid", round.at("terms").at("uid")},
                                              {"reward", reward},
                                              {"ticket_number", TicketNumber(round, drawn)},
                                              {"winner_name", winner->Name},
                                              {"winner_avatar_id", winner->AvatarId},
                                              {"winner_fb_id", winner->UserId}});
    }

    void List(Request& request) {
        Advance();
        Json lotteries = Json::array();
        for (const Json& round : SharedState()["rounds"]) lotteries.push_back(Describe(round, request.Player()));
        request.Reply({{"lotteries", lotteries}});
    }

    void ListTickets(Request& request) {
        Advance();
        Json tickets = Json::array();
        for (const Json& round : SharedState()["rounds"]) {
            if (Json holding = Holding(round, request.Player().Id); !holding["tickets"].empty())
                tickets.push_back(holding);
        }
        // Open rounds come first, then the drawn ones with the newest in front, as KeepLatest
        // stores them.
        for (const Json& drawn : StateOf(request.Player()).value("drawn", Json::array())) tickets.push_back(drawn);
        request.Reply({{"tickets", tickets}});
    }

    void Buy(Request& request) {
        Advance();
        const int id = request.Int("lottery_id");
        const std::int64_t count = request.Int("count");
        // An id above the last one given out has never been a round. One within the range but not
        // among the open rounds has been drawn, which gets its own code below.
        if (count < 1 || id < 1 || id > SharedState().value("last_id", 0)) return request.Fail(Invalid);
        // By reference, because Sell adds the tickets to the round in the shared state.
        for (Json& round : SharedState()["rounds"]) {
            if (round["id"] == id) return Sell(request, round, count);
        }
        request.Fail(CompletedBefore);
    }

    void Sell(Request& request, Json& round, std::int64_t count) {
        Account& player = request.Player();
        const Json terms = round["terms"];
        // Both limits are checked before any chips are taken, and an order is filled whole or not
        // at all: with a limit of 10 and 8 in hand, asking for 3 buys none.
        if (std::ssize(round["holders"]) + count > terms.at("max_tickets").get<int>())
            return request.Fail(AllTicketsSold);
        if (std::ssize(TicketsOf(round, player.Id)) + count > terms.at("max_tickets_per_user").get<int>())
            return request.Fail(UserLimitReached);
        const std::int64_t price = count * terms.at("ticket_cost").get<std::int64_t>();
        if (!Server().Balances().Debit(player, Currency::Chips, price, Notify::Silent))
            return request.Fail(NoTicketsBought);
        // The buyer's tickets get consecutive numbers. If they were the last, the next Advance
        // finds the round full and sets its draw time.
        for (int i = 0; i < count; ++i) round["holders"].push_back(player.Id);
        request.Reply({{"lottery", Describe(round, player)}, {"tickets", TicketsOf(round, player.Id)}});
    }

    const Json _catalogue = ReadCatalogue("lottery");
};

const Registration<Lotteries> registration("lottery");

}  // namespace
}  // namespace velmora::server
