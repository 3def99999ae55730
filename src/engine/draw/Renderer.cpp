#include "engine/draw/Renderer.h"

#include <SDL.h>

#include <cstdlib>
#include <numbers>
#include <optional>
#include <unordered_set>

#include "engine/draw/DrawList.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

namespace {

/// Textures hold bytes in the order R, G, B, A, which drivers take without converting them; on some, converting
/// takes ten times as long as the copy. Bitmaps are 0xAARRGGBB, so red and blue change places.
void ToTextureOrder(Bitmap& bitmap) {
    for (std::uint32_t& pixel : bitmap.Pixels) {
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
}

/// A page of small pictures, which share it so that a frame changes texture a few times rather than once for each.
/// It is cut into cells; a picture takes a block of them, with a texel around it that keeps its neighbours out of it.
class AtlasPage {
public:
    static constexpr int Side = 1024;
    static constexpr int Cell = 16;
    static constexpr int Cells = Side / Cell;

    explicit AtlasPage(SDL_Texture* handle) : Handle(handle) {}
    AtlasPage(const AtlasPage&) = delete;
    ~AtlasPage();

    /// The first cell of a free block of that many, which is then taken.
    std::optional<glm::ivec2> Take(int columns, int rows) {
        const std::uint64_t span = Span(columns);
        for (int y = 0; y + rows <= Cells; ++y) {
            for (int x = 0; x + columns <= Cells; ++x) {
                const std::uint64_t block = span << x;
                int row = y;
                while (row < y + rows && !(_taken[row] & block)) ++row;
                if (row < y + rows) continue;
                for (row = y; row < y + rows; ++row) _taken[row] |= block;
                return glm::ivec2{x, y};
            }
        }
        return std::nullopt;
    }
    void Give(glm::ivec2 cell, int columns, int rows) {
        for (int row = cell.y; row < cell.y + rows; ++row) _taken[row] &= ~(Span(columns) << cell.x);
    }

    SDL_Texture* const Handle;

private:
    static_assert(Cells <= 64, "a row of cells is one word");
    static std::uint64_t Span(int columns) { return columns >= Cells ? ~0ull : (1ull << columns) - 1; }

    std::array<std::uint64_t, Cells> _taken{};
};

void SetUp(SDL_Texture* handle) {
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    // Our pixels are premultiplied, which also makes a colour with no alpha an additive one.
    SDL_SetTextureBlendMode(
        handle,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
}

}  // namespace

class Texture {
public:
    /// The bitmap is in texture order already.
    Texture(SDL_Renderer* renderer, const Bitmap& bitmap) : Texture(renderer, bitmap.Width, bitmap.Height) {
        Fill(bitmap, 0, bitmap.Height);
    }
    /// Its pixels are yet to be filled. It is made a little larger, so that it may be used again for other pictures of
    /// about its size, and the picture takes its top left. With no handle given, one is made.
    Texture(SDL_Renderer* renderer, int width, int height, SDL_Texture* handle = nullptr)
        : Width(RoundedUp(width)),
          Height(RoundedUp(height)),
          UvScale(static_cast<float>(width) / Width, static_cast<float>(height) / Height),
          Handle(handle) {
        if (!Handle) {
            Handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, Width, Height);
            SetUp(Handle);
        }
        // Filtering at the picture's edges reads one texel past them, which must be clear of what was there before.
        const std::vector<std::uint32_t> clear(std::max(width, height) + 1, 0);
        const SDL_Rect column{width, 0, 1, std::min(height + 1, Height)};
        const SDL_Rect row{0, height, std::min(width + 1, Width), 1};
        if (width < Width) SDL_UpdateTexture(Handle, &column, clear.data(), 4);
        if (height < Height) SDL_UpdateTexture(Handle, &row, clear.data(), static_cast<int>(clear.size() * 4));
    }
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

    void Fill(const Bitmap& bitmap, int row, int rows) {
        const std::uint32_t* pixels = bitmap.Pixels.data();
        const int width = bitmap.Width, height = bitmap.Height;
        if (!Page) {
            const SDL_Rect band{0, row, width, rows};
            SDL_UpdateTexture(Handle, &band, pixels + static_cast<size_t>(row) * width, width * 4);
            return;
        }
        // The texel around the picture is what filtering would read past its edge in a texture of its own: its edge
        // where the picture fills that texture, and clear where it does not. It goes up with the band, since each
        // upload costs the driver far more than its pixels do.
        const bool clearRight = RoundedUp(width) > width, clearBelow = RoundedUp(height) > height;
        const int first = row == 0 ? -1 : row, end = row + rows == height ? height + 1 : row + rows;
        std::vector<std::uint32_t> block(static_cast<size_t>(width + 2) * (end - first));
        std::uint32_t* out = block.data();
        for (int y = first; y < end; ++y) {
            const bool clear = y == height && clearBelow;
            const std::uint32_t* line = pixels + static_cast<size_t>(std::clamp(y, 0, height - 1)) * width;
            *out++ = clear ? 0 : line[0];
            out = clear ? std::fill_n(out, width, 0u) : std::copy_n(line, width, out);
            *out++ = clear || clearRight ? 0 : line[width - 1];
        }
        const SDL_Rect band{X - 1, Y + first, width + 2, end - first};
        SDL_UpdateTexture(Handle, &band, block.data(), (width + 2) * 4);
    }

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

    /// The texture's size, or in a page, that of its block.
    const int Width, Height;
    /// Where the picture lies in the texture, in texels and as a fraction of it.
    const int X = 0, Y = 0;
    const Vec2 UvOffset{};
    const Vec2 UvScale;
    SDL_Texture* Handle;
    const std::shared_ptr<AtlasPage> Page;
    mutable std::int64_t LastDrawn = 0;
    /// The walk whose runs draw it, which must reach the driver before it goes.
    mutable std::int64_t QueuedIn = -1;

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

namespace {

constexpr int SmallestWidth = 640;
constexpr int SmallestHeight = 360;
constexpr float LargestTextureSide = 4000;
constexpr int FramesBetweenSweeps = 30;
/// Making a texture is slow with some drivers, so textures are uploaded for this long in a frame, and a large one over
/// several frames. Pictures missing from the scene are uploaded first, and always a band at least. While something
/// is held back for its pictures, the player is waiting for them, and they go up for longer.
constexpr std::chrono::microseconds UploadTime{400};
constexpr std::chrono::microseconds HeldUploadTime{6000};
constexpr size_t PixelsPerBand = 1 << 16;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
bool isOffscreen = false;

/// The textures kept, by picture. Beside them lies each one's size, side by side, so that an idle texture of a size is
/// found without visiting every texture, which lie scattered in memory.
class Shelf {
public:
    using Map = std::unordered_map<std::string, std::shared_ptr<Texture>>;

    Map::iterator begin() { return _textures.begin(); }
    Map::iterator end() { return _textures.end(); }
    Map::iterator find(const std::string& key) { return _textures.find(key); }
    size_t size() const { return _textures.size(); }

    void Put(const std::string& key, std::shared_ptr<Texture> texture) {
        auto& entry = *_textures.try_emplace(key).first;
        if (entry.second) Unlist(entry.second.get());
        // A picture in a page has no texture of its own to give.
        if (!texture->Page) _sizes.push_back({texture->Width, texture->Height, texture.get(), &entry});
        entry.second = std::move(texture);
    }
    void Remove(Map::iterator entry) {
        Unlist(entry->second.get());
        _textures.erase(entry);
    }
    void Clear() {
        _sizes.clear();
        _textures.clear();
    }

    /// Takes the handle of the longest-idle texture of that size that nobody else holds, last drawn before that frame.
    SDL_Texture* TakeIdle(int width, int height, std::int64_t drawnBefore) {
        Map::value_type* oldest = nullptr;
        for (const Kept& kept : _sizes) {
            if (kept.Width != width || kept.Height != height) continue;
            const auto& texture = kept.Entry->second;
            if (texture->LastDrawn >= drawnBefore || texture.use_count() != 1) continue;
            if (!oldest || texture->LastDrawn < oldest->second->LastDrawn) oldest = kept.Entry;
        }
        if (!oldest) return nullptr;
        SDL_Texture* handle = std::exchange(oldest->second->Handle, nullptr);
        Remove(_textures.find(oldest->first));
        return handle;
    }

private:
    void Unlist(const Texture* texture) {
        if (texture->Page) return;
        const auto at = std::ranges::find(_sizes, texture, &Kept::Held);
        *at = _sizes.back();
        _sizes.pop_back();
    }

    Map _textures;
    struct Kept {
        int Width, Height;
        const Texture* Held;
        /// Nodes of the map stay where they are as it grows.
        Map::value_type* Entry;
    };
    std::vector<Kept> _sizes;
};
Shelf textures;
/// Pages of small pictures; one goes once no picture is left in it.
std::vector<std::shared_ptr<AtlasPage>> pages;
// Two graphics that want one picture share its painting.
std::unordered_map<std::string, std::weak_ptr<TextureOrder>> ordered;
std::unique_ptr<Texture> white;
std::int64_t drawnFrames = 0;
int texturesMade = 0;
int privateOrders = 0;
/// When the frame's first texture was made.
std::optional<std::chrono::steady_clock::time_point> uploadsBegan;
int urgentBandsThisFrame = 0;
/// New textures, which is to say one a frame but for what must be shown at once.
int texturesMadeThisFrame = 0;
/// What came into view before its pictures were ready, and for how many frames it has been held back.
struct Held {
    Weak<SceneObject> Object;
    bool IsResting = true;
    int Frames = 0;
};
std::vector<Held> held;
/// What was let go in this frame without its pictures, which shows as it is rather than wait again.
std::vector<const SceneObject*> letGo;
size_t pixelsSinceTidy = 0;
constexpr size_t PixelsBetweenTidies = 1 << 18;
/// When a picture last took a texture of its own, and how many sweeps have left the heap as it was since it was tidied.
std::int64_t ownTextureMadeAt = 0;
int sweepsUntidied = 0;
/// However busy, the heap is tidied after this many sweeps.
constexpr int MostSweepsUntidied = 8;
/// A capture waits for every picture.
bool capturing = false;
/// Of the walk being drawn, and of the last frame's; and of the branch being probed.
Renderer::Flaws flaws, lastFlaws, probed;

/// A frame's geometry is gathered in runs of one texture and one clip, and handed to the driver when the frame has
/// been walked. A run joins an earlier one of its texture and clip when nothing drawn between them overlaps it: each
/// change of texture costs the driver time and, with some, memory for the rest of the frame.
struct Run {
    SDL_Texture* Handle = nullptr;
    SDL_Rect Clip{};
    /// Where its triangles reach on the screen, in the driver's pixels, within the clip.
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    /// Its pieces of the frame's vertices, chained in the order drawn.
    int FirstPiece = 0, LastPiece = 0;

    bool Overlaps(const Run& other) const {
        // A pixel whose centre lies on a shared edge goes to one side only, but filtering reaches half a pixel out.
        constexpr float Margin = 1;
        return Left < other.Right + Margin && other.Left < Right + Margin && Top < other.Bottom + Margin &&
               other.Top < Bottom + Margin;
    }
};
struct Piece {
    int First, Count;
    int Next = -1;
};
/// How far back a run looks for one to join; the walk stays linear in what is drawn.
constexpr size_t RunsSearched = 48;
std::vector<SDL_Vertex> vertices;
std::vector<Piece> pieces;
std::vector<Run> runs;
/// The run being gathered, whose vertices begin at its first piece's.
Run batch;
int batchStart = 0;
SDL_Rect clipRect{};
/// Counts the walks, so that a texture knows whether the present one holds it.
std::int64_t walks = 0;
float screenHeight = 0;

/// Puts the run being gathered with the frame's others.
void Flush() {
    const int end = static_cast<int>(vertices.size());
    if (end == batchStart) return;
    const float left = static_cast<float>(batch.Clip.x), top = static_cast<float>(batch.Clip.y);
    const float right = left + static_cast<float>(batch.Clip.w), bottom = top + static_cast<float>(batch.Clip.h);
    batch.Left = right, batch.Top = bottom, batch.Right = left, batch.Bottom = top;
    for (int i = batchStart; i < end; ++i) {
        const SDL_FPoint& point = vertices[i].position;
        batch.Left = std::min(batch.Left, point.x);
        batch.Right = std::max(batch.Right, point.x);
        batch.Top = std::min(batch.Top, point.y);
        batch.Bottom = std::max(batch.Bottom, point.y);
    }
    batch.Left = std::max(batch.Left, left);
    batch.Top = std::max(batch.Top, top);
    batch.Right = std::min(batch.Right, right);
    batch.Bottom = std::min(batch.Bottom, bottom);
    const int piece = static_cast<int>(pieces.size());
    pieces.push_back({batchStart, end - batchStart});
    batchStart = end;
    for (size_t back = 0; back < std::min(runs.size(), RunsSearched); ++back) {
        Run& earlier = runs[runs.size() - 1 - back];
        if (earlier.Handle == batch.Handle && SDL_RectEquals(&earlier.Clip, &batch.Clip)) {
            pieces[earlier.LastPiece].Next = piece;
            earlier.LastPiece = piece;
            earlier.Left = std::min(earlier.Left, batch.Left);
            earlier.Top = std::min(earlier.Top, batch.Top);
            earlier.Right = std::max(earlier.Right, batch.Right);
            earlier.Bottom = std::max(earlier.Bottom, batch.Bottom);
            return;
        }
        if (earlier.Overlaps(batch)) break;
    }
    batch.FirstPiece = batch.LastPiece = piece;
    runs.push_back(batch);
}

/// Drops the walk's runs; a texture they drew with is no longer held for them.
void Forget() {
    runs.clear();
    pieces.clear();
    vertices.clear();
    batchStart = 0;
    ++walks;
}

/// Hands the frame's runs to the driver. Pieces of one texture that follow each other are drawn together.
void Submit() {
    Flush();
    const SDL_Rect* clipSet = nullptr;
    for (const Run& run : runs) {
        if (!clipSet || !SDL_RectEquals(clipSet, &run.Clip)) SDL_RenderSetClipRect(renderer, clipSet = &run.Clip);
        for (int at = run.FirstPiece; at >= 0; at = pieces[at].Next) {
            SDL_RenderGeometry(renderer, run.Handle, vertices.data() + pieces[at].First, pieces[at].Count, nullptr, 0);
        }
    }
    Forget();
}

}  // namespace

Texture::~Texture() {
    // Runs not yet handed over would draw with it, or with what takes its place.
    if (QueuedIn == walks) Submit();
    if (Page) {
        Page->Give(_cell, Width / AtlasPage::Cell, Height / AtlasPage::Cell);
    } else if (Handle && renderer) {
        // A texture that outlives the renderer, held by a graphic's order, went with it.
        SDL_DestroyTexture(Handle);
    }
}

AtlasPage::~AtlasPage() {
    if (renderer) SDL_DestroyTexture(Handle);
}

namespace {

/// The texture of the vertices that follow.
const Texture* drawing = nullptr;

void Use(const Texture* texture) {
    if (!texture) texture = white.get();
    texture->LastDrawn = drawnFrames;
    texture->QueuedIn = walks;
    if (texture->Handle != batch.Handle) Flush();
    batch.Handle = texture->Handle;
    batch.Clip = clipRect;
    drawing = texture;
}

/// The round clip of the graphic being drawn; none where the radius is 0.
struct {
    Vec2 Centre;
    float Radius = 0;
} clipDisc;

/// At a point of the screen.
void Emit(const Painter& painter, Vec2 point, const Vertex& vertex) {
    const Color tint = painter.Tint * vertex.Tint;
    const auto byte = [](float value) {
        return static_cast<Uint8>(value > 0 ? value < 1 ? value * 255 + 0.5f : 255 : 0);
    };
    const SDL_Color color{byte(tint.R * tint.A), byte(tint.G * tint.A), byte(tint.B * tint.A),
                          byte(painter.Mode == Blend::Additive ? 0 : tint.A)};
    vertices.push_back({{point.x, screenHeight - point.y},
                        color,
                        {drawing->UvOffset.x + std::clamp(vertex.Uv.x, 0.0f, 1.0f) * drawing->UvScale.x,
                         drawing->UvOffset.y + std::clamp(vertex.Uv.y, 0.0f, 1.0f) * drawing->UvScale.y}});
}

void Emit(const Painter& painter, const Vertex& vertex) {
    Emit(painter, painter.ToScreen * vertex.Position, vertex);
}

/// A convex polygon, cut to the round clip's disc (as a polygon of many sides around it) and sent as a fan.
void EmitInDisc(const Painter& painter, std::span<const Vertex> corners) {
    constexpr int Sides = 64;
    constexpr float Pi = std::numbers::pi_v<float>;
    // Vertices whose positions are screen points.
    std::vector<Vertex> polygon, cut;
    for (const Vertex& corner : corners)
        polygon.push_back({painter.ToScreen * corner.Position, corner.Uv, corner.Tint});
    const float apothem = clipDisc.Radius * std::cos(Pi / Sides);
    const bool isInside = std::ranges::all_of(
        polygon, [&](const Vertex& corner) { return glm::distance(corner.Position, clipDisc.Centre) <= apothem; });
    for (int side = 0; side < Sides && !isInside && polygon.size() >= 3; ++side) {
        const float angle = 2 * Pi * static_cast<float>(side) / Sides;
        const Vec2 outward{std::cos(angle), std::sin(angle)};
        const auto beyond = [&](const Vertex& corner) {
            return glm::dot(corner.Position - clipDisc.Centre, outward) - clipDisc.Radius;
        };
        cut.clear();
        for (size_t i = 0; i < polygon.size(); ++i) {
            const Vertex& from = polygon[i];
            const Vertex& to = polygon[(i + 1) % polygon.size()];
            const float a = beyond(from), b = beyond(to);
            if (a <= 0) cut.push_back(from);
            if ((a <= 0) == (b <= 0)) continue;
            const float t = a / (a - b);
            cut.push_back({glm::mix(from.Position, to.Position, t), glm::mix(from.Uv, to.Uv, t),
                           Color::Mix(from.Tint, to.Tint, t)});
        }
        std::swap(polygon, cut);
    }
    for (size_t i = 2; i < polygon.size(); ++i) {
        for (size_t corner : {size_t{0}, i - 1, i}) Emit(painter, polygon[corner].Position, polygon[corner]);
    }
}

void SetClip(const Rect& clip) {
    Flush();
    const Vec2 min = glm::round(clip.Min);
    const Vec2 max = glm::round(clip.Max());
    clipRect = {static_cast<int>(min.x), static_cast<int>(screenHeight - max.y), static_cast<int>(max.x - min.x),
                static_cast<int>(max.y - min.y)};
    batch.Clip = clipRect;
}

/// The frame in which idle textures were last given back.
std::int64_t sweptAt = 0;

/// Gives back what idle textures take beyond their budget, and the heap's free pages after much has come and gone.
void DropIdleTextures(size_t budget) {
    const std::int64_t sweptBefore = std::exchange(sweptAt, drawnFrames);
    std::vector<Shelf::Map::iterator> idle;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        if (entry->second->LastDrawn < drawnFrames) idle.push_back(entry);
    }
    std::ranges::sort(idle, std::greater{}, [](auto entry) { return entry->second->LastDrawn; });
    size_t kept = 0;
    for (auto entry : idle) {
        // One large picture, a page's backdrop say, leaves room for the smaller ones behind it.
        const size_t size = entry->second->Bytes() + entry->second->Overhead();
        if (kept + size <= budget) {
            kept += size;
            continue;
        }
        // What a texture gave back leaves holes in the heap, as a painted picture does.
        pixelsSinceTidy += entry->second->Bytes() / 4;
        textures.Remove(entry);
    }
    std::erase_if(pages, [](const auto& page) { return page.use_count() == 1; });
    // While large pictures keep coming, what is given back would only be taken fresh from the system again, page by
    // page and on the frame's time; so the heap is tidied once they have stopped.
    if (pixelsSinceTidy > PixelsBetweenTidies &&
        (ownTextureMadeAt < sweptBefore || ++sweepsUntidied >= MostSweepsUntidied)) {
        Painters::Tidy();
        pixelsSinceTidy = 0;
        sweepsUntidied = 0;
    }
}

/// A block in the first page with room for it. Before a page is added, which takes much memory, pictures in pages
/// that nobody has drawn lately give up their room, those drawn longest ago first, as idle textures would at the next
/// sweep. A new page is a new texture, of which a frame makes one unless `now`.
std::shared_ptr<Texture> PlaceInPage(int width, int height, bool now) {
    const int columns = Texture::BlockSide(width) / AtlasPage::Cell,
              rows = Texture::BlockSide(height) / AtlasPage::Cell;
    for (const auto& page : pages) {
        if (const auto cell = page->Take(columns, rows)) return std::make_shared<Texture>(page, *cell, width, height);
    }
    std::vector<Shelf::Map::iterator> idle;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        const auto& texture = entry->second;
        if (texture->Page && texture->LastDrawn < drawnFrames - 1 && texture.use_count() == 1) idle.push_back(entry);
    }
    std::ranges::sort(idle, {}, [](auto entry) { return entry->second->LastDrawn; });
    for (const auto entry : idle) {
        const auto page = entry->second->Page;
        textures.Remove(entry);
        if (const auto cell = page->Take(columns, rows)) return std::make_shared<Texture>(page, *cell, width, height);
    }
    if (texturesMadeThisFrame > 0 && !now) return nullptr;
    ++texturesMadeThisFrame;
    SDL_Texture* handle = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                            AtlasPage::Side, AtlasPage::Side);
    if (!handle) return nullptr;
    SetUp(handle);
    const auto& page = pages.emplace_back(std::make_shared<AtlasPage>(handle));
    return std::make_shared<Texture>(page, *page->Take(columns, rows), width, height);
}

