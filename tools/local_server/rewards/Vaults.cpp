/*
 * Trades reward tokens for a random amount of chips, at the rates of a catalogue that the client
 * also gets when it is authorised. Unlock looks up the vault, takes its tokens and then draws the
 * reward between that vault's own bounds.
 */
#include "local_server/Feature.h"

namespace velmora::server {
namespace {

/// The reward centre: keys for chips.
class Vaults : public Feature {
    void Start() override { Handle("us_32", &Vaults::Unlock); }
    void WhenAuthorising(Account& /*player*/, Json& reply) override { reply["vaults"] = _vaults; }

    void Unlock(Request& request) {
        Account& player = request.Player();
        const int id = request.Int("vault_id");
        const auto vault =
            std::find_if(_vaults.begin(), _vaults.end(), [id](const Json& each) { return each.at("id") == id; });
        // The debit is tried only once the vault is found, and a refused debit ends the request
        // before anything is credited.
        if (vault == _vaults.end() || !Server().Balances().Debit(player, Currency::RewardTokens, vault->at("tokens"))) {
            return request.Fail(GenericFailure);
        }
        const int reward =
            Server().Random().Between(vault->at("reward_min").get<int>(), vault->at("reward_max").get<int>());
        Server().Balances().Credit(player, Currency::Chips, reward);
        request.Reply({{"reward", reward}, {"tokens", player.RewardTokens}});
    }

    const Json _vaults = ReadCatalogue("vaults");
};

const Registration<Vaults> registration("vaults");

}  // namespace
}  // namespace velmora::server
