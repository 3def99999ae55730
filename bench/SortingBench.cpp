#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>

#include "rules/Sorting.h"

namespace velmora {
namespace {

/// Red 4, Red 5 to 10 twice and both okeys: the most arrangements of any known hand. Budget: one frame, 16 ms.
void SortWorstKnownHand(benchmark::State& state) {
    constexpr int Indicator = 11;
    const auto hand = CardData::FromIds({3, 4, 5, 6, 7, 8, 9, 56, 57, 58, 59, 60, 61, 12, 64}, Indicator);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sorting::SortSeries(hand, Indicator));
    }
}
BENCHMARK(SortWorstKnownHand)->Unit(benchmark::kMillisecond);

/// Nearly as many, with three tiles that fit nowhere, so that the search cannot end early.
void SortHandWithoutPerfectArrangement(benchmark::State& state) {
    constexpr int Indicator = 11;
    const auto hand = CardData::FromIds({4, 5, 6, 7, 8, 56, 57, 58, 59, 60, 12, 64, 26, 24, 41}, Indicator);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Sorting::SortSeries(hand, Indicator));
    }
}
BENCHMARK(SortHandWithoutPerfectArrangement)->Unit(benchmark::kMillisecond);

/// Shuffled deals of 15. Budget for the median: 100 microseconds.
void SortDealtHands(benchmark::State& state) {
    std::mt19937 random(1);
    std::vector<int> ids(CardData::FirstFakeJokerId);
    std::iota(ids.begin(), ids.end(), 0);
    std::vector<double> seconds;
    for (auto _ : state) {
        std::shuffle(ids.begin(), ids.end(), random);
        const auto hand = CardData::FromIds({ids.begin(), ids.begin() + 15}, ids.back());
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Sorting::SortSeries(hand, ids.back()));
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.SetIterationTime(seconds.back());
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["slowest_us"] = seconds.back() * 1e6;
}
BENCHMARK(SortDealtHands)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
