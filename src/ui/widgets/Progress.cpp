/*
 * Draws a progress bar and the points of a stepper. SetValues stores the numbers and Redraw
 * decides whether the fill jumps, grows now or waits; a waiting bar is started by Update once its
 * track is in view. SetFill stores and applies the drawn fraction for all of these, so a new
 * growth can go on from it. StepperPoint is separate: it shows one icon for its state, and fades
 * its two bars in or out.
 */
#include "ui/widgets/Progress.h"

#include <cmath>

#include "core/Helpers.h"
#include "engine/draw/Renderer.h"
#include "engine/draw/Shape.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr float TrackMargin = 4;
constexpr ShapeStyle Track = ShapeStyle{Color::Hex(0x040C16), Color::Hex(0x0B1D2E), ShapeStyle::Round}.Bordered(
    Color::White.WithAlpha(0.12f), 2);

constexpr float StepSize = 68;
constexpr ShapeStyle StepBar{Color::Hex(0x3F6584), Color::Hex(0x27465F)};

kit::Node StepIcon(const char* icon, const ShapeStyle& disc, Color ink) {
    return kit::Box{kit::Icon(icon, 42, ink)}.Background(disc.Rounded(ShapeStyle::Round)).Size(StepSize, StepSize);
}

}  // namespace

void ProgressBar::Build(SceneObject& root) {
    const bool hasCaption = _caption != Caption::None;
    _fillStyle.Gloss = 0.25f;
    kit::BuildOn(
        root,
        kit::Box{kit::Box{kit::Plate(_fillStyle).Fill().Bind(_fillRect)}.Fill(TrackMargin),
                 kit::Label(_textProgress, theme::Strong.Sized(24).Outlined(2.5f, color::NightDark)).Fill({10, 0})}
            .Background(Track)
            .Size(420, hasCaption ? 40 : 26));
    // The label is made even without a caption, because Redraw writes to it regardless.
    _textProgress->SetActive(hasCaption);
    SetFill(0);
}

// Starts over from empty, so values set before the start grow into view even if they were set
// without animation.
void ProgressBar::WhenStarted() {
    ResetFill();
    Redraw(true);
}

void ProgressBar::Update() {
    // Grow clears the flag, so this starts the animation once and not at each frame.
    if (_growsWhenSeen && IsSeen()) Grow();
}

bool ProgressBar::IsSeen() const {
    // Frames drawn now and then, or none, see nothing: the bar grows at once.
    if (!Renderer::IsDrawingEveryFrame()) return true;
    const auto* track = Object()->Get<Shape>();
    // A bar without a track shape can't be tested and counts as seen.
    return !track || track->IsInView();
}

void ProgressBar::SetValues(std::int64_t current, std::int64_t maximum, bool animated) {
    _current = current;
    _maximum = maximum;
    Redraw(animated);
}

void ProgressBar::ResetFill() {
    // A running growth would write its own fill over the 0. The stored values stay, so the next
    // Redraw can use them.
    Tween::Kill(_fillRect);
    _growsWhenSeen = false;
    SetFill(0);
}

double ProgressBar::Ratio() const {
    const auto start = static_cast<double>(_startValue);
    const double span = static_cast<double>(_maximum) - start;
    // With a start of 100, a maximum of 300 and a current value of 150 this is 50 / 200 = 0.25. An
    // empty span counts as full, which avoids dividing by zero. The result isn't clamped: it
    // passes 1 above the maximum and is negative below the start.
    return span == 0 ? 1 : (static_cast<double>(_current) - start) / span;
}

std::string ProgressBar::CaptionText() const {
    // A percentage is rounded, so 996 of 1000 already reads 100%. It also reads 100% when the
    // maximum isn't above the start, whatever the ratio gives.
    switch (_caption) {
        case Caption::Percentage:
            // Adding zero turns a rounded -0 into 0.
            return fmt::format("{:.0f}%", _maximum <= _startValue ? 100 : std::nearbyint(Ratio() * 100) + 0.0);
        case Caption::CurrentValue: return Helpers::ToCurrency(_current);
        default: return Helpers::ToCurrencyWithM(_current) + " / " + Helpers::ToCurrencyWithM(_maximum);
    }
}

void ProgressBar::Redraw(bool animated) {
    Tween::Kill(_fillRect);
    // Grown out of sight, under a popup's content that has yet to fade in say, the bar would be seen first half
    // full, and its fill, painted for the width it had when it was switched on, would come into view without its
    // picture: it grows once it is seen.
    _growsWhenSeen = animated && !IsSeen();
    if (animated && !_growsWhenSeen) {
        Grow();
    } else if (!animated) {
        SetFill(static_cast<float>(Ratio()));
    }
    // The caption shows the final value at once, even while the fill is growing or waiting.
    _textProgress->SetText(CaptionText());
}

void ProgressBar::Grow() {
    _growsWhenSeen = false;
    // Starts from the fill drawn now, so a bar interrupted at 0.4 goes on from 0.4.
    Tween::Value(_fillRect, _fill, static_cast<float>(Ratio()), 1s, [this](float fill) {
        SetFill(fill);
    }).Ease(Ease::OutCubic);
}

void ProgressBar::SetFill(float fill) {
    _fill = fill;
    _fillRect->SetActive(fill > 0);
    // The fill is stretched by its anchors: 0.25 covers the left quarter of the space inside the
    // track's margin. At 0 or below it is switched off instead, as it would have no width or a
    // negative one.
    if (fill > 0) _fillRect->SetAnchors({0, 0}, {fill, 1});
}

void StepperPoint::Build(SceneObject& root) {
    // The bars run from the left edge to the middle and from the middle to the right edge, behind
    // the icon. They start transparent, and HasPrev and HasNext read that alpha back.
    const auto bar = [](float from, float to) {
        return kit::Plate(StepBar, 4, 12).Alpha(0).First([=](SceneObject& object) {
            object.SetAnchors({from, 0.5f}, {to, 0.5f});
        });
    };
    const auto current = theme::GoldFill.Bordered(color::Ivory, 3).Shadowed(color::Gold.WithAlpha(0.7f), 16);
    kit::BuildOn(root, kit::Box{bar(0, 0.5f).Bind(_prevBar), bar(0.5f, 1).Bind(_nextBar),
                                StepIcon("lock", theme::Card, color::Muted).Bind(_iconLock),
                                StepIcon("check", theme::GreenFill, color::Ivory).Bind(_iconCheck),
                                StepIcon("play_arrow", current, color::OnGold).Bind(_iconCurrent)}
                           .Size(200, StepSize));
    SetState(_state);
}

// Exactly one of the three icons is on afterwards. The bars are left alone, since they depend on
// the neighbours and not on the state.
void StepperPoint::SetState(StepperState state) {
    _state = state;
    _iconCurrent->SetActive(state == StepperState::Current);
    _iconCheck->SetActive(state == StepperState::Completed);
    _iconLock->SetActive(state == StepperState::Locked);
}

kit::Node kit::Progress(ProgressBar*& bar, ProgressBar::Caption caption, const ShapeStyle& fill) {
    return Widget(bar, caption, fill).Name("progress");
}

}  // namespace velmora
