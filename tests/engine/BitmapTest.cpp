#include <gtest/gtest.h>

#include <fstream>

#include "engine/draw/Bitmap.h"

namespace velmora {
namespace {

std::string BytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The image library is loaded for each decode and closed after it; a picture comes back as it was saved, premultiplied.
TEST(Bitmap, APngComesBackAsItWasSavedAndOtherBytesAreRefused) {
    Bitmap saved(3, 2);
    saved.Pixels = {0xff102030, 0x80402010, 0x00000000, 0xffffffff, 0xff000000, 0x40202020};
    const auto file = std::filesystem::temp_directory_path() / "velmora-bitmap-test.png";
    saved.SavePng(file);
    const std::string png = BytesOf(file);
    std::filesystem::remove(file);

    const auto read = Bitmap::Decode(png);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Width, 3);
    ASSERT_EQ(read->Height, 2);
    for (size_t i = 0; i < saved.Pixels.size(); ++i) {
        const auto channel = [](std::uint32_t pixel, int shift) { return static_cast<int>(pixel >> shift & 0xff); };
        for (const int shift : {0, 8, 16, 24}) {
            // Alpha is undone and done again on the way, which may move a channel by one.
            EXPECT_NEAR(channel(read->Pixels[i], shift), channel(saved.Pixels[i], shift), 1) << i << " " << shift;
        }
    }

    for (const std::string& refused : {std::string(), std::string("GIF89a"), png.substr(0, 40)}) {
        EXPECT_EQ(Bitmap::Decode(refused), nullptr) << refused.size();
    }
    // Each decode opens the image library anew once the last has closed it.
    EXPECT_NE(Bitmap::Decode(png), nullptr);
}

}  // namespace
}  // namespace velmora
