/*
 * Keeps the last lottery lists the server sent and raises an event after a list is replaced, so
 * listeners can read the new one through the accessors. Requests leave through LotteryServices,
 * and replies come back into UpdateLotteries, BuyTickets and the setters. A purchase changes no
 * list here: it asks for fresh lists instead.
 */
#include "model/lottery/LotteryManager.h"

#include "core/JsonExtensions.h"
#include "core/sound/SoundManager.h"
#include "model/account/UserServices.h"
#include "model/lottery/LotteryServices.h"
#include "ui/ViewManager.h"

namespace velmora {

void LotteryManager::FetchLotteries() {
    _isFetchingLotteries = true;
    LotteryServices::GetLotteries();
}

// The list is sorted before listeners run, so they can rely on the smallest prize being first. The
// fetching flag drops after the event, so IsFetchingLotteries still answers true inside a
// listener.
void LotteryManager::UpdateLotteries(const Json& lotteries) {
    _lotteryList = LotteryData::FromJArray(&lotteries);
    std::ranges::sort(_lotteryList, {}, &LotteryData::Reward);
    OnLotteriesUpdated.Raise();
    _isFetchingLotteries = false;
}

// A reply without both keys is dropped silently. After a purchase the sold counts and the owned
// tickets are both out of date, hence the two requests at the end.
void LotteryManager::BuyTickets(const Json& reply) const {
    if (!HasKey(reply, "lottery") || !HasKey(reply, "tickets")) return;
    const int count = static_cast<int>(GetJArray(reply, "tickets").size());
    ViewManager::Instance()->Alert(
        Localised("Bilet alındı"),
        Localised("Bu piyango için toplam {0} bilet satın aldın. Biletlerini Biletlerim bölümünden takip edebilirsin.",
                  count));
    SoundManager::Play(SoundKey::PiggyDeposit);
    UserServices::RefreshChips();
    OnBoughtTickets.Raise(count);
    LotteryServices::GetLotteries();
    LotteryServices::GetTickets();
}

void LotteryManager::SetOwnedTickets(const Json& tickets) {
    _ownedTickets = LotteryTicketData::FromJArray(&tickets);
    OnTicketsUpdated.Raise();
}

void LotteryManager::SetWinnerResults(const Json& results, bool hasMore, int nextId) {
    _winnerResults = LotteryResultData::FromJArray(&results);
    _nextId = nextId;
    _hasMoreWinners = hasMore;
    OnWinnerResultsUpdated.Raise();
}

void LotteryManager::WinnerAnnounced(const Json& announcement) const {
    ViewManager::Instance()->Show(ViewKey::LotteryAnnouncement, LotteryAnnouncementData::FromJson(announcement));
}

// Lotteries with equal prizes answer with the tier of whichever stands first in the sorted list.
int LotteryManager::GetTierFromReward(std::int64_t reward) const {
    const auto found = std::ranges::find(_lotteryList, reward, &LotteryData::Reward);
    return found == _lotteryList.end() ? 1 : found->Tier;
}

}  // namespace velmora
