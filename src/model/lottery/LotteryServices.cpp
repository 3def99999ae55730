/*
 * Builds one command for each lottery request and sends it, returning nothing to the caller; the
 * lists that answer arrive later through LotteryManager.
 */
#include "model/lottery/LotteryServices.h"

#include "net/Requests.h"

namespace velmora {

using namespace Requests;
using namespace ServerCommands;

void LotteryServices::GetLotteries() {
    Send(Create(LotteryGetLotteries));
}

void LotteryServices::GetTickets() {
    Send(Create(LotteryGetTickets));
}

void LotteryServices::GetWinners(bool /*hasMore*/) {
    Send(Create(LotteryGetWinners));
}

// Neither number is checked here. The limit per user is left to the server.
void LotteryServices::BuyTickets(int lotteryId, int count) {
    Send(Create(LotteryBuyTickets).Put("lottery_id", lotteryId).Put("count", count));
}

void LotteryServices::GetUnseenRewards() {
    Send(Create(LotteryGetUnseenRewards));
}

void LotteryServices::MarkLotteryRewardSeen(int rewardId) {
    Send(Create(LotteryMarkLotteryRewardSeen).Put("id", rewardId));
}

}  // namespace velmora
