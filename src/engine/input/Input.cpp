#include "engine/input/Input.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"

namespace velmora {
namespace {

using Colliders = std::vector<DrawList::Item>;

/// As a fraction of the screen's height.
constexpr float DragThreshold = 0.014f;

PointerEvent pointer;
bool isDown = false;
bool dragIsDecided = false;
bool dragWasClaimed = false;
int fingers = 0;
Weak<Component> pressed, hovered, focused;
/// Long before start-up, so that nothing counts as an answer before the player has done anything.
Seconds lastAct{-1e9};

/// What the player did while an opening waited for its pictures: it is given, in order, once the opening shows.
struct KeptInput {
    std::function<void()> Give;
    bool IsMove = false;
};
std::vector<KeptInput> kept;
/// What was kept is given as the player saw it coming: where things rest once the opening's tweens end, not where
/// they stand in its first frame, still faded out, small or off screen.
bool isGivingKept = false;
/// The press being worked was judged so: its drags and its release are judged at rest too.
bool isPressAtRest = false;
/// Whether an opening waited at the start of the last frame.
bool waitedAtLastFrame = false;
/// Moves are folded into one; this bounds the rest, a finger drumming on a frozen machine.
constexpr size_t MostKept = 256;

/// Popups asked for that wait for the server's answer, each until its time is up.
struct Answering {
    int Id;
    Seconds Until;
};
std::vector<Answering> answering;
int lastAnsweringId = 0;

/// Set when what was being given let go of the rest, which the giving then drops.
bool letGoWhenGiven = false;

void LetGoOfKept() {
    if (isGivingKept) {
        letGoWhenGiven = true;
    } else {
        kept.clear();
    }
}

/// Ends the waits whose time is up, letting go of what was kept for them.
void ExpireAnswering() {
    const Seconds now = Clock::UnscaledTime();
    if (std::erase_if(answering, [&](const Answering& wait) { return wait.Until <= now; }) > 0) LetGoOfKept();
}

/// What the player does now is kept for later: an opening waits for its pictures, or a popup asked for waits for its
/// answer.
bool IsOpeningAwaited() {
    ExpireAnswering();
    return !answering.empty() || Renderer::IsOpeningWaiting();
}

/// Keeps the input for later, while an opening waits or what was kept before it is still waiting to be given.
/// `followsPress`: it goes on with a press, which is given at once while nothing before it waits, so that a tile
/// dragged when a popup opens unasked keeps following the pointer.
bool Keep(std::function<void()> give, bool isMove = false, bool followsPress = false) {
    if (isGivingKept || (kept.empty() && (followsPress || !IsOpeningAwaited()))) return false;
    if (isMove && !kept.empty() && kept.back().IsMove) {
        kept.back().Give = std::move(give);
    } else if (kept.size() < MostKept) {
        kept.push_back({std::move(give), isMove});
    }
    return true;
}

PointerHandler* AsHandler(Component* component) {
    return dynamic_cast<PointerHandler*>(component);
}

template <class Call>
void Tell(Component* component, Call call) {
    if (auto* handler = AsHandler(component)) Guarded(component->Object()->Name(), [&] { call(*handler); });
}

/// The first enabled handler from `object` upward that `accepts`.
Component* FindHandler(SceneObject* object, const std::function<bool(PointerHandler&)>& accepts = nullptr) {
    for (; object; object = object->Parent()) {
        for (auto* component : object->Components()) {
            if (!component->IsEnabled()) continue;
            bool found = false;
            Tell(component, [&](PointerHandler& handler) { found = !accepts || accepts(handler); });
            if (found) return component;
        }
    }
    return nullptr;
}

Rect BoxOf(const DrawList::Item& item) {
    return static_cast<BoxCollider*>(item.Part)->Box();
}

const DrawList::Item* TopAt(const Colliders& colliders, Vec2 point) {
    for (auto item = colliders.rbegin(); item != colliders.rend(); ++item) {
        if (item->Clip.Contains(point) && BoxOf(*item).Contains(item->ToScreen.Inverse() * point)) return &*item;
    }
    return nullptr;
}

SceneObject* AnsweringObjectAt(const Colliders& colliders, Vec2 point) {
    const auto* item = TopAt(colliders, point);
    return item && item->IsInteractable ? item->Part->Object() : nullptr;
}

/// Whether a press while an opening comes to rest is aimed at where it rests: only where the opening lies both as
/// things are, or nothing else lies there, and at rest. What the player sees behind it keeps the press, a tile or a
/// seat at the table that a banner come unasked will cover once it has slid in; and so does a place the opening will
/// have left.
bool IsAimedAtOpening(Vec2 point) {
    const auto openings = Renderer::OpeningsComingToRest();
    if (openings.empty()) return false;
    const auto inOpening = [&](const DrawList::Item* item) {
        return item && std::ranges::any_of(openings, [&](const SceneObject* opening) {
                   return item->Part->Object()->IsUnder(opening);
               });
    };
    const auto now = DrawList::Colliders(), atRest = DrawList::Colliders(true);
    const auto* there = TopAt(now, point);
    return (!there || inOpening(there)) && inOpening(TopAt(atRest, point));
}

Component* HandlerAt(Vec2 point, bool atRest) {
    return FindHandler(AnsweringObjectAt(DrawList::Colliders(atRest), point));
}

void SetHovered(Component* component) {
    if (component == hovered) return;
    Tell(std::exchange(hovered, component), [](PointerHandler& handler) { handler.OnHover(false); });
    Tell(component, [](PointerHandler& handler) { handler.OnHover(true); });
}

void DecideDrag() {
    const Vec2 travel = pointer.Position - pointer.PressPosition;
    if (dragIsDecided || !pressed || glm::length(travel) < DragThreshold * Screen::Size().y) return;
    dragIsDecided = true;
    auto* claimant =
        FindHandler(pressed->Object(), [=](PointerHandler& handler) { return handler.ClaimsDrag(travel); });
    dragWasClaimed = claimant != nullptr;
    if (!claimant || claimant == pressed) return;
    SetHovered(nullptr);
    Tell(std::exchange(pressed, claimant), [](PointerHandler& handler) { handler.OnPointerCancel(); });
    Tell(claimant, [](PointerHandler& handler) { handler.OnPointerDown(pointer); });
}

void MoveFocus(bool backward) {
    auto controls = Input::ReachableControls(true);
    if (controls.empty()) return;
    if (backward) std::ranges::reverse(controls);
    const auto current = std::ranges::find(controls, Input::Focused(), &Input::ReachableControl::Control);
    Input::SetFocus(current == controls.end() || current + 1 == controls.end() ? controls[0].Control
                                                                               : current[1].Control);
}

/// The focused control, unless a popup has since covered it. At rest: a field in a popup still fading in keeps what
/// is typed into it.
Component* KeyTarget() {
    auto* control = Input::Focused();
    if (!control) return nullptr;
    const auto reachable = Input::ReachableControls(true);
    if (std::ranges::count(reachable, control, &Input::ReachableControl::Control) > 0) return control;
    Input::SetFocus(nullptr);
    return nullptr;
}

}  // namespace

AnswerWait& AnswerWait::operator=(AnswerWait&& other) noexcept {
    if (this != &other) {
        LetGo();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

bool AnswerWait::IsKeeping() const {
    const Seconds now = Clock::UnscaledTime();
    return std::ranges::any_of(answering, [&](const Answering& wait) { return wait.Id == _id && wait.Until > now; });
}

void AnswerWait::Give() {
    const int id = std::exchange(_id, 0);
    std::erase_if(answering, [=](const Answering& wait) { return wait.Id == id; });
}

void AnswerWait::LetGo() {
    const int id = std::exchange(_id, 0);
    if (id != 0 && std::erase_if(answering, [=](const Answering& wait) { return wait.Id == id; }) > 0) LetGoOfKept();
}

AnswerWait Input::KeepForAnswer(Seconds longest) {
    answering.push_back({++lastAnsweringId, Clock::UnscaledTime() + longest});
    return AnswerWait(lastAnsweringId);
}

Vec2 PointerEvent::WorldPosition() const {
    return Camera::ToWorld(Position);
}

Vec2 PointerEvent::In(const SceneObject* object) const {
    return (AtRest ? object->RestingToScreen() : object->LocalToScreen()).Inverse() * Position;
}

Vec2 Input::PointerPosition() {
    return pointer.Position;
}
bool Input::IsPointerDown() {
    return isDown;
}
int Input::TouchCount() {
    return std::max(fingers, isDown ? 1 : 0);
}

SceneObject* Input::HitTest(Vec2 point) {
    const Colliders colliders = DrawList::Colliders();
    const auto* item = TopAt(colliders, point);
    return item ? item->Part->Object() : nullptr;
}

bool Input::IsPointerOverInterface() {
    const auto* object = HitTest(pointer.Position);
    return object && object->IsInterface();
}

std::vector<Input::ReachableControl> Input::ReachableControls(bool atRest) {
    // The middle first; a backdrop shows only near its edges.
    constexpr Vec2 Probes[] = {{0.5f, 0.5f}, {0.5f, 0.2f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.01f, 0.5f}, {0.99f, 0.5f}};
    const Colliders colliders = DrawList::Colliders(atRest);
    std::vector<ReachableControl> controls;
    for (const auto& item : colliders) {
        auto* control = FindHandler(item.Part->Object());
        if (!control || !item.IsInteractable || !AsHandler(control)->IsControl()) continue;
        if (std::ranges::count(controls, control, &ReachableControl::Control) > 0) continue;
        const Rect shown = item.ToScreen.Bounds(BoxOf(item)).Intersect(item.Clip);
        for (const Vec2 probe : Probes) {
            const Vec2 point = glm::round(shown.At(probe));
            if (TopAt(colliders, point) != &item) continue;
            controls.push_back({control, point});
            break;
        }
    }
    return controls;
}

Component* Input::Focused() {
    return focused && focused->IsEnabled() ? focused.Get() : nullptr;
}

void Input::SetFocus(Component* control) {
    if (control == focused) return;
    Tell(std::exchange(focused, control), [](PointerHandler& handler) { handler.OnFocus(false); });
    Tell(control, [](PointerHandler& handler) { handler.OnFocus(true); });
}

Seconds Input::LastActTime() {
    return lastAct;
}

void Input::GiveKept() {
    // In the frame an opening first shows, its parts start: they choose a first tab, or begin to slide in. What was
    // kept goes to them in the frame after, so that it is not undone, and finds where their tweens take them.
    const bool waits = IsOpeningAwaited();
    if (std::exchange(waitedAtLastFrame, waits) || waits) return;
    size_t given = 0;
    for (; given < kept.size() && !IsOpeningAwaited(); ++given) {
        isGivingKept = true;
        Guarded("Input", kept[given].Give);
        isGivingKept = false;
        if (std::exchange(letGoWhenGiven, false)) return kept.clear();
    }
    // What opened another screen, or asked for one, keeps the rest for that one.
    kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(given));
}

void Input::PointerMoved(Vec2 position) {
    if (Keep([=] { PointerMoved(position); }, true, isDown)) return;
    pointer.Delta = position - std::exchange(pointer.Position, position);
    if (!isDown) return SetHovered(HandlerAt(position, isGivingKept));
    DecideDrag();
    Tell(pressed, [](PointerHandler& handler) { handler.OnDrag(pointer); });
}

void Input::PointerPressed(Vec2 position) {
    if (Keep([=] { PointerPressed(position); })) return;
    lastAct = Clock::UnscaledTime();
    if (isDown) PointerReleased(pointer.Position);
    // So does a press over an opening still on its way to rest: the player aims where they will see the control.
    isPressAtRest = isGivingKept || IsAimedAtOpening(position);
    pointer = {position, position, {}, isPressAtRest};
    isDown = true;
    dragIsDecided = dragWasClaimed = false;
    pressed = HandlerAt(position, isPressAtRest);
    if (pressed) {
        const auto claims = [](PointerHandler& handler) { return handler.ClaimsPress(); };
        if (Component* claimant = FindHandler(pressed->Object(), claims)) pressed = claimant;
    }
    if (pressed != focused) SetFocus(nullptr);
    Tell(pressed, [](PointerHandler& handler) { handler.OnPointerDown(pointer); });
}

void Input::PointerReleased(Vec2 position) {
    if (Keep([=] { PointerReleased(position); }, false, isDown)) return;
    if (!std::exchange(isDown, false)) return;
    pointer.Delta = position - std::exchange(pointer.Position, position);
    Component* released = std::exchange(pressed, nullptr);
    // A popup that waits to open covers the button at rest: letting go over it then taps nothing.
    const bool atRest = isPressAtRest || isGivingKept || Renderer::IsOpeningWaiting();
    const bool isClick = released && !dragWasClaimed && HandlerAt(position, atRest) == released;
    Tell(released, [](PointerHandler& handler) { handler.OnPointerUp(pointer); });
    if (isClick) Tell(released, [](PointerHandler& handler) { handler.OnPointerClick(pointer); });
    SetHovered(nullptr);
}

void Input::WheelTurned(Vec2 notches) {
    if (Keep([=] { WheelTurned(notches); })) return;
    FindHandler(AnsweringObjectAt(DrawList::Colliders(isGivingKept), pointer.Position),
                [=](PointerHandler& handler) { return handler.OnWheel(notches); });
}

void Input::FingersChanged(int change) {
    fingers = std::max(0, fingers + change);
}

void Input::KeyPressed(const KeyEvent& key) {
    if (Keep([=] { KeyPressed(key); })) return;
    lastAct = Clock::UnscaledTime();
    bool taken = false;
    Tell(KeyTarget(), [&](PointerHandler& handler) { taken = handler.OnKey(key); });
    if (taken) return;
    if (key.Code == KeyCode::Tab) MoveFocus(key.Shift);
    if (key.IsRepeat) return;
    if (key.Code == KeyCode::Escape) OnBack.Raise();
    OnKeyDown.Raise(key);
}

void Input::TextTyped(std::string_view text) {
    if (Keep([typed = std::string(text)] { TextTyped(typed); })) return;
    lastAct = Clock::UnscaledTime();
    Tell(KeyTarget(), [=](PointerHandler& handler) { handler.OnText(text); });
}

}  // namespace velmora
