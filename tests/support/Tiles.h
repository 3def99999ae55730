#pragma once

/// Tile ids by colour and number.
namespace velmora::tiles {

constexpr int Red(int number) {
    return number - 1;
}
constexpr int Blue(int number) {
    return 12 + number;
}
constexpr int Black(int number) {
    return 25 + number;
}
constexpr int Yellow(int number) {
    return 38 + number;
}
constexpr int Twin(int id) {
    return (id + 52) % 104;
}
inline constexpr int FalseJoker = 104;

}  // namespace velmora::tiles
