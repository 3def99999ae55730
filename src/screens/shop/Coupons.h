#pragma once

#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

/// The popup in which a coupon code is typed. It stays open after sending.
class EnterCouponView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void Send();

    InputField* _input = nullptr;
    Button* _buttonSend = nullptr;
};

/// The shop's coupon field, with an arrow that points it out.
class EnterCoupon : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void Submit();
    void AnimateArrow();

    InputField* _input = nullptr;
    Button* _buttonSubmit = nullptr;
    Button* _buttonBase = nullptr;
    SceneObject* _arrow = nullptr;
    Vec2 _arrowStart{};
    Tween _arrowAnimation;
};

}  // namespace velmora
