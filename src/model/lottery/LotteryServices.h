#pragma once

namespace velmora {

/// The requests of the lottery.
class LotteryServices {
public:
    static void GetLotteries();
    static void GetTickets();
    static void GetWinners(bool /*hasMore*/);
    static void BuyTickets(int lotteryId, int count);
    static void GetUnseenRewards();
    static void MarkLotteryRewardSeen(int rewardId);
};

}  // namespace velmora
