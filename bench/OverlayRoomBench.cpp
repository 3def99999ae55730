#include <benchmark/benchmark.h>

#include <random>

#include "engine/scene/Camera.h"
#include "ui/FreeRoom.h"
#include "ui/OverlayLanes.h"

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

/// The lobby's floor at 2400x1080 is divided for every rider that asks, several times a frame: the stretches left by
/// its cards, the count of players and the chests, then by the cards' room as well. Budget: 20 us for both.
void DivideTheLobbysFloor(benchmark::State& state) {
    const Rect floor{{215, 6}, {1970, 932}};
    std::vector<Rect> taken{{{470, 610}, {1460, 350}}, {{1090, 960}, {230, 44}}};
    for (int slot = 0; slot < 4; ++slot) taken.push_back({{715 + slot * 248.0f, 14}, {240, 218}});
    taken.push_back({{1700, 90}, {76, 76}});
    for (auto _ : state) {
        const Rect cards = RoomyStretch(floor, taken, 560);
        std::vector<Rect> rest = taken;
        rest.push_back({{cards.Max().x - 572, cards.Min.y}, {572, cards.Size.y}});
        benchmark::DoNotOptimize(FreeStretches(floor, rest));
    }
}
BENCHMARK(DivideTheLobbysFloor)->Unit(benchmark::kMicrosecond);

/// The same floor as the lanes divide it, through to the stretch that the messages take: one as wide as a toast, else
/// a narrower one. Budget: 20 us.
void FindTheMessagesRoomOnTheLobbysFloor(benchmark::State& state) {
    Screen::Resize({2400, 1080});
    const Rect floor{{215, 6}, {1970, 932}};
    std::vector<Rect> taken{{{470, 610}, {1460, 350}}, {{1090, 960}, {230, 44}}, {{1700, 90}, {76, 76}}};
    for (int slot = 0; slot < 4; ++slot) taken.push_back({{715 + slot * 248.0f, 14}, {240, 218}});
    const int page = 0;
    OverlayLanes::OpenShared([floor] { return floor; }, 560, &page);
    for (const Rect& place : taken) OverlayLanes::Protect(&place, [place] { return place; });
    for (auto _ : state) {
        benchmark::DoNotOptimize(OverlayLanes::Room(OverlayLane::Messages));
    }
    const Rect room = OverlayLanes::Room(OverlayLane::Messages);
    state.SetLabel(fmt::format("{:.0f}x{:.0f}", room.Size.x, room.Size.y));
    for (const Rect& place : taken) OverlayLanes::Unprotect(&place);
    OverlayLanes::Close(OverlayLane::Messages, &page);
    OverlayLanes::Close(OverlayLane::Cards, &page);
}
BENCHMARK(FindTheMessagesRoomOnTheLobbysFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
