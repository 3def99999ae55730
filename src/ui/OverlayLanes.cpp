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
#include "ui/LayoutAdapters.h"

namespace velmora {
namespace {

/// Between two riders, in reference units.
constexpr float RiderGap = 12;
/// A lane makes room for a newcomer by taking its riders down to this size at the least, where they still read.
constexpr float LeastScale = 0.75f;
/// What must be read at once goes a little smaller still beside the messages rather than wait behind the cards; below
/// this its smaller line no longer reads.
constexpr float LeastScaleAtOnce = 0.7f;
/// Nor below this width, in reference units: in a narrow lane three quarters of a card no longer read.
constexpr float ReadableWidth = 300;
/// A stretch narrower than this, in reference units, holds no card; a lane cut by what it protects keeps a wider one.
constexpr float LeastStretchWidth = 340;
/// Nor one lower than this a message of a line or two, which then stands with the cards rather than wait.
constexpr float LeastStretchHeight = 96;
/// The height of the tallest card, in reference units.
constexpr float TallestCard = 154;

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
    /// Lent to both lanes as one floor, whose room they divide between them; in reference units.
    std::optional<float> SharedColumn;
};

std::map<OverlayLane, Lent>& Lanes() {
    static std::map<OverlayLane, Lent> lanes;
    return lanes;
}

Rect WholeOf(OverlayLane lane) {
    const auto lent = Lanes().find(lane);
    return lent == Lanes().end() ? Rect{} : lent->second.Area();
}

/// The column width of the floor that both lanes share, in reference units; none where each has its own.
std::optional<float> SharedColumn(OverlayLane lane) {
    const auto lent = Lanes().find(lane);
    return lent == Lanes().end() ? std::nullopt : lent->second.SharedColumn;
}

std::map<const void*, OverlayLanes::Area>& Protected() {
    static std::map<const void*, OverlayLanes::Area> places;
    return places;
}

struct Beside {
    Rect Place;
    std::int64_t Frame;
};

/// What stands over a popup, by owner, with the frame it last said so.
std::map<const void*, Beside>& StandingBeside() {
    static std::map<const void*, Beside> standing;
    return standing;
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
    return CanvasScalerAdapter::PixelsPerUnit();
}

/// What the page protects now, with half a gap around it, where it reaches `whole`.
std::vector<Rect> TakenIn(const Rect& whole) {
    // A rider keeps half a gap off what is protected, so that it does not touch it as it pops in.
    const float apart = RiderGap / 2 * PixelsPerUnit();
    std::vector<Rect> taken;
    for (const auto& [owner, place] : Protected()) {
        const Rect rect = place();
        if (rect.IsEmpty()) continue;
        const Rect around{rect.Min - apart, rect.Size + 2 * apart};
        if (!around.Intersect(whole).IsEmpty()) taken.push_back(around);
    }
    return taken;
}

/// Of the free stretches at least that wide, the tallest, and of those the one furthest to that side.
Rect TallestStretch(const Rect& whole, const std::vector<Rect>& taken, float leastWidth, bool fromRight) {
    Rect best;
    for (const Rect& stretch : FreeStretches(whole, taken)) {
        if (stretch.Size.x < leastWidth) continue;
        const bool taller = stretch.Size.y > best.Size.y + 0.5f;
        const bool asTall = std::abs(stretch.Size.y - best.Size.y) <= 0.5f;
        const bool further = fromRight ? stretch.Max().x > best.Max().x : stretch.Min.x < best.Min.x;
        if (best.IsEmpty() || taller || (asTall && further)) best = stretch;
    }
    return best;
}

/// One floor lent to both lanes: the cards take the tallest stretch that what the page protects leaves, as wide as a
/// column, or two while more than one card rides, where that leaves the messages a stretch beside them, and keep to
/// its right; the messages take the tallest stretch of the rest, from the left. Where that leaves the messages none,
/// the cards stand in another stretch that does, so that what must be read at once need not wait behind a card; and
/// where there is none such, they share the cards' room.
struct SharedRooms {
    Rect Cards, Messages;
    bool AreShared = false;
};

/// The cards in that stretch, and the messages where it leaves them room.
SharedRooms AroundCards(Rect cards, const Rect& whole, std::vector<Rect> taken, float column) {
    const float unit = PixelsPerUnit(), gap = RiderGap * unit;
    const float leastWidth = std::min((ReadableWidth + 2 * RiderGap) * unit, whole.Size.x);
    // Beside the cards a message keeps a column of its own only where it reads there as it would among them, and
    // the cards' columns hold all that ride (two at the most) at a size that reads.
    const float messageWidth = std::min(column * LeastScale * unit, whole.Size.x);
    const auto cardsRiding = std::ranges::count(Riders(), OverlayLane::Cards, &Rider::Lane);
    const auto rows = static_cast<std::ptrdiff_t>((cards.Size.y + gap) / (TallestCard * LeastScale * unit + gap));
    for (const int columns : {2, 1}) {
        if (columns > std::max<std::ptrdiff_t>(1, cardsRiding)) continue;
        if (columns * rows < std::clamp<std::ptrdiff_t>(cardsRiding, 1, 2)) continue;
        const float width = columns * column * unit + (columns - 1) * gap;
        if (cards.Size.x >= width + gap + messageWidth) {
            cards = {{cards.Max().x - width, cards.Min.y}, {width, cards.Size.y}};
            break;
        }
    }
    taken.push_back({cards.Min - gap / 2, cards.Size + gap});
    // A stretch where a message stands as wide as it is drawn, before a taller narrow one that wraps it into a column;
    // else, of those wide enough for it to read, never a narrower one that is as tall.
    Rect messages = TallestStretch(whole, taken, std::min(column * unit, whole.Size.x), false);
    if (messages.Size.y < LeastStretchHeight * unit) {
        messages = TallestStretch(whole, taken, std::max(leastWidth, messageWidth), false);
    }
    if (messages.Size.y < LeastStretchHeight * unit || messages.Size.x < messageWidth) return {cards, cards, true};
    return {cards, messages};
}

SharedRooms DivideFloor(const Rect& whole, float column) {
    if (whole.IsEmpty()) return {};
    const float unit = PixelsPerUnit();
    // A floor is cut by many small places: beside the page's title, say, a card that reads still stands.
    const float leastWidth = std::min((ReadableWidth + 2 * RiderGap) * unit, whole.Size.x);
    const float leastHeight = TallestCard * LeastScale * unit;
    const std::vector<Rect> taken = TakenIn(whole);
    // A stretch where a card stands as wide as it is drawn, at a size that reads, before a taller narrow one.
    Rect cards = TallestStretch(whole, taken, std::min(column * unit, whole.Size.x), true);
    if (cards.Size.y < leastHeight) cards = TallestStretch(whole, taken, leastWidth, true);
    if (cards.IsEmpty()) return {};
    const SharedRooms rooms = AroundCards(cards, whole, taken, column);
    if (!rooms.AreShared) return rooms;
    // Of the others where a card reads, the tallest, and of those the one furthest right.
    SharedRooms best;
    for (const Rect& stretch : FreeStretches(whole, taken)) {
        if (stretch.Size.x < leastWidth || stretch.Size.y < leastHeight || stretch == cards) continue;
        const SharedRooms other = AroundCards(stretch, whole, taken, column);
        if (other.AreShared) continue;
        const bool taller = stretch.Size.y > best.Cards.Size.y + 0.5f;
        const bool asTall = std::abs(stretch.Size.y - best.Cards.Size.y) <= 0.5f;
        if (best.Cards.IsEmpty() || taller || (asTall && stretch.Max().x > best.Cards.Max().x)) best = other;
    }
    return best.Cards.IsEmpty() ? rooms : best;
}

struct Room {
    Rect Area;
    /// Cut by what the page protects, so that what does not fit it waits rather than cover that.
    bool IsCut = false;
    /// Shared with the other lane, whose riders stand in it too.
    bool IsShared = false;
};

/// The lane's area less what its page protects now: a stretch as wide as the lane, or as a card, at the least.
Room RoomOf(OverlayLane lane) {
    const Rect whole = WholeOf(lane);
    if (whole.IsEmpty()) return {};
    if (const auto column = SharedColumn(lane)) {
        const SharedRooms rooms = DivideFloor(whole, *column);
        return {lane == OverlayLane::Cards ? rooms.Cards : rooms.Messages, true, rooms.AreShared};
    }
    const std::vector<Rect> taken = TakenIn(whole);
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

/// The lane's riders in their turn: those that keep their place, those that stand in it first; then those that must
/// be read at once, the newest first; then those that wait, those that stand in it first. Where the two lanes share
/// their room, the riders of both.
std::vector<Rider*> InTurn(OverlayLane lane, bool isShared) {
    struct Turn {
        int Rank;
        std::ptrdiff_t Order;
        Rider* Who;
    };
    std::vector<Turn> turns;
    std::ptrdiff_t asked = 0;
    for (Rider& rider : Riders()) {
        ++asked;
        if (rider.Lane != lane && !isShared) continue;
        const int rank = rider.Claim == LaneClaim::Keeps ? 0 : rider.Claim == LaneClaim::AtOnce ? 1 : 2;
        // Riders stand in the order they first asked.
        const std::ptrdiff_t order = rank == 1 ? -asked : (rider.WasPlaced ? 0 : 1);
        turns.push_back({rank, order, &rider});
    }
    std::ranges::stable_sort(turns, std::less{}, [](const Turn& turn) { return std::pair(turn.Rank, turn.Order); });
    std::vector<Rider*> riders;
    for (const Turn& turn : turns) riders.push_back(turn.Who);
    return riders;
}

/// Where each of the riders that fit stands, in their turn, and at what size.
struct Arrangement {
    std::vector<Rect> Places;
    float Scale = 1;
};

/// Top down in one column; a rider that does not fit waits, and so do all after it. The lane takes those that fit
/// down together as far as it may to let in one more. In a lane that nothing cuts the first always has room, so that
/// one larger than the lane is shown rather than kept waiting for ever: taken down as far as it must to fit, never
/// over what lies beside the lane.
Arrangement InColumn(const Rect& room, bool isCut, const std::vector<Rider*>& riders) {
    const float gap = RiderGap * PixelsPerUnit();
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
    if (fitting == 1 && !isCut) {
        const Vec2 size = riders.front()->Size;
        scale = std::min({1.0f, room.Size.y / size.y, (room.Size.x + 1) / size.x});
    }
    Arrangement arranged{{}, scale};
    float top = room.Max().y;
    for (size_t each = 0; each < fitting; ++each) {
        const Vec2 size = riders[each]->Size * scale;
        arranged.Places.push_back({{room.Centre().x - size.x / 2, top - size.y}, size});
        top -= size.y + gap;
    }
    return arranged;
}

/// Side by side at that size in columns as wide as the widest, from the right, each top down.
Arrangement InColumnsAt(const Rect& room, const std::vector<Rider*>& riders, float widest, float scale) {
    const float gap = RiderGap * PixelsPerUnit();
    const int columns = static_cast<int>((room.Size.x + gap) / (widest * scale + gap));
    if (columns < 2) return {};
    Arrangement arranged{{}, scale};
    int column = 0;
    float top = room.Max().y;
    for (const Rider* rider : riders) {
        const Vec2 size = rider->Size * scale;
        if (top - size.y < room.Min.y - 0.5f) {
            if (++column == columns) break;
            top = room.Max().y;
        }
        const float middle = room.Max().x - column * (widest * scale + gap) - widest * scale / 2;
        arranged.Places.push_back({{middle - size.x / 2, top - size.y}, size});
        top -= size.y + gap;
    }
    return arranged;
}

/// Side by side where the room is wide enough for two or more and not tall enough for all in one: all at one size,
/// the largest that holds the most of them, and no smaller than they read.
Arrangement InColumns(const Rect& room, const std::vector<Rider*>& riders, float leastScale) {
    float widest = 0, tallest = 0;
    for (const Rider* rider : riders) {
        widest = std::max(widest, rider->Size.x);
        tallest = std::max(tallest, rider->Size.y);
    }
    if (widest <= 0 || tallest <= 0) return {};
    const float largest = std::min(1.0f, room.Size.y / tallest);
    const float least = std::max(leastScale, std::min(1.0f, ReadableWidth * PixelsPerUnit() / widest));
    // A little smaller at each step, as far as it must to let in one more.
    constexpr float Step = 0.025f;
    Arrangement best;
    for (float scale = largest; scale >= least - 1e-4f; scale -= Step) {
        Arrangement arranged = InColumnsAt(room, riders, widest, std::max(scale, least));
        if (arranged.Places.size() > best.Places.size()) best = std::move(arranged);
        if (best.Places.size() == riders.size()) break;
    }
    return best;
}

Arrangement Arrange(const Room& room, const std::vector<Rider*>& riders, float leastScale = LeastScale) {
    Arrangement arranged = InColumn(room.Area, room.IsCut, riders);
    if (arranged.Places.size() < riders.size()) {
        if (Arrangement wide = InColumns(room.Area, riders, leastScale); wide.Places.size() > arranged.Places.size()) {
            arranged = std::move(wide);
        }
    }
    return arranged;
}

/// Marks which of `riders` stand, and answers where `owner` does if it is one of them.
std::optional<Placement> Stand(const std::vector<Rider*>& riders, const Arrangement& arranged, const void* owner) {
    std::optional<Placement> found;
    for (size_t each = 0; each < riders.size(); ++each) {
        Rider& rider = *riders[each];
        rider.WasPlaced = each < arranged.Places.size();
        if (rider.WasPlaced && rider.Owner == owner) found = Placement{arranged.Places[each], arranged.Scale};
    }
    return found;
}

std::optional<Placement> RoomFor(OverlayLane lane, const void* owner) {
    const auto column = SharedColumn(lane);
    const SharedRooms rooms = column ? DivideFloor(WholeOf(lane), *column) : SharedRooms{};
    if (!column || rooms.AreShared) {
        const Room room = column ? Room{rooms.Cards, true, true} : RoomOf(lane);
        if (room.Area.IsEmpty()) return std::nullopt;
        const std::vector<Rider*> riders = InTurn(lane, room.IsShared);
        return Stand(riders, Arrange(room, riders), owner);
    }
    // A floor divided between the lanes: a card that must be read at once and finds no room among the cards, behind
    // one that keeps its place, stands with the messages where they leave it room, rather than wait.
    const Room cardsRoom{rooms.Cards, true}, messagesRoom{rooms.Messages, true};
    if ((lane == OverlayLane::Cards ? cardsRoom : messagesRoom).Area.IsEmpty()) return std::nullopt;
    const std::vector<Rider*> cards = InTurn(OverlayLane::Cards, false);
    const Arrangement cardsArranged = cardsRoom.Area.IsEmpty() ? Arrangement{} : Arrange(cardsRoom, cards);
    std::optional<Placement> found = Stand(cards, cardsArranged, owner);
    std::vector<Rider*> overflow;
    for (size_t each = cardsArranged.Places.size(); each < cards.size(); ++each) {
        if (cards[each]->Claim == LaneClaim::AtOnce) overflow.push_back(cards[each]);
    }
    if (messagesRoom.Area.IsEmpty()) return found;
    // After the messages' own, so that one too large for their room keeps none of them waiting.
    std::vector<Rider*> messages = InTurn(OverlayLane::Messages, false);
    messages.insert(messages.end(), overflow.begin(), overflow.end());
    Arrangement arranged = Arrange(messagesRoom, messages);
    if (!overflow.empty() && arranged.Places.size() < messages.size()) {
        Arrangement smaller = Arrange(messagesRoom, messages, LeastScaleAtOnce);
        if (smaller.Places.size() > arranged.Places.size()) arranged = std::move(smaller);
    }
    if (auto standing = Stand(messages, arranged, owner)) found = standing;
    return found;
}

}  // namespace

void OverlayLanes::Open(OverlayLane lane, Area area, const void* page) {
    Lanes()[lane] = {std::move(area), page};
}

void OverlayLanes::OpenShared(Area floor, float column, const void* page) {
    Lanes()[OverlayLane::Cards] = {floor, page, column};
    Lanes()[OverlayLane::Messages] = {std::move(floor), page, column};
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

bool OverlayLanes::FitsAlone(OverlayLane lane, Vec2 size, const SceneObject& inside) {
    Rect room = RoomOf(lane).Area;
    if (room.IsEmpty()) room = WholeOf(lane);
    if (room.IsEmpty() || size.x <= 0 || size.y <= 0) return true;
    const Vec2 pixels = size / UnitsPerPixel(inside);
    const float least = std::max(LeastScale, std::min(1.0f, ReadableWidth * PixelsPerUnit() / pixels.x));
    return std::min(room.Size.y / pixels.y, (room.Size.x + 1) / pixels.x) >= least;
}

void OverlayLanes::Leave(const void* rider) {
    std::erase_if(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

bool OverlayLanes::Rides(const void* rider) {
    ForgetStale();
    return std::ranges::any_of(Riders(), [rider](const Rider& entry) { return entry.Owner == rider; });
}

bool OverlayLanes::IsRidden(OverlayLane lane) {
    ForgetStale();
    return std::ranges::any_of(Riders(), [lane](const Rider& rider) { return rider.Lane == lane; });
}

bool OverlayLanes::IsWaitedFor(OverlayLane lane) {
    ForgetStale();
    return std::ranges::any_of(Riders(), [lane](const Rider& rider) { return rider.Lane == lane && !rider.WasPlaced; });
}

Rect OverlayLanes::Room(OverlayLane lane) {
    return RoomOf(lane).Area;
}

void OverlayLanes::StandsBeside(const void* owner, Rect place) {
    StandingBeside()[owner] = {place, Clock::FrameCount()};
}

std::optional<Rect> OverlayLanes::ClearOf(SceneObject& branch, const std::vector<Vec2>& sizes, Vec2 wanted,
                                          OverPopup over, std::vector<Rect> within, const void* owner) {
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
    // Nor over one another: a toast fading out still holds its place.
    const std::int64_t frame = Clock::FrameCount();
    std::erase_if(StandingBeside(), [frame](const auto& entry) { return entry.second.Frame + 1 < frame; });
    for (const auto& [other, standing] : StandingBeside()) {
        if (other == owner || standing.Place.IsEmpty()) continue;
        for (auto* taken : {&solid, &drawn, &asked}) taken->push_back(standing.Place);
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
