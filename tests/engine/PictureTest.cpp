#include <cairo.h>
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "engine/base/Assets.h"
#include "engine/draw/Cairo.h"
#include "engine/draw/Image.h"
#include "engine/draw/Painters.h"
#include "engine/draw/svg/SvgDrawing.h"

namespace velmora {
namespace {

// The size is read from a picture's first lines, not from a parse of the whole; both must agree for every picture.
TEST(Picture, TheSizeReadFromThePicturesHeadIsTheParsedOne) {
    const auto art = Assets::Root() / "art";
    int pictures = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(art)) {
        if (file.path().extension() != ".svg") continue;
        std::ifstream in(file.path(), std::ios::binary);
        const std::string document{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Vec2 parsed = SvgDrawing::Parse(document).Size();
        auto sprite = std::filesystem::relative(file.path(), art).replace_extension().string();
        const Vec2 size = Image::SizeOf(sprite);
        EXPECT_FLOAT_EQ(size.x, parsed.x) << sprite;
        EXPECT_FLOAT_EQ(size.y, parsed.y) << sprite;
        ++pictures;
    }
    EXPECT_GT(pictures, 300);
    EXPECT_EQ(Image::SizeOf("no/such/picture"), Vec2{});
}

TEST(Picture, PaintingsAreTakenOnceAndOneThatFailsGivesAnEmptyPicture) {
    const auto made = Painters::Start([] { return Bitmap(3, 2); }, false);
    const auto failed = Painters::Start([]() -> Bitmap { throw std::runtime_error("no paint"); }, true);
    Painters::WaitForAll();
    const auto bitmap = Painters::Take(*made);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width, 3);
    EXPECT_EQ(Painters::Take(*made), nullptr);
    const auto empty = Painters::Take(*failed);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Pixels, std::vector<std::uint32_t>{0});
    Painters::Stop();
}

// A large picture is painted a band of rows at a time on several threads; each band must paint what the whole would.
TEST(Picture, EveryUnfilteredPicturePaintsTheSameInBandsAsWhole) {
    const auto paint = [](const SvgDrawing& drawing, Vec2 size, Bitmap& bitmap, int top, int bottom) {
        drawing.Paint(DrawOnRows(bitmap, top, bottom).get(), size);
    };
    const auto art = Assets::Root() / "art";
    int pictures = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(art)) {
        if (file.path().extension() != ".svg") continue;
        std::ifstream in(file.path(), std::ios::binary);
        const SvgDrawing drawing =
            SvgDrawing::Parse(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
        if (drawing.IsFiltered()) continue;
        // An odd height, so that bands fall on fractions of the picture's own units.
        const Vec2 size = glm::round(drawing.Size() * 1.5f) + Vec2{0, 1};
        if (size.y < 200) continue;
        Bitmap whole(static_cast<int>(size.x), static_cast<int>(size.y)), banded = whole;
        paint(drawing, size, whole, 0, whole.Height);
        Painters::InBands(banded.Height, [&](int top, int bottom) { paint(drawing, size, banded, top, bottom); });
        // An edge or a gradient comes out a few levels apart now and then, where cairo takes another way through a
        // smaller surface; a seam or a band out of place differs by far more.
        int most = 0;
        for (size_t i = 0; i < whole.Pixels.size(); ++i) {
            for (int channel = 0; channel < 32; channel += 8) {
                most = std::max(most, std::abs(static_cast<int>(whole.Pixels[i] >> channel & 255) -
                                               static_cast<int>(banded.Pixels[i] >> channel & 255)));
            }
        }
        EXPECT_LE(most, 12) << file.path().filename();
        ++pictures;
    }
    EXPECT_GT(pictures, 50);
    Painters::Stop();
}

TEST(Picture, BandsCoverEveryRowOnceFromAnyThreadAndAFailureComesBackToTheCaller) {
    constexpr int Rows = 2000;
    std::vector<std::atomic<int>> painted(Rows);
    const auto count = [&](int top, int bottom) {
        for (int row = top; row < bottom; ++row) ++painted[row];
    };
    // Jobs on every painting thread cut their pictures into bands at once, while the main thread does too.
    std::vector<std::shared_ptr<Painters::Painting>> jobs;
    for (int i = 0; i < 6; ++i) {
        jobs.push_back(Painters::Start(
            [&] {
                Painters::InBands(Rows, count);
                return Bitmap(1, 1);
            },
            i % 2 == 0));
    }
    Painters::InBands(Rows, count);
    Painters::WaitForAll();
    for (int row = 0; row < Rows; ++row) ASSERT_EQ(painted[row], 7) << row;
    for (const auto& job : jobs) EXPECT_NE(Painters::Take(*job), nullptr);

    std::atomic<int> bands = 0;
    EXPECT_THROW(Painters::InBands(Rows,
                                   [&](int top, int) {
                                       ++bands;
                                       if (top == 0) throw std::runtime_error("no paint");
                                   }),
                 std::runtime_error);
    EXPECT_GT(bands, 1);
    Painters::Stop();
}

}  // namespace
}  // namespace velmora
