/*
 * Runs the widgets of the points table: two turn timers, a counting label, a countdown, a banner
 * and a label that follows its button. The timers share a base that remembers whether extra time
 * and the last seconds have begun, so toast, vibration and sound come with a change and not with
 * each update. The label, countdown and banner run as tasks that wait between their steps.
 */
#include "screens/tutorial/RummyWidgets.h"

#include <numbers>

#include "core/Counters.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr double LastSeconds = 5;
constexpr Color DangerColor = theme::color::RedLight;
constexpr Color WarningColor = theme::color::Gold;
constexpr Color DefaultColor = theme::color::GreenLight;
// These limits serve the round timer only. The straight one blends its colours instead.
constexpr float DangerBelow = 0.25f;
constexpr float WarningBelow = 0.5f;
constexpr Seconds BannerTransition = 0.5s;
constexpr Seconds CloseWaitDuration = 0.5s;

kit::Node Spark() {
    return kit::Picture("common/sparkle", 44);
}

}  // namespace

bool RummyTimer::SetExtraTime(bool inExtraTime, bool isSelf) {
    // The flag is stored for every player, but only the player's own timer warns. For them the
    // calls false, true, true answer false, true, false.
    const bool wasInExtraTime = std::exchange(_inExtraTime, inExtraTime);
    if (wasInExtraTime || !inExtraTime || !isSelf) return false;
    ViewManager::Instance()->ToastError(Localised("You must act in order to stay on this table!"));
    return true;
}

void RummyTimer::SetSecondsLeft(double seconds, bool mayTick) {
    const bool inLastSeconds = seconds <= LastSeconds;
    // Acts only when the limit is crossed: going from 6 to 5 starts the loop, 4 changes nothing,
    // and going back to 6 stops it. mayTick is looked at only at that moment.
    if (std::exchange(_inLastSeconds, inLastSeconds) == inLastSeconds) return;
    if (inLastSeconds && mayTick) {
        SoundManager::Instance()->PlayLoop(SoundKey::Clock2Seconds);
    } else {
        SoundManager::Instance()->StopLoop();
    }
}

void RummyTimer::WhenAddedToScene() {
    Tween::Fade(_group, 1, 1s).From(0.0f).Ease(Ease::OutExpo);
}

void RummyTimer::WhenDisabled() {
    // StopLoop names no sound, so a timer that isn't in its last seconds must leave it alone or it
    // could silence another's. Clearing the flag lets the next turn tick again.
    if (!std::exchange(_inLastSeconds, false)) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopLoop();
}

void AvatarBarTimer::Build(SceneObject& root) {
    const auto bar = kit::Box{
        kit::Picture(_fillImage, "tutorial/timer_bar").Fill(),
        Spark().At(Anchor::Left).Pivot(Anchor::Centre).Bind(_particleImage),
        kit::Label(Localised("Table.Seat.ExtraTime"), theme::Small).Offset({0, -28}).Hidden().Bind(_textExtraTime)};
    kit::BuildOn(root, bar.Size(ParticleMaxPosition, 16).Background(theme::Well).Bind(_group));
}

void AvatarBarTimer::UpdateProgress(float progress, bool /*inExtraTime*/) {
    _fillImage->SetFillAmount(progress);
    // Outside extra time the colour slides from the default at full progress to the danger colour
    // at none.
    _particleImage->SetTint(InExtraTime() ? ExtraTimeColor : Color::Mix(DangerColor, DefaultColor, progress));
    // The bar is exactly ParticleMaxPosition wide, so the spark sits on the end of the fill: half
    // progress puts it at 140 of 280.
    _particleImage->Object()->SetPosition({ParticleMaxPosition * progress, 0});
}

void AvatarBarTimer::SecondsLeft(double seconds, bool inExtraTime, bool isSelf) {
    if (SetExtraTime(inExtraTime, isSelf)) VibrationManager::Instance()->Warning();
    _textExtraTime->SetActive(inExtraTime);
    _fillImage->SetTint(inExtraTime ? ExtraTimeColor : Color::White);
    // This timer may tick only in extra time.
    SetSecondsLeft(seconds, inExtraTime);
}

void AvatarTimer::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Picture(_image, "tutorial/timer_ring", 2 * ParticleRadius + 16),
                                Spark().Bind(_particleImage), kit::Label(_textTimeLeft, theme::Display).Hidden()}
                           .Bind(_group));
    _image->SetFillMethod(Image::FillMethod::Clockwise);
    // The image fills clockwise, and the spark runs the other way.
    _image->Object()->SetScale({-1, 1});
}

void AvatarTimer::WhenAddedToScene() {
    // The base fades the group in, and overriding without this call would lose that.
    RummyTimer::WhenAddedToScene();
    Tween::Scale(Object(), 1.15f, 1s).From(2.0f).Ease(Ease::OutBack);
}

void AvatarTimer::UpdateProgress(float progress, bool inExtraTime) {
    const Color byProgress = progress < DangerBelow    ? DangerColor
                             : progress < WarningBelow ? WarningColor
                                                       : DefaultColor;
    const Color color = inExtraTime ? ExtraTimeColor : byProgress;
    // Half of pi is the top of the ring, and a full turn is added for full progress. At 1 the
    // spark is at the top, at 0.25 the angle is pi and the spark is at the left, (-104, 0), where
    // the mirrored fill ends too.
    const float angle = (0.5f + 2 * progress) * std::numbers::pi_v<float>;
    _image->SetFillAmount(progress);
    _image->SetTint(color);
    _particleImage->SetTint(color);
    _particleImage->Object()->SetPosition(Vec2{std::cos(angle), std::sin(angle)} * ParticleRadius);
}

