#include "engine/draw/render/Textures.h"

#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "engine/draw/render/Frame.h"
#include "engine/draw/render/Runs.h"

namespace velmora {

using render::drawnFrames;
using render::driver;

namespace {

/// Textures hold bytes in the order R, G, B, A, which drivers take without converting them; on some, converting
/// takes ten times as long as the copy. Bitmaps are 0xAARRGGBB, so red and blue change places.
void ToTextureOrder(Bitmap& bitmap) {
    for (std::uint32_t& pixel : bitmap.Pixels) {
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
    }
}

void SetUp(SDL_Texture* handle) {
    SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
    // Our pixels are premultiplied, which also makes a colour with no alpha an additive one.
    SDL_SetTextureBlendMode(
        handle,
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
}

/// Making a texture is slow with some drivers, so textures are uploaded for this long in a frame, and a large one over
/// several frames. Pictures missing from the scene are uploaded first, and always a band at least. While something
/// is held back for its pictures, the player is waiting for them, and they go up for longer; and once none is left to
/// paint, what is left of them goes up at once, rather than keep the player waiting a frame more for each share.
constexpr std::chrono::microseconds UploadTime{400};
constexpr std::chrono::microseconds HeldUploadTime{6000};
constexpr std::chrono::microseconds LastHeldUploadTime{16000};
constexpr size_t PixelsPerBand = 1 << 16;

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
            if (texture->LastDrawn >= drawnBefore || texture->IsAwaited() || texture.use_count() != 1) continue;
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
/// Pages of small pictures; one goes once no picture is left in it, or once it is emptied (`EmptyASparePage`).
std::vector<std::shared_ptr<AtlasPage>> pages;
/// Pictures of a page being emptied, kept while they are drawn until their new paintings are there.
std::vector<std::shared_ptr<Texture>> leaving;
// Two graphics that want one picture share its painting.
std::unordered_map<std::string, std::weak_ptr<TextureOrder>> ordered;
std::unique_ptr<Texture> white;
int texturesMade = 0;
int privateOrders = 0;
/// When the frame's first texture was made.
std::optional<std::chrono::steady_clock::time_point> uploadsBegan;
int urgentBandsThisFrame = 0;
/// Whether an urgent painting was queued or under way as the frame began.
bool isUrgentLeft = false;
/// New textures, which is to say one a frame but for what must be shown at once.
int texturesMadeThisFrame = 0;
size_t pixelsSinceTidy = 0;
constexpr size_t PixelsBetweenTidies = 1 << 18;
/// When a picture last took a texture of its own, and how many sweeps have left the heap as it was since it was tidied.
std::int64_t ownTextureMadeAt = 0;
int sweepsUntidied = 0;
/// However busy, the heap is tidied after this many sweeps.
constexpr int MostSweepsUntidied = 8;
/// A capture waits for every picture.
/// The frame in which idle textures were last given back.
std::int64_t sweptAt = 0;

/// What keeping idle pictures costs, in the order they are kept: one with a texture of its own its bytes; one in a page
/// that holds a picture in use nothing, since the page stays for that one; and the first kept in a page of idle
/// pictures alone the whole page, which would go with them. Counted by their cells, a page of a few idle pictures had
/// taken a fifth of the budget and kept 4 MB.
class IdleCost {
public:
    template <class InUse>
    explicit IdleCost(InUse inUse) {
        for (const auto& [key, texture] : textures) {
            if (texture->Page && inUse(*texture)) _charged.insert(texture->Page.get());
        }
    }
    size_t Of(const Texture& texture) const {
        if (!texture.Page) return texture.Bytes() + texture.Overhead();
        return _charged.contains(texture.Page.get()) ? 0 : AtlasPage::Bytes;
    }
    void Keep(const Texture& texture) {
        if (texture.Page) _charged.insert(texture.Page.get());
    }

private:
    std::unordered_set<const AtlasPage*> _charged;
};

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

/// One screen's pictures may end up spread over two pages, beside the idle ones of the screen before. Where those in
/// use in one page would fit in the others, that page is emptied; unless the idle budget has `room` for a whole page.
void EmptyASparePage(size_t room) {
    std::erase_if(leaving, [](const auto& texture) { return texture->LastDrawn < drawnFrames - 1; });
    // Only at rest: room that the trial finds may be on its way to a painting, or to one that left the last page.
    if (pages.size() < 2 || room >= AtlasPage::Bytes || !ordered.empty() || !leaving.empty()) return;
    struct Use {
        AtlasPage::Rows Taken{};
        int Cells = 0;
    };
    std::unordered_map<const AtlasPage*, Use> uses;
    const auto blockOf = [](const Texture& texture) {
        return glm::ivec2{texture.Width / AtlasPage::Cell, texture.Height / AtlasPage::Cell};
    };
    const auto inUse = [](const std::shared_ptr<Texture>& texture) {
        return texture->LastDrawn >= drawnFrames - 1 || texture->IsAwaited();
    };
    for (const auto& [key, texture] : textures) {
        if (!texture->Page || !inUse(texture)) continue;
        const auto block = blockOf(*texture);
        auto& use = uses[texture->Page.get()];
        AtlasPage::MarkIn(use.Taken, texture->Cell(), block.x, block.y);
        use.Cells += block.x * block.y;
    }
    // A page of idle pictures alone is the budget's to keep or give back.
    const auto movedCells = [&](const auto& page) {
        const int cells = uses[page.get()].Cells;
        return cells == 0 ? AtlasPage::Cells * AtlasPage::Cells + 1 : cells;
    };
    const auto spare = std::ranges::min_element(pages, {}, movedCells);
    // Painting again more than a quarter of a page would cost more than the page is worth for a while.
    if (movedCells(*spare) > AtlasPage::Cells * AtlasPage::Cells / 4) return;

    std::vector<Shelf::Map::iterator> moved, dropped;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        if (entry->second->Page == *spare) (inUse(entry->second) ? moved : dropped).push_back(entry);
    }
    std::ranges::sort(moved, std::greater{}, [&](auto entry) {
        const auto block = blockOf(*entry->second);
        return block.x * block.y;
    });
    for (const auto entry : moved) {
        const auto block = blockOf(*entry->second);
        const bool fits = std::ranges::any_of(pages, [&](const auto& page) {
            return page != *spare && AtlasPage::TakeIn(uses[page.get()].Taken, block.x, block.y);
        });
        if (!fits) return;
    }
    for (const auto entry : dropped) textures.Remove(entry);
    for (const auto entry : moved) {
        entry->second->IsLeaving = true;
        leaving.push_back(entry->second);
        textures.Remove(entry);
    }
    pages.erase(spare);
}

}  // namespace

Texture::Texture(SDL_Renderer* renderer, int width, int height, SDL_Texture* handle)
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

void Texture::Fill(const Bitmap& bitmap, int row, int rows) {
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

bool Texture::IsAwaited() const {
    return AwaitedUntil > Clock::UnscaledTime();
}

Texture::~Texture() {
    // Runs not yet handed over would draw with it, or with what takes its place.
    if (QueuedIn == render::walks) render::Submit();
    if (Page) {
        Page->Give(_cell, Width / AtlasPage::Cell, Height / AtlasPage::Cell);
    } else if (Handle && driver) {
        // A texture that outlives the renderer, held by a graphic's order, went with it.
        SDL_DestroyTexture(Handle);
    }
}

AtlasPage::~AtlasPage() {
    if (driver) SDL_DestroyTexture(Handle);
}

namespace render {

void DropIdleTextures(size_t budget) {
    const std::int64_t sweptBefore = std::exchange(sweptAt, drawnFrames);
    std::vector<Shelf::Map::iterator> idle;
    for (auto entry = textures.begin(); entry != textures.end(); ++entry) {
        const auto& texture = entry->second;
        if (texture->LastDrawn < drawnFrames && !texture->IsAwaited()) idle.push_back(entry);
    }
    std::ranges::sort(idle, std::greater{}, [](auto entry) { return entry->second->LastDrawn; });
    IdleCost cost([](const Texture& texture) { return texture.LastDrawn >= drawnFrames || texture.IsAwaited(); });
    size_t kept = 0;
    for (auto entry : idle) {
        // One large picture, a page's backdrop say, leaves room for the smaller ones behind it.
        const size_t size = cost.Of(*entry->second);
        if (kept + size <= budget) {
            kept += size;
            cost.Keep(*entry->second);
            continue;
        }
        // What a texture gave back leaves holes in the heap, as a painted picture does.
        pixelsSinceTidy += entry->second->Bytes() / 4;
        textures.Remove(entry);
    }
    std::erase_if(pages, [](const auto& page) { return page.use_count() == 1; });
    EmptyASparePage(budget - std::min(kept, budget));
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
        if (texture->Page && texture->LastDrawn < drawnFrames - 1 && !texture->IsAwaited() && texture.use_count() == 1)
            idle.push_back(entry);
    }
    std::ranges::sort(idle, {}, [](auto entry) { return entry->second->LastDrawn; });
    for (const auto entry : idle) {
        const auto page = entry->second->Page;
        textures.Remove(entry);
        if (const auto cell = page->Take(columns, rows)) return std::make_shared<Texture>(page, *cell, width, height);
    }
    if (texturesMadeThisFrame > 0 && !now) return nullptr;
    ++texturesMadeThisFrame;
    SDL_Texture* handle =
        SDL_CreateTexture(driver, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, AtlasPage::Side, AtlasPage::Side);
    if (!handle) return nullptr;
    SetUp(handle);
    const auto& page = pages.emplace_back(std::make_shared<AtlasPage>(handle));
    return std::make_shared<Texture>(page, *page->Take(columns, rows), width, height);
}

bool Collect(TextureOrder& order) {
    if (!order.Painting) return !order.Made.expired();
    if (!order.Painted) order.Painted = Painters::Take(*order.Painting);
    if (!order.Painted) return false;
    const Bitmap& bitmap = *order.Painted;
    while (order.RowsFilled < bitmap.Height) {
        const auto now = std::chrono::steady_clock::now();
        if (!uploadsBegan) uploadsBegan = now;
        const auto allowed = !IsHolding() ? UploadTime : isUrgentLeft ? HeldUploadTime : LastHeldUploadTime;
        const bool isLate = now - *uploadsBegan > allowed;
        const bool mayGoOn = capturing || (order.Urgent && urgentBandsThisFrame == 0);
        if (isLate && !mayGoOn) return false;
        if (!order.Filling && Texture::FitsAPage(bitmap.Width, bitmap.Height)) {
            order.Filling = PlaceInPage(bitmap.Width, bitmap.Height, mayGoOn || IsHolding());
            if (!order.Filling) return false;
        } else if (!order.Filling) {
            // Making a texture costs many times what filling one does, and now and then a whole millisecond, so a new
            // picture takes the texture of the longest-idle one of its size. Drawn in the last frame, a texture may be
            // drawn again later in this one.
            SDL_Texture* idle =
                textures.TakeIdle(Texture::RoundedUp(bitmap.Width), Texture::RoundedUp(bitmap.Height), drawnFrames - 1);
            if (!idle && texturesMadeThisFrame > 0 && !mayGoOn && !IsHolding()) return false;
            texturesMadeThisFrame += !idle;
            order.Filling = std::make_shared<Texture>(driver, bitmap.Width, bitmap.Height, idle);
        }
        const int rows =
            std::clamp(static_cast<int>(PixelsPerBand / bitmap.Width), 1, bitmap.Height - order.RowsFilled);
        order.Filling->Fill(bitmap, order.RowsFilled, rows);
        order.RowsFilled += rows;
        urgentBandsThisFrame += order.Urgent;
    }
    pixelsSinceTidy += bitmap.Pixels.size();
    auto texture = std::move(order.Filling);
    texture->IsOpaque = bitmap.IsOpaque;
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

void OpenTextures() {
    Bitmap dot(1, 1);
    dot.Pixels[0] = 0xffffffff;
    white = std::make_unique<Texture>(driver, dot);
    white->IsOpaque = true;
}

void CloseTextures() {
    ordered.clear();
    Submit();
    textures.Clear();
    leaving.clear();
    pages.clear();
    white.reset();
}

const Texture* White() {
    return white.get();
}

void BeginUploads() {
    uploadsBegan.reset();
    urgentBandsThisFrame = 0;
    isUrgentLeft = Painters::IsUrgentLeft();
    texturesMadeThisFrame = 0;
}

bool IsOrdering() {
    return !ordered.empty();
}

std::int64_t SweptAt() {
    return sweptAt;
}

}  // namespace render

std::shared_ptr<TextureOrder> Renderer::TextureFor(const std::string& key, Painters::Job job, bool urgent,
                                                   double pixels) {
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
        urgent, pixels);
    ordered[order->Key] = order;
    return order;
}

int Renderer::TexturesMade() {
    return texturesMade;
}

void Renderer::GiveBackIdleTextures() {
    // Everything, what is on its way into view too: what follows opens cold.
    for (const auto& [key, texture] : textures) texture->AwaitedUntil = {};
    render::DropIdleTextures(0);
}

Renderer::TextureBytes Renderer::KeptTextureBytes() {
    TextureBytes bytes;
    IdleCost cost([](const Texture& texture) { return texture.LastDrawn >= sweptAt || texture.IsAwaited(); });
    for (const auto& texture : leaving) bytes.All += texture->Bytes();
    for (const auto& [key, texture] : textures) {
        bytes.All += texture->Bytes() + texture->Overhead();
        if (texture->LastDrawn >= sweptAt || texture->IsAwaited()) continue;
        bytes.Idle += cost.Of(*texture);
        cost.Keep(*texture);
    }
    // A page being emptied stays until the last of its pictures goes.
    std::unordered_set<const AtlasPage*> emptying;
    for (const auto& texture : leaving) emptying.insert(texture->Page.get());
    bytes.Pages = static_cast<int>(pages.size() + emptying.size());
    return bytes;
}

}  // namespace velmora
