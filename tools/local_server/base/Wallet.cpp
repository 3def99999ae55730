/*
 * Credit and Debit work out a new balance and hand it to Set, which writes it, tracks the highest
 * chip count, queues a push and raises BalanceChanged. The queue holds account and currency but no
 * amount, so SendPushes reports the balance as it stands when the message goes out. Queued
 * accounts are held by pointer and must live until then.
 */
#include "local_server/base/Wallet.h"

#include "local_server/LocalServer.h"

namespace velmora::server {
namespace {

std::int64_t& BalanceOf(Account& account, Currency kind) {
    switch (kind) {
        case Currency::Chips: return account.Chips;
        case Currency::Gems: return account.Gems;
        case Currency::RewardTokens: return account.RewardTokens;
        case Currency::Xp: return account.Xp;
        case Currency::VipPoints: return account.VipPoints;
    }
    throw std::invalid_argument("no such currency");
}

/// The client reads every balance but chips as 32 bits.
std::int64_t CeilingOf(Currency kind) {
    return kind == Currency::Chips ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<int>::max();
}

void RequireNotNegative(std::int64_t amount) {
    if (amount < 0) throw std::invalid_argument(fmt::format("the amount {} is negative", amount));
}

}  // namespace

void Wallet::Credit(Account& account, Currency kind, std::int64_t amount, Notify notify) {
    RequireNotNegative(amount);
    const std::int64_t balance = BalanceOf(account, kind);
    // Compares before adding, so the sum cannot overflow. Gems at 2,147,483,600 credited with 100
    // exceed 2,147,483,647 - 100 and stop at the ceiling; BalanceChanged then shows a rise of 47.
    Set(account, kind, balance > CeilingOf(kind) - amount ? CeilingOf(kind) : balance + amount, notify);
}

bool Wallet::Debit(Account& account, Currency kind, std::int64_t amount, Notify notify) {
    RequireNotNegative(amount);
    const std::int64_t balance = BalanceOf(account, kind);
    if (balance < amount) return false;
    Set(account, kind, balance - amount, notify);
    return true;
}

void Wallet::Set(Account& account, Currency kind, std::int64_t balance, Notify notify) {
    RequireNotNegative(balance);
    const std::int64_t before = std::exchange(BalanceOf(account, kind), balance);
    // A credit or debit of 0 ends here, with no push and no event.
    if (before == balance) return;
    account.Stats.HighestChips = std::max(account.Stats.HighestChips, account.Chips);
    const std::pair change{&account, kind};
    if (notify == Notify::Push && !account.IsBot && std::ranges::find(_unsent, change) == _unsent.end()) {
        _unsent.push_back(change);
    }
    _server.Events().Raise(BalanceChanged{&account, kind, before, balance});
}

Json Wallet::ChipsMessage(const Account& account) const {
    return {{"chips", account.Chips},
            {"rank_ov", _server.Accounts().GlobalRank(account)},
            {"rank_ci", _server.Accounts().CityRank(account)}};
}

void Wallet::SendPushes() {
    // The exchange empties the queue before the first push, so a change queued during the loop
    // waits for the next call. Reward tokens and VIP points leave the queue without a message.
    for (const auto& [account, kind] : std::exchange(_unsent, {})) {
        if (kind == Currency::Chips) _server.Push(*account, "us_3", ChipsMessage(*account));
        if (kind == Currency::Gems) _server.Push(*account, "us_44", {{"gems", account->Gems}});
        if (kind == Currency::Xp) _server.Push(*account, "us_1", {{"xp", account->Xp}});
    }
}

}  // namespace velmora::server
