/*
 * Keeps friendships, requests and blocks, and tells clients about their friends' presence and
 * news. Friend and block lists lie in each person's state, while open requests lie in one list
 * shared by all. A request goes from Ask to HandleAnswer, or for a bot to AcceptLater, and both
 * end in Link for each side. _reported remembers the presence each client was last told, so that
 * the periodic ReportPresence pushes only changes. What bots do on their own is started from here
 * but carried out by methods defined elsewhere in the class.
 */
#include "local_server/friends/Friends.h"

#include "local_server/tables/Tables.h"

namespace velmora::server {
namespace {

constexpr char FriendIds[] = "friends";
constexpr char Blocked[] = "blocked";
// The shortest streak that friends are told about.
constexpr int NewsworthyStreak = 3;
/// How long other bots leave a seat to whoever was invited.
constexpr TimeSpan InvitationTime = 15s;

bool Holds(const Json& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Remove(Json& ids, int id) {
    // Answers whether the id was there, which callers use to keep the friend counts right.
    return std::erase(ids.get_ref<Json::array_t&>(), Json(id)) > 0;
}

/// The trial Facebook accounts are all friends there.
bool AreFacebookFriends(const Account& one, const Account& other) {
    return &one != &other && !one.IsBot && !other.IsBot && !one.FacebookId.empty() && !other.FacebookId.empty();
}

// One body for two uses: the reply to whoever accepts a request, and the "us_23" push that
// presents a new friend to the other side.
Json Introduction(const Account& account) {
    return {{"result", Success}, {"fb_id", account.UserId}, {"name", account.Name}, {"chips", account.Chips}};
}

const Registration<Friends> registration("friends");

}  // namespace

void Friends::Start() {
    Handle("us_6", &Friends::HandleAsk);
    Handle("us_8", &Friends::HandleRemove);
    Handle("us_11", &Friends::HandleFeed);
    Handle("us_23", [this](Request& request) { HandleAnswer(request, true); });
    Handle("us_24", [this](Request& request) { HandleAnswer(request, false); });
    Handle("us_25", [this](Request& request) { request.Reply(RequestsFor(request.Player())); });
    Handle("us_26", &Friends::HandleBlock);
    Handle("tb_1", &Friends::HandleInvite);
    Listen(&Friends::WhenGameFinished);
    // Presence is polled every second instead of being reported by whatever changes it, so a
    // change can take up to about a second to reach a client.
    Server().Timers().Every(1s, [this] { ReportPresence(); });
}

Json& Friends::ListOf(Account& account, const char* list) const {
    Json& ids = StateOf(account)[list];
    // A list that was never written is null at first and becomes an empty array here, so callers
    // can search it or add to it without checking.
    if (!ids.is_array()) ids = Json::array();
    return ids;
}

// Bots are not stored, so a friendship with one is only in the person's list.
bool Friends::AreFriends(const Account& one, const Account& other) const {
    // When one of the two is a bot, the person's list is read whichever way round they are given.
    // Between two people the first one's list is enough, since Link writes both.
    Account* person = Server().Accounts().Find(one.IsBot ? other.Id : one.Id);
    return AreFacebookFriends(one, other) ||
           (person && Holds(ListOf(*person, FriendIds), one.IsBot ? one.Id : other.Id));
}

std::vector<Account*> Friends::Of(const Account& account) const {
    // People are found by testing each account, which also covers those who are friends through
    // Facebook and stand in no list.
    std::vector<Account*> friends = Server().Accounts().People();
    std::erase_if(friends, [&](const Account* person) { return !AreFriends(account, *person); });
    // Bots have to be added from the person's own list. For a bot the result therefore holds
    // people only.
    Account* stored = account.IsBot ? nullptr : Server().Accounts().Find(account.Id);
    if (!stored) return friends;
    for (const Json& id : ListOf(*stored, FriendIds)) {
        Account* other = Server().Accounts().Find(id.get<int>());
        if (other && other->IsBot) friends.push_back(other);
    }
    return friends;
}

Friends::Presence Friends::PresenceOf(const Account& account) const {
    // Comes before the table check, so a person who has lost the connection is offline even while
    // still at a table.
    if (!account.IsBot && !Server().IsConnected(account)) return Presence::Offline;
    if (const Table* table = Server().Get<Tables>().Of(account)) {
        // A table that is full counts as playing even before its game begins, because there is no
        // seat left for a friend to join.
        return table->LooksActive() || table->FreeSeat() == NoSeat ? Presence::Playing : Presence::Waiting;
    }
    // Reached only without a table: a seated bot shows as playing or waiting even in saloon 0.
    return account.IsBot && account.SaloonId == 0 ? Presence::Offline : Presence::Online;
}

void Friends::WhenAuthorising(Account& player, Json& reply) {
    Json groups{{"online", Json::object()}, {"offline", Json::object()}};
    // Starts afresh for each session and is filled while the reply is built. ReportPresence then
    // begins from just what this client was told.
    auto& reported = _reported[player.Id] = {};
    const std::vector<Account*> friends = Of(player);
    // Counted anew here, which corrects the running count that Link and HandleRemove keep.
    player.Stats.Friends = static_cast<int>(friends.size());
    for (const Account* other : friends) {
        const Presence presence = reported[other->Id] = PresenceOf(*other);
        const bool isAway = presence == Presence::Offline;
        groups[isAway ? "offline" : "online"][other->UserId] = {
            {"id", other->Id},
            {"uid", other->UserId},
            {"name", other->Name},
            {"last_online_at", DateText(isAway ? other->LastSeenAt : Clock::UtcNow())},
            {"is_guest", other->IsGuest()},
            {"ig", AreFacebookFriends(player, *other) ? 0 : 1},
            {"chips", other->Chips},
            {"avatar_id", other->AvatarId},
            {"gs", static_cast<int>(presence)}};
    }
    reply["friends"] = std::move(groups);
    reply["blocked_users"] = BlockedIds(player);
    reply["pending_freq"] = Json::array();
    // These are the requests that the player has sent and that are still open; the ones received
    // are given by RequestsFor.
    for (const Json& open : Requests()) {
        const Account* to = Server().Accounts().Find(open.at("to").get<int>());
        if (to && open.at("from") == player.Id) reply["pending_freq"].push_back(to->UserId);
    }
}

// A bot's answer may have been lost to a restart.
void Friends::WhenSessionOpened(Account& player) {
    for (const Json& open : Requests()) {
        Account* to = Server().Accounts().Find(open.at("to").get<int>());
        // If an earlier timer is still waiting for the same request, the first to fire drops it
        // and the other does nothing.
        if (to && to->IsBot && open.at("from") == player.Id) AcceptLater(player, *to);
    }
}

void Friends::ReportPresence() {
    for (auto& [id, reported] : _reported) {
        const Account* player = Server().Accounts().Find(id);
        // Entries outlive the session, so those of absent players are passed over. WhenAuthorising
        // resets them at the next login.
        if (!player || !Server().IsConnected(*player)) continue;
        for (const Account* other : Of(*player)) {
            const Presence presence = PresenceOf(*other);
            // Stores the new presence and compares the old one in a single step, so each change is
            // pushed once.
            if (std::exchange(reported[other->Id], presence) == presence) continue;
            Server().Push(*player, "us_12",
                          {{"uid", other->UserId},
                           {"status", static_cast<int>(presence)},
                           {"saloon_id", other->SaloonId},
                           {"chips", other->Chips}});
        }
    }
}

// Null for an unknown id and also for the player's own, so no one can befriend, block or invite
// themselves.
Account* Friends::Named(const Request& request) const {
    Account* other = Server().Accounts().FindByUserId(request.Text("fb_id"));
    return other == &request.Player() ? nullptr : other;
}

Json& Friends::Requests() const {
    Json& requests = SharedState()["requests"];
    if (!requests.is_array()) requests = Json::array();
    return requests;
}

// Only requests addressed to this player, without those whose sender can no longer be found.
Json Friends::RequestsFor(const Account& player) const {
    Json requests = Json::array();
    for (const Json& open : Requests()) {
        const Account* from = Server().Accounts().Find(open.at("from").get<int>());
        if (!from || open.at("to") != player.Id) continue;
        requests.push_back({{"id", open.at("id")},
                            {"from_fbid", from->UserId},
                            {"from_name", from->Name},
                            {"from_avatar_id", from->AvatarId},
                            {"created_at", open.at("at")}});
    }
    return {{"requests", requests}};
}

// The direction matters: a request from the second to the first is left in place.
bool Friends::DropRequest(const Account& from, const Account& to) {
    const auto isIt = [&](const Json& open) { return open.at("from") == from.Id && open.at("to") == to.Id; };
    return std::erase_if(Requests().get_ref<Json::array_t&>(), isIt) > 0;
}

bool Friends::Ask(Account& from, Account& to) {
    const auto isSame = [&](const Json& open) { return open.at("from") == from.Id && open.at("to") == to.Id; };
    // Only a request in the same direction counts as a repeat. If A has asked B, B may still ask
    // A; Link clears the crossing request once either is accepted.
    if (AreFriends(from, to) || std::any_of(Requests().begin(), Requests().end(), isSame)) return false;
    // The counter is stored apart from the list, so an id is not given out again after its request
    // has been dropped.
    const int id = SharedState().value("last_request", 0) + 1;
    SharedState()["last_request"] = id;
    Requests().push_back({{"id", id}, {"from", from.Id}, {"to", to.Id}, {"at", DateText(Clock::UtcNow())}});
    Server().Push(to, "us_6",
                  {{"fr_fbid", from.UserId}, {"request_id", id}, {"fr_avatar_id", from.AvatarId}, {"name", from.Name}});
    // A bot has no client to answer with, so its acceptance is put on a timer.
    if (to.IsBot) AcceptLater(from, to);
    return true;
}

void Friends::HandleAsk(Request& request) {
    Account* other = Named(request);
    if (!other || !Ask(request.Player(), *other)) return request.Fail(GenericFailure);
    request.Reply({{"to_fbid", other->UserId}});
}

void Friends::HandleAnswer(Request& request, bool accepts) {
    Account& player = request.Player();
    const int id = request.Int("request_id");
    // The id alone is not enough: the request must also be addressed to this player, or one could
    // answer for somebody else.
    const auto open = std::find_if(Requests().begin(), Requests().end(),
                                   [&](const Json& one) { return one.at("id") == id && one.at("to") == player.Id; });
    Account* from = open == Requests().end() ? nullptr : Server().Accounts().Find(open->at("from").get<int>());
    if (!from) return request.Fail(GenericFailure);
    // The sender was looked up first because this erases the element and leaves the iterator
    // "open" invalid.
    DropRequest(*from, player);
    if (accepts) {
        // On each side the introduction goes out before Link, which may push a fresh list of
        // requests. Befriend keeps the same order.
        request.Reply(Introduction(*from));
        Link(player, *from);
        Server().Push(*from, "us_23", Introduction(player));
        Link(*from, player);
    } else {
        request.Reply();
    }
    // A client asks for the list only once in two minutes.
    Server().Push(player, "us_25", RequestsFor(player));
}

// Used when no client is waiting for a reply: both sides learn of each other by push alone.
void Friends::Befriend(Account& one, Account& other) {
    for (const auto& [player, added] : {std::pair(&one, &other), std::pair(&other, &one)}) {
        Server().Push(*player, "us_23", Introduction(*added));
        Link(*player, *added);
    }
}

// Handles one side only, so each friendship takes two calls with the accounts swapped.
void Friends::Link(Account& player, Account& added) {
    // Clears a request that the new friend had also sent to this player, and refreshes the
    // client's list only if there was one.
    if (DropRequest(added, player)) Server().Push(player, "us_25", RequestsFor(player));
    if (player.IsBot) {
        // Keeps no list for a bot, but a bot in saloon 0 is moved to saloon 1 so that it shows as
        // online to its new friend.
        player.SaloonId = std::max(player.SaloonId, 1);
        return;
    }
    // Without this a repeated link would store the id twice and count the friend twice.
    if (Holds(ListOf(player, FriendIds), added.Id)) return;
    ListOf(player, FriendIds).push_back(added.Id);
    ++player.Stats.Friends;
    // That is what a client assumes of a new friend.
    if (_reported.contains(player.Id)) _reported[player.Id][added.Id] = Presence::Playing;
}

void Friends::HandleRemove(Request& request) {
    Account& player = request.Player();
    Account* other = Named(request);
    // No "fb_id" in a refusal: the client would remove the friend whatever the result.
    if (!other || !Remove(ListOf(player, FriendIds), other->Id)) return request.Fail(GenericFailure);
    --player.Stats.Friends;
    // A bot keeps no list, so nothing is found there and its count stays as it is.
    if (Remove(ListOf(*other, FriendIds), player.Id)) --other->Stats.Friends;
    request.Reply({{"fb_id", other->UserId}});
    Server().Push(*other, "us_8", {{"fb_id", player.UserId}});
}

// Works one way: it tells whether the player has blocked the other, not the reverse. Tell and
// Invite ask it on behalf of the receiver.
bool Friends::HasBlocked(Account& player, const Account& other) const {
    return Holds(ListOf(player, Blocked), other.Id);
}

Json Friends::BlockedIds(Account& player) const {
    Json userIds = Json::array();
    for (const Json& id : ListOf(player, Blocked)) {
        if (const Account* other = Server().Accounts().Find(id.get<int>())) userIds.push_back(other->UserId);
    }
    return userIds;
}

void Friends::HandleBlock(Request& request) {
    Account& player = request.Player();
    const Account* other = Named(request);
    if (!other) return request.Fail(GenericFailure);
    // Removing first serves both cases: unblocking ends here, and blocking somebody twice still
    // leaves a single entry.
    Remove(ListOf(player, Blocked), other->Id);
    if (!request.Flag("unblock")) ListOf(player, Blocked).push_back(other->Id);
    request.Reply({{"blocked_users", BlockedIds(player)}});
}

void Friends::Tell(const Account& from, Account& to, Feed kind, Json details) {
    // News between strangers, or to someone who has blocked the sender, is dropped without a word
    // to the sender.
    if (!AreFriends(from, to) || HasBlocked(to, from)) return;
    // Only the kind matters to a bot, so the details are not passed on. Its answer comes back
    // through Tell with the roles swapped.
    if (to.IsBot) return AnswerLater(to, from.Id, kind);
    details["fb_id"] = from.UserId;
    details["f_type"] = static_cast<int>(kind);
    Server().Push(to, "us_11", details);
}

// There is no reply: the client would take one for news.
void Friends::HandleFeed(Request& request) {
    const auto kind = static_cast<Feed>(request.Int("f_type"));
    Account* other = Named(request);
    // The number comes from the client, so it is checked against the first and last kinds. This
    // relies on Congrats staying the lowest and WelcomeBack the highest in the enum.
    if (!other || kind < Feed::Congrats || kind > Feed::WelcomeBack) return;
    Tell(request.Player(), *other, kind, {{"replying_to", request.Int("replying_to")}});
}

void Friends::WhenGameFinished(const GameFinished& game) {
    for (const PlayerResult& result : game.Players) {
        Account& player = *result.Player;
        // Asked for every person in the game, winner or not, unlike the news below.
        if (_botsSocialise && !player.IsBot) MaybeAskAfterGame(player, game);
        // Only a finisher makes news, and only with a broken çanak or a long enough streak:
        // without a çanak, a streak of 2 stays quiet and one of 3 is told.
        if (!result.IsFinisher || (!game.IsCanakBroken && player.Streak < NewsworthyStreak)) continue;
        for (Account* other : Of(player)) {
            // Friends at the same table saw it happen. Bots are told only once they have been set
            // to socialise.
            if (other->TableId == player.TableId || (other->IsBot && !_botsSocialise)) continue;
            // A broken çanak takes the place of the streak, so each friend hears of one thing per
            // finisher.
            game.IsCanakBroken ? Tell(player, *other, Feed::CanakOpened, {{"pot", result.Won}})
                               : Tell(player, *other, Feed::Streak, {{"streak", player.Streak}});
        }
    }
}

void Friends::Invite(const Account& from, Account& guest, Table& table) {
    if (HasBlocked(guest, from)) return;
    // Kept free for 15 seconds, longer than the 2 to 4 that an invited bot takes to arrive. It
    // comes after the block check, so an invitation that goes nowhere holds no seat.
    table.Bots().KeepSeatsFree(InvitationTime);
    if (guest.IsBot) return SeatLater(guest, table.Id());
    const TableSettings& settings = table.Settings();
    Server().Push(guest, "tb_4",
                  {{"id", table.Id()},
                   {"cost", settings.Cost},
                   {"canak", table.Canak()},
                   {"inv_fb_id", from.UserId},
                   {"inv_name", from.Name},
                   {"inv_avatar_id", from.AvatarId},
                   {"is_quick", settings.IsQuick},
                   {"is_colored", settings.IsColored},
                   {"is_teamed", settings.IsTeamed},
                   {"is_duel", settings.IsDuel}});
}

void Friends::HandleInvite(Request& request) {
    const Account& player = request.Player();
    Account* guest = Named(request);
    Table* table = Server().Get<Tables>().Of(player);
    // Being at a table is not enough, since one can be there without a seat. Waiting also means
    // that the table is not active and still has a free seat for the guest.
    if (!guest || !table || table->SeatOf(player) == NoSeat || PresenceOf(player) != Presence::Waiting) {
        return request.Fail(GenericFailure);
    }
    // The reply goes out before Invite looks at the guest's block list, so the player gets the
    // same answer whether or not the guest has blocked them.
    request.Reply({{"invited", guest->UserId}});
    Invite(player, *guest, *table);
}

}  // namespace velmora::server
