/*
 * Builds a switch from a track, a handle and a Toggle that holds the state. Once awake, it listens
 * to the toggle twice: OnShown moves the picture through Show, while OnValueChanged plays the
 * sound and raises OnChange.
 */
#include "ui/widgets/SwitchToggle.h"

#include "core/sound/SoundManager.h"

namespace velmora {
namespace {

constexpr Vec2 HandleOffPosition{-28, 0};
constexpr Color BackgroundDefaultColor = Color::Hex(0x0F2233);
constexpr Color BackgroundActiveColor = Color::Hex(0x4CCB66);
constexpr Color HandleDefaultColor = Color::Hex(0x93ABBE);
constexpr Color HandleActiveColor = theme::color::Ivory;

}  // namespace

void SwitchToggle::Build(SceneObject& root) {
    using namespace kit;
    const auto track = Picture(_backgroundImage, "settings/switch_track").Tint(BackgroundDefaultColor);
    const auto handle =
        Picture(_handleImage, "settings/switch_handle").Tint(HandleDefaultColor).Offset(HandleOffPosition);
    root.SetSize({124, 88});
    kit::Build(root, track);
    kit::Build(root, handle);
    _toggle = root.Add<Toggle>();
    // Set without notice, so that the starting state isn't taken for a switch.
    _toggle->SetIsOnWithoutNotify(_startsOn);
    Show(_startsOn);
}

void SwitchToggle::WhenAwake() {
    ListenUntilDestroyed(_toggle->OnShown, &SwitchToggle::Show);
    ListenUntilDestroyed(_toggle->OnValueChanged, [this](bool isOn) {
        SoundManager::Play(SoundKey::SwitchToggle);
        OnChange.Raise(isOn);
    });
    // Raised directly and not through the toggle, so waking makes no sound.
    if (IsOn()) OnChange.Raise(true);
}

// It slides only where it is seen: set before a screen's first frame, it is already there in that frame.
void SwitchToggle::Show(bool isOn) {
    // The two places mirror each other: x is -28 when off and 28 when on.
    const Vec2 place = isOn ? -HandleOffPosition : HandleOffPosition;
    const Color track = isOn ? BackgroundActiveColor : BackgroundDefaultColor;
    const Color handle = isOn ? HandleActiveColor : HandleDefaultColor;
    // A slide still under way would pull the handle back to the old side.
    _slide.Kill();
    if (!_handleImage->IsInView()) {
        _handleImage->Object()->SetPosition(place);
        _backgroundImage->SetTint(track);
        _handleImage->SetTint(handle);
        return;
    }
    // All three start together from where they are now, so a quick second tap turns the handle
    // round midway.
    _slide = Tween::Sequence(this)
                 .Append(Tween::Move(_handleImage->Object(), place, 0.4s).Ease(Ease::InOutBack))
                 .Join(Tween::Tint(_backgroundImage, track, 0.6s))
                 .Join(Tween::Tint(_handleImage, handle, 0.4s));
}

}  // namespace velmora
