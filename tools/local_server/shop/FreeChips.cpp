/*
 * Gives out chips and gems without a purchase, through coupon codes and through a ladder of steps
 * that are claimed one at a time. Coupons notes the used codes per account and counts the claims
 * per code in shared state. WatchWin keeps a step index and a renewal time per account. Both take
 * their amounts from a catalogue and write the state before they credit.
 */
#include <algorithm>

#include "local_server/Feature.h"

namespace velmora::server {
namespace {

/// Codes that each account may redeem once.
class Coupons : public Feature {
    static constexpr int AlreadyUsed = 1;
    static constexpr int NotFound = 2;
    static constexpr int InventoryEmpty = 3;
    static constexpr int Expired = 7;

    void Start() override { Handle("co_1", &Coupons::Claim); }

    void Claim(Request& request) {
        std::string code = request.Text("code");
        // Lookups are in upper case, so "gift5" finds the key "GIFT5" and a catalogue key with
        // small letters would never match. The unsigned parameter matters because toupper is
        // undefined for negative characters.
        std::ranges::transform(code, code.begin(), [](unsigned char letter) { return std::toupper(letter); });
        if (!_coupons.contains(code)) return request.Fail(NotFound);

        const Json& coupon = _coupons.at(code);
        Json& used = StateOf(request.Player());
        const int claims = SharedState().value(code, 0);
        // Tested before date and stock, so a player who has used a code hears that even after it
        // has run out.
        if (used.contains(code)) return request.Fail(AlreadyUsed);
        // The dates are compared as text, so "until" must have the format of ShortDateText. A
        // coupon without it does not expire.
        if (coupon.contains("until") && coupon.at("until") < ShortDateText(Clock::UtcNow())) {
            return request.Fail(Expired);
        }
        // With a stock of 2, the claims that see 0 and 1 pass and the one that sees 2 fails.
        if (coupon.contains("stock") && claims >= coupon.at("stock").get<int>()) return request.Fail(InventoryEmpty);

        used[code] = true;
        SharedState()[code] = claims + 1;
        Server().Balances().Credit(request.Player(), Currency::Chips, coupon.at("chips"));
        request.Reply({{"chips", coupon.at("chips")}, {"code", code}});
    }

    const Json _coupons = ReadCatalogue("coupons");
};

/// The ladder of rewarded advertisements. The client learns of a renewal only by signing in, so that is when it renews.
class WatchWin : public Feature {
    void Start() override { Handle("us_40", &WatchWin::Reward); }

    void WhenAuthorising(Account& player, Json& reply) override {
        const std::chrono::hours period(_catalogue.at("every_hours").get<int>());
        Json& state = StateOf(player);
        // An account without a ladder counts as due since 1970 and gets one here. A renewal goes
        // back to step 0 even when the old ladder was half climbed, and the next period runs from
        // this sign-in.
        if (Clock::UtcNow() >= FromUnixSeconds(state.value("renews_at", std::int64_t{0}))) {
            state = {{"step", 0}, {"renews_at", UnixSeconds(Clock::UtcNow() + period)}};
        }
        const Json progress{{"id", player.Id},
                            {"current_step_index", state.at("step")},
                            {"renews_in", (FromUnixSeconds(state.at("renews_at")) - Clock::UtcNow()).count()},
                            {"is_completed", state.at("step") >= Steps().size()}};
        reply["watch_win"] = {{"progress", progress}, {"list", Steps()}};
    }

    void Reward(Request& request) {
        Json& state = StateOf(request.Player());
        // Throws if the account has no ladder yet, so WhenAuthorising must have run for it first.
        const std::size_t index = state.at("step");
        if (index >= Steps().size()) return request.Fail(GenericFailure);

        const Json& step = Steps().at(index);
        const auto currency = step.at("reward_type") == "gem" ? Currency::Gems : Currency::Chips;
        state["step"] = index + 1;
        Server().Balances().Credit(request.Player(), currency, step.at("reward_amount"));
        // With five steps, index 4 is the last. The stored step is then 5, and further requests
        // fail until the renewal.
        if (index + 1 == Steps().size()) return request.Reply({{"completed_step", step}, {"is_completed", true}});
        request.Reply({{"completed_step", step}, {"next_step_index", index + 1}});
    }

    const Json& Steps() const { return _catalogue.at("steps"); }

    const Json _catalogue = ReadCatalogue("watch_win");
};

const Registration<Coupons> couponsRegistration("coupons");
const Registration<WatchWin> watchWinRegistration("watch_win");

}  // namespace
}  // namespace velmora::server