/// Turns a finished painting into its texture. Answers whether there is one now.
bool Collect(TextureOrder& order) {
    if (!order.Painting) return !order.Made.expired();
    if (!order.Painted) order.Painted = Painters::Take(*order.Painting);
    if (!order.Painted) return false;
    const Bitmap& bitmap = *order.Painted;
    while (order.RowsFilled < bitmap.Height) {
        const auto now = std::chrono::steady_clock::now();
        if (!uploadsBegan) uploadsBegan = now;
        const bool isLate = now - *uploadsBegan > (held.empty() ? UploadTime : HeldUploadTime);
        const bool mayGoOn = capturing || (order.Urgent && urgentBandsThisFrame == 0);
        if (isLate && !mayGoOn) return false;
        if (!order.Filling && Texture::FitsAPage(bitmap.Width, bitmap.Height)) {
            order.Filling = PlaceInPage(bitmap.Width, bitmap.Height, mayGoOn || !held.empty());
            if (!order.Filling) return false;
        } else if (!order.Filling) {
            // Making a texture costs many times what filling one does, and now and then a whole millisecond, so a new
            // picture takes the texture of the longest-idle one of its size. Drawn in the last frame, a texture may be
            // drawn again later in this one.
            SDL_Texture* idle =
                textures.TakeIdle(Texture::RoundedUp(bitmap.Width), Texture::RoundedUp(bitmap.Height), drawnFrames - 1);
            if (!idle && texturesMadeThisFrame > 0 && !mayGoOn && held.empty()) return false;
            texturesMadeThisFrame += !idle;
            order.Filling = std::make_shared<Texture>(renderer, bitmap.Width, bitmap.Height, idle);
        }
        const int rows =
            std::clamp(static_cast<int>(PixelsPerBand / bitmap.Width), 1, bitmap.Height - order.RowsFilled);
        order.Filling->Fill(bitmap, order.RowsFilled, rows);
        order.RowsFilled += rows;
        urgentBandsThisFrame += order.Urgent;
    }
    pixelsSinceTidy += bitmap.Pixels.size();
    auto texture = std::move(order.Filling);
    order.Painting.reset();
    order.Painted.reset();
    ++texturesMade;
    if (!texture->Page) ownTextureMadeAt = drawnFrames;
    texture->LastDrawn = drawnFrames;
    order.Made = texture;
    textures.Put(order.Key, std::move(texture));
    ordered.erase(order.Key);
    return true;
}

