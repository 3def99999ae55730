#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Painters.h"

namespace velmora {

/// The window and everything on the graphics card.
class Renderer {
public:
    enum class Mode { Window, Offscreen };

    /// Throws one clear line when there is no display or no way to draw on it.
    static void Open(const std::string& title, Mode mode);
    static bool IsOpen();
    static void Close();
    /// Takes over the window's size after the player has changed it.
    static void FollowWindowSize();
    /// Drawing pixels per window point: above 1 on a dense display.
    static float PixelDensity();

    static void DrawFrame();
    /// Its two halves: our work, and the graphics card's.
    static void DrawScene();
    static void Present();
    /// The scene as it looks once its pictures have settled.
    static Bitmap Capture();

    /// The shared texture of that name, painted by `job` on first use; an empty name makes a private one. `urgent` is
    /// for a graphic with nothing to show meanwhile. Textures that have not been drawn for a while are dropped.
    static std::shared_ptr<TextureOrder> TextureFor(const std::string& key, Painters::Job job, bool urgent);
    /// A screen has opened: the next frames wait a little for its pictures, rather than show it piece by piece. Other
    /// things that come into view may come a frame or two later.
    static void AwaitPictures();
    /// How many textures have been made so far.
    static int TexturesMade();

    /// What the textures that were not drawn in the last frame may take up together; of those, the ones drawn
    /// longest ago are given back, and made again when they are next shown. It is a number of bytes, not of screens,
    /// so that a larger window keeps fewer hidden pictures rather than more memory.
    static constexpr size_t IdleTextureBudget = 10 << 20;
    struct TextureBytes {
        size_t All = 0;
        /// Not drawn since idle textures were last given back, which happens every half second or so.
        size_t Idle = 0;
    };
    static TextureBytes KeptTextureBytes();

private:
    /// Draws each graphic once.
    static void Walk();
};

}  // namespace velmora
