#include "engine/draw/Image.h"

#include <charconv>
#include <fstream>
#include <mutex>
#include <numbers>
#include <span>

#include "engine/base/Assets.h"
#include "engine/draw/Cairo.h"
#include "engine/draw/Painters.h"
#include "engine/draw/svg/SvgDrawing.h"
#include "engine/scene/Layout.h"

namespace velmora {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

struct Drawing {
    /// Read once, by the first to use it; painting only reads it, so any number of threads may paint it at once.
    std::once_flag read;
    std::optional<SvgDrawing> parsed;
    Vec2 size{};
    /// What the parsed picture holds, counted against the budget once it is read.
    size_t weight = 0;
    std::uint64_t lastUsed = 0;
};

std::string FileOf(std::string_view sprite) {
    return fmt::format("art/{}.svg", sprite);
}

void Read(const std::string& sprite, Drawing& drawing) {
    if (!Image::Exists(sprite)) return Log::Error("The picture {} is missing", sprite);
    std::ifstream file(Assets::Path(FileOf(sprite)), std::ios::binary);
    const std::string document{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    try {
        drawing.parsed = SvgDrawing::Parse(document);
        drawing.size = drawing.parsed->Size();
    } catch (const std::exception& error) {
        Log::Error("The picture {} is unreadable: {}", sprite, error.what());
    }
}

/// Every screen brings its own pictures, so only those painted lately are kept, up to about this much parsed; the
/// others are read again when they are next painted. Parsed, all our art takes about 3 MB.
constexpr size_t KeptDrawingBytes = 1 << 20;
/// Counted for a picture until it is read, and for one that is missing, so that names leading nowhere do not pile up.
constexpr size_t UnreadWeight = 1 << 10;

/// Read if it was not, and kept while it is held.
class UsedDrawing {
public:
    explicit UsedDrawing(const std::string& sprite);
    const Drawing* operator->() const { return _drawing.get(); }

private:
    std::shared_ptr<Drawing> _drawing;
};

UsedDrawing::UsedDrawing(const std::string& sprite) {
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<Drawing>> drawings;
    static std::uint64_t uses = 0;
    static size_t kept = 0;
    {
        const std::lock_guard held(lock);
        auto& found = drawings[sprite];
        if (!found) {
            found = std::make_shared<Drawing>();
            found->weight = UnreadWeight;
            kept += found->weight;
        }
        found->lastUsed = ++uses;
        _drawing = found;
        // The longest unused go first; one being painted stays until its painting is done.
        while (kept > KeptDrawingBytes) {
            auto oldest = drawings.end();
            for (auto entry = drawings.begin(); entry != drawings.end(); ++entry) {
                if (entry->second.use_count() > 1) continue;
                if (oldest == drawings.end() || entry->second->lastUsed < oldest->second->lastUsed) oldest = entry;
            }
            if (oldest == drawings.end()) break;
            kept -= oldest->second->weight;
            drawings.erase(oldest);
        }
    }
    // Read outside the lock, so that painters of other pictures need not wait for it.
    std::call_once(_drawing->read, [&] {
        Read(sprite, *_drawing);
        if (!_drawing->parsed) return;
        const std::lock_guard held(lock);
        const size_t weight = std::max(_drawing->parsed->Bytes(), UnreadWeight);
        // One taken down meanwhile is no longer counted.
        const auto found = drawings.find(sprite);
        if (found != drawings.end() && found->second == _drawing) kept += weight - _drawing->weight;
        _drawing->weight = weight;
    });
}

/// The size that the picture's root element states, read without parsing the rest, which is left to the painting.
std::optional<Vec2> StatedSize(const std::string& sprite) {
    std::ifstream file(Assets::Path(FileOf(sprite)), std::ios::binary);
    std::string head(2048, '\0');
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(file.gcount()));
    const size_t start = head.find("<svg");
    const size_t end = head.find('>', start);
    if (start == head.npos || end == head.npos) return std::nullopt;
    const std::string_view root = std::string_view(head).substr(start, end - start);

    const auto value = [&](std::string_view name) {
        const size_t at = root.find(fmt::format(" {}=\"", name));
        if (at == root.npos) return std::string_view();
        const auto from = root.substr(at + name.size() + 3);
        return from.substr(0, from.find('"'));
    };
    // Plain numbers only: lengths in other units, or in per cent, go to the parser.
    const auto numbers = [](std::string_view text, size_t count) -> std::optional<std::vector<float>> {
        std::vector<float> found;
        while (!text.empty()) {
            text.remove_prefix(std::min(text.find_first_not_of(" ,"), text.size()));
            if (text.empty()) break;
            float number = 0;
            const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc()) return std::nullopt;
            found.push_back(number);
            text.remove_prefix(rest - text.data());
            if (text.starts_with("px")) text.remove_prefix(2);
        }
        return found.size() == count ? std::optional(found) : std::nullopt;
    };
    const auto width = numbers(value("width"), 1), height = numbers(value("height"), 1);
    if (width && height) return Vec2(width->front(), height->front());
    if (const auto box = numbers(value("viewBox"), 4)) return Vec2((*box)[2], (*box)[3]);
    return std::nullopt;
}

