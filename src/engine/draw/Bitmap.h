#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace velmora {

/// Pixels in memory: rows from the top, each pixel 0xAARRGGBB with premultiplied alpha.
struct Bitmap {
    Bitmap(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width) * height) {}

    /// From the bytes of a PNG or JPEG file; null when they are neither, or the picture is absurdly large.
    static std::shared_ptr<const Bitmap> Decode(std::string_view bytes);
    /// The same, scaled down to `largestSide` pixels at most on its longer side; throws saying why it cannot be read.
    /// Slow for a large picture, so never on the main thread.
    static std::shared_ptr<const Bitmap> Read(std::string_view bytes, int largestSide);
    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    /// Whether no pixel lets anything through. Most pictures answer at their first corner.
    bool HasOnlyOpaquePixels() const;

    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
    /// Set once painted, off the main thread: what an opaque picture covers needs no drawing.
    bool IsOpaque = false;
};

}  // namespace velmora