/// Pictures finished for graphics that are not drawn at present are kept as textures, not as bitmaps.
void CollectAll() {
    std::vector<std::shared_ptr<TextureOrder>> open;
    for (auto entry = ordered.begin(); entry != ordered.end();) {
        if (auto order = entry->second.lock()) {
            open.push_back(std::move(order));
            ++entry;
        } else {
            entry = ordered.erase(entry);
        }
    }
    for (const auto& order : open) Collect(*order);
}

/// The driver's copy of a picture that has a texture of its own is made on the main thread, from the heap. Pages
/// that the system hands out afresh cost it a few microseconds each, milliseconds for a large picture; so the painting
/// thread touches as many first and leaves them free for it. A little more covers what the driver adds.
void Prefault(int width, int height) {
    const size_t bytes = static_cast<size_t>(Texture::RoundedUp(width)) * Texture::RoundedUp(height) * 4 + (64 << 10);
    // A block that is mapped for itself is unmapped when freed, and leaves nothing behind.
    if (bytes >= Painters::LargestHeapBlock) return;
    auto* block = static_cast<volatile char*>(std::malloc(bytes));
    if (!block) return;
    for (size_t at = 0; at < bytes; at += 4096) block[at] = 0;
    std::free(const_cast<char*>(block));
}

bool IsNear(float a, float b, float tolerance) {
    return std::abs(a - b) <= tolerance * std::max(a, b);
}

}  // namespace

