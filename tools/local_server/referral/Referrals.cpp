/*
 * Lets a player claim another's referral code, once, and rewards both. The player's state
 * remembers the inviter, which bars a second claim, and the inviter's state counts the claims,
 * which caps them. Claim finds the inviter and asks Refusal before it writes anything. The terms
 * sent at sign-in come from the same catalogue that Refusal checks against.
 */
#include "local_server/rewards/UnclaimedRewards.h"

namespace velmora::server {
namespace {

constexpr int BelowTablesPlayed = 80008003;
constexpr int ProfileTooOld = 80008004;
constexpr int AllRewardsClaimed = 80008005;
constexpr int CodeInvalid = 80008006;
constexpr int TryingOwnCode = 80008007;
constexpr int AlreadyClaimed = 80008008;

constexpr char InstallPage[] =
    "<!doctype html><title>Velmora</title><h1>Velmora</h1>"
    "<p>This page of the local development server stands in for the store page.";

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char may hold.
std::string Capitals(std::string text) {
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

/// An account's tag is its referral code. A new player may claim one code, which rewards both sides.
class Referrals : public Feature {
    void Start() override {
        Handle("rf_1", &Referrals::Claim);
        Server().Web().Serve("/install", {"text/html; charset=utf-8", InstallPage});
    }

    void WhenAuthorising(Account& player, Json& reply) override {
        reply["referral"] = {{"id", player.Id}, {"code", Capitals(player.Tag)}, {"users_claimed", ClaimsOf(player)}};
        for (const char* key : {"max_users", "reward_per_user", "max_days", "tables_required"}) {
            reply["referral"][key] = Term(key);
        }
    }

    void Claim(Request& request) {
        Account& player = request.Player();
        const std::string code = Capitals(request.Text("code"));
        // Both sides are put in capitals, so a code may be typed in either case.
        Account* inviter = Server().Accounts().FindIf([&](const Account& each) { return Capitals(each.Tag) == code; });
        if (!inviter) return request.Fail(CodeInvalid);
        // Relies on Success being zero: any other result is taken as a refusal and sent as the
        // error code.
        if (const int refusal = Refusal(player, *inviter)) return request.Fail(refusal);

        StateOf(player)["inviter"] = inviter->Id;
        StateOf(*inviter)["claims"] = ClaimsOf(*inviter) + 1;
        auto& rewards = Server().Get<UnclaimedRewards>();
        // Both rewards go to the unclaimed ones instead of straight to the balance.
        rewards.Grant(player, Currency::Chips, Term("claimer_reward"), "referral");
        rewards.Grant(*inviter, Currency::Chips, Term("reward_per_user"), "referral");
        request.Reply();
    }

    // The first rule that fails decides the code. All but the last concern the claimer or the
    // pair; the last asks whether the inviter has room left.
    int Refusal(Account& player, Account& inviter) const {
        if (&inviter == &player) return TryingOwnCode;
        if (StateOf(player).contains("inviter")) return AlreadyClaimed;
        if (Clock::UtcNow() - player.CreatedAt > std::chrono::days(Term("max_days"))) return ProfileTooOld;
        if (player.Stats.Played < Term("tables_required")) return BelowTablesPlayed;
        // With a limit of 10, the inviter's tenth claim still passes, since 9 are counted by then,
        // and the eleventh is refused.
        return ClaimsOf(inviter) < Term("max_users") ? Success : AllRewardsClaimed;
    }

    // Zero for an account whose code nobody has claimed.
    int ClaimsOf(Account& account) const { return StateOf(account).value("claims", 0); }
    int Term(const char* key) const { return _terms.at(key); }

    const Json _terms = ReadCatalogue("referral");
};

const Registration<Referrals> registration("referrals");

}  // namespace
}  // namespace velmora::server
