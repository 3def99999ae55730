#include <benchmark/benchmark.h>

#include "engine/draw/Text.h"
#include "engine/scene/Layout.h"
#include "engine/scene/Scene.h"

namespace velmora {
namespace {

/// A counting label: each frame asks the size of an amount it has not shown before.
void MeasureChangedAmount(benchmark::State& state) {
    SceneObject* label = Scene::Root()->AddChild("amount");
    auto* text = label->Add<Text>(TextStyle{.Size = 28});
    int amount = 1'250'000;
    for (auto _ : state) {
        text->SetText(fmt::format("{}", amount += 1'337));
        benchmark::DoNotOptimize(Layout::Measure(*label, Layout::Unbounded));
    }
    label->Destroy();
}
BENCHMARK(MeasureChangedAmount);

}  // namespace
}  // namespace velmora