void Renderer::Open(const std::string& title, Mode mode) {
    const auto fail = [](std::string_view what) {
        throw std::runtime_error(fmt::format("{}: {}", what, SDL_GetError()));
    };
    isOffscreen = mode == Mode::Offscreen;
    if (isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Left to choose, SDL would quietly fall back to a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, std::getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11",
                            SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display to open a window on");

    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y),
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) fail("cannot open a window");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) fail("cannot draw with OpenGL");

    SceneObject::WatchShown(true);
    Bitmap dot(1, 1);
    dot.Pixels[0] = 0xffffffff;
    white = std::make_unique<Texture>(renderer, dot);
    if (mode == Mode::Window) {
        SDL_SetWindowMinimumSize(window, SmallestWidth, SmallestHeight);
        FollowWindowSize();
    }
}

bool Renderer::IsOpen() {
    return renderer != nullptr;
}

void Renderer::Close() {
    if (!window) return;
    Painters::Stop();
    SceneObject::WatchShown(false);
    for (const auto& each : held) {
        if (SceneObject* object = each.Object) object->SetHeld(false);
    }
    held.clear();
    ordered.clear();
    Submit();
    textures.Clear();
    pages.clear();
    white.reset();
    if (renderer) SDL_DestroyRenderer(std::exchange(renderer, nullptr));
    SDL_DestroyWindow(std::exchange(window, nullptr));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Renderer::FollowWindowSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0) Screen::Resize(Vec2(width, height));
}

