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
    _toggle->SetIsOnWithoutNotify(_startsOn);
}

void SwitchToggle::WhenAwake() {
    ListenUntilDestroyed(_toggle->OnValueChanged, [this](bool isOn) {
        SoundManager::Play(SoundKey::SwitchToggle);
        OnSwitch(isOn);
    });
    if (IsOn()) OnSwitch(true);
}

void SwitchToggle::OnSwitch(bool isOn) {
    const Vec2 place = isOn ? -HandleOffPosition : HandleOffPosition;
    _slide.Kill();
    _slide = Tween::Sequence(this)
                 .Append(Tween::Move(_handleImage->Object(), place, 0.4s).Ease(Ease::InOutBack))
                 .Join(Tween::Tint(_backgroundImage, isOn ? BackgroundActiveColor : BackgroundDefaultColor, 0.6s))
                 .Join(Tween::Tint(_handleImage, isOn ? HandleActiveColor : HandleDefaultColor, 0.4s));
    OnChange.Raise(isOn);
}

}  // namespace velmora
