/*
 * Draws a tappable chest icon and the balloon that tells a chest's name, chip range and unlock
 * time. The icon raises OnChestSelected with its chest and its local x, the same two values that
 * Show takes to fill and place the balloon. Show fades the balloon in, lets it stay and fades it
 * out, and a tap on it ends this early through Hide.
 */
#include "screens/chests/LockedChest.h"

#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"

namespace velmora {
namespace {

constexpr Seconds FadeIn = 0.5s;
constexpr Seconds Stay = 2s;
constexpr Seconds FadeOut = 0.25s;

}  // namespace

void LockedChest::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Picture(_image, "", _size, _size).Name("locked_chest").Tappable(_button));
}

void LockedChest::UpdateData(ChestPtr chest) {
    _chestData = std::move(chest);
    _image->SetSprite(_chestData ? _chestData->SmallAssetPath() : "");
}

void LockedChest::OnClickButton() {
    // An icon without a chest stays silent when tapped, so listeners get a non-null chest.
    if (_chestData) OnChestSelected.Raise(_chestData, Object()->LocalPosition().x);
}

void ChestContentDisplayer::Build(SceneObject& root) {
    const auto amount = theme::Amount.Sized(28);
    kit::BuildOn(
        root,
        kit::Column{
            kit::Label(_textChestName, theme::Strong).Wide(),
            kit::Row{kit::Picture("common/chip", 32, 32), kit::Label(_textChips, amount)}.Gap(8),
            kit::Row{kit::Icon("schedule", 26, theme::color::Muted), kit::Label(_textUnlockDuration, theme::Small)}.Gap(
                8)}
            .Name("chest_contents")
            .Background(theme::Panel)
            .Size(280, 140)
            .Gap(4)
            .Pad(12)
            .Alpha(0)
            .Bind(_canvasGroup)
            .Tappable(_button));
}

void ChestContentDisplayer::WhenEnabled() {
    Listen(_button->OnClick, [this] { Hide(FadeOut); });
}

void ChestContentDisplayer::Show(const ChestPtr& chest, float localX) {
    // The flag is up only until the fade-in completes, so a second chest is refused during that
    // half second but may replace the first while the balloon stays.
    if (_isShowing || !chest) return Log::Error("Cannot show chest content displayer!");
    _isShowing = true;
    SetActive(true);
    _textChestName->SetText(chest->DisplayName());
    _textUnlockDuration->SetText(Localised("{0} hours", chest->UnlockDurationInMinutes / 60));
    _textChips->SetText(Helpers::ToCurrencyWithK(chest->MinChips) + "-" + Helpers::ToCurrencyWithK(chest->MaxChips));
    Object()->SetLocalPosition({localX, Object()->LocalPosition().y});
    // Stops the fade-out that an earlier showing may still have waiting, which would otherwise dim
    // the new contents.
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 1, FadeIn).From(0).OnComplete([this] {
        _isShowing = false;
        Tween::Fade(_canvasGroup, 0, FadeOut).Delay(Stay);
    });
}

void ChestContentDisplayer::Hide(Seconds duration) {
    Tween::Kill(_canvasGroup);
    if (duration > 0s) {
        // The fade ends in a second call with 0s, which takes the path below and switches the
        // object off.
        Tween::Fade(_canvasGroup, 0, duration).OnComplete([this] { Hide(0s); });
        return;
    }
    _canvasGroup->SetAlpha(0);
    _isShowing = false;
    SetActive(false);
}

}  // namespace velmora