float Renderer::PixelDensity() {
    if (!renderer) return 1;
    int points = 0, pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GetRendererOutputSize(renderer, &pixels, nullptr);
    return points > 0 && pixels > 0 ? static_cast<float>(pixels) / points : 1;
}

void Renderer::Walk() {
    ++drawnFrames;
    flaws = {};
    screenHeight = Screen::Size().y;
    Rect clip{{}, Screen::Size()};
    SetClip(clip);
    SDL_RenderSetClipRect(renderer, &clipRect);
    SDL_SetRenderDrawColor(renderer, 0x0A, 0x1A, 0x2B, 255);
    SDL_RenderClear(renderer);

    for (const auto& item : DrawList::Graphics()) {
        auto& graphic = static_cast<Graphic&>(*item.Part);
        const Vec2 scale = item.ToScreen.Scale();
        const Painter painter{item.Bounds,   std::max(scale.x, scale.y), item.RestingPixelScale,
                              item.ToScreen, item.Tint * graphic._tint,  graphic._blend};
        if (painter.Tint.A <= 0 || !(scale.x > 0 && scale.y > 0) || item.Clip.Size.x < 1 || item.Clip.Size.y < 1)
            continue;
        // What a list has scrolled out of sight is not even rasterised.
        const bool isClipped = item.Clip.Size != Screen::Size() && !item.Bounds.IsEmpty();
        if (isClipped && item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) continue;
        if (item.Clip != clip) SetClip(clip = item.Clip);
        // Held back earlier in this walk.
        if (!held.empty() && graphic.Object()->IsHeld()) continue;
        const auto isLetGo = [&] {
            return std::ranges::any_of(letGo,
                                       [&](const SceneObject* branch) { return graphic.Object()->IsUnder(branch); });
        };
        if (graphic._drawnIn < drawnFrames - 1 && !graphic._hasWaited && !capturing && !isLetGo()) {
            // Coming into view: unless its picture is ready, it waits for it, once.
            Painter probe = painter;
            probe.IsProbing = true;
            probed = {};
            Guarded(graphic.Object()->Name(), [&] { graphic.Draw(probe); });
            if (probed.Count() > 0) {
                graphic._hasWaited = true;
                graphic.Object()->SetHeld(true);
                held.push_back({graphic.Object(), false});
                continue;
            }
        }
        graphic._drawnIn = drawnFrames;
        graphic._hasWaited = false;
        clipDisc = {item.ClipCentre, item.ClipRadius};
        if (!Guarded(graphic.Object()->Name(), [&] { graphic.Draw(painter); })) graphic.SetEnabled(false);
    }
}

