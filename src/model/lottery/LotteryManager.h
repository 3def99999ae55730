#pragma once

#include "core/Singleton.h"
#include "model/lottery/LotteryRecords.h"

namespace velmora {

/// The open lotteries, the player's tickets and the past winners, as the server last sent them.
class LotteryManager : public MonoSingleton<LotteryManager> {
public:
    static inline Event<> OnLotteriesUpdated;
    /// With the number of tickets in the reply.
    static inline Event<int> OnBoughtTickets;
    static inline Event<> OnTicketsUpdated;
    static inline Event<> OnWinnerResultsUpdated;

    void FetchLotteries();

    // From the server
    void UpdateLotteries(const Json& lotteries);
    void BuyTickets(const Json& reply) const;
    void SetOwnedTickets(const Json& tickets);
    void SetWinnerResults(const Json& results, bool hasMore, int nextId);
    void WinnerAnnounced(const Json& announcement) const;

    /// The smallest prize first.
    const std::vector<LotteryData>& LotteryList() const { return _lotteryList; }
    const std::vector<LotteryTicketData>& OwnedTickets() const { return _ownedTickets; }
    const std::vector<LotteryResultData>& WinnerResults() const { return _winnerResults; }
    int NextId() const { return _nextId; }
    bool HasMoreWinners() const { return _hasMoreWinners; }
    bool IsFetchingLotteries() const { return _isFetchingLotteries; }
    /// 1 when no open lottery has that prize.
    int GetTierFromReward(std::int64_t reward) const;

private:
    std::vector<LotteryData> _lotteryList;
    std::vector<LotteryTicketData> _ownedTickets;
    std::vector<LotteryResultData> _winnerResults;
    int _nextId = -1;
    bool _hasMoreWinners = false;
    bool _isFetchingLotteries = false;
};

}  // namespace velmora