void AvatarTimer::SecondsLeft(double seconds, bool inExtraTime, bool isSelf) {
    // The number is shown only in extra time, though its text is kept up to date throughout.
    _textTimeLeft->SetActive(inExtraTime);
    _textTimeLeft->SetText(Helpers::ToCurrency(std::llround(seconds)));
    if (SetExtraTime(inExtraTime, isSelf)) VibrationManager::Instance()->Rigid();
    // Unlike the straight timer, this one ticks in ordinary time as well.
    SetSecondsLeft(seconds, true);
}

void DeadwoodSumLabel::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Column{kit::Label(Localised("Rummy.Deadwood"), theme::Small).Bind(_imageTitle),
                                   kit::Label(_textCount, theme::Amount, "0")});
    // Applies the constructor's choice, which has to wait until the title exists.
    SetShowTitle(_showTitle);
}

void DeadwoodSumLabel::SetShowTitle(bool showTitle) {
    _showTitle = showTitle;
    _imageTitle->SetActive(showTitle);
}

void DeadwoodSumLabel::SetCount(int value) {
    // A count still running would overwrite this value at its next step.
    _counter.Cancel();
    _currentCount = value;
    _textCount->SetText(std::to_string(value));
}

void DeadwoodSumLabel::SetCount(int value, Seconds duration) {
    _counter.Cancel();
    // The time is split evenly over the steps: from 10 to 14 in one second waits 0.25 between
    // them. An equal value starts nothing, which also avoids dividing by zero.
    if (value != _currentCount) _counter = Step(value, duration / std::abs(value - _currentCount));
}

Task<> DeadwoodSumLabel::Step(int target, Seconds wait) {
    for (;;) {
        // Moves before it compares, so it expects a target other than the current count. An equal
        // one would flick to one below and back.
        _currentCount += target > _currentCount ? 1 : -1;
        _textCount->SetText(std::to_string(_currentCount));
        if (_currentCount == target) co_return;
        co_await Delay(wait);
    }
}

Task<> DeadwoodSumLabel::SetCountAsync(int value, Seconds duration) {
    co_await Helpers::DOCounter(_textCount, _currentCount, value, duration);
}

void BetweenRounds::Build(SceneObject& root) {
    kit::Build(root, kit::Label(_textCountdown, theme::Display));
}

Task<> BetweenRounds::StartCountdown() {
    for (int count = CountdownTimeSeconds; count > 0; --count) {
        _textCountdown->SetText(std::to_string(count));
        // Up and back take 0.8 seconds, so each pulse ends before the next number comes.
        Tween::Scale(_textCountdown->Object(), 1.2f, 0.4s).From(1.0f).Loops(2, LoopType::Yoyo);
        co_await Delay(1000ms);
    }
    _textCountdown->SetText("");
}

void GinKnockAnimation::Build(SceneObject& root) {
    kit::Build(root, kit::Scrim().Alpha(0).Bind(_bg));
    kit::Build(root, kit::Box{kit::Picture("ending/ribbon", 1100),
                              kit::Label(Localised(_word), theme::Display.Sized(130)).Offset({0, 26})}
                         .Scale(0)
                         .Bind(_text));
}

Task<> GinKnockAnimation::Show() {
    // The banner is open after 0.5 seconds and starts to close at 1.5, so it stands for one
    // second, and the whole show takes two.
    const Seconds closesAt = 1s + CloseWaitDuration;
    // Sets the starting look again, so the banner can be shown more than once.
    _bg->SetAlpha(0);
    _text->SetScale(0);
    SetActive(true);
    co_await Tween::Sequence(this)
        .Insert(0s, Tween::Scale(_text, 1.0f, BannerTransition).Ease(Ease::OutBack))
        .Insert(0s, Tween::Fade(_bg, 1, BannerTransition).Ease(Ease::OutBack))
        .Insert(closesAt, Tween::Scale(_text, 0.0f, BannerTransition).Ease(Ease::InBack))
        .Insert(closesAt, Tween::Fade(_bg, 0, BannerTransition).Ease(Ease::InBack));
    SetActive(false);
}

/// The button itself takes the pointer's events, so this only watches.
void KnockButtonAligner::Update() {
    const bool isDown = Input::IsPointerDown();
    if (std::exchange(_wasPointerDown, isDown) == isDown) return;
    // Tested only in the frame when the pointer goes down or up. A pointer that is pressed
    // elsewhere and slides onto the button doesn't lower the value, and any release raises it.
    const bool isPressed = isDown && Input::HitTest(Input::PointerPosition()) == Object();
    _textKnockValue->SetPosition(_defaultPosition + Vec2{0, isPressed ? _pressedYOffset : 0});
}

void KnockButtonAligner::WhenDisabled() {
    // The default position is read when the component starts. Before that it is zero, and
    // restoring it would throw the label to the origin.
    if (IsInitialized()) _textKnockValue->SetPosition(_defaultPosition);
}

}  // namespace velmora
