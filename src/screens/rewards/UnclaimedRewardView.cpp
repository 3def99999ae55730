/*
 * Presents a gift box over a dimmed scene, lets it pulse until the player taps, then bursts it
 * open and claims the reward. Each showing copies the request's data and undoes what the last
 * opening left behind, then one sequence brings in the dimming, the confetti and the box and hands
 * over to the endless pulse. A tap stops all of this before it starts tweens of its own, and the
 * claim is made once the dimming has faded out.
 */
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Modifiers.h"
#include "model/account/UserServices.h"
#include "model/rewards/RewardManager.h"
#include "screens/rewards/RewardParts.h"
#include "ui/View.h"

namespace velmora {
namespace {

constexpr Seconds Step = 0.5s;
// A fifth wider and a tenth lower than at rest; the pulse swings between this and full size.
constexpr Vec2 SmudgeScale{1.2f, 0.9f};
constexpr float BoxOpenScale = 5;

/// A closed box, which the player opens to claim what the server holds for them. One that is offered meanwhile is
/// not kept: the server offers it again.
class UnclaimedRewardView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override { Listen(_open->OnClick, &UnclaimedRewardView::OpenBox); }
    void WhenAddedToScene() override;
    void WhenDisabled() override { StopAnimations(); }

private:
    void Celebrate();
    void OpenBox();
    void StopAnimations();

    // A copy, so the claim at the end does not depend on the view's extras.
    UnclaimedRewardData _rewardToClaim;
    CanvasGroup* _dimming = nullptr;
    Image* _box = nullptr;
    SceneObject* _confetti = nullptr;
    Button* _open = nullptr;
};

const ViewRegistration<UnclaimedRewardView> Registration(ViewKey::UnclaimedReward, [] {
    return UnclaimedRewardData{.RewardType = RewardCurrency::Chip, .Reward = 25'000};
});

ParticleSettings FallingConfetti() {
    namespace color = theme::color;
    // At 28 pieces a second, each living 3 to 4.5s, about 105 are in the air once the fall is
    // steady.
    return {.Sprite = "widgets/confetti",
            .Burst = 30,
            .Rate = 28,
            .Loops = true,
            .PlaysOnEnable = true,
            .Lifetime = {3, 4.5f},
            .Size = {20, 36},
            .Area = {2200, 60},
            .Speed = {160, 420},
            .Direction = {250, 290},
            .Spin = {-240, 240},
            .Flutter = {0.6f, 2},
            .Colors = {color::Gold, color::RedLight, color::TealLight, color::PlumLight, color::Ivory}};
}

void UnclaimedRewardView::Build(SceneObject& root) {
    kit::Build(root, kit::Box{kit::Scrim().Background({theme::color::Scrim.WithAlpha(0.9f)}),
                              kit::Glow(1300, theme::color::TealLight.WithAlpha(0.55f)),
                              kit::Rays(1200, theme::color::Gold.WithAlpha(0.5f)),
                              kit::Label(Localised("Reward.Unclaimed.Title"), theme::Display).Offset({0, 370}),
                              kit::Label(Localised("Reward.Unclaimed.Hint"), theme::Title).Offset({0, -370})}
                         .Fill()
                         .Bind(_dimming));
    kit::Build(root, kit::Widget<ParticleEmitter>(FallingConfetti()).At(Anchor::Top, {0, 40}).Bind(_confetti));
    kit::Build(root, kit::Picture(_box, "rewards/gift_box", 520, 520));
    // Fills the whole view, so a tap anywhere opens the box.
    kit::Build(root, kit::Box{}.Name("close").Fill().Tappable(_open));
    _open->SetFeedback(false);
}

void UnclaimedRewardView::WhenAddedToScene() {
    const auto* reward = Extras<UnclaimedRewardData>();
    if (!reward) {
        Log::Error("_rewardToClaim is null!");
        return Hide();
    }
    _rewardToClaim = *reward;
    // OpenBox leaves the button off and the box enlarged and faded, so all of it is set back
    // before the entrance.
    _open->SetInteractable(true);
    _confetti->SetActive(false);
    _dimming->SetAlpha(0);
    _box->SetAlpha(1);
    _box->Object()->SetScale(0);
    // The dimming fades in from 0.5s to 1s, the confetti starts at 1s, the box grows until 1.5s,
    // and then Celebrate starts the pulse.
    Tween::Sequence(this)
        .AppendInterval(Step)
        .Append(Tween::Fade(_dimming, 1, Step))
        .AppendCallback([this] { _confetti->SetActive(true); })
        .Append(Tween::Scale(_box->Object(), 1.0f, Step).Ease(Ease::OutExpo))
        .OnComplete([this] { Celebrate(); });
}

void UnclaimedRewardView::Celebrate() {
    SoundManager::Play(SoundKey::Confetti);
    Tween::Scale(_box->Object(), SmudgeScale, 1s).Ease(Ease::InOutElastic).Loops(Tween::Forever, LoopType::Yoyo);
}

void UnclaimedRewardView::OpenBox() {
    // Comes first, so that a second tap cannot start a second claim.
    _open->SetInteractable(false);
    // Must precede the new tweens: they have the same targets and would be killed with the old
    // ones.
    StopAnimations();
    Tween::Sequence(this).Append(Tween::Scale(_box->Object(), BoxOpenScale, Step)).Append(Tween::Fade(_box, 0, Step));
    Tween::Fade(_dimming, 0, Step).OnComplete([this] {
        Hide();
        UserServices::ClaimReward(_rewardToClaim.Id);
    });
}

// Tweens are killed by target, and there are three: the view for its sequences, the box's object
// for the pulse, and the dimming for its closing fade.
void UnclaimedRewardView::StopAnimations() {
    _confetti->SetActive(false);
    Tween::Kill(this);
    Tween::Kill(_box->Object());
    Tween::Kill(_dimming);
}

}  // namespace
}  // namespace velmora
