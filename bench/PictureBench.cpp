#include <benchmark/benchmark.h>
#include <cairo.h>

#include <fstream>

#include "engine/base/Assets.h"
#include "engine/draw/Painters.h"
#include "engine/draw/svg/SvgDrawing.h"

namespace velmora {
namespace {

/// The blurred pictures, at their own size and at four times it, as a large window shows a few of them.
void PaintBlurredPicture(benchmark::State& state, const char* sprite) {
    std::ifstream file(Assets::Path(fmt::format("art/{}.svg", sprite)), std::ios::binary);
    const std::string document{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const SvgDrawing drawing = SvgDrawing::Parse(document);
    const Vec2 size = drawing.Size() * static_cast<float>(state.range(0));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(size.x), static_cast<int>(size.y));
    cairo_t* cairo = cairo_create(surface);
    for (auto _ : state) {
        cairo_save(cairo);
        cairo_set_operator(cairo, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cairo);
        cairo_restore(cairo);
        drawing.Paint(cairo, size);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    state.SetLabel(fmt::format("{}x{}", size.x, size.y));
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}
BENCHMARK_CAPTURE(PaintBlurredPicture, edge_glow, "table/edge_glow")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintBlurredPicture, shadow, "tiles/shadow")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintBlurredPicture, target, "rack/target")->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

/// The lucky wheel's disc at the size a 3840x2160 window shows it, whole on one thread and in bands on the painting
/// threads with this one among them: the time until the picture is there.
void PaintLargePicture(benchmark::State& state) {
    std::ifstream file(Assets::Path("art/wheel/disc_mega.svg"), std::ios::binary);
    const SvgDrawing drawing =
        SvgDrawing::Parse(std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
    constexpr int Side = 1400;
    std::vector<std::uint32_t> pixels(Side * Side);
    const auto paint = [&](int top, int bottom) {
        cairo_surface_t* rows = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data() + static_cast<size_t>(top) * Side), CAIRO_FORMAT_ARGB32,
            Side, bottom - top, Side * 4);
        cairo_t* cairo = cairo_create(rows);
        cairo_translate(cairo, 0, -top);
        drawing.Paint(cairo, Vec2{Side});
        cairo_destroy(cairo);
        cairo_surface_destroy(rows);
    };
    for (auto _ : state) {
        std::fill(pixels.begin(), pixels.end(), 0);
        if (state.range(0)) {
            Painters::InBands(Side, paint);
        } else {
            paint(0, Side);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetLabel(state.range(0) ? "in bands" : "whole");
    Painters::Stop();
}
BENCHMARK(PaintLargePicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velmora
