#pragma once

#include <deque>

#include "engine/tween/Tween.h"
#include "model/shop/InAppProductData.h"
#include "ui/View.h"

namespace velmora {

class Button;
class ConfettiFX;

struct GiftPurchaseReceivedViewExtras {
    InAppProductData InAppProduct;
    std::string Buyer;
    std::int64_t CurrentChips = 0;
};

/// Celebrates a pack of chips that another player bought for this one.
class GiftPurchaseReceivedView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ParseExtras(); }
    void Reopened() override;
    void WhenDisabled() override;

private:
    void ParseExtras();
    void Animate();
    void Celebrate();
    void Finish();
    Task<> OpenNext(std::deque<GiftPurchaseReceivedViewExtras> waiting);
    Task<> OnClickClose();
    Task<> HideAnimation();
    void StopAnimations();

    CanvasGroup* _fader = nullptr;
    CanvasGroup* _box = nullptr;
    Button* _close = nullptr;
    Text* _buyer = nullptr;
    ConfettiFX* _confetti = nullptr;
    std::int64_t _chips = 0;
    std::optional<GiftPurchaseReceivedViewExtras> _shown;
    /// Gifts that arrived while another was being opened; each gets its own box in turn.
    std::deque<GiftPurchaseReceivedViewExtras> _waiting;
};

}  // namespace velmora
