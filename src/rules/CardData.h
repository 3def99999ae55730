#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora {

/// The tile colours, in the order in which they sort.
enum class CardSuit { Red, Blue, Black, Yellow };

/// A tile by its id: 0 to 51 are four colours of 13, 52 to 103 their twins, 104 and 105 the false jokers, and a
/// negative id is a face-down tile. The okey follows the indicator (the gösterge), whose id the tests below take;
/// while there is no indicator, nothing is an okey.
class CardData {
public:
    static constexpr int HiddenId = -1;
    static constexpr int NumbersPerSuit = 13;
    static constexpr int SetSize = 52;
    static constexpr int FirstFakeJokerId = 104;
    static constexpr int TileCount = 106;

    CardData() = default;
    /// The indicator only matters to a false joker, which takes the okey's colour and number here, once.
    CardData(int id, int gostergeId);
    static std::vector<CardData> FromIds(const std::vector<int>& ids, int gostergeId);

    int Id() const { return _id; }
    void SetId(int id, int gostergeId);
    CardSuit Suit() const { return _suit; }
    int Number() const { return _number; }
    /// The tile's point value.
    int Sum() const;
    int DuplicateId() const;

    bool IsFakeJoker() const { return _id >= FirstFakeJokerId; }
    bool IsOkey(int gostergeId) const { return IsCardOkey(_id, gostergeId); }
    /// Whether this is the indicator's twin.
    bool IsOtherGosterge(int gostergeId) const;
    bool HasGostergeColor(int gostergeId) const;

    bool HasSameSuit(const CardData& other) const { return _suit == other._suit; }
    bool HasNextValue(const CardData& prev) const { return _number == prev._number + 1; }
    /// Whether exactly `jokerCount` wild tiles bridge the gap from `prev` to this tile.
    bool HasNextValueWithJoker(const CardData& prev, int jokerCount) const;

    bool operator==(const CardData& other) const { return _id == other._id; }
    std::string ToString() const { return std::to_string(_id); }

    /// Whether the id names one of the 106 tiles.
    static bool IsValidId(int id) { return id >= 0 && id < TileCount; }
    static CardSuit GetSuitFromId(int id, int gostergeId);
    static int GetSumFromId(int id);
    static int GetAlternateJokerId(int id);
    static bool IsCardOkey(int id, int gostergeId);
    /// Whether the tile counts on a multiplier table: a false joker, or any tile of the indicator's colour.
    static bool IsCardCarpanli(int id, int gostergeId);
    static std::string ShowColoredFormat(int id);

private:
    int _id = HiddenId;
    CardSuit _suit = CardSuit::Red;
    int _number = 0;
};

std::vector<int> IdsOf(const std::vector<CardData>& cards);

namespace GameExtensions {

/// Whether two tiles are twins.
bool IsDuplicate(const CardData& a, const CardData& b);

}  // namespace GameExtensions

}  // namespace velmora

template <>
struct std::hash<velmora::CardData> {
    std::size_t operator()(const velmora::CardData& card) const { return std::hash<int>{}(card.Id()); }
};
