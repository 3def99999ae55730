#pragma once

#include "ui/Extras.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/View.h"

namespace velmora {

/// Short messages, shown one after another for their time each. Over a page that lends a lane for messages they stand
/// in it, and one that finds it full waits. Over a popup of the player's own they stand where the popup shows nothing,
/// and wait out of sight while there is no such room; one that answers what the player did on that popup may lie over
/// its pictures instead, never its words or controls, since they are waiting for it. Words that a toast already
/// shows, or holds in its queue, are not shown again by either toast.
class QueuedToastView : public View {
public:
    void Reopened() override;
    bool HandleBack() override { return false; }
    bool PassesOver() const override { return true; }
    /// Ends the toast on screen, or turns to its next page.
    void OnClickClose();

protected:
    static constexpr Seconds ShowDuration = 0.25s;
    static constexpr Seconds HideDuration = 0.25s;

    void WhenEnabled() override;
    void WhenDisabled() override;

    void LateUpdate() override;

    virtual Tween Appear() = 0;
    virtual Tween Vanish() = 0;
    /// Where it stands now: beside a popup of the player's own, in the page's lane, or in a place of its own.
    enum class Stand { BesidePopup, InLane, OwnPlace };
    Stand Where() const;
    /// Whether the player must read it at once, before what else waits in the lane; one that can wait gives way.
    virtual LaneClaim Claim() const = 0;
    /// Where its centre goes when the room allows, in screen pixels, for a body of that size.
    virtual Vec2 WantedCentre(Vec2 size) const = 0;

    CanvasGroup* _container = nullptr;
    Text* _textMessage = nullptr;
    /// What the lane moves: the body's unscaled parent.
    SceneObject* _holder = nullptr;
    /// The holder's width where the lane is wide enough.
    float _widest = 0;

private:
    /// A toast and the popup whose player it answers, if any.
    struct Said {
        ToastExtras Toast;
        const View* Answers = nullptr;
    };
    /// The top popup, if the player did something since it opened and this comes soon enough after to answer it.
    static const View* AnsweredPopup();
    Task<> Present(Said said);
    /// Stands the holder where the top popup shows nothing; answers false where there is no such room.
    bool PlaceBesidePopup();
    /// Out of sight while it has no room, and back once it has.
    void ShowPlaced();
    /// Shows as much of `text` as the lane holds, and keeps the rest for the pages after it: at the toast's width,
    /// else across a lane that is wider than that but low, else a lane-full at a time.
    void ShowPage(std::string text);
    /// The width that the lane gives it.
    float LaneWidest() const;
    /// Shown by either toast, or waiting in its queue.
    static bool IsAlreadyShown(const std::string& message);
    bool Holds(const std::string& message) const;

    std::deque<Said> _queue;
    /// What it shows, or waits to show.
    std::optional<Said> _current;
    bool _isPlaced = false;
    bool _hasAppeared = false;
    /// The words from the page shown on, and those of the pages after it.
    std::string _pageFrom;
    std::string _rest;
    /// Paged for the lane it stands in, with that room, across all of its width.
    bool _isPagedInLane = false;
    Rect _pagedRoom;
    bool _isWide = false;
    bool _turnsPage = false;
    /// Where beside which popup it last found room, kept for a few frames since finding it reads the whole popup.
    const View* _roomBeside = nullptr;
    std::optional<Rect> _roomFound;
    std::int64_t _roomFoundAt = 0;
    Vec2 _roomScreen{};
    Task<> _closeDelay;
    Tween _animation;
};

class ToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
    /// It answers what the player did, or tells what the game has done for them.
    LaneClaim Claim() const override { return LaneClaim::AtOnce; }
    Vec2 WantedCentre(Vec2 size) const override;
};

/// The table's toast, which slides in from the left edge.
class GameToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
    /// News of the table, which gives way to what the player must read at once.
    LaneClaim Claim() const override { return LaneClaim::Waits; }
    Vec2 WantedCentre(Vec2 size) const override;
};

}  // namespace velmora
