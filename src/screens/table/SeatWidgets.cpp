/*
 * Builds and runs the small moving parts of a seat: timer bar, chat balloon, radio and streak
 * badges, glow and spinner. Each Build fills the member pointers that the other methods use
 * without checking, so it has to come first. Setters compare new state with stored state and
 * animate only on a change. Tweens are tied to the object they move and are killed before a new
 * one starts, so that an old ending cannot hide or move something just shown.
 */
#include "screens/table/SeatWidgets.h"

#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "screens/table/GameButtons.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float BarHeight = 16;
constexpr float BarInset = 3;
/// Grey, so that the timer's pure colours come out a little softer.
constexpr ShapeStyle BarFill{Color::Hex(0xF2F2F2), Color::Hex(0xA8A8A8), ShapeStyle::Round};
// Both limits are compared with a strict less-than: a progress of exactly 0.2 is still yellow, and
// exactly 0.5 still green.
constexpr float RedBelow = 0.2f;
constexpr float YellowBelow = 0.5f;
constexpr double LastSeconds = 5;

constexpr int ShortestStreak = 2;
constexpr int ShakingStreak = 5;
constexpr int LongestStreakShown = 99;
// The resting place of the number. StopShake puts it back here, so Build and the shake must share
// the one value.
constexpr Vec2 StreakTextPlace{0, -8};
constexpr Vec2 ShakeAmount{2.5f, 2.5f};

constexpr Seconds PopTime = 0.25s;
constexpr Seconds HoldTime = 2s;

kit::Node Bubble(kit::Node label) {
    constexpr ShapeStyle Paper =
        ShapeStyle{theme::color::Ivory, Color::Hex(0xF1E6C8), 18}.Shadowed(theme::color::Shadow, 10, 4);
    return kit::Row{label}.Background(Paper).Pad({18, 10});
}

constexpr TextStyle BubbleText{24, Font::Black, theme::color::InkBlack};

// Killing the earlier run first lets a second tap start the full time again; otherwise the old
// callback would hide the bubble early. With the default times it is gone after 0.25 + 2 + 0.25 =
// 2.5 seconds.
void PopBriefly(SceneObject* bubble, Seconds growTime = PopTime, Ease ease = Ease::OutQuad) {
    Tween::Kill(bubble);
    bubble->SetActive(true);
    Tween::Sequence(bubble)
        .Append(Tween::Scale(bubble, 1.0f, growTime).From(0).Ease(ease))
        .AppendInterval(HoldTime)
        .Append(Tween::Scale(bubble, 0.0f, PopTime))
        .AppendCallback([bubble] { bubble->SetActive(false); });
}

}  // namespace

void AvatarBarTimerSprite::Build(SceneObject& root) {
    const ShapeStyle track = ShapeStyle{Color::Hex(0x06121F)}.Rounded(ShapeStyle::Round);
    kit::BuildOn(root, kit::Plate(track, _width, BarHeight)
                           .Children({kit::Plate(BarFill, _width - 2 * BarInset, BarHeight - 2 * BarInset)
                                          .At(Anchor::Left, {BarInset, 0})
                                          .Tint(GreenColor)
                                          .Bind(_maskImage),
                                      kit::Label(Localised("Table.Seat.ExtraTime"), theme::Strong.Sized(22))
                                          .Tint(ExtraTimeColor)
                                          .Offset({0, -24})
                                          .Bind(_textExtraTime)
                                          .Hidden()}));
}

void AvatarBarTimerSprite::UpdateProgress(float progress, bool /*inExtraTime*/) {
    // Only the width is clamped, so progress outside 0 to 1 cannot overrun the track. On an
    // upright seat the bar is 180 wide, its fill 174, and half the time left gives 87.
    _maskImage->Object()->SetWidth((_width - 2 * BarInset) * std::clamp(progress, 0.0f, 1.0f));
    SetCurrentColor(progress < RedBelow ? RedColor : progress < YellowBelow ? YellowColor : GreenColor);
}

void AvatarBarTimerSprite::SetCurrentColor(Color color) {
    // Repeated calls with the same colour stop here, so the half-second fade is not restarted on
    // each update. _currentColor begins as GreenColor, the tint given in Build, and the two must
    // agree.
    if (std::exchange(_currentColor, color) == color) return;
    Tween::Kill(_maskImage);
    Tween::Tint(_maskImage, color, 0.5s);
}

void AvatarBarTimerSprite::SecondsLeft(double secondsLeft, bool inExtraTime, bool isSelf) {
    // Must be tested before _inExtraTime is overwritten below, so that the player is warned once
    // on entering extra time and not at each tick.
    if (!_inExtraTime && isSelf && inExtraTime) {
        VibrationManager::Instance()->Warning();
        ViewManager::Instance()->ToastError(Localised("You must act in order to stay on this table!"));
    }
    // Clears the flag first, because SetInLastSeconds ignores a value it already holds. If a new
    // turn began with 4 seconds left, the clock from the extra time would otherwise keep ticking.
    if (_inExtraTime && !inExtraTime) SetInLastSeconds(false);
    _inExtraTime = inExtraTime;
    _textExtraTime->SetActive(inExtraTime);
    SetInLastSeconds(secondsLeft <= LastSeconds);
}

void AvatarBarTimerSprite::SetInLastSeconds(bool inLastSeconds) {
    // The flag changes even when there is no sound manager, so InLastSeconds stays right without
    // sound. WhenDisabled also comes through here, which stops the loop when the timer is hidden
    // in its last seconds.
    if (std::exchange(_inLastSeconds, inLastSeconds) == inLastSeconds) return;
    auto* sounds = SoundManager::Instance();
    if (!sounds) return;
    inLastSeconds&& _inExtraTime ? sounds->PlayLoop(SoundKey::Clock2Seconds) : sounds->StopLoop();
}

