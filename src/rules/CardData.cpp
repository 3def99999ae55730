/*
 * Derives a tile's colour, number and points from its id by division and remainder, and finds
 * twins by stepping one set of 52 further. SetId stores the results, so later comparisons read
 * fields. Tests that depend on the indicator take its id as an argument and treat a negative one
 * as none.
 */
#include "rules/CardData.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr int FakeJokerSum = 15;
constexpr int HighestSum = 10;

bool IsNumbered(int id) {
    return id >= 0 && id < CardData::FirstFakeJokerId;
}

CardSuit SuitOf(int id) {
    // Id 70 is 18 within its set, and 18 / 13 gives 1, Blue; its number is 70 % 13 + 1 = 6.
    return id < 0 ? CardSuit::Red : static_cast<CardSuit>(id % CardData::SetSize / CardData::NumbersPerSuit);
}

int NumberOf(int id) {
    return id % CardData::NumbersPerSuit + 1;
}

int OkeyNumber(int gostergeId) {
    // The okey is one above the indicator, and 13 wraps round to 1.
    return NumberOf(gostergeId) % CardData::NumbersPerSuit + 1;
}

}  // namespace

CardData::CardData(int id, int gostergeId) {
    SetId(id, gostergeId);
}

std::vector<CardData> CardData::FromIds(const std::vector<int>& ids, int gostergeId) {
    std::vector<CardData> cards;
    cards.reserve(ids.size());
    for (int id : ids) {
        cards.emplace_back(id, gostergeId);
    }
    return cards;
}

void CardData::SetId(int id, int gostergeId) {
    // The id must be stored first, because IsFakeJoker reads it below.
    _id = id;
    _suit = GetSuitFromId(id, gostergeId);
    if (id >= 0) {
        // Without an indicator the clamp to -1 gives a false joker the number 1.
        _number = IsFakeJoker() ? OkeyNumber(std::max(gostergeId, HiddenId)) : NumberOf(id);
    }
}

int CardData::Sum() const {
    return IsFakeJoker() ? FakeJokerSum : std::min(_number, HighestSum);
}

int CardData::DuplicateId() const {
    if (_id < 0) {
        return HiddenId;
    }
    // The false jokers are each other's twins: 104 ^ 1 is 105, and back.
    return IsFakeJoker() ? _id ^ 1 : GetAlternateJokerId(_id);
}

bool CardData::IsOtherGosterge(int gostergeId) const {
    // The range check matters: the arithmetic alone would match false joker 104 to indicator 52,
    // and face-down -1 to indicator 51.
    return IsNumbered(_id) && GetAlternateJokerId(_id) == gostergeId;
}

bool CardData::HasGostergeColor(int gostergeId) const {
    return gostergeId >= 0 && _suit == SuitOf(gostergeId);
}

bool CardData::HasNextValueWithJoker(const CardData& prev, int jokerCount) const {
    return jokerCount != 0 && _number == prev._number + jokerCount + 1;
}

CardSuit CardData::GetSuitFromId(int id, int gostergeId) {
    return SuitOf(id >= FirstFakeJokerId ? gostergeId : id);
}

int CardData::GetSumFromId(int id) {
    return std::min(NumberOf(id), HighestSum);
}

int CardData::GetAlternateJokerId(int id) {
    // Maps 10 to 62 and 62 back to 10.
    return (id % FirstFakeJokerId + SetSize) % FirstFakeJokerId;
}

bool CardData::IsCardOkey(int id, int gostergeId) {
    return IsNumbered(id) && gostergeId >= 0 && SuitOf(id) == SuitOf(gostergeId) &&
           NumberOf(id) == OkeyNumber(gostergeId);
}

bool CardData::IsCardCarpanli(int id, int gostergeId) {
    return id >= FirstFakeJokerId || (id >= 0 && gostergeId >= 0 && SuitOf(id) == SuitOf(gostergeId));
}

std::string CardData::ShowColoredFormat(int /*id*/) {
    return "??";
}

std::vector<int> IdsOf(const std::vector<CardData>& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (const CardData& card : cards) {
        ids.push_back(card.Id());
    }
    return ids;
}

bool GameExtensions::IsDuplicate(const CardData& a, const CardData& b) {
    // Two face-down tiles both have -1 as id and as DuplicateId, so without the validity check
    // they would pass as twins.
    return CardData::IsValidId(a.Id()) && a.DuplicateId() == b.Id();
}

}  // namespace velmora
