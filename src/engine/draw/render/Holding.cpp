#include "engine/draw/render/Holding.h"

#include <optional>
#include <unordered_set>

#include "engine/draw/DrawList.h"
#include "engine/draw/render/Frame.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

namespace {

/// What came into view before its pictures were ready, and since when it has been held back, in unscaled time.
struct Held {
    Weak<SceneObject> Object;
    bool IsResting = true;
    Seconds Since = Clock::UnscaledTime();
};
std::vector<Held> held;
/// What was let go in this frame without its pictures, which shows as it is rather than wait again.
std::vector<const SceneObject*> letGo;
/// The scene's step after which a frame was last drawn as the player sees it.
std::uint64_t drawnAfterStep = 0;
bool hasDrawn = false;
/// The window's size in the last frame shown, and since when, in unscaled time, frames have waited for the pictures
/// of a new one.
std::optional<Vec2> shownSize;
std::optional<Seconds> resizedAt;
/// When a wait last ran out with pictures still missing: a window dragged to a new size every frame is then shown
/// as it goes, rather than once in every `LongestSizeWait`.
std::optional<Seconds> ranOutAt;

/// What keeps the input and came into view lately, and when, in unscaled time.
struct Opening {
    Weak<SceneObject> Object;
    Seconds Shown;
};
std::vector<Opening> openings;
/// The longest an opening is taken to come to rest, the daily bonus's calendar dealt out day by day; what pulses for
/// ever is at rest once the rest of it is.
constexpr Seconds LongestOpening = 3s;

void NoteOpening(SceneObject& object) {
    if (object.KeepsInput()) openings.push_back({&object, Clock::UnscaledTime()});
}

bool IsSettlingUnder(const SceneObject& object, const std::unordered_set<const Trackable*>& settling) {
    if (settling.contains(&object)) return true;
    for (auto* component : object.Components()) {
        if (settling.contains(component)) return true;
    }
    const auto children = object.Children();
    return std::ranges::any_of(children, [&](const SceneObject* child) { return IsSettlingUnder(*child, settling); });
}

std::vector<SceneObject*> ComingToRest() {
    std::erase_if(openings, [](const Opening& each) {
        const SceneObject* object = each.Object;
        return !object || !object->IsActive() || Clock::UnscaledTime() - each.Shown > LongestOpening;
    });
    std::vector<SceneObject*> coming;
    if (openings.empty()) return coming;
    const auto settling = Tween::SettlingTargets();
    for (const auto& each : openings) {
        SceneObject* object = each.Object;
        if (!object->IsHeld() && IsSettlingUnder(*object, settling)) coming.push_back(object);
    }
    return coming;
}

/// Whether something held back for its pictures keeps the input: an opening, or a part of one that came into view
/// after it, a row filled in as a list opens, which a tap would not find while it waits.
bool KeepsInputWhileHeld(const SceneObject& object) {
    if (!object.IsActive()) return false;
    if (object.KeepsInput()) return true;
    return std::ranges::any_of(openings, [&](const Opening& opening) {
        const SceneObject* root = opening.Object;
        return root && root->IsActive() && object.IsUnder(root) &&
               Clock::UnscaledTime() - opening.Shown <= LongestOpening;
    });
}

}  // namespace

namespace render {

bool IsHolding() {
    return !held.empty() || IsWaitingForSize();
}

void WatchSize() {
    // A capture waits for every picture anyway; and a frame drawn now and then has no frame before it to keep.
    if (capturing || resizedAt || !shownSize || *shownSize == Screen::Size()) return;
    if (ranOutAt && Clock::UnscaledTime() - *ranOutAt <= Renderer::LongestSizeWait) return;
    if (Renderer::IsDrawingEveryFrame()) resizedAt = Clock::UnscaledTime();
}

bool IsWaitingForSize() {
    return resizedAt && Clock::UnscaledTime() - *resizedAt < Renderer::LongestSizeWait;
}

void Shown() {
    if (capturing) return;
    if (resizedAt && !IsWaitingForSize()) ranOutAt = Clock::UnscaledTime();
    shownSize = Screen::Size();
    resizedAt.reset();
}

std::optional<Vec2> ShownSize() {
    return shownSize;
}

void ForgetShownSize() {
    shownSize.reset();
    resizedAt.reset();
    ranOutAt.reset();
}

void HoldBack(SceneObject& object) {
    object.SetHeld(true);
    held.push_back({&object, false});
}

bool IsLetGo(const SceneObject& object) {
    return std::ranges::any_of(letGo, [&](const SceneObject* branch) { return object.IsUnder(branch); });
}

void LetGoOfAll() {
    for (const auto& each : held) {
        if (SceneObject* object = each.Object) object->SetHeld(false);
    }
    held.clear();
}

bool IsHeldAsSeen(const SceneObject& object) {
    const SceneObject* branch = &object;
    while (branch && !branch->IsHeldSelf()) branch = branch->Parent();
    return branch && std::ranges::any_of(held, [&](const Held& each) {
               return !each.IsResting && static_cast<const SceneObject*>(each.Object) == branch;
           });
}

bool IsOpeningHeld() {
    return std::ranges::any_of(held, [](const Held& each) {
        const SceneObject* object = each.Object;
        return object && object->KeepsInput() && object->IsActive();
    });
}

}  // namespace render

