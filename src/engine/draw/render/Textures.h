#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/draw/Painters.h"
#include "engine/draw/Renderer.h"

namespace velmora {

/// A page of small pictures, which share it so that a frame changes texture a few times rather than once for each.
/// It is cut into cells; a picture takes a block of them, with a texel around it that keeps its neighbours out of it.
class AtlasPage {
public:
    static constexpr int Side = 1024;
    static constexpr int Cell = 16;
    static constexpr int Cells = Side / Cell;
    static constexpr size_t Bytes = size_t{Side} * Side * 4;

    explicit AtlasPage(SDL_Texture* handle) : Handle(handle) {}
    AtlasPage(const AtlasPage&) = delete;
    ~AtlasPage();

    /// Which cells are taken, a word to a row.
    using Rows = std::array<std::uint64_t, Cells>;

    /// The first cell of a free block of that many, which is then taken.
    std::optional<glm::ivec2> Take(int columns, int rows) { return TakeIn(_taken, columns, rows); }
    void Give(glm::ivec2 cell, int columns, int rows) {
        for (int row = cell.y; row < cell.y + rows; ++row) _taken[row] &= ~(Span(columns) << cell.x);
    }
    static std::optional<glm::ivec2> TakeIn(Rows& taken, int columns, int rows) {
        const std::uint64_t span = Span(columns);
        for (int y = 0; y + rows <= Cells; ++y) {
            for (int x = 0; x + columns <= Cells; ++x) {
                const std::uint64_t block = span << x;
                int row = y;
                while (row < y + rows && !(taken[row] & block)) ++row;
                if (row < y + rows) continue;
                MarkIn(taken, {x, y}, columns, rows);
                return glm::ivec2{x, y};
            }
        }
        return std::nullopt;
    }
    static void MarkIn(Rows& taken, glm::ivec2 cell, int columns, int rows) {
        for (int row = cell.y; row < cell.y + rows; ++row) taken[row] |= Span(columns) << cell.x;
    }

    SDL_Texture* const Handle;

private:
    static_assert(Cells <= 64, "a row of cells is one word");
    static std::uint64_t Span(int columns) { return columns >= Cells ? ~0ull : (1ull << columns) - 1; }

    Rows _taken{};
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    /// The bitmap is in texture order already.
    Texture(SDL_Renderer* renderer, const Bitmap& bitmap) : Texture(renderer, bitmap.Width, bitmap.Height) {
        Fill(bitmap, 0, bitmap.Height);
    }
    /// Its pixels are yet to be filled. It is made a little larger, so that it may be used again for other pictures of
    /// about its size, and the picture takes its top left. With no handle given, one is made.
    Texture(SDL_Renderer* renderer, int width, int height, SDL_Texture* handle = nullptr);
    /// A picture in a block of a page's cells, which it gives back when it goes.
    Texture(std::shared_ptr<AtlasPage> page, glm::ivec2 cell, int width, int height)
        : Width(BlockSide(width)),
          Height(BlockSide(height)),
          X(cell.x * AtlasPage::Cell + 1),
          Y(cell.y * AtlasPage::Cell + 1),
          UvOffset(static_cast<float>(X) / AtlasPage::Side, static_cast<float>(Y) / AtlasPage::Side),
          UvScale(static_cast<float>(width) / AtlasPage::Side, static_cast<float>(height) / AtlasPage::Side),
          Handle(page->Handle),
          Page(std::move(page)),
          _cell(cell) {}

    Texture(const Texture&) = delete;
    ~Texture();

    /// Uploads that many of the bitmap's rows, from `row`.
    void Fill(const Bitmap& bitmap, int row, int rows);

    /// What the driver keeps beside the pixels, roughly.
    size_t Overhead() const { return Page ? 0 : 8 << 10; }
    size_t Bytes() const { return static_cast<size_t>(Width) * Height * 4; }
    static int RoundedUp(int length) {
        constexpr int Step = AtlasPage::Cell;
        return (std::max(length, 1) + Step - 1) / Step * Step;
    }
    /// A picture and the texel around it, in whole cells.
    static int BlockSide(int length) { return RoundedUp(length + 2); }
    static bool FitsAPage(int width, int height) {
        constexpr int Largest = 192;
        return width > 0 && height > 0 && BlockSide(width) <= Largest && BlockSide(height) <= Largest;
    }

    glm::ivec2 Cell() const { return _cell; }

    /// The texture's size, or in a page, that of its block.
    const int Width, Height;
    /// Where the picture lies in the texture, in texels and as a fraction of it.
    const int X = 0, Y = 0;
    const Vec2 UvOffset{};
    const Vec2 UvScale;
    SDL_Texture* Handle;
    const std::shared_ptr<AtlasPage> Page;
    /// No texel of the picture lets through what is drawn beneath it.
    bool IsOpaque = false;
    mutable std::int64_t LastDrawn = 0;
    /// Painted for what a probe found on its way into view and not drawn since: kept until then, however idle,
    /// for a popup's content that waits a moment to fade in.
    mutable Seconds AwaitedUntil{};
    /// On its way into view, and so in use, not idle.
    bool IsAwaited() const;
    /// Its page is being emptied: it is painted again into another, and goes once nobody draws it.
    bool IsLeaving = false;
    /// The walk whose runs draw it, which must reach the driver before it goes.
    mutable std::int64_t QueuedIn = -1;
    /// The walk that holds it, so that it stays as it is until that walk has gone to the driver, and while the frame
    /// on screen may be shown again.
    mutable std::int64_t HeldIn = -1;

private:
    const glm::ivec2 _cell{};
};

class TextureOrder {
public:
    std::string Key;
    /// Null once done.
    std::shared_ptr<Painters::Painting> Painting;
    bool Urgent = false;
    /// Painted, and waiting for frames with room to upload it, a band of rows at a time.
    std::unique_ptr<Bitmap> Painted;
    std::shared_ptr<Texture> Filling;
    int RowsFilled = 0;
    /// Kept by the texture list, so that an order nobody draws holds no texture.
    std::weak_ptr<Texture> Made;
};

namespace render {

constexpr float LargestTextureSide = 4000;

/// Makes what every frame needs; gives back every texture.
void OpenTextures();
void CloseTextures();
/// The texture of plain colour.
const Texture* White();
/// Each frame uploads for a while; this starts its clock.
void BeginUploads();
/// Turns a finished painting into its texture, as the frame's time allows. Answers whether there is one now.
bool Collect(TextureOrder& order);
/// Pictures finished for graphics that are not drawn at present are kept as textures, not as bitmaps.
void CollectAll();
/// Whether paintings are on their way.
bool IsOrdering();
/// Gives back what idle textures take beyond their budget, and the heap's free pages after much has come and gone; and
/// empties a page of small pictures that the others have room for.
void DropIdleTextures(size_t budget);
/// The frame in which idle textures were last given back.
std::int64_t SweptAt();

}  // namespace render

}  // namespace velmora
