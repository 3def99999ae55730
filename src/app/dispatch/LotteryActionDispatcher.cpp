/*
 * Applies lottery replies to the LotteryManager and tells the player why a ticket purchase was
 * refused. Lists of lotteries, tickets and winners are taken only when the reply has them, so one
 * without its list leaves the stored data alone. Purchases go by the result code instead.
 */
#include "app/dispatch/LotteryActionDispatcher.h"

#include "core/Helpers.h"
#include "core/JsonExtensions.h"
#include "model/lottery/LotteryManager.h"
#include "net/Results.h"
#include "net/ServerCommands.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// The refusal names no price.
constexpr std::int64_t ChipsOfferedForTickets = 20'000;

void HandleGetLotteries(const Json& reply) {
    if (const Json* lotteries = TryGetJArray(reply, "lotteries"))
        LotteryManager::Instance()->UpdateLotteries(*lotteries);
}

void HandleBuyLotteryTickets(const Json& reply) {
    ViewManager& views = *ViewManager::Instance();
    switch (Helpers::Result(reply)) {
        // The whole reply is handed over, so the LotteryManager picks out the fields it needs.
        case Results::Success: return LotteryManager::Instance()->BuyTickets(reply);
        case Results::LotteryInvalid:
        // Both codes get the same toast: the player is not told whether the lottery or its
        // template was invalid.
        case Results::LotteryInvalidTemplate: return views.Toast(Localised("Geçersiz Piyango"));
        case Results::LotteryAllTicketsSold: return views.Toast(Localised("Üzgünüm, tüm biletler satılmış."));
        case Results::LotteryUserLimitReached:
            return views.Toast(Localised("Bu piyango için daha fazla bilet alamazsın"));
        // Treated as a shortage of chips, so the player gets a fixed offer instead of a toast.
        case Results::LotteryNoTicketsBought: return views.NotEnoughChips(ChipsOfferedForTickets);
        default: return;
    }
}

void HandleGetTickets(const Json& reply) {
    if (const Json* tickets = TryGetJArray(reply, "tickets")) LotteryManager::Instance()->SetOwnedTickets(*tickets);
}

void HandleGetWinners(const Json& reply) {
    const Json* results = TryGetJArray(reply, "results");
    if (!results) return;
    // Winners come in pages. When the paging fields are left out, the page counts as the last one,
    // with -1 as the next id.
    LotteryManager::Instance()->SetWinnerResults(*results, GetBool(reply, "has_more", false),
                                                 GetInt(reply, "next_id", -1));
}

/// Other people's wins interrupt nobody's game.
void HandleLotteryAnnounceWinner(const Json& /*message*/) {}

}  // namespace

LotteryActionDispatcher::LotteryActionDispatcher() {
    Route(ServerCommands::LotteryGetLotteries, HandleGetLotteries);
    Route(ServerCommands::LotteryBuyTickets, HandleBuyLotteryTickets);
    Route(ServerCommands::LotteryGetTickets, HandleGetTickets);
    Route(ServerCommands::LotteryGetWinners, HandleGetWinners);
    Route(ServerCommands::LotteryAnnounceWinner, HandleLotteryAnnounceWinner);
}

}  // namespace velmora
