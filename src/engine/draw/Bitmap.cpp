#include "engine/draw/Bitmap.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include "engine/base/Log.h"
#include "engine/draw/Cairo.h"

namespace velmora {
namespace {

constexpr unsigned LargestSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

unsigned BigEndian(std::string_view bytes, size_t at, size_t length) {
    unsigned value = 0;
    for (size_t i = at; i < at + length; ++i) value = value << 8 | (i < bytes.size() ? bytes[i] & 0xff : 0);
    return value;
}

/// The longer side that the file claims, read before anything is allocated for it; 0 for neither PNG nor JPEG.
unsigned ClaimedSide(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) return std::max(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
    if (!bytes.starts_with("\xff\xd8")) return 0;
    for (size_t at = 2; at + 9 < bytes.size(); at += 2 + BigEndian(bytes, at + 2, 2)) {
        const unsigned marker = BigEndian(bytes, at, 2);
        const bool startsFrame = marker >= 0xffc0 && marker <= 0xffc3;
        if (startsFrame) return std::max(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 7, 2));
    }
    return 0;
}

/// The image library, and the many it loads for formats that are refused here anyway, are loaded when a picture is
/// first decoded: most runs of the game never decode one, and loaded with it they would take memory from every one.
auto LoadImage() {
    static const auto load = [] {
        // Never closed: it is small, and wanted again once wanted.
        void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(library, "IMG_Load_RW")) : nullptr;
    }();
    return load;
}

}  // namespace

std::shared_ptr<const Bitmap> Bitmap::Decode(std::string_view bytes) {
    const unsigned side = ClaimedSide(bytes);
    if (side == 0 || side > LargestSide) return nullptr;
    const auto load = LoadImage();
    if (!load) {
        Log::Error("Pictures cannot be decoded without libSDL2_image");
        return nullptr;
    }
    const Surface read(load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1), SDL_FreeSurface);
    if (!read) return nullptr;
    const Surface argb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) return nullptr;

    auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, bitmap->Pixels.data(), argb->w * 4);
    return bitmap;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const auto status = cairo_surface_write_to_png(SurfaceOf(*this).get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
    }
}

}  // namespace velmora
