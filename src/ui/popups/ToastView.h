#pragma once

#include "ui/Extras.h"
#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

/// Short messages, shown one after another for their time each.
class QueuedToastView : public View {
public:
    void Reopened() override;
    bool HandleBack() override { return false; }
    /// Ends the toast on screen.
    void OnClickClose();

protected:
    static constexpr Seconds ShowDuration = 0.25s;
    static constexpr Seconds HideDuration = 0.25s;

    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual Tween Appear() = 0;
    virtual Tween Vanish() = 0;

    CanvasGroup* _container = nullptr;
    Text* _textMessage = nullptr;

private:
    Task<> Present(ToastExtras toast);

    std::deque<ToastExtras> _queue;
    Task<> _closeDelay;
    Tween _animation;
};

class ToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
    void LateUpdate() override;

private:
    void FollowTableToast();

    SceneObject* _holder = nullptr;
    /// Over the bare table: how far down the toast stands.
    std::optional<float> _tableTop;
};

/// The table's toast, which slides in from the left edge.
class GameToastView : public QueuedToastView {
protected:
    void Build(SceneObject& root) override;
    Tween Appear() override;
    Tween Vanish() override;
};

}  // namespace velmora
