#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace velmora {

/// The tutorial's voice: she slides in from the left and types each line into her speech panel.
class Croupier : public Component {
public:
    static constexpr Seconds DurationText = 1.8s;

    /// Answers the typing of the line, which may have tags.
    Tween ShowInformative(std::string message);
    void HideInformative(bool animated = true);

protected:
    void Build(SceneObject& root) override;

private:
    SceneObject* _croupier = nullptr;
    CanvasGroup* _panel = nullptr;
    Text* _textInformative = nullptr;
};

/// The hand that shows, over and over, where to tap or what to drag. Its points are the world's, so that it follows the
/// camera and the window.
class HandHelper : public Component {
public:
    using Target = std::function<Vec2()>;

    void ShowTap(Target target);
    /// A drag from the target down toward the rack.
    void ShowTake(Target target);
    void ShowThrow(Target from, Target to);
    void Hide();

protected:
    void Build(SceneObject& root) override;
    void LateUpdate() override;

private:
    void Loop();

    CanvasGroup* _hand = nullptr;
    Target _from;
    /// Empty for a tap.
    Target _to;
    /// How far the hand has gone from one to the other.
    float _travel = 0;
    Tween _loop;
};

}  // namespace velmora
