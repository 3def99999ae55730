#include <benchmark/benchmark.h>

#include <random>

#include "ui/FreeRoom.h"

namespace velmora {
namespace {

/// A toast over a crowded popup in a 20:9 window looks for room every quarter of a second: 600 pieces drawn, a spot of
/// 900x90 pixels. Budget: a small part of a frame, 0.5 ms.
void FindRoomBesideACrowdedPopup(benchmark::State& state) {
    const Rect window{{}, {2400, 1080}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(300, 2100), y(150, 930), side(20, 160);
    std::vector<Rect> taken;
    for (int piece = 0; piece < 600; ++piece) taken.push_back({{x(random), y(random)}, {side(random), side(random)}});
    for (auto _ : state) {
        benchmark::DoNotOptimize(ClearSpot({900, 90}, {1200, 990}, window, taken, 16));
    }
}
BENCHMARK(FindRoomBesideACrowdedPopup)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
