#pragma once

#include "ui/Extras.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/View.h"

namespace velmora {

/// Short messages, shown one after another for their time each. Over a page that lends a lane for messages they stand
/// in it, and one that finds it full waits. Words that a toast already shows, or holds in its queue, are not shown
/// again by either toast.
class QueuedToastView : public View {
public:
    void Reopened() override;
    bool HandleBack() override { return false; }
    bool PassesOver() const override { return true; }
    /// Ends the toast on screen.
    void OnClickClose();

protected:
    static constexpr Seconds ShowDuration = 0.25s;
    static constexpr Seconds HideDuration = 0.25s;

    void WhenEnabled() override;
    void WhenDisabled() override;

    void LateUpdate() override;

    virtual Tween Appear() = 0;
    virtual Tween Vanish() = 0;
    /// Whether it stands in the page's lane now; otherwise it stands where it places itself.
    virtual bool RidesLane() const { return OverlayLanes::IsOpen(OverlayLane::Messages); }

    CanvasGroup* _container = nullptr;
    Text* _textMessage = nullptr;
    /// What the lane moves: the body's unscaled parent.
    SceneObject* _holder = nullptr;
    /// The holder's width where the lane is wide enough.
    float _widest = 0;

private:
    Task<> Present(ToastExtras toast);
    /// Shown by either toast, or waiting in its queue.
    static bool IsAlreadyShown(const std::string& message);
    bool Holds(const std::string& message) const;

    std::deque<ToastExtras> _queue;
    std::optional<std::string> _shown;
    bool _isPlaced = false;
    Task<> _closeDelay;
    Tween _animation;
};

class ToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
    /// Over a popup it keeps clear of the popup instead.
    bool RidesLane() const override;
};

/// The table's toast, which slides in from the left edge.
class GameToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
};

}  // namespace velmora