void Renderer::DrawScene() {
    uploadsBegan.reset();
    urgentBandsThisFrame = 0;
    texturesMadeThisFrame = 0;
    CollectAll();
    Hold();
    Walk();
    Submit();
    if (!capturing) lastFlaws = flaws;
    if (drawnFrames - sweptAt >= FramesBetweenSweeps) DropIdleTextures(IdleTextureBudget());
}

void Renderer::Hold() {
    // A capture waits for every picture anyway, and shows what is there as it is.
    if (capturing) {
        SceneObject::TakeShown();
        for (const auto& each : held) {
            if (SceneObject* object = each.Object) object->SetHeld(false);
        }
        held.clear();
        return;
    }
    letGo.clear();
    // What came into view together is probed once, from the top: a new screen's rows come with it.
    std::unordered_set<const SceneObject*> probedBranches;
    const auto isUnderProbed = [&](const SceneObject* object) {
        for (; object; object = object->Parent()) {
            if (probedBranches.contains(object)) return true;
        }
        return false;
    };
    for (const auto& shown : SceneObject::TakeShown()) {
        SceneObject* object = shown;
        if (!object || !object->IsActive() || object->IsHeld() || isUnderProbed(object)) continue;
        probedBranches.insert(object);
        if (IsPainted(*object, true)) continue;
        object->SetHeld(true);
        held.push_back({object});
    }
    std::erase_if(held, [&](Held& each) {
        SceneObject* object = each.Object;
        if (!object) return true;
        if (object->IsActive() && ++each.Frames <= LongestHold && !IsPainted(*object, each.IsResting)) return false;
        if (each.Frames > LongestHold) letGo.push_back(object);
        object->SetHeld(false);
        return true;
    });
}

