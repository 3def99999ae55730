#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include "engine/base/Assets.h"
#include "engine/draw/Image.h"
#include "engine/draw/Painters.h"

namespace velmora {
namespace {

// The size is read from a picture's first lines, not from a parse of the whole; both must agree for every picture.
TEST(Picture, TheSizeReadFromThePicturesHeadIsTheParsedOne) {
    const auto art = Assets::Root() / "art";
    int pictures = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(art)) {
        if (file.path().extension() != ".svg") continue;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.path().c_str(), nullptr);
        ASSERT_NE(handle, nullptr) << file.path();
        double width = 0, height = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
            gboolean hasViewBox = false;
            RsvgRectangle box{};
            rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &box);
            width = box.width;
            height = box.height;
        }
        g_object_unref(handle);
        auto sprite = std::filesystem::relative(file.path(), art).replace_extension().string();
        const Vec2 size = Image::SizeOf(sprite);
        EXPECT_FLOAT_EQ(size.x, width) << sprite;
        EXPECT_FLOAT_EQ(size.y, height) << sprite;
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
