#pragma once

#include "engine/draw/Graphic.h"

namespace velmora {

/// A picture, in the interface or in the world. "chests/gold" is assets/art/chests/gold.svg, read when it is first
/// drawn or measured. Where the object's size is Auto it takes the picture's own, which suits the interface only.
class Image : public Graphic {
public:
    enum class Mode {
        /// The whole picture, in proportion, inside the rectangle.
        Fit,
        /// Fills the rectangle, in proportion, and is cut to it.
        Cover,
        Stretch,
        /// Repeats at its own size times the unit.
        Tiled,
        /// The borders keep their size and the middle stretches.
        Sliced,
    };
    enum class FillMethod { FromLeft, FromRight, FromBottom, Clockwise };

    explicit Image(std::string sprite = {}, Mode mode = Mode::Fit) : _sprite(std::move(sprite)), _mode(mode) {}

    /// Whether a picture of that name is bundled. Safe for names from outside.
    static bool Exists(std::string_view sprite);
    /// The picture's own size, zero when it is missing. Read from the picture's first lines where they say it.
    static Vec2 SizeOf(const std::string& sprite);

    const std::string& Sprite() const { return _sprite; }
    /// An empty name shows nothing.
    void SetSprite(std::string sprite);
    /// Shown in place of the sprite, until the next SetSprite.
    void SetBitmap(std::shared_ptr<const Bitmap> bitmap);
    const std::shared_ptr<const Bitmap>& CurrentBitmap() const { return _bitmap; }

    void SetMode(Mode mode);
    /// For Tiled and Sliced: object units per unit of the picture, and the width of the borders in the latter.
    void SetUnit(float unit) { _unit = unit; }
    void SetSliceBorder(Vec2 border) { _sliceBorder = border; }
    /// Cuts the corners; half the side or more makes a disc.
    void SetCornerRadius(float radius);
    void SetGreyscale(bool grey);
    /// For soft backdrops and glows, which need no more pixels than this along their longer side.
    void SetMaxPixels(int pixels) { _maxPixels = pixels; }

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) {
        // Filling up from nothing, it comes into view.
        if (!(_fillAmount > 0) && amount > 0) Renew();
        _fillAmount = amount;
    }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

    /// A band of light across the picture, which enters at 0 and has left at 1.
    float ShineLocation() const { return _shineLocation; }
    void SetShineLocation(float location) { _shineLocation = location; }
    void SetShineLook(float glow, float width = 0.2f, float degrees = 20);

protected:
    std::optional<Vec2> Measure(float availableWidth) override;
    void Draw(const Painter& painter) override;

    /// The picture's own size; zero when there is none.
    Vec2 NaturalSize() const;
    /// The texture for showing the picture at that size. `padded` leaves a clear pixel around it.
    const Texture* TextureAt(const Painter& painter, Vec2 size, bool padded);

private:
    /// What painting needs, copied, since it is done on another thread.
    struct Picture {
        std::string Sprite;
        std::shared_ptr<const Bitmap> Pixels;
        Vec2 Natural;
        bool Covers;
        bool Grey;
        Bitmap Paint(int width, int height, float radius, int margin) const;
    };
    void DrawTiled(const Painter& painter);
    void DrawFilled(const Painter& painter, const Texture* texture, const Rect& place) const;
    void DrawShine(const Painter& painter, const Texture* texture, const Rect& place) const;

    std::string _sprite;
    /// The sprite's size, looked up once.
    mutable std::optional<Vec2> _spriteSize;
    std::shared_ptr<const Bitmap> _bitmap;
    Raster _raster;
    Mode _mode;
    FillMethod _fillMethod = FillMethod::FromLeft;
    Vec2 _sliceBorder{};
    float _unit = 1;
    float _cornerRadius = 0;
    float _fillAmount = 1;
    float _shineLocation = 0;
    float _shineGlow = 0.8f;
    float _shineWidth = 0.2f;
    float _shineDegrees = 20;
    int _maxPixels = 0;
    bool _grey = false;
};

}  // namespace velmora
