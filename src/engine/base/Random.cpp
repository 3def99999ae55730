/*
 * Draws every number from one shared Mersenne Twister, seeded by the system until Seed resets it.
 */
#include "engine/base/Random.h"

#include <random>

namespace velmora {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Random::Range(int min, int max) {
    return max <= min ? min : std::uniform_int_distribution(min, max - 1)(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest result is 1 - 2^-24,
    // never 1.
    return static_cast<float>(Generator()() >> 40) / static_cast<float>(1 << 24);
}

std::string Random::Guid() {
    const std::uint64_t high = Generator()();
    const std::uint64_t low = Generator()();
    // Fourteen bits under 0x8000 make the fourth group run from 8000 to bfff.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xffff, high & 0xfff,
                       0x8000 | (low >> 50), low & 0xffffffffffff);
}

}  // namespace velmora
