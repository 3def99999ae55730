/*
 * Pays chips for spins of a free wheel that comes due at intervals and of mega wheels bought in
 * the shop. Both kinds draw a slice and credit it through PayOut, while the advertisement pays a
 * fixed sum that a free spin makes available. What a player owns and when the next free spin is
 * due live in the feature's state for that account. Spins change that state before they build the
 * reply, so the reply describes the situation afterwards.
 */
#include "local_server/levels/Levels.h"
#include "local_server/shop/Shop.h"
#include "local_server/tables/TableEvents.h"

namespace velmora::server {
namespace {

/// The free wheel, its advertisement, and the mega spins of the store.
class LuckyWheels : public Feature {
    static constexpr int DateNotReady = 80008001;
    static constexpr int NotEnoughMegaSpins = 80008002;
    static constexpr int GamesToUnlock = 10;

    void Start() override {
        Handle("us_39", &LuckyWheels::Spin);
        Handle("us_46", &LuckyWheels::RewardAdvertisement);
        Listen(&LuckyWheels::AnnounceUnlock);
        for (const Json& kind : _catalogue.at("mega")) {
            const auto deliver = [this, id = kind.at("id").get<int>()](Account& buyer, Account&) {
                Deliver(buyer, id);
            };
            Server().Get<Shop>().Sell(kind.at("android_iap_id"), {.Product = kind, .Deliver = deliver});
        }
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        reply["lucky_wheel"] = {{"progress", ProgressOf(player)},
                                {"free_rewards", _catalogue.at("free")},
                                {"mega_spin_list", _catalogue.at("mega")},
                                {"user_mega_spins", OwnedBy(player)},
                                {"interval_free_ms", Interval().count()}};
    }

    void AnnounceUnlock(const GameFinished& game) {
        for (const auto& result : game.Players) {
            Account& player = *result.Player;
            // Equality, not "at least", keeps the unlock from being announced again after each
            // later game.
            if (player.IsBot || player.Stats.Played != GamesToUnlock) continue;
            Server().Push(player, "us_42", {{"progress", ProgressOf(player)}});
        }
    }

    void Deliver(Account& buyer, int kind) {
        // The counter goes on rising when spins are used up, so an id is not given twice. After
        // three purchases and one spin, the next id is 4, where the length of the list would have
        // given 3 again.
        const int id = StateOf(buyer).value("bought", 0) + 1;
        StateOf(buyer)["bought"] = id;
        OwnedBy(buyer).push_back({{"id", id}, {"mega_spin_id", kind}});
        Server().Push(buyer, "ia_7", {{"mega_spin_id", kind}, {"user_mega_spins", OwnedBy(buyer)}});
    }

    // The mere presence of the field decides, whatever its value.
    void Spin(Request& request) { request.Has("mega_spin_id") ? SpinMega(request) : SpinFree(request); }

    void SpinFree(Request& request) {
        Account& player = request.Player();
        // Covers a locked wheel too, because WaitOf answers a whole interval for it.
        if (WaitOf(player) > 0ms) return request.Fail(DateNotReady, {{"progress", ProgressOf(player)}});
        // Must come before PayOut, whose progress would otherwise still show a spin that is due
        // and an advertisement not yet on offer.
        StateOf(player)["next_free_at"] = UnixSeconds(Clock::UtcNow() + Interval());
        StateOf(player)["can_watch_ads"] = true;
        request.Reply(PayOut(player, _catalogue.at("free")));
    }

    void SpinMega(Request& request) {
        Account& player = request.Player();
        const int id = request.Int("mega_spin_id");
        const Json& kinds = _catalogue.at("mega");
        const auto kind =
            std::find_if(kinds.begin(), kinds.end(), [=](const Json& each) { return each.at("id") == id; });
        Json& owned = OwnedBy(player);
        const auto spin =
            std::find_if(owned.begin(), owned.end(), [=](const Json& each) { return each.at("mega_spin_id") == id; });
        // Both lookups have to succeed. A player may own a spin of a kind that the catalogue does
        // not list, and it then stays in the list unspent.
        if (kind == kinds.end() || spin == owned.end()) {
            return request.Fail(NotEnoughMegaSpins,
                                {{"progress", ProgressOf(player)}, {"user_mega_spins", OwnedBy(player)}});
        }
        // Takes a single spin, the oldest of that kind, as purchases are appended. The iterator is
        // invalid from here on, while kind points into the constant catalogue and can still be
        // read.
        owned.erase(spin);
        Json reply = PayOut(player, kind->at("rewards"));
        reply["mega_spin_id"] = id;
        reply["user_mega_spins"] = OwnedBy(player);
        request.Reply(reply);
    }

    Json PayOut(Account& player, const Json& slices) {
        const Json& slice = Draw(slices);
        const std::int64_t chips = slice.at("reward_amount");
        // Whole-number division drops the fraction: 250 chips at 15 percent give a bonus of 37,
        // and 287 are credited. The balance reaches the client by the wallet's push, as the reply
        // holds just the slice and the bonus.
        const std::int64_t vipBonus = chips * Server().Get<Vip>().LevelOf(player).at("hourly_reward").get<int>() / 100;
        Server().Balances().Credit(player, Currency::Chips, chips + vipBonus);
        return {{"progress", ProgressOf(player)}, {"reward", slice}, {"vip_bonus", vipBonus}};
    }

    const Json& Draw(const Json& slices) {
        // Walks the slices, taking each rate off the roll until it falls below zero, so a slice is
        // hit in proportion to its rate. With rates 0.5, 0.3 and 0.2, a roll of 0.65 goes to 0.15
        // and then to -0.15, which picks the second.
        double roll = Server().Random().Fraction();
        for (const Json& slice : slices) {
            roll -= slice.at("drop_rate").get<double>();
            if (roll < 0) return slice;
        }
        // Reached when the rates add up to no more than the roll, which rounding alone can cause.
        return slices.front();
    }

    void RewardAdvertisement(Request& request) {
        Json& state = StateOf(request.Player());
        // A free spin sets this flag and payment clears it, so each free spin is worth one
        // advertisement at most. Unused ones do not add up, and a mega spin grants none.
        if (!state.value("can_watch_ads", false)) return request.Fail(GenericFailure);
        state["can_watch_ads"] = false;
        Server().Balances().Credit(request.Player(), Currency::Chips, _catalogue.at("ad_reward"));
        request.Reply({{"reward", _catalogue.at("ad_reward")}});
    }

    TimeSpan Interval() const { return std::chrono::hours(_catalogue.at("free_every_hours").get<int>()); }

    /// A locked wheel never comes due.
    TimeSpan WaitOf(Account& player) const {
        if (player.Stats.Played < GamesToUnlock) return Interval();
        // Without a stored time the due date is the start of 1970, so the first free spin is ready
        // as soon as the wheel unlocks.
        const DateTime due = FromUnixSeconds(StateOf(player).value("next_free_at", std::int64_t{0}));
        return std::max<TimeSpan>(due - Clock::UtcNow(), 0ms);
    }

    Json ProgressOf(Account& player) const {
        return {{"next_free_spin_in", WaitOf(player).count()},
                {"can_watch_ads", StateOf(player).value("can_watch_ads", false)}};
    }

    // Inserts an empty array when there is none and otherwise leaves the list alone. The reference
    // leads into the stored state, so changes made through it persist.
    Json& OwnedBy(Account& player) const { return StateOf(player).emplace("owned", Json::array()).first.value(); }

    const Json _catalogue = ReadCatalogue("lucky_wheel");
};

const Registration<LuckyWheels> registration("lucky_wheel");

}  // namespace
}  // namespace velmora::server