bool Renderer::IsPainted(SceneObject& branch, bool resting) {
    probed = {};
    for (const auto& item : DrawList::Branch(branch, resting)) {
        auto& graphic = static_cast<Graphic&>(*item.Part);
        const Vec2 scale = item.ToScreen.Scale();
        if (!(scale.x > 0 && scale.y > 0) || item.Clip.Size.x < 1 || item.Clip.Size.y < 1) continue;
        const bool isClipped = item.Clip.Size != Screen::Size() && !item.Bounds.IsEmpty();
        if (isClipped && item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) continue;
        const Painter painter{item.Bounds,   std::max(scale.x, scale.y), item.RestingPixelScale,
                              item.ToScreen, item.Tint * graphic._tint,  graphic._blend,
                              true};
        // A graphic faded out of its own accord, such as a shade that darkens the table now and then, is not coming
        // into view with its branch.
        if ((graphic._tint.A <= 0 && !Tween::IsTweening(&graphic)) || (!resting && painter.Tint.A <= 0)) continue;
        Guarded(graphic.Object()->Name(), [&] { graphic.Draw(painter); });
    }
    return probed.Count() == 0;
}

void Renderer::DrawFrame() {
    DrawScene();
    Present();
}

void Renderer::Present() {
    SDL_RenderPresent(renderer);
    if (!isOffscreen) return;
    // With no display waiting for them, frames would pile up in the driver; reading a pixel makes it finish.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

Bitmap Renderer::Capture() {
    Bitmap picture(static_cast<int>(Screen::Size().x), static_cast<int>(Screen::Size().y));
    const std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> target(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, picture.Width, picture.Height),
        SDL_DestroyTexture);
    if (!target || SDL_SetRenderTarget(renderer, target.get()) != 0) throw std::runtime_error(SDL_GetError());
    // Sizes count as settled once they have been seen twice, and then their pictures are painted.
    const bool wasCapturing = std::exchange(capturing, true);
    for (int pass = 0; pass < 2 || (pass < 12 && !ordered.empty()); ++pass) {
        Painters::WaitForAll();
        DrawScene();
    }
    capturing = wasCapturing;
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.Pixels.data(), picture.Width * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    // A program that only captures, such as the driver, draws too few frames for the sweep to come round.
    DropIdleTextures(IdleTextureBudget());
    return picture;
}

std::shared_ptr<TextureOrder> Renderer::TextureFor(const std::string& key, Painters::Job job, bool urgent) {
    auto order = std::make_shared<TextureOrder>();
    if (const auto found = textures.find(key); found != textures.end()) {
        order->Made = found->second;
        return order;
    }
    if (!key.empty()) {
        if (auto sharing = ordered[key].lock()) return sharing;
    }
    order->Urgent = urgent;
    order->Key = key.empty() ? fmt::format("#{}", ++privateOrders) : key;
    order->Painting = Painters::Start(
        [job = std::move(job)] {
            Bitmap bitmap = job();
            ToTextureOrder(bitmap);
            if (!Texture::FitsAPage(bitmap.Width, bitmap.Height)) Prefault(bitmap.Width, bitmap.Height);
            return bitmap;
        },
        urgent);
    ordered[order->Key] = order;
    return order;
}

int Renderer::TexturesMade() {
    return texturesMade;
}

size_t Renderer::IdleTextureBudget() {
    constexpr size_t Least = 6 << 20;
    const float windows = Screen::Size().x * Screen::Size().y / (1280.0f * 720.0f);
    return static_cast<size_t>(static_cast<float>(Least) * std::clamp(windows, 1.0f, 3.5f));
}

Renderer::Flaws Renderer::LastFrameFlaws() {
    return lastFlaws;
}

void Renderer::GiveBackIdleTextures() {
    DropIdleTextures(0);
}

Renderer::TextureBytes Renderer::KeptTextureBytes() {
    TextureBytes bytes;
    for (const auto& [key, texture] : textures) {
        const size_t size = texture->Bytes() + texture->Overhead();
        bytes.All += size;
        if (texture->LastDrawn < sweptAt) bytes.Idle += size;
    }
    return bytes;
}

Graphic::Raster::Raster() = default;
Graphic::Raster::~Raster() = default;

void Graphic::Raster::Invalidate() {
    _isStale = true;
    ++_version;
}

