/*
 * Runs the tile sorter on a hand-stepped clock and checks overlapping sorts, the order of its
 * events and its recovery from an exception. A sort hands back a task, whose await_resume gives
 * the result or rethrows the failure once it has settled.
 */
#include "model/table/SortingHelper.h"

#include <gmock/gmock.h>

#include "engine/scene/Scene.h"

namespace velmora {
namespace {

using testing::ElementsAre;

constexpr int Indicator = 50;

void RunFor(Seconds time) {
    // Stops at 1ms rather than zero, so a rounding remainder in the time cannot add another step.
    for (; time > 1ms; time -= 20ms) {
        // Without this wait a worker's result could arrive a step later on a slow machine.
        Scheduler::WaitForWorkers();
        Clock::Advance(20ms);
        Scene::Step();
    }
}

TEST(SortingHelper, OverlappingSortsKeepTheirOwnTilesAndResults) {
    SortingHelper sorter;
    auto hand = CardData::FromIds({2, 1, 0, 30}, Indicator);
    const auto first = sorter.Sort(hand, Indicator, false);
    // The first sort is still running, so it must own its tiles; the caller's vector is replaced
    // here.
    hand = CardData::FromIds({5, 57, 9}, Indicator);
    RunFor(200ms);
    const auto second = sorter.SortPairs(hand, Indicator, false, false);
    hand.clear();

    RunFor(400ms);
    // 600ms after its start the first sort is done, while the second is 400ms in and keeps
    // IsSorting true.
    ASSERT_FALSE(first.IsRunning());
    EXPECT_TRUE(sorter.IsSorting());
    RunFor(700ms);
    EXPECT_FALSE(sorter.IsSorting());
    EXPECT_THAT(IdsOf(first.await_resume().BestResults.at(0).Cards), ElementsAre(0, 1, 2));
    EXPECT_THAT(IdsOf(first.await_resume().DeadwoodCards), ElementsAre(30));
    EXPECT_THAT(IdsOf(second.await_resume().BestResults.at(0).Cards), ElementsAre(5, 57));
}

TEST(SortingHelper, AnnouncesTheResultBeforeItSettlesAndRecoversFromAFailure) {
    std::vector<std::string> heard;
    const auto busy =
        SortingHelper::OnSortingChanged.Subscribe([&](bool is) { heard.push_back(is ? "busy" : "free"); });
    const auto finished = SortingHelper::OnSortFinished.Subscribe([&] { heard.push_back("result"); });
    SortingHelper sorter;

    sorter.Sort(CardData::FromIds({0, 1, 2}, Indicator), Indicator, true);
    RunFor(460ms);
    // By 460ms the result has been announced, but "free" is still to come.
    EXPECT_THAT(heard, ElementsAre("busy", "result"));
    RunFor(140ms);
    // A hundred default cards make the sort throw. It ends with "free" and without "result", and
    // the exception waits in the task.
    const auto failed = sorter.Sort(std::vector<CardData>(100), Indicator, true);
    RunFor(100ms);
    EXPECT_THAT(heard, ElementsAre("busy", "result", "free", "busy", "free"));
    EXPECT_THROW(failed.await_resume(), std::invalid_argument);
}

}  // namespace
}  // namespace velmora
