#include "engine/draw/Bitmap.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include <mutex>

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

/// Whether the file reaches its end marker. The image library shows a picture cut short as far as it goes, over
/// grey; a picture that came in part is better refused.
bool IsWhole(std::string_view bytes) {
    if (bytes.starts_with("\x89PNG")) {
        // Chunk by chunk: length, type, data and checksum, up to the one that ends the file.
        for (size_t at = 8; at + 8 <= bytes.size();) {
            if (bytes.substr(at + 4, 4) == "IEND") return true;
            at += 12 + static_cast<size_t>(BigEndian(bytes, at, 4));
        }
        return false;
    }
    // Segment by segment; after each scan header, the coded data runs to the next marker that is not a restart or an
    // escaped 0xff. What follows the end marker is of no concern.
    for (size_t at = 2; at + 1 < bytes.size();) {
        if ((bytes[at] & 0xff) != 0xff) return false;
        const unsigned marker = bytes[at + 1] & 0xff;
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0xd9) return true;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        at += 2 + BigEndian(bytes, at + 2, 2);
        if (marker != 0xda) continue;
        while (at + 1 < bytes.size()) {
            const unsigned next = bytes[at + 1] & 0xff;
            if ((bytes[at] & 0xff) == 0xff && next != 0 && next != 0xff && (next < 0xd0 || next > 0xd7)) break;
            ++at;
        }
    }
    return false;
}

/// The image library, and the many it loads for formats that are refused here anyway, are loaded only while pictures
/// are being decoded: most runs of the game never decode one, and pictures come in bursts, between which the
/// libraries would take 0.7 MB from every game that had once shown one. Several threads may decode at once.
class ImageLibrary {
public:
    ImageLibrary() {
        const std::lock_guard held(lock);
        if (users++ == 0) {
            library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
            load = library ? reinterpret_cast<decltype(&IMG_Load_RW)>(dlsym(library, "IMG_Load_RW")) : nullptr;
        }
        Load = load;
    }
    ImageLibrary(const ImageLibrary&) = delete;
    ImageLibrary& operator=(const ImageLibrary&) = delete;
    /// The last user closes it, which unmaps it and the libraries it brought. What it decoded belongs to SDL.
    ~ImageLibrary() {
        const std::lock_guard held(lock);
        if (--users > 0 || !library) return;
        dlclose(library);
        library = nullptr;
        load = nullptr;
    }

    decltype(&IMG_Load_RW) Load;

private:
    static inline std::mutex lock;
    static inline int users = 0;
    static inline void* library = nullptr;
    static inline decltype(&IMG_Load_RW) load = nullptr;
};

struct MissingLibrary : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Averages boxes of premultiplied pixels, a row of the source at a time, so that the whole picture is never held
/// premultiplied at its full size.
std::shared_ptr<Bitmap> ScaledDown(const SDL_Surface& argb, int width, int height) {
    auto bitmap = std::make_shared<Bitmap>(width, height);
    std::vector<int> columnEnds(width);
    for (int x = 0; x < width; ++x) columnEnds[x] = std::max(static_cast<int>(std::int64_t(x + 1) * argb.w / width), 1);
    std::vector<std::uint32_t> row(argb.w);
    std::vector<std::uint64_t> sums(4 * static_cast<size_t>(width));
    int sourceRow = 0;
    for (int y = 0; y < height; ++y) {
        const int rowEnd = std::max(static_cast<int>(std::int64_t(y + 1) * argb.h / height), sourceRow + 1);
        std::ranges::fill(sums, 0);
        const int rows = rowEnd - sourceRow;
        for (; sourceRow < rowEnd; ++sourceRow) {
            SDL_PremultiplyAlpha(argb.w, 1, SDL_PIXELFORMAT_ARGB8888,
                                 static_cast<const std::uint8_t*>(argb.pixels) + sourceRow * argb.pitch, argb.pitch,
                                 SDL_PIXELFORMAT_ARGB8888, row.data(), argb.w * 4);
            for (int x = 0, column = 0; x < width; ++x) {
                for (; column < columnEnds[x]; ++column) {
                    const std::uint32_t pixel = row[column];
                    for (int channel = 0; channel < 4; ++channel) sums[4 * x + channel] += pixel >> (8 * channel) & 255;
                }
            }
        }
        for (int x = 0; x < width; ++x) {
            const std::uint64_t count = std::uint64_t(rows) * (columnEnds[x] - (x > 0 ? columnEnds[x - 1] : 0));
            std::uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel) {
                pixel |= static_cast<std::uint32_t>((sums[4 * x + channel] + count / 2) / count) << (8 * channel);
            }
            bitmap->Pixels[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return bitmap;
}

}  // namespace

std::shared_ptr<const Bitmap> Bitmap::Read(std::string_view bytes, int largestSide) {
    const unsigned side = ClaimedSide(bytes);
    if (side == 0) throw std::runtime_error("Not a PNG or JPEG picture");
    if (side > LargestSide) throw std::runtime_error(fmt::format("The picture is {} pixels wide or high", side));
    if (!IsWhole(bytes)) throw std::runtime_error("The picture is cut short");
    Surface read(nullptr, SDL_FreeSurface);
    {
        const ImageLibrary image;
        if (!image.Load) throw MissingLibrary("Pictures cannot be decoded without libSDL2_image");
        read.reset(image.Load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    }
    if (!read) throw std::runtime_error(fmt::format("The picture is damaged: {}", SDL_GetError()));
    const Surface argb(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    read.reset();
    if (!argb) throw std::runtime_error(fmt::format("The picture cannot be converted: {}", SDL_GetError()));

    const int longer = std::max(argb->w, argb->h);
    if (largestSide > 0 && longer > largestSide) {
        const auto scaled = [&](int length) {
            return std::max(1, static_cast<int>(std::lround(double(length) * largestSide / longer)));
        };
        return ScaledDown(*argb, scaled(argb->w), scaled(argb->h));
    }
    auto bitmap = std::make_shared<Bitmap>(argb->w, argb->h);
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, bitmap->Pixels.data(), argb->w * 4);
    return bitmap;
}

std::shared_ptr<const Bitmap> Bitmap::Decode(std::string_view bytes) {
    try {
        return Read(bytes, 0);
    } catch (const MissingLibrary& error) {
        Log::Error("{}", error.what());
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool Bitmap::HasOnlyOpaquePixels() const {
    constexpr std::uint32_t Alpha = 0xff000000;
    if (Pixels.empty() || (Pixels.front() & Pixels.back() & Alpha) != Alpha) return false;
    // Summed over a whole row with no branch, which the compiler makes wide.
    for (size_t row = 0; row < Pixels.size(); row += Width) {
        std::uint32_t all = Alpha;
        for (size_t at = row; at < row + Width; ++at) all &= Pixels[at];
        if (all != Alpha) return false;
    }
    return true;
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    const auto status = cairo_surface_write_to_png(SurfaceOf(*this).get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), cairo_status_to_string(status)));
    }
}

}  // namespace velmora
