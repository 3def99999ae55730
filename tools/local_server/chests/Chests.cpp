/*
 * Keeps each player's chests in that player's stored state and moves them from a won game to a
 * payout. A chest is locked until Unlock writes "started_at" and "ready_at"; from then on the time
 * left is worked out from the clock whenever it is needed, so no timer runs. Open then charges
 * gems for remaining time, spends an upgrade tap or pays out. WhenAuthorising has to run before
 * chests can be given, since it stores the number of slots that Give checks.
 */
#include "local_server/chests/Chests.h"

#include <cmath>

#include "local_server/levels/Levels.h"
#include "local_server/tables/Table.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

const Registration<Chests> registration("chests");

// Not a refusal, although it is sent through Fail: it tells the client that an Open spent an
// upgrade tap and that the chest is still there.
constexpr int Upgraded = 1;
constexpr int NotOwner = 80008001;
constexpr int NotReady = 80008002;
constexpr int NotEnoughGems = 80008003;
constexpr std::int64_t Minute = 60'000;

std::int64_t Now() {
    return Clock::UtcNow().time_since_epoch().count();
}

// Unlock is what writes "ready_at", so its absence marks a chest whose clock has not been started.
bool IsLocked(const Json& chest) {
    return !chest.contains("ready_at");
}

/// In milliseconds; 0 for a chest that is ready, or locked.
std::int64_t TimeLeft(const Json& chest) {
    // A locked chest and a ready one both give 0, so callers that must tell them apart ask
    // IsLocked as well.
    return std::max<std::int64_t>(0, chest.value("ready_at", Now()) - Now());
}

/// The stored moments become spans from now.
Json Describe(Json chest) {
    // Works on a copy, so the stored chest keeps its moments. A locked chest has none to convert.
    if (IsLocked(chest)) return chest;
    chest["started_unlock_for_ms"] = Now() - chest.at("started_at").get<std::int64_t>();
    chest["ready_in_ms"] = TimeLeft(chest);
    chest.erase("started_at");
    chest.erase("ready_at");
    return chest;
}

