/*
 * Opens a gift box that names its buyer, and on closing pays out the chips and moves on to the
 * next gift in the queue. WhenEnabled copies the extras into _shown, ParseExtras fills in the
 * words from that copy, and Animate brings in the words and then the box before Celebrate takes
 * over. Closing runs HideAnimation and then the chip reward, whose callback, Finish, hides the
 * view and hands the queue to OpenNext.
 */
#include "screens/gifts/GiftPurchaseReceivedView.h"

#include "engine/base/Log.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/effects/LightEffects.h"

namespace velmora {
namespace {

constexpr Vec2 SmudgeScale{1.2f, 0.9f};
constexpr float BoxOpenScale = 5;
constexpr Vec2 BoxPlace{0, 90};

const ViewRegistration<GiftPurchaseReceivedView> Registration(ViewKey::GiftPurchaseReceived, [] {
    return GiftPurchaseReceivedViewExtras{.InAppProduct = {.Amount = 250'000}, .Buyer = "Zeynep"};
});

}  // namespace

void GiftPurchaseReceivedView::Build(SceneObject& root) {
    const kit::Node words = kit::Column{
        kit::Label(_buyer, theme::Title.Sized(60)).Width(1100),
        kit::Label(Localised("Gifts.Received.From"), theme::Body.Sized(38)),
        kit::Button(_close, Localised("Gifts.Received.Open"), theme::Gold).Name("close").Width(440).Offset({0, -28})};
    // This blocking layer is not part of _fader, so it holds back taps even while the words are
    // still transparent.
    kit::Build(root, kit::Box{}.Fill().Blocking());
    kit::Build(root,
               // As dark as the reward popup's, so that the lobby's words do not show through the gift's own.
               kit::Box{kit::Scrim().Background({theme::color::Scrim.WithAlpha(0.9f)}),
                        kit::Rays(900).At(Anchor::Centre, BoxPlace),
                        kit::Label(Localised("Gifts.Received.Title"), theme::Display).At(Anchor::Centre, {0, 410}),
                        words.Gap(4).At(Anchor::Centre, {0, -280})}
                   .Fill()
                   .Bind(_fader));
    // The box stays outside the faded group because HideAnimation fades the words away while the
    // box is still growing.
    kit::Build(root, kit::Picture("gifts/box", 440).At(Anchor::Centre, BoxPlace).Bind(_box));
    kit::Build(root, kit::Widget(_confetti).At(Anchor::Centre, BoxPlace));
}

void GiftPurchaseReceivedView::WhenEnabled() {
    Listen(_close->OnClick, &GiftPurchaseReceivedView::OnClickClose);
    // Taken now: the first showing is added to the scene only at the next frame, and a second gift may come first.
    const auto* extras = Extras<GiftPurchaseReceivedViewExtras>();
    _shown = extras ? std::optional(*extras) : std::nullopt;
    // Both start unseen, because Animate waits half a second before it fades anything in, and an
    // earlier closing left the box at BoxOpenScale.
    _fader->SetAlpha(0);
    _box->Object()->SetScale(0);
}

void GiftPurchaseReceivedView::Reopened() {
    // Queued rather than swapped in, so that the name and _chips stay those of the box on screen.
    if (const auto* extras = Extras<GiftPurchaseReceivedViewExtras>()) _waiting.push_back(*extras);
}

void GiftPurchaseReceivedView::WhenDisabled() {
    StopAnimations();
    _waiting.clear();
}

void GiftPurchaseReceivedView::Finish() {
    // WhenDisabled clears _waiting, so the queue is moved out before Hide can lead there.
    auto waiting = std::exchange(_waiting, {});
    Hide();
    if (!waiting.empty()) OpenNext(std::move(waiting));
}

// The next box waits until this one's chips have been collected, and is dropped if the player has left meanwhile.
Task<> GiftPurchaseReceivedView::OpenNext(std::deque<GiftPurchaseReceivedViewExtras> waiting) {
    co_await RewardCollected();
    if (!UserManager::Instance()->IsAuthorized()) co_return;
    // Finish passes on a non-empty queue, so there is a front. With B and C waiting behind A, B is
    // shown and C goes back into _waiting for B's own Finish.
    auto next = std::move(waiting.front());
    waiting.pop_front();
    ViewManager::Instance()->Show(Key(), std::move(next), false);
    _waiting = std::move(waiting);
}

void GiftPurchaseReceivedView::ParseExtras() {
    const auto& extras = _shown;
    if (!extras) {
        Log::Error("PurchaseGiftViewExtras is null!");
        return Hide();
    }
    _chips = extras->InAppProduct.Amount;
    _buyer->SetText(extras->Buyer);
    Animate();
}

void GiftPurchaseReceivedView::StopAnimations() {
    _confetti->SetActive(false);
    // This also ends Celebrate's pulse, which loops forever and would not stop by itself.
    Tween::Kill(this);
}

void GiftPurchaseReceivedView::Animate() {
    StopAnimations();
    // OnClickClose and HideAnimation leave the group locked and the box transparent, so a view
    // that is shown again needs both put back.
    _fader->SetInteractable(true);
    _box->SetAlpha(1);
    // The words fade in from 0.5 s to 1 s and the box grows from 1 s to 1.5 s; the confetti and
    // the pulse start after that.
    Tween::Sequence(this)
        .AppendInterval(0.5s)
        .Append(Tween::Fade(_fader, 1, 0.5s))
        .Append(Tween::Scale(_box->Object(), 1, 0.5s).Ease(Ease::OutExpo))
        .OnComplete([this] { Celebrate(); });
}

void GiftPurchaseReceivedView::Celebrate() {
    _confetti->Play();
    Tween::Sequence(this)
        .Append(Tween::Scale(_box->Object(), SmudgeScale, 1s).Ease(Ease::InOutElastic))
        .Loops(Tween::Forever, LoopType::Yoyo);
}

// Returns after the 0.5 s fade of the words, while the box needs 0.75 s: 0.5 s to grow and 0.25 s
// to fade. The reward therefore starts as the box is vanishing.
Task<> GiftPurchaseReceivedView::HideAnimation() {
    StopAnimations();
    Tween::Sequence(this)
        .Append(Tween::Scale(_box->Object(), BoxOpenScale, 0.5s).Ease(Ease::InQuint))
        .Append(Tween::Fade(_box, 0, 0.25s));
    co_await Tween::Fade(_fader, 0, 0.5s).Ease(Ease::OutQuart);
}

Task<> GiftPurchaseReceivedView::OnClickClose() {
    // Locked before the first wait, so that a second tap during the animation cannot start the
    // reward again.
    _fader->SetInteractable(false);
    co_await HideAnimation();
    ViewManager::Instance()->RewardChipAdded(_chips, [this] { Finish(); });
    UserServices::RefreshChips();
}

}  // namespace velmora
