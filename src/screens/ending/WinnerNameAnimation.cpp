/*
 * Plays the winner's banner as one tween sequence: the name and the winning word are stamped on
 * and shrink away, and if the çanak broke, it flies in from the header and is stamped broken.
 * ShowWinner fills in the texts, activates the component and awaits Animate, which builds the
 * sequence from AnnounceName and BreakCanak. ResetAnimation gives the starting state that both
 * rely on, so it runs before each sequence as well as after. `_endingResponse` records which
 * ending owns the banner; a newer call takes it over, and the older coroutine then leaves without
 * touching anything.
 */
#include "screens/ending/WinnerNameAnimation.h"

#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/table/GameManager.h"
#include "screens/rack/CameraManager.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/effects/LightEffects.h"

namespace velmora {
namespace {

constexpr TextStyle NameStyle = theme::Display.Sized(116).Inked(theme::color::Ivory).Outlined(6, Color::Hex(0x6B0F18));
constexpr TextStyle WonStyle = theme::Display.Sized(104).Outlined(7, theme::color::OnGold);
/// Light at the bottom, where the winning hand is being laid out.
constexpr ShapeStyle Darkener{theme::color::Scrim.WithAlpha(0.92f), theme::color::Scrim.WithAlpha(0.08f)};
// Relative to the stage. The flying çanak and the broken picture share it, so that one covers the
// other; the chips burst 120 higher, at y = 100.
constexpr Vec2 PotContainerTargetPosition{0, -20};
// The broken picture is built at 560 / 0.5 = 1120, and so measures 560 again once the stamp rests
// at half scale.
constexpr float CanakSize = 560;
/// The stamp comes to rest at this scale, exactly over the whole çanak.
constexpr float StampScale = 0.5f;
// A full turn takes 15 seconds.
constexpr float RaysDegreesPerSecond = -24;

ParticleSettings Sparkles() {
    return {.Sprite = "common/sparkle",
            .Burst = 46,
            .Lifetime = {0.5f, 0.9f},
            .Size = {36, 92},
            .EndSize = 0.3f,
            .Area = {820, 140},
            .Speed = {400, 1500},
            .Drag = 3,
            .Spin = {-180, 180},
            .Colors = {theme::color::Gold, theme::color::Ivory}};
}

// The burst of 14 and 1.3 s at a rate of 70 come to about 105 chips.
ParticleSettings ChipFountain() {
    return {.Sprite = "common/chip",
            .Burst = 14,
            .Rate = 70,
            .Duration = 1.3s,
            .Lifetime = {1, 1.4f},
            .Size = {56, 96},
            .Area = {200, 30},
            .Speed = {800, 1500},
            .Direction = {35, 145},
            .Gravity = {0, -2300},
            .Spin = {-300, 300},
            .Flutter = {0, 1.5f}};
}

/// Lands on the table from close to the eye.
Tween Stamp(SceneObject* object, float fromScale, float toScale) {
    return Tween::Scale(object, toScale, 0.5s).From(fromScale).Ease(Ease::InOutQuint);
}

// Has no From, so it starts at whatever scale the object has at that moment.
Tween Shrink(SceneObject* object) {
    return Tween::Scale(object, 0.0f, 0.25s).Ease(Ease::OutQuint);
}

}  // namespace

void WinnerNameAnimation::Build(SceneObject& root) {
    // What passes over the table keeps clear of the banner, the names on it and the çanak.
    const auto ribbon = kit::Box{kit::Picture("ending/crown", 300).Offset({0, 232}).With<ProtectedPlace>(),
                                 kit::Picture("ending/ribbon", 1240).Offset({0, 10}).With<ProtectedPlace>()};
    const auto canak = kit::Box{kit::Glow(2 * CanakSize),
                                kit::Picture("ending/canak", CanakSize).Bind(_wholeCanak).With<ProtectedPlace>()};
    const auto broken =
        kit::Box{kit::Picture("ending/canak_broken", CanakSize / StampScale),
                 kit::Label(Localised("Ending.CanakBroken"), WonStyle.Sized(220).Outlined(14, WonStyle.Outline))
                     .Offset({0, -600})};
    const auto stage = kit::Box{
        kit::Picture(_rays, "common/rays", 1700).Tint(theme::color::Gold),
        kit::Widget(_sparkles, Sparkles()),
        ribbon.Bind(_ribbon),
        kit::Label(_textWinnerName, NameStyle).Size(840, 160).Offset({0, 36}).With<ProtectedPlace>(),
        kit::Label(_textWon, WonStyle).Offset({0, -150}).With<ProtectedPlace>(),
        kit::Widget(_chipBurst, ChipFountain()).Offset(PotContainerTargetPosition + Vec2{0, 120}),
        canak.Bind(_potContainer),
        broken.Offset(PotContainerTargetPosition).Bind(_imageCanakBroken),
        kit::Widget(_confetti),
    };
    kit::Build(root, kit::Plate(Darkener).Fill().Bind(_darkener));
    // The stage has no size of its own: it is a point that PlaceAt moves, and its parts are laid
    // out by their offsets from it. The darkener stays outside, so it fills the root wherever the
    // stage goes.
    kit::Build(root, stage.Size(0, 0).Bind(_stage));
    _rays->SetMaxPixels(640);
}

void WinnerNameAnimation::WhenEnabled() {
    Listen(EndingResponse::OnAnimationCancelled, &WinnerNameAnimation::OnAnimationCancelled);
}

void WinnerNameAnimation::Update() {
    // The angle comes straight from the clock instead of being added up per frame, so it doesn't
    // depend on the frame rate. Unscaled time matches the sequence, which is unscaled too.
    _rays->Object()->SetRotation(static_cast<float>(Clock::UnscaledTime().count()) * RaysDegreesPerSecond);
}

// A call while the component is disabled is dropped and not remembered.
void WinnerNameAnimation::PlaceAt(Vec2 screenPoint) {
    if (IsEnabled()) _stage->SetScreenPosition(screenPoint);
}

// The ending is taken by value, which keeps it alive in the coroutine while it is suspended. The
// position is stored before Animate, because BreakCanak reads it when the sequence is built.
Task<> WinnerNameAnimation::ShowWinner(Ending ending, Vec2 smallCanak) {
    SetTexts(*ending);
    _smallCanakPosition = smallCanak;
    SetActive(true);
    co_await Animate(ending);
}

// Winners are congratulated, with the plural form in a teamed game; everyone else reads who won,
// all the names for a team or one display name. Without a winning player the labels keep their
// texts.
void WinnerNameAnimation::SetTexts(const EndingResponse& ending) {
    const PlayerPtr winner = ending.WinnerPlayer();
    if (!winner) return;
    const bool isTeamed = GameManager::Instance()->IsTeamed();
    if (ending.InWinners()) {
        _textWinnerName->SetText(Localised("TEBRİKLER!"));
        _textWon->SetText(Localised(isTeamed ? "KAZANDINIZ!" : "KAZANDIN!"));
    } else {
        _textWinnerName->SetText(isTeamed ? ending.GetWinnerNames() : winner->DisplayName());
        _textWon->SetText(Localised("KAZANDI!"));
    }
}

Task<> WinnerNameAnimation::Animate(Ending ending) {
    const CancellationToken cancel = ending->AnimationCancellationToken();
    // Set before the reset, so that an older Animate that wakes up later sees another owner and
    // returns.
    _endingResponse = ending;
    ResetAnimation();
    try {
        co_await NextFrame(cancel);
        // The announcement lasts 1.1 s (the shrinking starts at 0.85 s and takes 0.25 s). The
        // çanak adds 3 s, which makes 4.1 s in all.
        _sequence = Tween::Sequence(this).Append(AnnounceName());
        if (ending->IsCanakBroken) _sequence.Append(BreakCanak(ending));
        co_await _sequence.Unscaled().Until(cancel);
    } catch (const OperationCanceled&) {
        Log::Warning("OperationCanceledException at winner appear");
    }
    // A newer ending has taken the banner over.
    if (_endingResponse && _endingResponse != ending) co_return;
    // Reached by the ending that still owns the banner, or after OnAnimationCancelled has cleared
    // the owner. In the second case the reset runs twice, which changes nothing, and the
    // deactivation still happens here.
    ResetAnimation();
    SetActive(false);
    _endingResponse = nullptr;
}

// The name lands at 0.5 s, the winning word at 0.6 s with the sound, and both rest until 0.85 s.
// The fades of 0.01 s just make the text visible as its stamp begins. The darkener isn't faded
// out, since the çanak may follow; ResetAnimation clears it.
Tween WinnerNameAnimation::AnnounceName() {
    SceneObject* name = _textWinnerName->Object();
    SceneObject* won = _textWon->Object();
    return Tween::Sequence(this)
        .Insert(0s, Tween::Fade(_darkener, 1, 0.5s).Ease(Ease::InOutQuint))
        .Insert(0s, Tween::Fade(_rays, 1, 0.5s))
        .Insert(0s, Tween::Scale(_ribbon, 1.0f, 0.4s).Ease(Ease::OutBack))
        .Insert(0s, Stamp(name, 3, 1))
        .Insert(0s, Tween::Fade(_textWinnerName, 1, 0.01s))
        .Insert(0.1s, Stamp(won, 3, 1))
        .Insert(0.1s, Tween::Fade(_textWon, 1, 0.01s))
        .InsertCallback(0.3s, [this] { _sparkles->Play(); })
        .InsertCallback(0.6s, [] { SoundManager::Play(SoundKey::WinnerName); })
        .Insert(0.85s, Shrink(name))
        .Insert(0.85s, Shrink(won))
        .Insert(0.85s, Shrink(_ribbon))
        .Insert(0.85s, Tween::Fade(_rays, 0, 0.25s));
}

Tween WinnerNameAnimation::BreakCanak(const Ending& ending) {
    // Runs at 1 s, when the stamp that began at 0.5 s has come to rest and covers the whole çanak,
    // so the swap isn't seen. The ending is captured by value because the tween outlives this
    // call.
    const auto land = [this, ending] {
        _wholeCanak->SetActive(false);
        FeedbackManager::Instance()->CanakShake();
        VibrationManager::Instance()->Rigid();
        OnCanakBrokenAnimationShown.Raise(ending);
    };
    const auto cheer = [this, hasWon = ending->InWinners()] {
        if (hasWon) _confetti->Play();
        SoundManager::Play(hasWon ? SoundKey::Win : SoundKey::Lose);
    };
    const auto removeStamp = [this] {
        _imageCanakBroken->SetAlpha(0);
        _imageCanakBroken->Object()->SetScale(0);
    };
    // Happens while the sequence is being built, before the announcement plays. The container
    // isn't seen waiting there, as ResetAnimation has scaled it to 0.
    _potContainer->SetScreenPosition(_smallCanakPosition);
    // Flight until 0.5 s, stamp until 1 s, cheer at 1.25 s, removal from 2.5 to 2.75 s, then a
    // rest of 0.25 s.
    return Tween::Sequence(this)
        .Insert(0s, Tween::Scale(_potContainer, 1.0f, 0.5s).Ease(Ease::OutQuint))
        .Insert(0s, Tween::Move(_potContainer, PotContainerTargetPosition, 0.5s).Ease(Ease::OutQuint))
        .InsertCallback(0.3s, [] { SoundManager::Play(SoundKey::Canak); })
        .InsertCallback(0.5s, [this] { _chipBurst->Play(); })
        .Insert(0.5s, Stamp(_imageCanakBroken->Object(), 2, StampScale))
        .Insert(0.5s, Tween::Fade(_imageCanakBroken, 1, 0.01s))
        .Insert(0.8s, Tween::Fade(_rays, 1, 0.25s))
        .InsertCallback(1s, land)
        .InsertCallback(1.25s, cheer)
        .InsertCallback(2.5s, removeStamp)
        .Insert(2.5s, Tween::Scale(_potContainer, 0.0f, 0.25s))
        .Insert(2.5s, Tween::Fade(_rays, 0, 0.25s))
        .AppendInterval(0.25s);
}

void WinnerNameAnimation::ResetAnimation() {
    // Comes first, or the running sequence would overwrite the values set below.
    _sequence.Kill();
    _darkener->SetAlpha(0);
    _imageCanakBroken->SetAlpha(0);
    _rays->SetAlpha(0);
    _textWinnerName->SetAlpha(0);
    _textWon->SetAlpha(0);
    // The ribbon and the pot container grow by tweens without a From, so they must stand at 0
    // beforehand.
    for (SceneObject* part :
         {_textWinnerName->Object(), _textWon->Object(), _imageCanakBroken->Object(), _ribbon, _potContainer}) {
        part->SetScale(0);
    }
    _wholeCanak->SetActive(true);
    _sparkles->Stop(true);
    _chipBurst->Stop(true);
    _confetti->SetActive(false);
}

void WinnerNameAnimation::OnAnimationCancelled(const Ending& ending) {
    // Endings are compared by pointer: cancelling one that no longer owns the banner leaves the
    // current one running. The parts vanish here at once, and Animate deactivates the component
    // when it resumes.
    if (ending != _endingResponse) return;
    Log::Warning("Animation was cancelled in WinnerNameAnimation");
    ResetAnimation();
    _endingResponse = nullptr;
}

}  // namespace velmora
