/*
 * Shows the number of multiplier tiles in two places: a badge on the rack during play, and a
 * banner that counts up at the ending. Both follow events of Istaka, while table events decide
 * whether the badge is visible at all. The banner enters when the finishing count starts, takes a
 * new number with each update, and goes away through Hide or, when the ending is cancelled or
 * closed, through Reset.
 */
#include "screens/ending/CarpanCounters.h"

#include "core/sound/SoundManager.h"
#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "screens/rack/Istaka.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"
#include "screens/table/GameButtons.h"
#include "screens/table/TableView.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Vec2 BadgeSize{2.1f, 1.05f};
/// From the rack's upper left corner.
constexpr Vec2 BadgeOffset{1.2f, 0.85f};
constexpr TextStyle BadgeStyle{0.68f, Font::Black, theme::color::Ivory};

constexpr float BannerScale = 1.5f;
constexpr float CarpanIconFinalX = -42;
constexpr Ease TextEase = Ease::OutBack;

// The badge and its explanation both read the count here, so they agree even when the hand holds
// more tiles than the limit.
int CappedCarpanCount() {
    return std::min(Istaka::Instance()->CarpanCount(), GameManager::CarpanLimit);
}

}  // namespace

void IstakaCarpanCounter::Build(SceneObject& root) {
    root.Add<SortingGroup>(TableOrder::RackFittings);
    root.SetSize(BadgeSize);
    root.Add<Image>("ending/carpan_badge");
    _button = root.Add<GameButtonColored>();
    _icon = AddSprite(root, "ending/carpan", {0.92f, 0.92f}, 1)->Object();
    _icon->SetPosition({-0.5f, 0});
    _textCounter = root.AddChild("count")->Add<Text>(BadgeStyle, "0");
    _textCounter->Object()->SetPosition({0.42f, 0});
    _textCounter->SetSortingOrder(1);

    // Registered once at build, apart from the listeners in WhenEnabled, because UpdateVisibility
    // may switch the badge off and a later table event has to switch it on again.
    Listen(GameManager::OnJoinedTable, &IstakaCarpanCounter::UpdateVisibility);
    Listen(GameManager::OnTableSynced, &IstakaCarpanCounter::UpdateVisibility);
    Listen(TableView::OnTableViewAdded, &IstakaCarpanCounter::UpdateVisibility);
}

void IstakaCarpanCounter::WhenEnabled() {
    Listen(Istaka::OnCarpanCountUpdated, &IstakaCarpanCounter::UpdateCarpan);
    Listen(_button->OnClick, &IstakaCarpanCounter::OnClick);
    Listen(Screen::OnResized, &IstakaCarpanCounter::FitScreen);
    // The window may have changed its shape while the badge was off, so it is placed anew each
    // time it is enabled.
    FitScreen();
}

void IstakaCarpanCounter::FitScreen() {
    Object()->SetPosition(TableGeometry::Current().Rack().At(Anchor::TopLeft) + BadgeOffset);
}

void IstakaCarpanCounter::UpdateVisibility() {
    SetActive(GameManager::Instance()->IsCarpanli());
    if (IsEnabled()) UpdateCarpan();
}

void IstakaCarpanCounter::UpdateCarpan() {
    const int count = CappedCarpanCount();
    // The exchange stores the new count and compares the old one. The first call always pulses,
    // since the field starts at -1, and a tile beyond the limit does not, since the capped count
    // stays the same.
    if (std::exchange(_prevCarpanCount, count) != count) {
        Tween::Kill(_icon);
        // Starting from 1 keeps a pulse that was killed halfway from leaving the icon enlarged;
        // the yoyo brings it from 1.5 back to 1.
        Tween::Scale(_icon, GrownScale, 0.25s).From(1.0f).Ease(Ease::OutBack).Loops(2, LoopType::Yoyo);
    }
    _textCounter->SetText(std::to_string(count));
}

