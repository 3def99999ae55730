/*
 * Keeps a list of rewards in each account's state until the player claims them by id. Grant
 * appends an entry, us_14 shows the list, and us_13 removes one entry and credits it, all through
 * WaitingFor.
 */
#include "local_server/rewards/UnclaimedRewards.h"

namespace velmora::server {
namespace {

const Registration<UnclaimedRewards> registration("unclaimed_rewards");

}  // namespace

void UnclaimedRewards::Start() {
    Handle("us_14", [this](Request& request) { request.Reply({{"rewards", WaitingFor(request.Player())}}); });
    Handle("us_13", &UnclaimedRewards::Claim);
}

Json& UnclaimedRewards::WaitingFor(Account& player) const {
    // An existing list is left as it is and only a missing one is created, so callers get a
    // reference into the state and their changes stay there.
    return *StateOf(player).emplace("waiting", Json::array()).first;
}

void UnclaimedRewards::Grant(Account& player, Currency kind, std::int64_t amount, const std::string& source) {
    if (kind != Currency::Chips && kind != Currency::Gems) throw std::invalid_argument("Only chips and gems can wait");
    // Counting from a stored number, not the list's length, keeps a claimed id from being given
    // out again.
    const int id = StateOf(player).value("last_id", 0) + 1;
    StateOf(player)["last_id"] = id;
    WaitingFor(player).push_back(
        {{"id", id}, {"chips", amount}, {"reward_type", kind == Currency::Gems ? "gem" : "chip"}, {"source", source}});
}

void UnclaimedRewards::Claim(Request& request) {
    Json& waiting = WaitingFor(request.Player());
    const int id = request.Int("id");
    const auto found =
        std::find_if(waiting.begin(), waiting.end(), [id](const Json& each) { return each.at("id") == id; });
    if (found == waiting.end()) return request.Fail(GenericFailure);
    // Copied because the erase ends the entry's life, while the credit and the reply still need
    // it.
    const Json reward = *found;
    waiting.erase(found);
    const Currency kind = reward.at("reward_type") == "gem" ? Currency::Gems : Currency::Chips;
    // The amount is stored under "chips" for gems too.
    Server().Balances().Credit(request.Player(), kind, reward.at("chips"));
    request.Reply({{"reward", reward}});
}

}  // namespace velmora::server