template <class List>
auto* FindBy(List& list, const char* key, int value) {
    // The pointer leads into the list itself, so it can be used to change a stored chest, but
    // adding or erasing an element of that list may invalidate it.
    const auto found = std::find_if(list.begin(), list.end(), [&](const Json& each) { return each.at(key) == value; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

void Chests::Start() {
    Handle("che_1", &Chests::Open);
    Handle("che_2", &Chests::Unlock);
    Handle("che_4", [this](Request& request) { request.Reply({{"rules", _catalogue.at("rules")}}); });
    Handle("che_5", &Chests::Shorten);
    Listen(&Chests::Drop);
}

// The client learns the number of slots only here, so it holds for the whole session.
void Chests::WhenAuthorising(Account& player, Json& reply) {
    const bool hasVipSlot = Server().Get<Vip>().LevelOf(player).at("tier") >= _catalogue.at("vip_tier");
    const int slots = _catalogue.at("slots").get<int>() + (hasVipSlot ? 1 : 0);
    StateOf(player)["slots"] = slots;
    Json owned = Json::array();
    for (const Json& chest : OwnedBy(player)) owned.push_back(Describe(chest));
    reply["chests"] = {
        {"slots", slots}, {"vip_tier", _catalogue.at("vip_tier")}, {"info", _catalogue.at("info")}, {"chests", owned}};
}

Json& Chests::OwnedBy(Account& player) const {
    // emplace inserts the empty array only when the key is missing; otherwise it leaves the list
    // alone and gives back the existing one.
    return *StateOf(player).emplace("owned", Json::array()).first;
}

Json* Chests::Named(Request& request) const {
    return FindBy(OwnedBy(request.Player()), "id", request.Int("user_chest_id"));
}

const Json& Chests::KindOf(const Json& chest) const {
    // The kind is looked up anew each time because an upgrade changes "chest_id".
    const Json* kind = FindBy(_catalogue.at("info"), "id", chest.at("chest_id"));
    if (!kind) throw std::runtime_error("A stored chest is of a kind that the catalogue lacks");
    return *kind;
}

void Chests::Drop(const GameFinished& game) {
    if (game.How != Ending::Finish) return;
    for (const PlayerResult& result : game.Players) {
        if (!result.IsWinner || result.Player->IsBot) continue;
        // "last_id" is written only when Give succeeds, so a player's drop stays certain until a
        // first chest has really been received.
        const bool isFirstChest = !StateOf(*result.Player).contains("last_id");
        Give(*result.Player, RollDrop(game.Where->Settings().Cost, isFirstChest));
    }
}

/// Answers 0 for no chest.
int Chests::RollDrop(std::int64_t stake, bool isCertain) {
    // Each rule that fits the stake takes its weight off the roll, and the one that brings it
    // below zero wins. With weights 0.5 and 0.3, a roll of 0.6 falls to 0.1 and then to -0.2, so
    // the second rule wins; 0.9 ends at 0.1 and drops nothing. A certain roll starts at 0, so the
    // first fitting rule with a positive weight wins.
    double roll = isCertain ? 0 : Server().Random().Fraction();
    for (const Json& rule : _catalogue.at("rules")) {
        if (stake < rule.at("min_game_cost") || stake > rule.at("max_game_cost")) continue;
        roll -= rule.at("drop_weight").get<double>();
        if (roll < 0) return rule.value("chest_id", 0);
    }
    return 0;
}

bool Chests::Give(Account& player, int chestId) {
    // Finds the lowest free index: with 0, 1 and 3 taken it stops at 2. With four slots all taken
    // it reaches 4, which the check below refuses.
    int index = 0;
    while (FindBy(OwnedBy(player), "index", index)) ++index;
    // The 0 that RollDrop answers for no chest is also turned away here, as long as no kind in the
    // catalogue has that id.
    if (!FindBy(_catalogue.at("info"), "id", chestId) || index >= StateOf(player).value("slots", 0)) return false;
    // Counts on from the last id rather than from the list's length, so the id of an opened chest
    // is not used again.
    const int id = StateOf(player).value("last_id", 0) + 1;
    StateOf(player)["last_id"] = id;
    const Json chest{{"id", id},
                     {"index", index},
                     {"chest_id", chestId},
                     {"upgrades_left", _catalogue.at("upgrade_taps")},
                     {"ads_remaining", _catalogue.at("ads")}};
    OwnedBy(player).push_back(chest);
    Server().Push(player, "che_3", {{"chest", chest}});
    return true;
}

void Chests::Unlock(Request& request) {
    Json* chest = Named(request);
    const Json& owned = OwnedBy(request.Player());
    // Only a chest whose clock is still running blocks another; those that are ready but unopened
    // do not.
    const bool isBusy = std::any_of(owned.begin(), owned.end(), [](const Json& each) { return TimeLeft(each) > 0; });
    if (!chest || !IsLocked(*chest) || isBusy) return request.Fail(GenericFailure);
    // The catalogue gives minutes and the stored moments are in milliseconds: 15 becomes 900,000.
    const std::int64_t duration = KindOf(*chest).at("duration").get<int>() * Minute;
    (*chest)["started_at"] = Now();
    (*chest)["ready_at"] = Now() + duration;
    request.Reply({{"user_chest_id", chest->at("id")}, {"started_unlock_for_ms", 0}, {"ready_in_ms", duration}});
}

void Chests::Shorten(Request& request) {
    Json* chest = Named(request);
    // No time left covers both a locked chest and a ready one, and neither can be shortened. An ad
    // may take off more time than remains; "ready_at" then lies in the past, which TimeLeft reads
    // as ready.
    if (!chest || TimeLeft(*chest) == 0 || chest->at("ads_remaining") <= 0) return request.Fail(GenericFailure);
    (*chest)["ads_remaining"] = chest->at("ads_remaining").get<int>() - 1;
    (*chest)["ready_at"] = Now() + TimeLeft(*chest) - _catalogue.at("minutes_per_ad").get<int>() * Minute;
    request.Reply({{"user_chest", Describe(*chest)}});
}

void Chests::Open(Request& request) {
    Json reply{{"user_chest_id", request.Int("user_chest_id")}};
    Json* chest = Named(request);
    if (!chest) return request.Fail(NotOwner, reply);
    // Must come before the time check, since a locked chest also has no time left and would
    // otherwise open for free.
    if (IsLocked(*chest)) return request.Fail(NotReady, reply);

    // Whole minutes only: 90,000 ms counts as one minute, while 59,999 ms counts as none and the
    // chest is treated as ready. Paying gems leads straight to the payout and skips any upgrade
    // taps left.
    if (const std::int64_t minutes = TimeLeft(*chest) / Minute; minutes > 0) {
        const float perMinute = KindOf(*chest).at("unlock_gem_cost_per_minute");
        // Rounded up, and at least one gem: 3 minutes at 0.5 cost 2.
        const int cost = std::max(1, static_cast<int>(std::ceil(perMinute * static_cast<float>(minutes))));
        if (!Server().Balances().Debit(request.Player(), Currency::Gems, cost))
            return request.Fail(NotEnoughGems, reply);
        reply["gems_spent"] = cost;
    } else if (chest->at("upgrades_left") > 0) {
        return Upgrade(request, *chest);
    }
    PayOut(request, *chest, std::move(reply));
}

void Chests::Upgrade(Request& request, Json& chest) {
    const int nextTier = KindOf(chest).at("tier").get<int>() + 1;
    const Json* better = FindBy(_catalogue.at("info"), "tier", nextTier);
    // At the highest tier there is nothing better, so no chance is drawn, yet the tap is still
    // used up. That is what lets repeated opening reach the payout.
    const bool isUpgraded = better && Server().Random().Chance(_upgradeChance);
    if (isUpgraded) chest["chest_id"] = better->at("id");
    chest["upgrades_left"] = chest.at("upgrades_left").get<int>() - 1;
    request.Fail(Upgraded, {{"user_chest_id", chest.at("id")},
                            {"upgrades_left", chest.at("upgrades_left")},
                            {"chest_id", chest.at("chest_id")},
                            {"is_upgraded", isUpgraded}});
}

// Takes the chest by value, because the stored one is erased before the reply goes out.
void Chests::PayOut(Request& request, Json chest, Json reply) {
    Account& player = request.Player();
    const Json& kind = KindOf(chest);
    Json& owned = OwnedBy(player);
    // Compares whole chests; the id within each keeps two of the same kind apart.
    owned.erase(std::find(owned.begin(), owned.end(), chest));
    const int chips = Server().Random().Between(kind.value("min_chips", 0), kind.value("max_chips", 0));
    const int gems = Server().Random().Between(kind.value("min_gems", 0), kind.value("max_gems", 0));
    Server().Balances().Credit(player, Currency::Chips, chips);
    Server().Balances().Credit(player, Currency::Gems, gems);
    reply["chips"] = chips;
    reply["gems"] = gems;
    request.Reply(reply);
}

}  // namespace velmora::server