void Renderer::Hold() {
    // A capture waits for every picture anyway, and shows what is there as it is.
    if (render::capturing) {
        SceneObject::TakeShown();
        render::LetGoOfAll();
        return;
    }
    letGo.clear();
    drawnAfterStep = Scene::Steps();
    hasDrawn = true;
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
        // An opening shown with what it lies in is probed with that, and comes to rest all the same.
        if (object && object->IsActive()) NoteOpening(*object);
        if (!object || !object->IsActive() || object->IsHeld() || isUnderProbed(object)) continue;
        probedBranches.insert(object);
        if (IsPainted(*object, true)) continue;
        object->SetHeld(true);
        held.push_back({object});
    }
    std::erase_if(held, [&](Held& each) {
        SceneObject* object = each.Object;
        if (!object) return true;
        // Frames drawn back to back, as at a cold start, come far faster than the pictures: only the time counts.
        const bool isOverdue = Clock::UnscaledTime() - each.Since > LongestHold;
        if (object->IsActive() && !isOverdue && !IsPainted(*object, each.IsResting)) return false;
        if (isOverdue) letGo.push_back(object);
        object->SetHeld(false);
        NoteOpening(*object);
        return true;
    });
    // An opening on its way was probed at rest for the size it opened at: what it has yet to show, a strip sliding
    // in or a part fading in, would come into view at the new size without its picture.
    render::unpaintedAtRest = 0;
    if (render::IsWaitingForSize()) {
        for (SceneObject* opening : ComingToRest()) {
            if (!IsPainted(*opening, true)) render::unpaintedAtRest += render::probed.Count();
        }
    }
}

bool Renderer::IsDrawingEveryFrame() {
    return hasDrawn && Scene::Steps() <= drawnAfterStep + 1;
}

bool Renderer::IsWaiting(const SceneObject& object) {
    return IsDrawingEveryFrame() && object.IsActive() && (object.IsHeld() || object.IsShownUnasked());
}

bool Renderer::IsOpeningWaiting() {
    if (!IsDrawingEveryFrame()) return false;
    const bool isHeld = std::ranges::any_of(held, [](const Held& each) {
        const SceneObject* object = each.Object;
        return object && KeepsInputWhileHeld(*object);
    });
    // A new size not yet drawn is waited for too, and what is pressed meanwhile lands where it will be shown.
    const bool isResized = shownSize && *shownSize != Screen::Size();
    return isHeld || SceneObject::IsOpeningShown() || isResized || render::IsWaitingForSize();
}

std::vector<const SceneObject*> Renderer::OpeningsComingToRest() {
    const auto coming = ComingToRest();
    return {coming.begin(), coming.end()};
}

bool Renderer::IsPainted(SceneObject& branch, bool resting) {
    render::probed = {};
    for (const auto& item : DrawList::Branch(branch, resting, true)) {
        auto& graphic = static_cast<Graphic&>(*item.Part);
        const Vec2 scale = item.ToScreen.Scale();
        if (!(scale.x > 0 && scale.y > 0) || item.Clip.Size.x < 1 || item.Clip.Size.y < 1) continue;
        // What a clip hides at rest is not coming into view, unless a move carries it through sight on its way.
        const bool isClipped = item.Clip.Size != Screen::Size() && !item.Bounds.IsEmpty() && !item.IsMoving;
        if (isClipped && item.ToScreen.Bounds(item.Bounds).Intersect(item.Clip).IsEmpty()) continue;
        Painter painter{item.Bounds,   std::max(scale.x, scale.y), item.RestingPixelScale,
                        item.ToScreen, item.Tint * graphic._tint,  graphic._blend,
                        true};
        painter.WaitsForChange = true;
        // A graphic faded out of its own accord, such as a shade that darkens the table now and then, is not coming
        // into view with its branch.
        if ((graphic._tint.A <= 0 && !Tween::IsTweening(&graphic)) || (!resting && painter.Tint.A <= 0)) continue;
        Guarded(graphic.Object()->Name(), [&] { graphic.Draw(painter); });
    }
    return render::probed.Count() == 0;
}

}  // namespace velmora
