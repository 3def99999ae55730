#pragma once

#include <span>

#include "engine/draw/Bitmap.h"
#include "engine/scene/Modifiers.h"

namespace velmora {

class Texture;
/// A texture being painted.
class TextureOrder;

enum class Blend { Normal, Additive };

/// A corner of what a graphic draws: a point of its object's own space, and of its texture (0,0 is the top left).
struct Vertex {
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

/// What a graphic draws with. It applies the object's place, the tints above it and the clipping.
class Painter {
public:
    /// The object's rectangle.
    Rect Bounds;
    /// Screen pixels per unit of the object, as it is scaled now and as it would be with no object scaled.
    float PixelScale = 1;
    float RestingPixelScale = 1;

    /// Three vertices a triangle. With no texture, plain colour.
    void Triangles(const Texture* texture, std::span<const Vertex> vertices) const;
    /// A convex polygon.
    void Fan(const Texture* texture, std::span<const Vertex> corners) const;
    void Quad(const Texture* texture, const Rect& place, const Rect& uv = {{0, 0}, {1, 1}}, Color tint = {}) const;
    /// Stretches the middle of the texture; its borders keep `border` units and take up `borderUv` of it.
    void Sliced(const Texture* texture, const Rect& place, Vec2 border, Vec2 borderUv) const;

    /// Moves an upright rectangle onto whole pixels, so that a texture made for it stays sharp.
    Rect Snap(const Rect& place) const;

    Affine ToScreen;
    Color Tint;
    Blend Mode = Blend::Normal;
    /// Only asks for the pictures, and draws nothing.
    bool IsProbing = false;
    /// Probing what has not been seen yet, a screen held for its first frame: a changed picture whose newest
    /// painting is on its way counts as missing, rather than show what it was before (the default face in place of
    /// the player's picture that has just arrived).
    bool WaitsForChange = false;
    /// Its scale is on its way to `RestingPixelScale`, and to `Growth` times what it is now at most.
    bool IsGrowing = false;
    float Growth = 1;
};

/// Something drawn in its object's rectangle, in the world or in the interface.
class Graphic : public Sortable {
public:
    Graphic() { _role = Role::Graphic; }

    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    float Alpha() const { return _tint.A; }
    void SetAlpha(float alpha) { _tint.A = alpha; }
    void SetBlend(Blend blend) { _blend = blend; }
    /// Drawn in the last frame, and so seen: a change to what it shows may be animated, where one made out of view,
    /// before an opening's first frame say, shows at once.
    bool IsInView() const;

protected:
    virtual void Draw(const Painter& painter) = 0;
    /// What it draws has changed, and may need a picture it has not got: the next time it is drawn it comes into view
    /// anew, and waits for its picture once rather than show a hole.
    void Renew() {
        _drawnIn = -2;
        _waitedIn = -2;
    }

    /// A texture that follows the size at which its graphic is shown. It is painted on other threads; meanwhile, and
    /// while the size is changing, the texture it had before is stretched.
    class Raster {
    public:
        struct Fit {
            /// The length, in units, that the picture is made for.
            Vec2 Size{};
            float PixelScale = 0;
            bool operator==(const Fit&) const = default;
        };
        /// `key` names the picture for sharing between graphics; an empty one keeps it private.
        using Key = std::function<std::string(const Fit&)>;
        /// The painting of a picture for that fit, which must own all it reads.
        using Paint = std::function<std::function<Bitmap()>(const Fit&)>;

        Raster();
        ~Raster();
        /// Null until there is a first texture.
        const Texture* Get(const Painter& painter, Vec2 size, const Key& key, const Paint& paint);
        /// What the present texture was made for.
        const Fit& Made() const { return _made; }
        /// Counts the textures taken up so far.
        int Adopted() const { return _adopted; }
        /// The picture has changed. The old texture is still shown until a newer one is painted: one that keeps
        /// changing, a counter say, shows each painting that comes while the next is being made.
        void Invalidate();

    private:
        void Adopt();
        void Order(const Key& key, const Paint& paint, const Fit& wanted, bool urgent);
        const Texture* Pick(const Painter& painter, Fit wanted, const Key& key, const Paint& paint);

        std::weak_ptr<Texture> _texture;
        Fit _made;
        Fit _lastSeen;
        /// What was seen in the frame before, however often the present one asks.
        Fit _before;
        /// The resting scale of the frame before, and of this one.
        float _restingBefore = 0, _restingSeen = 0;
        std::int64_t _seenIn = -1;
        int _stillFrames = 0;
        std::shared_ptr<TextureOrder> _order;
        Fit _ordered;
        bool _isStale = false;
        /// Counts the changes, so that a painting of an earlier one is still shown while the latest is painted.
        int _version = 0;
        int _orderedVersion = 0;
        int _adopted = 0;
    };

private:
    friend class Renderer;
    friend class DrawList;

    Color _tint;
    Blend _blend = Blend::Normal;
    /// The last frame that drew it, and the last in which it waited for its picture: let go, it draws as it is, but
    /// once it has been out of view since (faded out, say, and now fading in) it comes into view anew.
    std::int64_t _drawnIn = -2;
    std::int64_t _waitedIn = -2;
};

}  // namespace velmora