void IstakaCarpanCounter::OnClick() {
    ViewManager::Instance()->Alert(
        Localised("Çarpan Sayısı"),
        Localised("Elinde {0} adet çarpanlı taş bulunuyor. (Max: {1})", CappedCarpanCount(), GameManager::CarpanLimit));
}

void WinnerCarpanAnimation::Build(SceneObject& root) {
    const auto plate =
        theme::Pill.Filled(theme::color::PlumLight, theme::color::PlumDark).Bordered(theme::color::Gold, 4);
    const auto count = kit::Label(_textCarpanCount, theme::Display.Sized(92).Inked(theme::color::Ivory));
    kit::BuildOn(
        root,
        kit::Box{kit::Glow(400), kit::Plate(plate, 204, 120), kit::Picture("ending/carpan", 88).Bind(_carpanIcon),
                 kit::Box{count}.Offset({46, 0}).Bind(_textContainer),
                 kit::Label(Localised("Ending.Multiplier"), theme::Amount.Sized(28).Outlined(3, theme::color::OnGold))
                     .Offset({0, 82})}
            .Bind(_group));
    Reset();
}

void WinnerCarpanAnimation::WhenEnabled() {
    // The task is kept so that Reset can cancel an entrance that is still waiting for its first
    // frame.
    Listen(Istaka::OnFinishingCarpansStarted, [this] { _entrance = Animate(); });
    Listen(Istaka::OnFinishingCarpanUpdated, &WinnerCarpanAnimation::SetCarpan);
    // An ending that is cut short never gets as far as hiding the banner.
    Listen(EndingResponse::OnAnimationCancelled, &WinnerCarpanAnimation::Reset);
    Listen(GameManager::OnEndingClosed, &WinnerCarpanAnimation::Reset);
    Reset();
}

void WinnerCarpanAnimation::Reset() {
    _entrance.Cancel();
    _animationSequence.Kill();
    // SetCarpan and Hide start their tweens outside the sequence, so these are killed through the
    // objects they act on.
    Tween::Kill(_textCarpanCount->Object());
    Tween::Kill(Object());
    Object()->SetScale(0);
    _carpanIcon->SetPosition({});
    _textContainer->SetScale(0);
    _textCarpanCount->SetText("1");
    _group->SetAlpha(0);
}

Task<> WinnerCarpanAnimation::Animate() {
    Reset();
    co_await NextFrame();
    _group->SetAlpha(1);
    // The joined tweens all start together and the longest sets the length, 1 s. The icon grows in
    // the middle and slides left to make room for the number, whose container Reset has left at
    // scale 0.
    _animationSequence = Tween::Sequence(this)
                             .Append(Tween::Scale(Object(), BannerScale, 0.25s).Ease(Ease::OutBounce))
                             .Join(Tween::Scale(_carpanIcon, 1.0f, 0.5s).From(0.0f).Ease(Ease::OutQuint))
                             .Join(Tween::MoveX(_carpanIcon, CarpanIconFinalX, 1s).Ease(Ease::OutQuint))
                             .Join(Tween::Scale(_textContainer, 1.0f, 0.75s).Ease(Ease::OutQuint));
}

void WinnerCarpanAnimation::SetCarpan(int count) {
    _textCarpanCount->SetText(std::to_string(count));
    SoundManager::Play(SoundKey::SpinWheelTick);
    // The tick before may still be growing the number; two scale tweens on one object would work
    // against each other.
    Tween::Kill(_textCarpanCount->Object());
    Tween::Scale(_textCarpanCount->Object(), 1.0f, DurationCounterTextScaleUp).From(0.0f).Ease(TextEase);
}

void WinnerCarpanAnimation::Hide(Seconds duration) {
    // The entrance scales the same object, so it must stop before the banner shrinks. The group
    // stays opaque until the shrinking is done. Without a count the banner is already at scale 0,
    // and hiding it shows nothing.
    _animationSequence.Kill();
    Tween::Scale(Object(), 0.0f, duration).Ease(Ease::InQuint).OnComplete([this] { _group->SetAlpha(0); });
}

}  // namespace velmora
