/*
 * Builds the marks that sit on buttons and the streak flame, and handles their counts and taps.
 * Screens place them through the kit functions at the end: a counted badge and the flame start
 * hidden, and SetCount then shows, hides and rewrites them. A "new" marker pairs a badge with an
 * UnseenFeature, which asks StorageManager whether the feature was seen and goes away once it was.
 * The flame hangs its tooltip outside its own object, so it has to clear that away itself.
 */
#include "ui/widgets/Badges.h"

#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "engine/scene/Camera.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float BadgeHeight = 42;
constexpr int LeastStreak = 2;
constexpr int ShakingStreak = 5;
constexpr int LongestStreakShown = 99;

kit::Node OnCorner(kit::Node badge) {
    return badge.Name("badge").At(Anchor::TopRight, {12, 14});
}

}  // namespace

void BadgeNotification::Build(SceneObject& root) {
    kit::Words words = "0";
    if (_notificationType == NotificationType::Exclamation) words = "!";
    if (_notificationType == NotificationType::New) words = Localised("Common.New");
    // The empty box keeps a badge of one digit round.
    kit::BuildOn(
        root, kit::Box{kit::Box{}.Size(BadgeHeight, BadgeHeight),
                       kit::Row{kit::Label(_textCount, theme::Strong.Sized(25), words)}.Pad({12, 0})}
                  .Background(theme::RedFill.Bordered(theme::color::Ivory, 2.5f).Shadowed(theme::color::Shadow, 5, 2)));
}

// The count is stored for each type, but only Count writes it out; the other two keep the mark
// that Build gave them. 0 and below hide the badge.
void BadgeNotification::SetCount(int count) {
    _count = count;
    SetActive(count > 0);
    if (_notificationType == NotificationType::Count) _textCount->SetText(Helpers::ToCurrency(count));
}

void UnseenFeature::WhenEnabled() {
    if (auto* buttonMarker = Object()->GetInParent<Button>()) {
        Listen(buttonMarker->OnClick, &UnseenFeature::OnClickMarker);
    }
}

void UnseenFeature::WhenAddedToScene() {
    const auto* storage = StorageManager::Instance();
    if (storage && storage->IsFeatureSeen(_gameFeature)) Destroy();
}

// A title without a message, or the reverse, opens no alert, yet the tap still marks the feature
// as seen.
void UnseenFeature::OnClickMarker() {
    if (!_title.empty() && !_message.empty()) ViewManager::Instance()->Alert(Localised(_title), Localised(_message));
    if (auto* storage = StorageManager::Instance()) storage->MarkFeatureSeen(_gameFeature);
    Destroy();
}

void StreakIcon::Build(SceneObject& root) {
    const auto digits = theme::Strong.Sized(34).Outlined(3, Color::Hex(0x7A1A08));
    kit::BuildOn(
        root, kit::Box{kit::Picture("widgets/flame").Fill(), kit::Box{kit::Label(_textStreak, digits)}.Offset({0, -14})}
                  .Size(78, 92)
                  .Tappable(_button));
}

void StreakIcon::WhenEnabled() {
    Listen(_button->OnClick, &StreakIcon::ShowTooltip);
}

// The tooltip is no child of the icon, so it would stay on the canvas after the icon is gone.
void StreakIcon::WhenDisabled() {
    RemoveTooltip();
    StopShaking();
}

// For example, 1 hides the flame, 2 pops it up from nothing, a rise to 3 changes just the number,
// 5 also shakes it, and 120 shows as 99.
void StreakIcon::SetCount(int value) {
    // Read before SetActive below changes it, since only a flame that was hidden pops up.
    const bool wasShown = Object()->IsActive();
    StopShaking();
    SetActive(value >= LeastStreak);
    if (value < LeastStreak) return;
    if (!wasShown) {
        Tween::Kill(Object());
        Tween::Scale(Object(), 1.0f, 0.5s).From(0);
    }
    if (value >= ShakingStreak) Tween::ShakePosition(_textStreak->Object(), {3, 3}, 1s, 18).Loops(Tween::Forever);
    _textStreak->SetText(std::to_string(std::min(value, LongestStreakShown)));
}

// A shake killed midway leaves the digits off their place, hence the reset.
void StreakIcon::StopShaking() {
    Tween::Kill(_textStreak->Object());
    _textStreak->Object()->SetPosition({});
}

// It hangs on the canvas itself, clear of whatever is drawn after the icon.
void StreakIcon::ShowTooltip() {
    RemoveTooltip();
    CanvasGroup* group = nullptr;
    _tooltip = kit::Build(*Object()->GetInParent<Canvas>()->Object(),
                          kit::Panel({kit::Paragraph(Localised("Streak.Tooltip"), theme::Body.Sized(27)).Wide()})
                              .Width(400)
                              .Pad({22, 16})
                              .Pivot(Anchor::Top)
                              .Bind(group));
    _tooltip->SetScreenPosition(Object()->ScreenRect().At({0.5f, -0.1f}));
    // Half a second in, 3 s in view and half a second out, so an untouched tooltip lasts about 4
    // s.
    Tween::Fade(group, 1, 0.5s).From(0).OnComplete([group] {
        Tween::Fade(group, 0, 0.5s).Delay(3s).Unscaled().OnComplete([group] { group->Destroy(); });
    });
}

void StreakIcon::RemoveTooltip() {
    if (SceneObject* tooltip = std::exchange(_tooltip, nullptr)) tooltip->Destroy();
}

kit::Node kit::Badge(BadgeNotification*& badge, NotificationType type) {
    return OnCorner(Widget(badge, type)).Hidden();
}

kit::Node kit::UnseenMarker(GameFeature feature, std::string title, std::string message) {
    return OnCorner(Widget<BadgeNotification>(NotificationType::New)).With<UnseenFeature>(feature, title, message);
}

kit::Node kit::Streak(StreakIcon*& streak) {
    return Widget(streak).Name("streak").Hidden();
}

}  // namespace velmora