void Graphic::Raster::Adopt() {
    if (!_order) return;
    if (!Collect(*_order)) {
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
    auto& counted = painter.IsProbing ? probed : flaws;
    if (!texture) {
        ++counted.Missing;
    } else {
        // What is being prepared is as good as drawn, and no other picture may take its texture.
        texture->LastDrawn = drawnFrames;
        constexpr float MostStretched = 1.25f;
        const Vec2 shown = wanted.Size * wanted.PixelScale, painted = _made.Size * _made.PixelScale;
        // A changed picture is shown as it was until the new one comes, not stretched to the new one's size.
        if (!_isStale && (shown.x > painted.x * MostStretched || shown.y > painted.y * MostStretched))
            ++counted.Stretched;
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
    if (std::exchange(_seenIn, drawnFrames) != drawnFrames) _before = _lastSeen;
    const Fit before = _before;
    _lastSeen = wanted;

    Adopt();
    auto texture = _texture.lock();
    const bool isSharp = !_isStale && matches(_made, wanted, CloseEnough);
    const bool isMoving = !matches(before, wanted, Still);
    const bool isStretched = texture && stretch(_made, wanted) > Magnified;
    if (texture && isSharp) return texture.get();
    // A changed picture that keeps moving would otherwise order a new painting every frame and never see one.
    if (texture && _isStale && _order) return texture.get();
    // Something that grows on the move is painted larger before it has outgrown its picture.
    const bool isOutgrowing = texture && isMoving && !_isStale && stretch(_made, wanted) > Outgrowing &&
                              stretch(_made, wanted) > stretch(_made, before);
    if (texture && isMoving && !_isStale && !isStretched && !isOutgrowing) return texture.get();
    // So would a new one whose size keeps changing, such as one that overshoots as it grows into view, each painting
    // dropped half uploaded. It waits for the one on its way while that is near enough to the size it is seen at.
    const bool isOnItsWay = _order && stretch(_ordered, wanted) <= Magnified && shrink(_ordered, wanted) <= Reduced &&
                            (!_isStale || (IsNear(_ordered.Size.x, wanted.Size.x, CloseEnough) &&
                                           IsNear(_ordered.Size.y, wanted.Size.y, CloseEnough)));
    if (isOnItsWay && (isMoving || isStretched || !texture)) return texture.get();
    // Something that is growing into view is made at the size it will most likely come to rest at, and something
    // that has outgrown its picture on the move with room to grow further.
    if (!IsNear(before.PixelScale, wanted.PixelScale, Still)) {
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
        _order = Renderer::TextureFor(key(wanted), paint(wanted), !texture || isStretched);
        _ordered = wanted;
        _orderedVersion = _version;
        Adopt();
        texture = _texture.lock();
    }
    return texture.get();
}

void Painter::Triangles(const Texture* texture, std::span<const Vertex> vertices) const {
    if (IsProbing) return;
    Use(texture);
    if (clipDisc.Radius > 0) {
        for (size_t i = 0; i + 3 <= vertices.size(); i += 3) EmitInDisc(*this, vertices.subspan(i, 3));
        return;
    }
    for (const auto& vertex : vertices) Emit(*this, vertex);
}

void Painter::Fan(const Texture* texture, std::span<const Vertex> corners) const {
    if (IsProbing) return;
    Use(texture);
    if (clipDisc.Radius > 0) return EmitInDisc(*this, corners);
    for (size_t i = 2; i < corners.size(); ++i) {
        for (size_t corner : {size_t{0}, i - 1, i}) Emit(*this, corners[corner]);
    }
}

void Painter::Quad(const Texture* texture, const Rect& place, const Rect& uv, Color tint) const {
    const float left = place.Min.x, right = left + place.Size.x, bottom = place.Min.y, top = bottom + place.Size.y;
    const float u0 = uv.Min.x, u1 = u0 + uv.Size.x, v0 = uv.Min.y, v1 = v0 + uv.Size.y;
    const Vertex corners[] = {{{left, top}, {u0, v0}, tint},
                              {{right, top}, {u1, v0}, tint},
                              {{right, bottom}, {u1, v1}, tint},
                              {{left, bottom}, {u0, v1}, tint}};
    Fan(texture, corners);
}

void Painter::Sliced(const Texture* texture, const Rect& place, Vec2 border, Vec2 borderUv) const {
    border = glm::min(border, place.Size / 2.0f);
    const Vec2 edges[] = {place.Min, place.Min + border, place.Max() - border, place.Max()};
    const Vec2 uvs[] = {{0, 1}, {borderUv.x, 1 - borderUv.y}, {1 - borderUv.x, borderUv.y}, {1, 0}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect part{{edges[column].x, edges[row].y},
                            {edges[column + 1].x - edges[column].x, edges[row + 1].y - edges[row].y}};
            if (part.IsEmpty()) continue;
            Quad(texture, part,
                 {{uvs[column].x, uvs[row + 1].y}, {uvs[column + 1].x - uvs[column].x, uvs[row].y - uvs[row + 1].y}});
        }
    }
}

Rect Painter::Snap(const Rect& place) const {
    if (ToScreen.X.y != 0 || ToScreen.Y.x != 0) return place;
    const Vec2 corner = ToScreen * place.Min;
    return {place.Min + (glm::round(corner) - corner) / Vec2{ToScreen.X.x, ToScreen.Y.y}, place.Size};
}

}  // namespace velmora
