#include <gtest/gtest.h>
#include <fstream>

#include "engine/base/Assets.h"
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

}  // namespace
}  // namespace velmora
