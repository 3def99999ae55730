#pragma once

#include <future>

#include "engine/draw/Graphic.h"

namespace velmora {

/// A plain picture whose paintings wait for the test to let them finish, and which counts those it orders.
class HeldPicture : public Graphic {
public:
    explicit HeldPicture(std::shared_future<void> finish) : _finish(std::move(finish)) {}
    int Ordered = 0;
    /// The smallest and largest pixel scales ordered.
    float SmallestOrdered = 1e9f, LargestOrdered = 0;
    bool IsShown = false;
    /// The paintings ordered from now on wait for this instead.
    void HoldPaintings(std::shared_future<void> finish) { _finish = std::move(finish); }

protected:
    void Draw(const Painter& painter) override {
        const Texture* texture = _raster.Get(
            painter, painter.Bounds.Size, [](const Raster::Fit&) { return std::string(); },
            [this](const Raster::Fit& fit) {
                ++Ordered;
                SmallestOrdered = std::min(SmallestOrdered, fit.PixelScale);
                LargestOrdered = std::max(LargestOrdered, fit.PixelScale);
                const Vec2 pixels = glm::ceil(fit.Size * fit.PixelScale);
                return [finish = _finish, pixels] {
                    finish.wait();
                    return Bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
                };
            });
        if (painter.IsProbing) return;
        IsShown = texture != nullptr;
        if (texture) painter.Quad(texture, painter.Bounds);
    }

private:
    Raster _raster;
    std::shared_future<void> _finish;
};

/// The go-ahead for paintings that wait: given when the test says, or as it ends, so that a test that fails midway
/// leaves no painting thread waiting, which would keep the renderer from closing.
class GoAhead {
public:
    GoAhead() = default;
    GoAhead(const GoAhead&) = delete;
    GoAhead& operator=(const GoAhead&) = delete;
    ~GoAhead() { Give(); }
    std::shared_future<void> Future() const { return _future; }
    void Give() {
        if (std::exchange(_given, true)) return;
        _promise.set_value();
    }

private:
    std::promise<void> _promise;
    std::shared_future<void> _future = _promise.get_future().share();
    bool _given = false;
};

}  // namespace velmora
