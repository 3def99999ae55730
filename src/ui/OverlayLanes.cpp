#include "ui/OverlayLanes.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "ui/FreeRoom.h"

namespace velmora {
namespace {

/// Between two riders, in reference units.
constexpr float RiderGap = 12;
/// A lane makes room for a newcomer by taking its riders down to this size at the least, where they still read.
constexpr float LeastScale = 0.75f;
/// Nor below this width, in reference units: in a narrow lane three quarters of a card no longer read.
constexpr float ReadableWidth = 300;
/// A stretch narrower than this, in reference units, holds no card; a lane cut by what it protects keeps a wider one.
constexpr float LeastStretchWidth = 340;

struct Rider {
    const void* Owner;
    OverlayLane Lane;
    /// Pixels, before the lane takes it down to make room.
    Vec2 Size;
    std::int64_t LastAsked;
    LaneClaim Claim = LaneClaim::Waits;
    /// Stood in the lane when it last asked; it keeps its turn before those that wait.
    bool WasPlaced = false;
};

struct Placement {
    Rect Place;
    float Scale;
};

struct Lent {
    OverlayLanes::Area Area;
    const void* Page;
};

std::map<OverlayLane, Lent>& Lanes() {
    static std::map<OverlayLane, Lent> lanes;
    return lanes;
}

Rect WholeOf(OverlayLane lane) {
    const auto lent = Lanes().find(lane);
    return lent == Lanes().end() ? Rect{} : lent->second.Area();
}

std::map<const void*, OverlayLanes::Area>& Protected() {
    static std::map<const void*, OverlayLanes::Area> places;
    return places;
}

/// In the order they first asked.
std::vector<Rider>& Riders() {
    static std::vector<Rider> riders;
    return riders;
}

float UnitsPerPixel(const SceneObject& inside) {
    const Canvas* canvas = inside.GetInParent<Canvas>();
    const float height = Screen::Size().y;
    return canvas && height > 0 ? canvas->Object()->Size().y / height : 1;
}

float PixelsPerUnit() {
    return Screen::Size().y / Canvas::ReferenceSize.y;
}

struct Room {
    Rect Area;
    /// Cut by what the page protects, so that what does not fit it waits rather than cover that.
    bool IsCut = false;
};

/// The lane's area less what its page protects now: a stretch as wide as the lane, or as a card, at the least.
Room RoomOf(OverlayLane lane) {
    const Rect whole = WholeOf(lane);
    if (whole.IsEmpty()) return {};
    // A rider keeps half a gap off what is protected, so that it does not touch it as it pops in.
    const float apart = RiderGap / 2 * PixelsPerUnit();
    std::vector<Rect> taken;
    for (const auto& [owner, place] : Protected()) {
        const Rect rect = place();
        if (rect.IsEmpty()) continue;
        const Rect around{rect.Min - apart, rect.Size + 2 * apart};
        if (!around.Intersect(whole).IsEmpty()) taken.push_back(around);
    }
    if (taken.empty()) return {whole};
    const float leastWidth = std::min(LeastStretchWidth * PixelsPerUnit(), whole.Size.x);
    const Rect stretch = RoomyStretch(whole, taken, leastWidth);
    return {stretch.Size.x >= leastWidth ? stretch : Rect{}, true};
}

/// One that has not asked since the frame before last has gone without saying so.
void ForgetStale() {
    const std::int64_t frame = Clock::FrameCount();
    std::erase_if(Riders(), [frame](const Rider& rider) { return rider.LastAsked + 1 < frame; });
}

Rider& Enter(OverlayLane lane, const void* owner, Vec2 size, LaneClaim claim) {
    ForgetStale();
    auto& riders = Riders();
    auto found = std::ranges::find(riders, owner, &Rider::Owner);
    if (found != riders.end() && found->Lane != lane) {
        riders.erase(found);
        found = riders.end();
    }
    if (found == riders.end()) found = riders.insert(riders.end(), Rider{owner, lane, size, 0});
    found->Size = size;
    found->Claim = claim;
    found->LastAsked = Clock::FrameCount();
    return *found;
}

/// The lane's riders in their turn: those that must be read at once, then those that stand in it, then the rest.
std::vector<Rider*> InTurn(OverlayLane lane) {
    std::vector<Rider*> riders;
    for (Rider& rider : Riders()) {
        if (rider.Lane == lane) riders.push_back(&rider);
    }
    std::ranges::stable_sort(riders, std::greater{}, [](const Rider* rider) {
        return std::pair(rider->Claim == LaneClaim::AtOnce, rider->WasPlaced);
    });
    return riders;
}

/// Top down in their turn; a rider that does not fit waits, and so do all after it. The lane takes those that fit
/// down together as far as it may to let in one more. The first always has room, so that one larger than the lane is
/// shown rather than kept waiting for ever.
std::optional<Placement> RoomFor(OverlayLane lane, const void* owner) {
    const auto [room, isCut] = RoomOf(lane);
    if (room.IsEmpty()) return std::nullopt;
    const float gap = RiderGap * PixelsPerUnit();
    const std::vector<Rider*> riders = InTurn(lane);
    // How many fit, and at what size.
    size_t fitting = 0;
    float scale = 1, heights = 0, least = LeastScale;
    for (const Rider* rider : riders) {
        const float height = heights + rider->Size.y;
        const float gaps = gap * static_cast<float>(fitting);
        const float fits = (room.Size.y - gaps) / height;
        const bool isWide = rider->Size.x * std::min(1.0f, fits) <= room.Size.x + 1;
        const float readable = std::min(1.0f, ReadableWidth * PixelsPerUnit() / rider->Size.x);
        const float leastOfAll = std::max(least, readable);
        if ((fitting > 0 || isCut) && (fits < leastOfAll || !isWide)) break;
        least = leastOfAll;
        heights = height;
        scale = std::clamp(fits, least, 1.0f);
        ++fitting;
    }
    if (fitting == 1 && !isCut) scale = 1;
    std::optional<Placement> found;
    float top = room.Max().y;
    for (size_t each = 0; each < riders.size(); ++each) {
        Rider& rider = *riders[each];
        rider.WasPlaced = each < fitting;
        if (!rider.WasPlaced) continue;
        const Vec2 size = rider.Size * scale;
        if (rider.Owner == owner) found = Placement{{{room.Centre().x - size.x / 2, top - size.y}, size}, scale};
        top -= size.y + gap;
    }
    return found;
}

}  // namespace

void OverlayLanes::Open(OverlayLane lane, Area area, const void* page) {
    Lanes()[lane] = {std::move(area), page};
}

void OverlayLanes::Close(OverlayLane lane, const void* page) {
    const auto lent = Lanes().find(lane);
    if (lent == Lanes().end() || lent->second.Page != page) return;
    Lanes().erase(lent);
    std::erase_if(Riders(), [lane](const Rider& rider) { return rider.Lane == lane; });
}

void OverlayLanes::Protect(const void* owner, Area area) {
    Protected()[owner] = std::move(area);
}

void OverlayLanes::Unprotect(const void* owner) {
    Protected().erase(owner);
}

bool OverlayLanes::IsOpen(OverlayLane lane) {
    return !WholeOf(lane).IsEmpty();
}

// While what it protects leaves no room, riders are measured for the whole lane.
std::optional<float> OverlayLanes::Width(OverlayLane lane, const SceneObject& inside) {
    Rect room = RoomOf(lane).Area;
    if (room.IsEmpty()) room = WholeOf(lane);
    if (room.IsEmpty()) return std::nullopt;
    return room.Size.x * UnitsPerPixel(inside);
}

float OverlayLanes::Fit(OverlayLane lane, SceneObject& holder, float widest, float narrowest) {
    const auto room = Width(lane, holder);
    if (!room) {
        holder.SetWidth(widest);
        return 1;
    }
    holder.SetWidth(std::clamp(*room, std::min(narrowest, widest), widest));
    return narrowest > 0 ? std::min(1.0f, *room / narrowest) : 1;
}

bool OverlayLanes::Place(OverlayLane lane, const void* rider, SceneObject& holder, LaneClaim claim) {
    if (!IsOpen(lane)) {
        Leave(rider);
        return false;
    }
    const float perPixel = UnitsPerPixel(holder);
    Enter(lane, rider, holder.Size() * holder.Scale() / perPixel, claim);
    const auto placement = RoomFor(lane, rider);
    if (!placement) return false;
    // Scaled about its bottom left corner, which the place gives in screen pixels.
    holder.SetScale(holder.Scale() * placement->Scale);
    const Vec2 origin = holder.Parent() ? holder.Parent()->ScreenRect().Min : Vec2{};
    holder.Pin(Anchor::BottomLeft, (placement->Place.Min - origin) * perPixel);
    return true;
}

bool OverlayLanes::HasRoom(OverlayLane lane, const void* rider, float height, const SceneObject& inside) {
    if (!IsOpen(lane)) return false;
    const float perPixel = UnitsPerPixel(inside);
    const auto width = Width(lane, inside);
    Enter(lane, rider, Vec2{width.value_or(0), height} / perPixel, LaneClaim::Waits);
    return RoomFor(lane, rider).has_value();
}

void OverlayLanes::Leave(const void* rider) {
    std::erase_if(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

bool OverlayLanes::Rides(const void* rider) {
    ForgetStale();
    return std::ranges::any_of(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

Rect OverlayLanes::Room(OverlayLane lane) {
    return RoomOf(lane).Area;
}

std::optional<Rect> OverlayLanes::ClearOf(SceneObject& branch, const std::vector<Vec2>& sizes, Vec2 wanted,
                                          OverPopup over, std::vector<Rect> within) {
    const Rect screen{{}, Screen::Size()};
    const Rect inner{screen.Min + 1.0f, screen.Size - 2.0f};
    // Past this share of the window a piece is the ground that the rest stands on.
    constexpr float GroundShare = 0.5f;
    const float gap = RiderGap * PixelsPerUnit();
    // A piece's edges, so that what passes over lies wholly inside it or wholly outside; the window's own take nothing.
    const auto edges = [&](const Rect& rect, std::vector<Rect>& into) {
        const float edge = 2 * gap;
        if (rect.Min.x > 1) into.push_back({rect.Min, {edge, rect.Size.y}});
        if (rect.Max().x < screen.Max().x - 1) into.push_back({{rect.Max().x - edge, rect.Min.y}, {edge, rect.Size.y}});
        if (rect.Min.y > 1) into.push_back({rect.Min, {rect.Size.x, edge}});
        if (rect.Max().y < screen.Max().y - 1) into.push_back({{rect.Min.x, rect.Max().y - edge}, {rect.Size.x, edge}});
    };
    // Outside all that it draws, a large frame too, but for a backdrop over the whole window. Where that leaves no
    // room, inside the large frame, clear of all else; then clear of the words that it gives to read and the
    // controls, with the edges of the panels that could hold the box; and at last clear of words and controls alone.
    std::vector<Rect> solid, drawn, asked, panels;
    const float smallest = std::ranges::min(sizes | std::views::transform([](Vec2 size) { return size.x * size.y; }));
    for (const auto& item : DrawList::Branch(branch, true)) {
        const Rect rect = item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).Intersect(screen);
        if (rect.IsEmpty()) continue;
        const float area = rect.Size.x * rect.Size.y;
        if (dynamic_cast<const Text*>(item.Part)) {
            asked.push_back(rect);
        } else if (area >= smallest) {
            edges(rect, panels);
        }
        if (rect.Intersect(inner) != inner) solid.push_back(rect);
        if (area < GroundShare * screen.Size.x * screen.Size.y) {
            drawn.push_back(rect);
        } else {
            edges(rect, drawn);
        }
    }
    within.push_back({screen.Min + gap, screen.Size - 2 * gap});
    const auto find = [&](const std::vector<Rect>& taken) -> std::optional<Rect> {
        for (const Vec2 size : sizes) {
            for (const Rect& bounds : within) {
                if (auto spot = ClearSpot(size, wanted, bounds.Intersect(screen), taken, gap)) return spot;
            }
        }
        return std::nullopt;
    };
    if (auto spot = find(solid)) return spot;
    if (auto spot = find(drawn)) return spot;
    if (over == OverPopup::Nothing) return std::nullopt;
    for (const auto& reachable : Input::ReachableControls()) {
        const SceneObject* control = reachable.Control->Object();
        for (const SceneObject* each = control; each; each = each->Parent()) {
            if (each == &branch) {
                asked.push_back(control->ScreenRect());
                break;
            }
        }
    }
    std::vector<Rect> framed = asked;
    framed.insert(framed.end(), panels.begin(), panels.end());
    if (auto spot = find(framed)) return spot;
    return find(asked);
}

}  // namespace velmora

namespace velmora {

void LaneRider::Ride() {
    _isRiding = true;
    if (!_veil) _veil = Object()->Add<CanvasGroup>();
    LateUpdate();
}

void LaneRider::Leave() {
    _isRiding = false;
    _isPlaced = false;
    if (_veil) _veil->SetAlpha(1);
    OverlayLanes::Leave(this);
}

Task<> LaneRider::InSight(Seconds time) {
    for (Seconds left = time; left > 0s;) {
        co_await NextFrame();
        if (_isPlaced || !_isRiding || !IsLaneOpen()) left -= Seconds(Clock::UnscaledDeltaTime());
    }
}

void LaneRider::LateUpdate() {
    if (!_isRiding) return;
    SceneObject& holder = *Object();
    holder.SetScale(OverlayLanes::Fit(_lane, holder, _widest, _narrowest));
    _isPlaced = OverlayLanes::Place(_lane, this, holder);
    // Its owner keeps it out of sight until it is first placed, and gives it a place of its own in a closed lane.
    _veil->SetAlpha(_isPlaced || !IsLaneOpen() ? 1 : 0);
}

}  // namespace velmora

namespace velmora {

namespace {

/// Shown: under nothing faded all the way out.
bool IsShown(const SceneObject& object) {
    for (const SceneObject* each = &object; each; each = each->Parent()) {
        const auto* fade = each->Get<CanvasGroup>();
        if (fade && fade->Alpha() <= 0.01f) return false;
    }
    return true;
}

}  // namespace

void ProtectedPlace::WhenEnabled() {
    OverlayLanes::Protect(this, [this] { return IsShown(*Object()) ? Object()->ScreenRect() : Rect{}; });
}

void ProtectedPlace::WhenDisabled() {
    OverlayLanes::Unprotect(this);
}

}  // namespace velmora
