#include "ui/OverlayLanes.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/scene/Camera.h"

namespace velmora {
namespace {

/// Between two riders, in reference units.
constexpr float RiderGap = 12;

struct Rider {
    const void* Owner;
    OverlayLane Lane;
    /// Pixels.
    Vec2 Size;
    std::int64_t LastAsked;
};

std::map<OverlayLane, OverlayLanes::Area>& Lanes() {
    static std::map<OverlayLane, OverlayLanes::Area> lanes;
    return lanes;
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

/// One that has not asked since the frame before last has gone without saying so.
void ForgetStale() {
    const std::int64_t frame = Clock::FrameCount();
    std::erase_if(Riders(), [frame](const Rider& rider) { return rider.LastAsked + 1 < frame; });
}

Rider& Enter(OverlayLane lane, const void* owner, Vec2 size) {
    ForgetStale();
    auto& riders = Riders();
    auto found = std::ranges::find(riders, owner, &Rider::Owner);
    if (found != riders.end() && found->Lane != lane) {
        riders.erase(found);
        found = riders.end();
    }
    if (found == riders.end()) found = riders.insert(riders.end(), Rider{owner, lane, size, 0});
    found->Size = size;
    found->LastAsked = Clock::FrameCount();
    return *found;
}

/// Top down, first come first placed; a rider that does not fit waits, and so do all that came after it. The first
/// always has room, so that one larger than the lane is shown rather than kept waiting for ever.
std::optional<Rect> RoomFor(OverlayLane lane, const void* owner) {
    const auto area = Lanes().find(lane);
    if (area == Lanes().end()) return std::nullopt;
    const Rect room = area->second();
    if (room.IsEmpty()) return std::nullopt;
    const float gap = RiderGap * Screen::Size().y / Canvas::ReferenceSize.y;
    float top = room.Max().y;
    bool isFirst = true;
    for (const Rider& rider : Riders()) {
        if (rider.Lane != lane) continue;
        if (!std::exchange(isFirst, false) && (top - rider.Size.y < room.Min.y || rider.Size.x > room.Size.x + 1)) {
            return std::nullopt;
        }
        const Rect place{{room.Centre().x - rider.Size.x / 2, top - rider.Size.y}, rider.Size};
        if (rider.Owner == owner) return place;
        top -= rider.Size.y + gap;
    }
    return std::nullopt;
}

}  // namespace

void OverlayLanes::Open(OverlayLane lane, Area area) {
    Lanes()[lane] = std::move(area);
}

void OverlayLanes::Close(OverlayLane lane) {
    Lanes().erase(lane);
    std::erase_if(Riders(), [lane](const Rider& rider) { return rider.Lane == lane; });
}

bool OverlayLanes::IsOpen(OverlayLane lane) {
    const auto area = Lanes().find(lane);
    return area != Lanes().end() && !area->second().IsEmpty();
}

std::optional<float> OverlayLanes::Width(OverlayLane lane, const SceneObject& inside) {
    const auto area = Lanes().find(lane);
    if (area == Lanes().end()) return std::nullopt;
    const Rect room = area->second();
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

bool OverlayLanes::Place(OverlayLane lane, const void* rider, SceneObject& holder) {
    if (!IsOpen(lane)) {
        Leave(rider);
        return false;
    }
    const float perPixel = UnitsPerPixel(holder);
    Enter(lane, rider, holder.Size() * holder.Scale() / perPixel);
    const auto place = RoomFor(lane, rider);
    if (!place) return false;
    // Scaled about its bottom left corner, which the place gives in screen pixels.
    const Vec2 origin = holder.Parent() ? holder.Parent()->ScreenRect().Min : Vec2{};
    holder.Pin(Anchor::BottomLeft, (place->Min - origin) * perPixel);
    return true;
}

bool OverlayLanes::HasRoom(OverlayLane lane, const void* rider, float height, const SceneObject& inside) {
    if (!IsOpen(lane)) return false;
    const float perPixel = UnitsPerPixel(inside);
    const auto width = Width(lane, inside);
    Enter(lane, rider, Vec2{width.value_or(0), height} / perPixel);
    return RoomFor(lane, rider).has_value();
}

void OverlayLanes::Leave(const void* rider) {
    std::erase_if(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

bool OverlayLanes::Rides(const void* rider) {
    ForgetStale();
    return std::ranges::any_of(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

}  // namespace velmora

namespace velmora {

void LaneRider::Ride() {
    _isRiding = true;
    LateUpdate();
}

void LaneRider::Leave() {
    _isRiding = false;
    _isPlaced = false;
    OverlayLanes::Leave(this);
}

void LaneRider::LateUpdate() {
    if (!_isRiding) return;
    SceneObject& holder = *Object();
    holder.SetScale(OverlayLanes::Fit(_lane, holder, _widest, _narrowest));
    _isPlaced = OverlayLanes::Place(_lane, this, holder);
}

}  // namespace velmora
