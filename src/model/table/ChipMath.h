#pragma once

#include <cstdint>
#include <stdexcept>

/// Arithmetic on amounts that came from the server: an overflow throws instead of wrapping.
namespace velmora::ChipMath {

inline std::int64_t Add(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) throw std::overflow_error("Chip amount out of range");
    return sum;
}

inline std::int64_t Subtract(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) throw std::overflow_error("Chip amount out of range");
    return difference;
}

inline std::int64_t Multiply(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) throw std::overflow_error("Chip amount out of range");
    return product;
}

}  // namespace velmora::ChipMath