void MakeGrey(Bitmap& bitmap, int top, int bottom) {
    const auto rows =
        std::span(bitmap.Pixels)
            .subspan(static_cast<size_t>(top) * bitmap.Width, static_cast<size_t>(bottom - top) * bitmap.Width);
    for (auto& pixel : rows) {
        const std::uint32_t grey = ((pixel >> 16 & 255) * 77 + (pixel >> 8 & 255) * 150 + (pixel & 255) * 29) >> 8;
        pixel = (pixel & 0xff000000) | grey * 0x010101;
    }
}

/// A convex part of the picture, in fractions of its rectangle.
using Polygon = std::vector<Vec2>;
const Polygon WholePicture{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

/// Keeps the points whose distance along `normal` is at least `least`.
Polygon Cut(const Polygon& polygon, Vec2 normal, float least) {
    Polygon kept;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        const float a = glm::dot(from, normal) - least, b = glm::dot(to, normal) - least;
        if (a >= 0) kept.push_back(from);
        if ((a >= 0) != (b >= 0)) kept.push_back(glm::mix(from, to, a / (a - b)));
    }
    return kept;
}

void DrawPart(const Painter& painter, const Texture* texture, const Rect& place, const Polygon& part,
              const std::function<float(Vec2)>& alphaAt = nullptr) {
    std::vector<Vertex> corners;
    for (const Vec2 point : part) {
        corners.push_back(
            {place.At(point), {point.x, 1 - point.y}, Color::White.WithAlpha(alphaAt ? alphaAt(point) : 1)});
    }
    painter.Fan(texture, corners);
}

}  // namespace

bool Image::Exists(std::string_view sprite) {
    return Assets::Exists(FileOf(sprite));
}

void Image::SetSprite(std::string sprite) {
    if (sprite == _sprite && !_bitmap) return;
    _sprite = std::move(sprite);
    _spriteSize.reset();
    SetBitmap(nullptr);
}

void Image::SetBitmap(std::shared_ptr<const Bitmap> bitmap) {
    _bitmap = std::move(bitmap);
    _raster.Invalidate();
    Renew();
    const Vec2 setting = Object()->SizeSetting();
    if (setting.x == Auto || setting.y == Auto) Layout::Invalidate(*Object());
}

void Image::SetMode(Mode mode) {
    if (std::exchange(_mode, mode) != mode) _raster.Invalidate();
}

void Image::SetCornerRadius(float radius) {
    if (std::exchange(_cornerRadius, radius) != radius) _raster.Invalidate();
}

void Image::SetGreyscale(bool grey) {
    if (std::exchange(_grey, grey) != grey) _raster.Invalidate();
}

void Image::SetShineLook(float glow, float width, float degrees) {
    _shineGlow = glow;
    _shineWidth = width;
    _shineDegrees = degrees;
}

Vec2 Image::NaturalSize() const {
    if (_bitmap) return Vec2(_bitmap->Width, _bitmap->Height);
    if (_sprite.empty()) return {};
    if (!_spriteSize) _spriteSize = SizeOf(_sprite);
    return *_spriteSize;
}

Vec2 Image::SizeOf(const std::string& sprite) {
    static std::mutex lock;
    static std::unordered_map<std::string, Vec2> sizes;
    const std::lock_guard held(lock);
    const auto found = sizes.find(sprite);
    if (found != sizes.end()) return found->second;
    const auto stated = Exists(sprite) ? StatedSize(sprite) : std::nullopt;
    return sizes[sprite] = stated ? *stated : UsedDrawing(sprite)->size;
}