void ChatBalloonSprite::Build(SceneObject& root) {
    kit::BuildOn(root, Bubble(kit::Paragraph(_textMessage, BubbleText).Width(240)));
}

void ChatBalloonSprite::Show(const std::string& message, bool isStationary) {
    constexpr Seconds GrowTime = 0.5s;
    SoundManager::Play(SoundKey::Pop);
    _textMessage->SetText(message);
    if (!isStationary) return PopBriefly(Object(), GrowTime, Ease::OutBack);
    // A stationary balloon may follow a passing one, whose pending sequence would shrink and hide
    // it if left running.
    Tween::Kill(Object());
    SetActive(true);
    Tween::Scale(Object(), 1.0f, GrowTime).From(0).Ease(Ease::OutBack);
}

void ChatBalloonSprite::Hide() {
    Tween::Kill(Object());
    Object()->SetScale(0);
    SetActive(false);
}

void AvatarRadioButton::Build(SceneObject& root) {
    const ShapeStyle disc = theme::Plum.Face.Rounded(ShapeStyle::Round).Bordered(theme::color::Ivory, 2);
    kit::BuildOn(
        root,
        kit::Box{kit::Plate(disc, 46, 46).Name("station").Children({kit::Icon("radio", 28).Offset({0, 3})}).As(_button),
                 Bubble(kit::Label(_textStation, BubbleText)).Offset(_tooltipOffset).Bind(_tooltip).Hidden()});
    Listen(_button->OnClick, [this] { PopBriefly(_tooltip); });
}

const std::string& AvatarRadioButton::Station() const {
    // The label is the only store of the station name; there is no separate field to keep in step.
    return _textStation->Source();
}

void AvatarRadioButton::SetStation(std::string station) {
    _textStation->SetText(std::move(station));
}

void StreakIconSprite::Build(SceneObject& root) {
    // Neither looping nor playing on enable, unlike the seat's sparkles: the burst waits for
    // ShowStreakEndedAnimation.
    const ParticleSettings embers{.Sprite = "common/sparkle",
                                  .Burst = 16,
                                  .Lifetime = {0.6f, 1},
                                  .Size = {16, 30},
                                  .EndSize = 0.2f,
                                  .Speed = {80, 200},
                                  .Gravity = {0, -380},
                                  .Colors = {Color::Hex(0xFF7A2E), Color::Hex(0xFFC145)}};
    const TextStyle digits = theme::Strong.Sized(27).Outlined(3, Color::Hex(0x8A2408));
    kit::BuildOn(root, kit::Box{kit::Picture("widgets/flame", 54, 64)
                                    .Name("streak")
                                    .Children({kit::Label(_textStreak, digits).Offset(StreakTextPlace)})
                                    .Bind(_badge)
                                    .As(_button)
                                    .Hidden(),
                                kit::Widget(_particleBroken, embers),
                                Bubble(kit::Label(Localised("Table.Seat.Streak"), BubbleText))
                                    .Offset(_tooltipOffset)
                                    .Bind(_tooltip)
                                    .Hidden()});
    Listen(_button->OnClick, [this] { PopBriefly(_tooltip); });
}

void StreakIconSprite::SetCount(int count, bool skipAnimation) {
    // Takes the old count while storing the new one. Going from 1 to 2 pops the badge in, 2 to 3
    // changes only the number, and 3 to 0 plays the ending unless skipAnimation is set.
    const bool hadStreak = std::exchange(_count, count) >= ShortestStreak;
    if (count >= ShortestStreak) {
        if (!hadStreak) {
            // An ending may still be under way, and its callback would hide the badge of the new
            // streak.
            Tween::Kill(_badge);
            _badge->SetActive(true);
            Tween::Scale(_badge, 1.0f, 0.5s).From(0);
        }
        _textStreak->SetText(std::to_string(std::min(count, LongestStreakShown)));
    } else if (hadStreak && !skipAnimation) {
        ShowStreakEndedAnimation();
    } else {
        _particleBroken->Stop(true);
        _badge->SetActive(false);
    }
    RefreshShake();
}

void StreakIconSprite::ShowStreakEndedAnimation() {
    _particleBroken->Play();
    Tween::Kill(_badge);
    // The shrinking ends at 0.75 seconds and the badge is switched off at 1 second, counted from
    // the start of the sequence.
    Tween::Sequence(_badge).Append(Tween::Scale(_badge, 0.0f, 0.75s)).InsertCallback(1s, [this] {
        _badge->SetActive(false);
    });
}

void StreakIconSprite::RefreshShake() {
    // Stopping first keeps repeated calls from piling up endless shakes, and also covers a count
    // that has dropped below ShakingStreak.
    StopShake();
    if (_count < ShakingStreak) return;
    Tween::ShakePosition(_textStreak->Object(), ShakeAmount, 2s).Loops(Tween::Forever).Unscaled();
}

void StreakIconSprite::StopShake() {
    Tween::Kill(_textStreak->Object());
    _textStreak->Object()->SetPosition(StreakTextPlace);
}

void AvatarGlowBlinker::WhenAddedToScene() {
    // Fades from 1 to 0.5 and back, 1.5 seconds for a full blink. The Graphic must be on the same
    // object as this component.
    _blink = Tween::Fade(Object()->Get<Graphic>(), 0.5f, 0.75s).From(1).Loops(Tween::Forever, LoopType::Yoyo);
}

void Loader2D::WhenAddedToScene() {
    // Linear easing and a full turn make the end of one loop meet the start of the next without a
    // visible stop.
    Tween::Rotate(Object(), RotationAround, 1s).From(0).Ease(Ease::Linear).Loops(Tween::Forever);
}

}  // namespace velmora
