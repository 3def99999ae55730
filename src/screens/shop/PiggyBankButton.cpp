/*
 * Places a piggy bank beside the table and animates it after a deal. The end of dealing starts a
 * two-second timer, which then runs Refresh: chips fall, and either the deposit sound plays or the
 * pig starts to shake. Rest is the common ground state, set when the button joins the scene and at
 * the start of each refresh. The hammer's swing is a separate component attached to the hammer
 * picture.
 */
#include "screens/shop/PiggyBankButton.h"

#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/shop/ShopManager.h"
#include "model/table/GameManager.h"
#include "screens/table/TablePlaces.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

const TableAttachment Registration(TablePlace::RightSide, 20,
                                   [] { return kit::Widget<PiggyBankButton>().Name("table_piggy"); });

}  // namespace

void PiggyHammerAnimation::WhenAddedToScene() {
    _sequence.Kill();
    _canvasGroup->SetAlpha(0);
    Object()->SetRotation(StartingRotation);
    // Join runs the swing alongside the fade-in. With the default delay one round takes 1 + 0.5 +
    // 0.25 + 30 = 31.75 seconds.
    _sequence = Tween::Sequence(this)
                    .Append(Tween::Fade(_canvasGroup, 1, 0.25s))
                    .Join(Tween::RotateShortest(Object(), 0, 1s).Ease(Ease::OutBounce))
                    .AppendInterval(0.5s)
                    .Append(Tween::Fade(_canvasGroup, 0, 0.25s))
                    .AppendInterval(_restartDelay)
                    .Loops(Tween::Forever);
}

void PiggyBankButton::Build(SceneObject& root) {
    const ParticleSettings chips{.Sprite = "common/chip",
                                 .Rate = 6,
                                 .Duration = 1s,
                                 .PlaysOnEnable = true,
                                 .Lifetime = {0.45f, 0.45f},
                                 .Size = {26, 32},
                                 .Area = {16, 0},
                                 .Gravity = {0, -420},
                                 .Flutter = {1, 2}};
    const auto bubble = [](const char* key, const ShapeStyle& style) {
        return kit::Row{kit::Label(Localised(key), theme::Strong.Sized(20))}.Background(style).Pad({12, 3}).Hidden();
    };
    kit::BuildOn(
        root,
        kit::Box{
            kit::Widget(_particleImage, chips).Offset({0, 62}).Hidden(), kit::Picture("shop/piggy", 100).Bind(_piggy),
            kit::Picture("shop/hammer", 56).At(Anchor::TopRight).Hidden().Bind(_hammer).With<PiggyHammerAnimation>(),
            bubble("Piggy.Full", theme::RedFill).At(Anchor::Bottom).Bind(_fullBadge),
            bubble("Kumbara henüz açılamadı.", theme::Pill).At(Anchor::Bottom, {0, -40}).Bind(_errorArea)}
            .Size(100, 88)
            .With<ViewButton>(ViewKey::PiggyBank));
}

void PiggyBankButton::WhenEnabled() {
    Listen(GameManager::OnAfterGameStateChanged, &PiggyBankButton::OnAfterGameStateChanged);
    // The emitter plays on being enabled, so it is switched off after its last chip. Otherwise the
    // next SetActive(true) in Refresh would change nothing and no chips would fall.
    Listen(_particleImage->OnLastParticleFinished, [this] { _particleImage->SetActive(false); });
}

void PiggyBankButton::OnAfterGameStateChanged(GameState state) {
    const auto* game = GameManager::Instance();
    // Only the end of dealing in the first round counts, and only for a player who is sitting.
    if (state != GameState::DealingFinished || !game->IsFirstRound() || !game->IsSitting()) return;
    // A pending refresh is dropped first, so at most one is waiting.
    _refresh.Cancel();
    _refresh = After(2000ms, [this] { Refresh(); });
}

void PiggyBankButton::Refresh() {
    Rest();
    const auto& bank = ShopManager::Instance()->PiggyBank();
    if (!bank) return;
    _particleImage->SetActive(true);
    if (!bank->IsFull()) return SoundManager::Play(SoundKey::PiggyDeposit);
    // A full bank gets no deposit sound but a shake every 4.8 seconds, 0.8 of movement and 4 of
    // stillness, until Rest kills it.
    _shakeAnimation =
        Tween::Sequence(this).Append(Tween::PunchRotation(_piggy, 14, 0.8s)).AppendInterval(4s).Loops(Tween::Forever);
}

void PiggyBankButton::Rest() {
    _shakeAnimation.Kill();
    // A killed shake can leave the pig tilted, so it is straightened by hand.
    _piggy->SetRotation(0);
    for (auto* part : {_hammer, _fullBadge, _errorArea->Object(), _particleImage->Object()}) part->SetActive(false);
}

Task<> PiggyBankButton::ShowError() {
    _errorArea->SetActive(true);
    // Insert counts from the sequence's start: the bubble is in by 0.25 seconds and fades from 2
    // to 2.25. Afterwards it stays active but transparent until Rest switches it off.
    co_await Tween::Sequence(this)
        .Append(Tween::Fade(_errorArea, 1, 0.25s).From(0))
        .Join(Tween::Scale(_errorArea->Object(), 1.0f, 0.25s).From(0).Ease(Ease::OutBack))
        .Insert(2s, Tween::Fade(_errorArea, 0, 0.25s));
}

}  // namespace velmora