std::optional<Vec2> Image::Measure(float) {
    // A picture that stretches with its parent is a background, and has no say in the size.
    if (Object()->AnchorMin() != Object()->AnchorMax()) return std::nullopt;
    const Vec2 natural = NaturalSize();
    if (natural.x <= 0 || natural.y <= 0) return std::nullopt;
    const Vec2 setting = Object()->SizeSetting();
    return natural * (setting.x != Auto ? setting.x / natural.x : setting.y != Auto ? setting.y / natural.y : 1);
}

Bitmap Image::Picture::Paint(int width, int height, float radius, int margin) const {
    Bitmap bitmap(width + 2 * margin, height + 2 * margin);
    std::optional<UsedDrawing> drawing;
    if (!Pixels) drawing.emplace(Sprite);
    const SvgDrawing* parsed = drawing && (*drawing)->parsed ? &*(*drawing)->parsed : nullptr;
    const auto paintRows = [&](int top, int bottom) {
        {
            const auto owner = DrawOnRows(bitmap, top, bottom);
            cairo_t* cairo = owner.get();
            cairo_translate(cairo, margin, margin);
            AddRoundedRect(cairo, 0, 0, width, height, radius);
            cairo_clip(cairo);

            Vec2 scale = Vec2(width, height) / Natural;
            if (Covers) scale = Vec2{std::max(scale.x, scale.y)};
            cairo_translate(cairo, (width - Natural.x * scale.x) / 2, (height - Natural.y * scale.y) / 2);
            cairo_scale(cairo, scale.x, scale.y);
            if (Pixels) {
                cairo_set_source_surface(cairo, SurfaceOf(*Pixels).get(), 0, 0);
                cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
                cairo_paint(cairo);
            } else if (parsed) {
                parsed->Paint(cairo, Natural);
            }
        }
        if (Grey) MakeGrey(bitmap, top, bottom);
    };
    // A blur reaches across any band's edge.
    if (parsed && parsed->IsFiltered()) {
        paintRows(0, bitmap.Height);
    } else {
        Painters::InBands(bitmap.Height, paintRows);
    }
    return bitmap;
}

const Texture* Image::TextureAt(const Painter& painter, Vec2 size, bool padded) {
    Painter capped = painter;
    if (_maxPixels > 0) {
        const float limit = _maxPixels / std::max(size.x, size.y);
        capped.PixelScale = std::min(capped.PixelScale, limit);
        capped.RestingPixelScale = std::min(capped.RestingPixelScale, limit);
        capped.Growth = std::max(1.0f, std::min(capped.Growth, limit / capped.PixelScale));
    }
    const auto pixels = [](const Raster::Fit& fit, int axis) { return WholePixels(fit.Size[axis] * fit.PixelScale); };
    return _raster.Get(
        capped, size,
        [&](const Raster::Fit& fit) {
            if (_bitmap) return std::string();
            return fmt::format("{} {} {} {:.4g} {} {} {}", _sprite, pixels(fit, 0), pixels(fit, 1),
                               _cornerRadius * fit.PixelScale, _mode == Mode::Cover, _grey, padded);
        },
        [&](const Raster::Fit& fit) {
            return [picture = Picture{_sprite, _bitmap, NaturalSize(), _mode == Mode::Cover, _grey},
                    width = pixels(fit, 0), height = pixels(fit, 1), radius = _cornerRadius * fit.PixelScale,
                    padded] { return picture.Paint(width, height, radius, padded); };
        });
}

