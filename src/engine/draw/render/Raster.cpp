#include "engine/draw/Graphic.h"
#include "engine/draw/render/Frame.h"
#include "engine/draw/render/Textures.h"

namespace velmora {

using render::drawnFrames;
using render::IsNear;
using render::LargestTextureSide;

Graphic::Raster::Raster() = default;
Graphic::Raster::~Raster() = default;

void Graphic::Raster::Invalidate() {
    _isStale = true;
    ++_version;
}

void Graphic::Raster::Adopt() {
    if (!_order) return;
    if (!render::Collect(*_order)) {
        // A texture made for nobody in view may have been dropped before it was drawn.
        if (!_order->Painting) _order.reset();
        return;
    }
    _texture = _order->Made;
    ++_adopted;
    _made = _ordered;
    _isStale = _orderedVersion != _version;
    _order.reset();
}

const Texture* Graphic::Raster::Get(const Painter& painter, Vec2 size, const Key& key, const Paint& paint) {
    const float largestScale = LargestTextureSide / std::max(size.x, size.y);
    const Fit wanted{size, std::min(painter.PixelScale, largestScale)};
    const Texture* texture = Pick(painter, wanted, key, paint);
    auto& counted = painter.IsProbing ? render::probed : render::flaws;
    // A picture that changes all the time, a counter, has none of its newest on the way and so keeps nothing waiting.
    const bool isChangeOnItsWay = _isStale && _order && _orderedVersion == _version;
    if (!texture || (painter.WaitsForChange && isChangeOnItsWay)) {
        ++counted.Missing;
    } else {
        // What is being prepared is as good as drawn, and no other picture may take its texture.
        texture->LastDrawn = drawnFrames;
        texture->AwaitedUntil = painter.IsProbing ? Clock::UnscaledTime() + render::LongestAwait : Seconds{};
        constexpr float MostStretched = 1.25f;
        const Vec2 shown = wanted.Size * wanted.PixelScale, painted = _made.Size * _made.PixelScale;
        // A changed picture is shown as it was until the new one comes, not stretched to the new one's size.
        if (!_isStale && (shown.x > painted.x * MostStretched || shown.y > painted.y * MostStretched))
            ++counted.Stretched;
        // Nor is what a tween grows whole yet where its picture will not serve it as far as the tween takes it.
        const float growth = std::min(painter.Growth, largestScale / std::max(wanted.PixelScale, 1e-6f));
        if (painter.IsGrowing && !painter.IsProbing && !_isStale &&
            (shown.x * growth > painted.x * MostStretched || shown.y * growth > painted.y * MostStretched))
            ++render::outgrown;
    }
    return texture;
}

const Texture* Graphic::Raster::Pick(const Painter& painter, Fit wanted, const Key& key, const Paint& paint) {
    const auto matches = [](const Fit& a, const Fit& b, float tolerance) {
        return IsNear(a.PixelScale, b.PixelScale, tolerance) && IsNear(a.Size.x, b.Size.x, tolerance) &&
               IsNear(a.Size.y, b.Size.y, tolerance);
    };
    // How many times larger, along either side, a picture painted for one fit is shown for the other.
    const auto stretch = [](const Fit& painted, const Fit& shown) {
        const Vec2 ratio = shown.Size * shown.PixelScale / glm::max(painted.Size * painted.PixelScale, Vec2{1e-6f});
        return std::max(ratio.x, ratio.y);
    };
    const auto shrink = [](const Fit& painted, const Fit& shown) {
        const Vec2 ratio = painted.Size * painted.PixelScale / glm::max(shown.Size * shown.PixelScale, Vec2{1e-6f});
        return std::max(ratio.x, ratio.y);
    };
    constexpr float Still = 1e-5f;
    constexpr float CloseEnough = 1e-3f;
    /// While it moves, a picture may be shown this much larger than it was painted, or this much smaller.
    constexpr float Magnified = 1.25f, Reduced = 2;
    /// Growing past this, it orders a larger picture.
    constexpr float Outgrowing = 1.1f;
    const float largestScale = LargestTextureSide / std::max(wanted.Size.x, wanted.Size.y);
    if (std::exchange(_seenIn, drawnFrames) != drawnFrames) {
        _stillFrames = matches(_lastSeen, wanted, Still) ? _stillFrames + 1 : 0;
        _before = _lastSeen;
        _restingBefore = _restingSeen;
    }
    const Fit before = _before;
    _lastSeen = wanted;
    _restingSeen = painter.RestingPixelScale;

    Adopt();
    auto texture = _texture.lock();
    // Its page is being emptied: it is painted again into another, and shows as it was meanwhile. A changed picture
    // orders its new painting below.
    if (texture && texture->IsLeaving && !_order && !_isStale) {
        Order(key, paint, _made, false);
        texture = _texture.lock();
    }
    const bool isSharp = !_isStale && matches(_made, wanted, CloseEnough);
    // A new window size, or a canvas's new scale, takes the resting scale along in proportion: the picture has not
    // moved, and is painted for where it now rests, not larger as something growing on the move would be and then
    // again once it had been still.
    const bool isRescaled =
        _restingBefore > 0 && !IsNear(_restingBefore, painter.RestingPixelScale, Still) &&
        IsNear(wanted.PixelScale * _restingBefore, before.PixelScale * painter.RestingPixelScale, CloseEnough);
    const bool isMoving = !matches(before, wanted, Still) && !isRescaled;
    const bool isStretched = texture && stretch(_made, wanted) > Magnified;
    // What a tween is about to grow is painted for where it is headed while it still shows its present picture, and
    // that picture then serves it all the way.
    const Fit goal{wanted.Size, std::min(wanted.PixelScale * painter.Growth, largestScale)};
    const bool isGrowing = painter.Growth > 1 && !_isStale;
    if (texture && isGrowing && matches(_made, goal, CloseEnough)) return texture.get();
    if (texture && isSharp) {
        if (isGrowing && !_order && stretch(_made, goal) > Magnified) {
            Order(key, paint, goal, false);
            texture = _texture.lock();
        }
        return texture.get();
    }
    // A changed picture that keeps moving would otherwise order a new painting every frame and never see one.
    if (texture && _isStale && _order) return texture.get();
    // Something that grows on the move is painted larger before it has outgrown its picture.
    const bool isOutgrowing = texture && isMoving && !_isStale && stretch(_made, wanted) > Outgrowing &&
                              stretch(_made, wanted) > stretch(_made, before);
    // Something a tween is growing is painted for where it is headed before it outgrows its picture.
    const bool willOutgrow = texture && isMoving && !_isStale && painter.IsGrowing &&
                             wanted.PixelScale > before.PixelScale &&
                             stretch(_made, {wanted.Size, painter.RestingPixelScale}) > Magnified;
    if (texture && isMoving && !_isStale && !isStretched && !isOutgrowing && !willOutgrow) return texture.get();
    // A tween may stand still for a frame, which is not yet rest: a larger picture serves until the size has settled.
    if (texture && !_isStale && stretch(_made, wanted) <= 1 && _stillFrames < 2) return texture.get();
    // So would a new one whose size keeps changing, such as one that overshoots as it grows into view, each painting
    // dropped half uploaded. It waits for the one on its way while that is near enough to the size it is seen at.
    // A probe of something held still, in the middle of growing, waits for the larger picture it was seen to need.
    const bool isOnItsWay = _order && stretch(_ordered, wanted) <= Magnified &&
                            (shrink(_ordered, wanted) <= Reduced || painter.IsProbing) &&
                            (!_isStale || (IsNear(_ordered.Size.x, wanted.Size.x, CloseEnough) &&
                                           IsNear(_ordered.Size.y, wanted.Size.y, CloseEnough)));
    if (isOnItsWay && (isMoving || isStretched || !texture)) return texture.get();
    // Something that is growing into view is made at the size it will most likely come to rest at, and something
    // that has outgrown its picture on the move with room to grow further.
    if (!IsNear(before.PixelScale, wanted.PixelScale, Still) && !isRescaled) {
        wanted.PixelScale = std::max(wanted.PixelScale, painter.RestingPixelScale);
    }
    if (isMoving && (isStretched || isOutgrowing)) {
        // At its resting size at least, and beyond it in steps of a fixed ratio, so that each beat of a pulse finds
        // the picture it had.
        const float resting = std::max(painter.RestingPixelScale, 1e-3f);
        const float steps = std::ceil(std::log2(std::max(wanted.PixelScale * Magnified / resting, 1.0f)) * 2);
        wanted.PixelScale = resting * std::exp2(steps / 2);
    }
    wanted.PixelScale = std::min(wanted.PixelScale, largestScale);
    if (!_order || !matches(_ordered, wanted, CloseEnough)) {
        // What will show stretched in a few frames, as a pulse swells, is as pressing as what is missing: behind the
        // paintings of a cold opening it would come too late.
        Order(key, paint, wanted, !texture || isStretched || isOutgrowing || willOutgrow);
        texture = _texture.lock();
    }
    return texture.get();
}

void Graphic::Raster::Order(const Key& key, const Paint& paint, const Fit& wanted, bool urgent) {
    const Vec2 pixels = wanted.Size * wanted.PixelScale;
    _order = Renderer::TextureFor(key(wanted), paint(wanted), urgent, pixels.x * pixels.y);
    _ordered = wanted;
    _orderedVersion = _version;
    Adopt();
}

}  // namespace velmora
