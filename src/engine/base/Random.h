#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velmora {

/// The one random source of the game; a seed repeats a run. Main thread only, and not for secrets.
class Random {
public:
    static void Seed(std::uint64_t seed);
    /// From `min` up to but not including `max`; `min` when the range is empty.
    static int Range(int min, int max);
    static float Range(float min, float max);
    /// From 0 up to 1.
    static float Value();
    /// A 36-character identifier in the usual 8-4-4-4-12 form.
    static std::string Guid();

    template <class List>
    static void Shuffle(List& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) std::swap(list[i], list[Range(0, i + 1)]);
    }
};

}  // namespace velmora