void Image::Draw(const Painter& painter) {
    const Vec2 natural = NaturalSize();
    if (painter.Bounds.IsEmpty() || !(natural.x > 0 && natural.y > 0)) return;
    // An empty fill asks for its picture too, as an emitter between particles does: what opens with it waits for it,
    // and it is not given back as idle meanwhile, to be missing when the fill begins, as the piggy bank's did.
    const bool isEmpty = !(_fillAmount > 0);
    if (isEmpty && !painter.IsProbing && (_mode == Mode::Tiled || _mode == Mode::Sliced)) return;
    if (_mode == Mode::Tiled) return DrawTiled(painter);
    if (_mode == Mode::Sliced) {
        const Texture* texture = TextureAt(painter, natural * _unit, false);
        if (!texture) return;
        return painter.Sliced(texture, painter.Snap(painter.Bounds), _sliceBorder * _unit, _sliceBorder / natural);
    }

    Vec2 size = painter.Bounds.Size;
    if (_mode == Mode::Fit) size = natural * std::min(size.x / natural.x, size.y / natural.y);
    // The clear pixel around the picture is what smooths its edges when it is turned.
    const bool padded = _maxPixels == 0;
    if (isEmpty) {
        // Asked as a probe asks: showing nothing, it lacks nothing while its picture is on its way.
        Painter asking = painter;
        asking.IsProbing = true;
        TextureAt(asking, size, padded);
        return;
    }
    const Texture* texture = TextureAt(painter, size, padded);
    if (!texture) return;
    Rect place = Rect::Around(painter.Bounds.Centre(), size);
    if (padded) {
        const auto& made = _raster.Made();
        const Vec2 exact = made.Size * made.PixelScale;
        const Vec2 texels = Vec2(WholePixels(exact.x), WholePixels(exact.y)) + 2.0f;
        place = painter.Snap(Rect::Around(place.Centre(), size * texels / exact));
    }

    _fillAmount >= 1 ? painter.Quad(texture, place) : DrawFilled(painter, texture, place);
    if (_shineLocation > 0 && _shineLocation < 1) DrawShine(painter, texture, place);
}

void Image::DrawTiled(const Painter& painter) {
    constexpr float SmallestTile = 8;
    const Vec2 tile = glm::max(NaturalSize() * _unit, Vec2{SmallestTile / painter.PixelScale});
    const Texture* texture = TextureAt(painter, tile, false);
    if (!texture) return;
    const Rect area = painter.Snap(painter.Bounds);
    for (float y = 0; y < area.Size.y; y += tile.y) {
        for (float x = 0; x < area.Size.x; x += tile.x) {
            const Vec2 size = glm::min(tile, area.Size - Vec2{x, y});
            painter.Quad(texture, {area.Min + Vec2{x, y}, size}, {{0, 1 - size.y / tile.y}, size / tile});
        }
    }
}

void Image::DrawFilled(const Painter& painter, const Texture* texture, const Rect& place) const {
    const auto draw = [&](const Polygon& part) { DrawPart(painter, texture, place, part); };
    switch (_fillMethod) {
        case FillMethod::FromLeft: return draw(Cut(WholePicture, {-1, 0}, -_fillAmount));
        case FillMethod::FromRight: return draw(Cut(WholePicture, {1, 0}, 1 - _fillAmount));
        case FillMethod::FromBottom: return draw(Cut(WholePicture, {0, -1}, -_fillAmount));
        case FillMethod::Clockwise: {
            const float angle = _fillAmount * 2 * Pi;
            const Vec2 behindHand{-std::cos(angle), std::sin(angle)};
            const auto upToHand = [&](const Polygon& half) {
                return Cut(half, behindHand, glm::dot(Anchor::Centre, behindHand));
            };
            const Polygon right = Cut(WholePicture, {1, 0}, 0.5f);
            if (_fillAmount <= 0.5f) return draw(upToHand(right));
            draw(right);
            return draw(upToHand(Cut(WholePicture, {-1, 0}, -0.5f)));
        }
    }
}

void Image::DrawShine(const Painter& painter, const Texture* texture, const Rect& place) const {
    const float radians = _shineDegrees * Pi / 180;
    const Vec2 normal{std::cos(radians), -std::sin(radians)};
    const float reach = (std::abs(normal.x) + std::abs(normal.y)) / 2 + _shineWidth;
    const float middle = glm::dot(Anchor::Centre, normal) + (2 * _shineLocation - 1) * reach;
    const auto strength = [&](Vec2 point) {
        return _shineGlow * (1 - std::abs(glm::dot(point, normal) - middle) / _shineWidth);
    };

    Painter light = painter;
    light.Mode = Blend::Additive;
    for (const float from : {middle - _shineWidth, middle}) {
        DrawPart(light, texture, place, Cut(Cut(WholePicture, normal, from), -normal, -from - _shineWidth), strength);
    }
}

}  // namespace velmora
