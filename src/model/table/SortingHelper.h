#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Task.h"
#include "rules/SortedGroup.h"

namespace velmora {

/// Sorts hands off the main thread. Every sort copies its tiles and owns its result, so sorts may overlap.
class SortingHelper : public Trackable {
public:
    static inline Event<bool> OnSortingChanged;
    /// The groups, the leftovers, and whether the sort was automatic. Raised before the settling time.
    static inline Event<std::vector<SortedGroup>, std::vector<CardData>, bool> OnSortFinished;
    /// Raised by FindGroups alone: the leftovers' points, and the highest of them.
    static inline Event<int, int> DeadwoodUpdated;
    static inline Event<std::vector<SortedGroup>, std::vector<CardData>> FindGroupsFinished;

    Task<SortingResult> Sort(std::vector<CardData> cards, int gostergeId, bool invokeEvent, bool isAutoSort = false);
    Task<SortingResult> SortPairs(std::vector<CardData> cards, int gostergeId, bool gostergeShown, bool invokeEvent);
    /// Groups the tiles as they stand, without moving any.
    void FindGroups(const std::vector<CardData>& cards, int gostergeId, bool updateDeadwood);

    /// True from the start of a sort until the last one running has settled.
    bool IsSorting() const { return _runningSorts > 0; }

private:
    Task<SortingResult> Run(std::function<SortingResult()> sort, bool invokeEvent, bool isAutoSort);
    void CountSort(int change);

    int _runningSorts = 0;
};

}  // namespace velmora
