#pragma once

#include "engine/base/Clock.h"
#include "engine/scene/Modifiers.h"

namespace velmora {

/// In screen pixels.
struct PointerEvent {
    Vec2 Position{};
    Vec2 PressPosition{};
    /// Since the last event.
    Vec2 Delta{};
    /// Of a press kept while an opening waited, and of its drags: the positions are where things rest.
    bool AtRest = false;

    Vec2 WorldPosition() const;
    /// The position in an object's own space.
    Vec2 In(const SceneObject* object) const;
};

enum class KeyCode { None, Escape, Enter, Tab, Space, Backspace, Delete, Left, Right, Up, Down, Home, End, Character };

struct KeyEvent {
    KeyCode Code = KeyCode::None;
    /// For KeyCode::Character: the lower-case letter or digit on the key.
    char Character = 0;
    bool Shift = false;
    bool Control = false;
    bool IsRepeat = false;
};

/// For a component that answers the pointer, through a BoxCollider on its object or under it. A press captures the
/// pointer: the drags and the release go to the same handler wherever they happen.
class PointerHandler {
public:
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    /// After OnPointerUp, when the release was over the same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
    /// In place of OnPointerUp, when a handler further up has claimed the drag.
    virtual void OnPointerCancel() {}
    virtual void OnHover(bool /*isOver*/) {}

    /// Asked from the handler under the pointer upward. The first to answer true gets the press in its place.
    virtual bool ClaimsPress() const { return false; }
    /// Asked once, from the pressed handler upward, when the pointer has moved a little way. The first to answer true
    /// has the pointer from then on, beginning with its own OnPointerDown.
    virtual bool ClaimsDrag(Vec2 /*travel*/) { return false; }
    /// Asked from the handler under the pointer upward. Up and right are positive.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }

    /// A control is something a player operates: Tab reaches it, and it gets the keys while it has the focus.
    virtual bool IsControl() const { return false; }
    virtual void OnFocus(bool /*hasFocus*/) {}
    virtual bool OnKey(const KeyEvent&) { return false; }
    virtual void OnText(std::string_view /*typed*/) {}

protected:
    virtual ~PointerHandler() = default;
};

/// The wait of a popup that the player asked for and that shows once the server answers (`Input::KeepForAnswer`).
/// Ending it without `Give` lets go of what was kept: it was aimed at the popup, and the page beneath never gets it.
class AnswerWait {
public:
    AnswerWait() = default;
    AnswerWait(AnswerWait&& other) noexcept : _id(std::exchange(other._id, 0)) {}
    AnswerWait& operator=(AnswerWait&& other) noexcept;
    ~AnswerWait() { LetGo(); }

    /// False once given, let go, or out of time.
    bool IsKeeping() const;
    /// The popup is opening: what was kept goes to it, where its controls rest, once it shows.
    void Give();
    /// It will not open.
    void LetGo();

private:
    friend class Input;
    explicit AnswerWait(int id) : _id(id) {}
    int _id = 0;
};

/// Routes the mouse, the first finger and the keyboard to the scene.
class Input {
public:
    /// Escape, once per press.
    static inline Event<> OnBack;
    /// Every key press that the focused control did not take.
    static inline Event<KeyEvent> OnKeyDown;

    static Vec2 PointerPosition();
    static bool IsPointerDown();
    static int TouchCount();
    static bool IsPointerOverInterface();
    /// The object whose collider is on top at that point.
    static SceneObject* HitTest(Vec2 point);

    struct ReachableControl {
        Component* Control;
        Vec2 Point;
    };
    /// The controls that a tap would reach now, in drawing order, each with a point where it would. `atRest`: once
    /// what is opening has come to rest, so that a popup still fading in already offers its buttons.
    static std::vector<ReachableControl> ReachableControls(bool atRest = false);

    static Component* Focused();
    static void SetFocus(Component* control);
    /// When the player last pressed, gave a key or typed, in unscaled game time: what the game says soon after, and
    /// after the screen it is said over opened, answers them rather than arriving unasked.
    static Seconds LastActTime();

    /// What the player does from now on is kept, as while an opening waits for its pictures, until the wait is given
    /// or let go, or for `longest` on the unscaled clock at most, when it is let go, so that an answer that never
    /// comes does not freeze the game.
    static AnswerWait KeepForAnswer(Seconds longest);

    // The frame loop's side.
    /// Gives what was kept while an opening waited for its pictures, once nothing waits; at each frame's start.
    static void GiveKept();
    static void PointerMoved(Vec2 position);
    static void PointerPressed(Vec2 position);
    static void PointerReleased(Vec2 position);
    static void WheelTurned(Vec2 notches);
    static void FingersChanged(int change);
    static void KeyPressed(const KeyEvent& key);
    static void TextTyped(std::string_view text);
};

}  // namespace velmora
