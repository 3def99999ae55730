/*
 * Runs the sorting rules on a worker and announces the outcome through static events. Both sorts
 * go through Run, which keeps a count of running sorts around the work and the settling delay.
 * FindGroups bypasses Run: it works at once on the caller's thread and never counts as sorting.
 */
#include "model/table/SortingHelper.h"

#include "rules/Sorting.h"

namespace velmora {
namespace {

constexpr Seconds SeriesSettlingTime = 500ms;
constexpr Seconds PairsSettlingTime = 1000ms;

}  // namespace

Task<SortingResult> SortingHelper::Sort(std::vector<CardData> cards, int gostergeId, bool invokeEvent,
                                        bool isAutoSort) {
    // The lambda captures by value, so the worker reads its own tiles whatever the caller does
    // with theirs.
    return Run([=] { return Sorting::SortSeries(cards, gostergeId); }, invokeEvent, isAutoSort);
}

Task<SortingResult> SortingHelper::SortPairs(std::vector<CardData> cards, int gostergeId, bool gostergeShown,
                                             bool invokeEvent) {
    Log::Warning("---   S O R T I N G    P A I R S   ---");
    return Run([=] { return Sorting::SortPairs(cards, gostergeId, gostergeShown); }, invokeEvent, false);
}

Task<SortingResult> SortingHelper::Run(std::function<SortingResult()> sort, bool invokeEvent, bool isAutoSort) {
    CountSort(+1);
    SortingResult result;
    try {
        result = co_await OnWorker(std::move(sort));
    } catch (...) {
        // A failed sort must give its count back, or IsSorting would stay true for good. It raises
        // no OnSortFinished and skips the delay.
        CountSort(-1);
        throw;
    }
    if (result.IsPairs) {
        Log::Warning("--- SORT ---  Group count: {0}, Deadwood count: {1}", result.BestResults.size(),
                     result.DeadwoodCount());
    }
    if (invokeEvent) OnSortFinished.Raise(result.BestResults, result.DeadwoodCards, isAutoSort);
    // The count is held through this delay, so IsSorting is still true when listeners receive the
    // result.
    co_await Delay(result.IsPairs ? PairsSettlingTime : SeriesSettlingTime);
    CountSort(-1);
    co_return result;
}

void SortingHelper::CountSort(int change) {
    // The event follows every change, not only a flip: two overlapping sorts raise true, true,
    // true, false.
    _runningSorts += change;
    OnSortingChanged.Raise(IsSorting());
}

void SortingHelper::FindGroups(const std::vector<CardData>& cards, int gostergeId, bool updateDeadwood) {
    const SortingResult result = Sorting::FindGroups(cards, gostergeId);
    if (updateDeadwood) DeadwoodUpdated.Raise(result.Deadwood(), result.GetHighestDeadwoodSum());
    FindGroupsFinished.Raise(result.BestResults, result.DeadwoodCards);
}

}  // namespace velmora
