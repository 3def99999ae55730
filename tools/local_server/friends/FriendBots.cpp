// How bots behave as friends.

#include "local_server/friends/Friends.h"
#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr TimeSpan QuickestAnswer = 2s, SlowestAnswer = 4s;
constexpr TimeSpan SocialPeriod = 75s;
constexpr TimeSpan AfterTheEnding = 12s;
constexpr double AskChance = 0.2;
constexpr double LeaveChance = 0.25;

// Looks at one account at a time, so a caller that wants to seat two has to count the seats
// itself.
bool HasRoomFor(const Table& table, const Account& account) {
    return !table.CurrentGame() && table.FreeSeat() != NoSeat && account.Chips >= table.ChipsToPlay();
}

}  // namespace

// The request is the token: whoever drops it makes the friendship. If it has been withdrawn, or a
// second timer for the same pair fired first, nothing happens. Both accounts are held by reference
// and must outlive the wait.
void Friends::AcceptLater(Account& from, Account& bot) {
    Server().Timers().After(Server().Random().Between(QuickestAnswer, SlowestAnswer), [this, &from, &bot] {
        if (DropRequest(from, bot)) Befriend(from, bot);
    });
}

void Friends::AnswerLater(Account& bot, int playerId, Feed kind) {
    // Thanks and WelcomeBack have no entry, which ends the exchange: a bot answers Streak with
    // Congrats, but a Thanks for that gets no answer.
    static const std::map<Feed, Feed> Answers{{Feed::Streak, Feed::Congrats},
                                              {Feed::CanakOpened, Feed::Congrats},
                                              {Feed::Congrats, Feed::Thanks},
                                              {Feed::Welcome, Feed::WelcomeBack}};
    if (!Answers.contains(kind) || PresenceOf(bot) == Presence::Offline) return;
    Server().Timers().After(Server().Random().Between(QuickestAnswer, SlowestAnswer), [this, &bot, playerId, kind] {
        // Looked up again after the wait by id, as the account may no longer be found.
        Account* player = Server().Accounts().Find(playerId);
        if (player) Tell(bot, *player, Answers.at(kind), {{"replying_to", static_cast<int>(kind)}});
    });
}

void Friends::SeatLater(Account& bot, int tableId) {
    Server().Timers().After(Server().Random().Between(QuickestAnswer, SlowestAnswer), [this, &bot, tableId] {
        const Tables& tables = Server().Get<Tables>();
        Table* table = tables.Find(tableId);
        // Everything is checked after the wait, because meanwhile the table may have closed,
        // emptied of people, filled up or begun a game.
        if (!table || table->People().empty() || !HasRoomFor(*table, bot)) return;
        if (Table* old = tables.Of(bot)) {
            // A bot does not desert people it already sits with. This also stops one that is at
            // the inviting table already, since that table has people.
            if (!old->People().empty()) return;
            old->Leave(bot, LeaveReason::JoinGame);
        }
        // It is the arrival, not the sitting down, that a client announces as a friend's.
        table->Enter(bot, NoSeat);
        table->Enter(bot, table->FreeSeat());
    });
}

void Friends::LetBotsSocialise() {
    // The flag makes later calls do nothing, so there is only ever one timer.
    if (std::exchange(_botsSocialise, true)) return;
    Server().Timers().Every(SocialPeriod, [this] {
        for (Account* player : Server().Accounts().People()) {
            if (Server().IsConnected(*player)) Socialise(*player);
        }
    });
}

void Friends::MaybeAskAfterGame(Account& player, const GameFinished& game) {
    // The pick is made among all players, the person included, and a person picked means no
    // request. With two bots among four players the chance is 2/4 * 0.2 = 0.1.
    Account* other = Server().Random().Pick(game.Players).Player;
    if (!other->IsBot || !Server().Random().Chance(AskChance)) return;
    Server().Timers().After(AfterTheEnding, [this, other, &player] { Ask(*other, player); });
}

// One idle friend comes, goes, or sits down and asks the player along.
void Friends::Socialise(Account& player) {
    std::vector<Account*> idle = Of(player);
    std::erase_if(idle, [](const Account* other) { return !other->IsBot || other->TableId != 0; });
    if (idle.empty()) return;
    Account& bot = *Server().Random().Pick(idle);
    if (bot.SaloonId == 0) {
        // Saloon 0 makes a bot without a table count as offline, so giving it a saloon brings it
        // online. ReportPresence passes the change on to clients.
        bot.SaloonId = std::max(player.SaloonId, 1);
    } else if (Server().Random().Chance(LeaveChance)) {
        bot.SaloonId = 0;
        bot.LastSeenAt = Clock::UtcNow();
    } else if (player.TableId == 0) {
        SitDownSomewhere(bot, player);
    }
}

void Friends::SitDownSomewhere(Account& bot, Account& player) {
    for (Table* table : Server().Get<Tables>().All()) {
        const TableSettings& settings = table->Settings();
        // Two seats are needed, one for the bot and one for the player: at a table of four, two
        // players may already be there but not three.
        const bool seatsBoth = !settings.IsDuel && std::ssize(table->Players()) + 2 <= SeatCount;
        const bool isOpen = settings.EventId.empty() && table->People().empty();
        if (!seatsBoth || !isOpen || !HasRoomFor(*table, bot) || !HasRoomFor(*table, player)) continue;
        table->Enter(bot, table->FreeSeat());
        // Stops at the first table that suits; if none does, the bot stays where it is and nobody
        // is invited.
        return Invite(bot, player, *table);
    }
}

}  // namespace velmora::server
