#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Painters.h"

namespace velmora {

class SceneObject;

/// The window and everything on the graphics card.
class Renderer {
public:
    /// `Offscreen` draws each frame whole into a window nobody sees, to be read back; `Unwatched` draws to one of a
    /// few pixels, for what is drawn and held but never its pixels: the rasteriser then fills almost nothing, which
    /// on a machine without a graphics card is most of a frame's cost. Captures draw to a picture of their own.
    enum class Mode { Window, Offscreen, Unwatched };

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
    /// The frame just drawn, before it is presented: what the player is about to see, pictures missing or not. Not
    /// when unwatched, whose window holds none of it.
    static Bitmap DrawnFrame();

    /// The shared texture of that name, painted by `job` on first use; an empty name makes a private one. `urgent` is
    /// for a graphic with nothing to show meanwhile, and `pixels`, how large the picture is, puts larger urgent ones
    /// first. Textures that have not been drawn for a while are dropped.
    static std::shared_ptr<TextureOrder> TextureFor(const std::string& key, Painters::Job job, bool urgent,
                                                    double pixels);
    /// Whatever comes into view is held back, with its animations, until its pictures are painted, so that nobody
    /// sees it half drawn; the rest of the scene goes on meanwhile. What is switched on (a screen that opens, a piece
    /// of one) waits for its pictures as it will look at rest; a graphic that comes into view otherwise (growing out
    /// of nothing, say) waits for its picture as it is seen. It is held until they are painted, and for this long at
    /// most on the game's unscaled clock, however many frames go by meanwhile: a cold start at 2560x1440 paints its
    /// first page for well over a second, and its frames then come back to back.
    static constexpr Seconds LongestHold = 4s;
    /// After the window's size changes, how long frames wait at most for the pictures of the new size, the last whole
    /// frame shown scaled meanwhile; a window dragged to a new size every frame is then shown as it goes.
    static constexpr Seconds LongestSizeWait = 0.5s;
    /// Whether something that keeps the input (`SceneObject::SetKeepsInput`) has been switched on and not yet drawn:
    /// held back, or waiting to be probed in the next frame, or a part of it that came into view in its first seconds
    /// held back as it did; or the window has a new size whose frame is not yet shown. Only while frames are drawn one
    /// after the other, since nothing else lets go of it.
    static bool IsOpeningWaiting();
    /// What keeps the input, came into view within the last three seconds and is still on its way to rest: fading,
    /// growing or sliding in, but for what pulses for ever. A tap over it meanwhile lands where it rests, as one kept
    /// while it waited does.
    static std::vector<const SceneObject*> OpeningsComingToRest();
    /// The last frame drawn was not shown, and the one before stays on screen: after the window's size changed, it
    /// lacked pictures at the new size, held back something that came into view, or an opening on its way lacked
    /// them for where it comes to rest. So it goes for `LongestSizeWait` at most after a change of size, while frames
    /// are drawn one after the other, the last whole frame scaled to the new size in its place; the input meanwhile is
    /// kept, as for an opening. So it goes too, where
    /// frames take 33 ms or more to draw, while a screen that opens is held for its pictures: what lies behind it
    /// would show much as it did, and its drawing would take the cores from the painting. `DrawnFrame` then reads
    /// what the driver kept of the frame before.
    static bool IsFrameKept();
    /// A frame has been drawn after each step of the scene lately, as the game does; a capture does not count.
    static bool IsDrawingEveryFrame();
    /// Whether that object, switched on, has yet to be drawn for the first time: held back, or to be probed in the
    /// next frame. False while frames are not drawn one after the other.
    static bool IsWaiting(const SceneObject& object);
    /// How many textures have been made so far.
    static int TexturesMade();

    /// Graphics of the last frame shown that were not whole: with no picture yet, or stretched from one painted more
    /// than 1.25 times smaller than it is shown. A picture shown smaller than it was painted, as one growing into view
    /// from its resting size, is sharp and not counted.
    struct Flaws {
        int Missing = 0;
        int Stretched = 0;
        /// Graphics held back for their pictures, as they are seen, while what lies around them is drawn: a logo
        /// missing from its page, a card from its list.
        int Held = 0;
        /// The window shows a frame of another size than its own, cut or with bare edges where it grew.
        bool IsCut = false;
        /// The first few graphics that were not whole, each as the path of its object's names and how it fell short,
        /// so that a frame counted as flawed says what to look at.
        std::vector<std::string> What;
        /// Of the graphics drawn.
        int Count() const { return Missing + Stretched; }
        /// What the player sees is the whole frame, as designed.
        bool IsWhole() const { return Count() == 0 && Held == 0 && !IsCut; }
    };
    static Flaws LastFrameFlaws();
    /// Gives back every texture that the last frame did not draw, as if a long time had passed: what a screen finds
    /// when it opens cold.
    static void GiveBackIdleTextures();

    /// What the textures that were not drawn in the last frame may take up together; of those, the ones drawn
    /// longest ago are given back, and made again when they are next shown. It is 4 MB at 1280x720 and grows with the
    /// window's area to 21 MB at 2560x1440, which keeps a large screen there for its next visit; beyond that a larger
    /// window keeps fewer hidden pictures rather than more memory.
    static size_t IdleTextureBudget();
    struct TextureBytes {
        size_t All = 0;
        /// Not drawn since idle textures were last given back, which happens every half second or so; a page that holds
        /// only such pictures counts whole.
        size_t Idle = 0;
        /// How many pages small pictures share.
        int Pages = 0;
    };
    static TextureBytes KeptTextureBytes();

private:
    /// Draws each graphic once.
    static void Walk();
    /// Holds back what has come into view with its pictures unpainted, and lets go of what is ready.
    static void Hold();
    /// Asks for the pictures of a branch as it is, or as it will be at rest, and answers whether they are all there.
    static bool IsPainted(SceneObject& branch, bool resting);
};

}  // namespace velmora
