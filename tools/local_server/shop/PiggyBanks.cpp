/*
 * Fills a bank for each player as games finish and pays it out when it is bought. Start puts the
 * tiers on sale in the Shop, which calls Break on delivery, while Deposit listens for finished
 * games. An account stores just the number of broken banks and the current deposit; BankOf builds
 * the rest from the catalogue on each call.
 */
#include "local_server/shop/Shop.h"
#include "local_server/tables/Table.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

/// Every game adds to the player's bank; a bought one is followed by an empty one of the next tier.
class PiggyBanks : public Feature {
    void Start() override {
        Handle("us_36", &PiggyBanks::AllowBreaking);
        Listen(&PiggyBanks::Deposit);
        for (const Json& tier : _catalogue.at("tiers")) {
            const std::string storeId = tier.at("android_iap_id");
            // The Shop keeps these functions after the loop has ended, so they hold copies of the
            // tier and the store id. The receiver is ignored, since CanBeGifted stays false here.
            const auto deliver = [this, tier](Account& buyer, Account&) { Break(buyer, tier); };
            const auto isOnSale = [this, storeId](Account& buyer) {
                const Json bank = BankOf(buyer);
                return bank.at("android_iap_id") == storeId && IsUnlocked(bank);
            };
            // Only the tier that the buyer has now can be ordered, and only once its minimum is
            // reached.
            Server().Get<Shop>().Sell(storeId, {tier, deliver, isOnSale});
            // What the testers' buttons order.
            Server().Get<Shop>().Sell("ios." + storeId, {tier, deliver});
        }
    }

    void WhenAuthorising(Account& player, Json& reply) override { reply["piggy_bank"] = BankOf(player); }

    static bool IsUnlocked(const Json& bank) { return bank.at("deposit") >= bank.at("min_deposit"); }

    Json BankOf(Account& player) const {
        const Json& tiers = _catalogue.at("tiers");
        const std::size_t broken = StateOf(player).value("broken", 0);
        // With three tiers, 0, 1 and 2 broken banks pick tiers 0, 1 and 2, and 5 broken ones still
        // pick tier 2, though the id goes on to 6. The catalogue needs at least one tier, or the
        // subtraction wraps round.
        Json bank = tiers.at(std::min(broken, tiers.size() - 1));
        bank["id"] = broken + 1;
        // The starting gift counts only until a deposit is stored. Break stores 0, so later banks
        // begin empty.
        bank["deposit"] = StateOf(player).value("deposit", _catalogue.at("first_deposit").get<std::int64_t>());
        return bank;
    }

    void AllowBreaking(Request& request) {
        const Json bank = BankOf(request.Player());
        // The answer is a bare result code, so approval goes out through Fail as well.
        request.Fail(bank.at("id") == request.Int("pb_id") && IsUnlocked(bank) ? Success : GenericFailure);
    }

    void Deposit(const GameFinished& game) {
        for (const PlayerResult& result : game.Players) {
            if (result.Player->IsBot) continue;
            const Json bank = BankOf(*result.Player);
            const std::int64_t held = bank.at("deposit");
            const std::int64_t share =
                std::max(game.Where->Settings().Cost, bank.at("least_per_game").get<std::int64_t>());
            // A bank that holds 950 of 1000 takes 50 of a share of 200. A full one takes nothing,
            // and its player is not notified.
            const std::int64_t added = std::min(share, bank.at("max_deposit").get<std::int64_t>() - held);
            if (added <= 0) continue;
            StateOf(*result.Player)["deposit"] = held + added;
            Announce(*result.Player, added);
        }
    }

    void Break(Account& buyer, const Json& tier) {
        // A bank that was paid for twice, or by a tester, is worth its tier's minimum at least.
        const auto won = std::max(BankOf(buyer).at("deposit"), tier.at("min_deposit")).get<std::int64_t>();
        Json& state = StateOf(buyer);
        // The winnings are worked out above because BankOf reads this same state. From here on it
        // describes the next tier, which is what Announce sends.
        state["broken"] = state.value("broken", 0) + 1;
        state["deposit"] = 0;
        Server().Balances().Credit(buyer, Currency::Chips, won);
        Server().Push(buyer, "ia_8", {{"deposit", won}});
        Announce(buyer, 0);
    }

    void Announce(Account& player, std::int64_t added) {
        Server().Push(player, "us_37", {{"piggy", BankOf(player)}, {"deposit_amount", added}});
    }

    const Json _catalogue = ReadCatalogue("piggy_banks");
};

const Registration<PiggyBanks> registration("piggy_banks");

}  // namespace
}  // namespace velmora::server
