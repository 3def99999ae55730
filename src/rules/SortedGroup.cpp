/*
 * Answers questions about a group by searching its tiles in rack order, adds up the leftovers of a
 * sort, and converts groups to and from their id lists. Okeys are recognised through the indicator
 * passed in, not stored, and a run's ends are worked out from the nearest real tile. A search
 * without a match gives -1.
 */
#include "rules/SortedGroup.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velmora {
namespace {

template <class Test>
int IndexWhere(const std::vector<CardData>& cards, Test test) {
    const auto found = std::find_if(cards.begin(), cards.end(), test);
    return found == cards.end() ? -1 : static_cast<int>(found - cards.begin());
}

int FirstRealIndex(const std::vector<CardData>& cards, int gostergeId) {
    return IndexWhere(cards, [&](const CardData& card) { return !card.IsOkey(gostergeId); });
}

}  // namespace

int SortedGroup::IndexOfId(int id) const {
    return IndexWhere(Cards, [&](const CardData& card) { return card.Id() == id; });
}

bool SortedGroup::Clashes(const SortedGroup& other) const {
    // Compares ids, so two groups that each hold one of two twins do not clash.
    return IndexWhere(Cards, [&](const CardData& card) { return other.Contains(card); }) >= 0;
}

int SortedGroup::GetJokerIndex(int gostergeId) const {
    return IndexWhere(Cards, [&](const CardData& card) { return card.IsOkey(gostergeId); });
}

CardSuit SortedGroup::GroupSuit(int gostergeId) const {
    // In a group of okeys alone, the -1 becomes 0 and the first okey's colour is used. An empty
    // group makes `at` throw.
    return Cards.at(static_cast<std::size_t>(std::max(FirstRealIndex(Cards, gostergeId), 0))).Suit();
}

int SortedGroup::GetMinNumberInRun(int gostergeId) const {
    const int index = FirstRealIndex(Cards, gostergeId);
    // The index equals the number of okeys in front: okey, okey, 5 starts at 5 - 2 = 3. This
    // relies on the tiles lying in ascending order.
    return index < 0 ? 0 : Cards[static_cast<std::size_t>(index)].Number() - index;
}

int SortedGroup::GetMaxNumberInRun(int gostergeId) const {
    const auto last =
        std::find_if(Cards.rbegin(), Cards.rend(), [&](const CardData& card) { return !card.IsOkey(gostergeId); });
    // Counts the okeys behind the last real tile, so 4, 5, okey ends at 6. For 12, 13, 1 the
    // result is 1, so such a run does not count as ending with 13.
    return last == Cards.rend() ? 0 : last->Number() + static_cast<int>(last - Cards.rbegin());
}

std::string SortedGroup::GetHash(const std::vector<CardData>& cards) {
    std::vector<int> ids = IdsOf(cards);
    // Sorting makes the text independent of the rack order, unlike ToString.
    std::sort(ids.begin(), ids.end());
    return fmt::format("{}", fmt::join(ids, ","));
}

std::string SortedGroup::ToString() const {
    return fmt::format("{}", fmt::join(IdsOf(Cards), ", "));
}

nlohmann::ordered_json SortedGroup::ToJson(int index) const {
    // The id written is the caller's index, not the group's own Id.
    return {{"id", index}, {"cards", IdsOf(Cards)}};
}

int SortingResult::Deadwood() const {
    int sum = 0;
    for (const CardData& card : DeadwoodCards) {
        sum += card.Sum();
    }
    return sum;
}

int SortingResult::GetHighestDeadwoodSum() const {
    // Without leftovers the result is 0.
    int highest = 0;
    for (const CardData& card : DeadwoodCards) {
        highest = std::max(highest, card.Sum());
    }
    return highest;
}

ServerCardGroup ServerCardGroup::FromJson(const nlohmann::ordered_json& json) {
    // A missing key or a value of the wrong type throws, and in FromJArray one such item abandons
    // the whole list.
    return {json.at("id").get<int>(), json.at("cards").get<std::vector<int>>()};
}

std::vector<ServerCardGroup> ServerCardGroup::FromJArray(const nlohmann::ordered_json& array) {
    std::vector<ServerCardGroup> groups;
    for (const auto& item : array) {
        groups.push_back(FromJson(item));
    }
    return groups;
}

ServerCardGroup ServerCardGroup::FromSortedGroup(const SortedGroup& group) {
    return {group.Id, IdsOf(group.Cards)};
}

}  // namespace velmora
