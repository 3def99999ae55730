#pragma once

#include "ui/Kit.h"

namespace velmora {

enum class FeedbackCategory {
    None,
    GameFrozenOrSlow,
    CantSignIn,
    NewGameFeature,
    ShopPurchaseNotReceived,
    ShopPurchaseProblem,
    ShopOther,
    PlayerReport,
    Request,
    GenericMessage,
};

/// The name that support receives.
std::string ToString(FeedbackCategory category);
Localised DisplayName(FeedbackCategory category);

/// One page of the feedback screen: it enters from the right and leaves to the left.
class FeedbackStateView : public Component {
public:
    Task<> Show(Seconds duration);
    Task<> Hide(Seconds duration);

protected:
    void Build(SceneObject& root) override { _canvasGroup = root.GetOrAdd<CanvasGroup>(); }

private:
    void Slide(float fromX, float toX, float alpha, Seconds duration);

    CanvasGroup* _canvasGroup = nullptr;
    Tween _transition;
};

class FeedbackCategoryButton : public Component {
public:
    static inline Event<FeedbackCategory> OnFeedbackCategorySelected;

    explicit FeedbackCategoryButton(FeedbackCategory category) : _feedbackCategory(category) {}

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    FeedbackCategory _feedbackCategory;
    Button* _button = nullptr;
};

/// The form for a purchase that was paid for and never arrived.
class SendFeedbackPurchaseDetails : public Component {
public:
    Button* BackButton() const { return _buttonBack; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void Send();

    InputField* _inputProduct = nullptr;
    InputField* _inputReceipt = nullptr;
    InputField* _inputEmail = nullptr;
    Button* _buttonSend = nullptr;
    Button* _buttonBack = nullptr;
    SceneObject* _googlePlayHelp = nullptr;
    SceneObject* _appStoreHelp = nullptr;
};

/// The row at the foot of both forms, with `middle` between its buttons.
kit::Node FeedbackFormButtons(Button*& back, kit::Node middle, Button*& send);

}  // namespace velmora
