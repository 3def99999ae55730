/*
 * Turns touches into a pressed look and a click for the buttons of the table. The base class asks
 * AcceptsTouch on the press and again on the click, and leaves the look to ToggleState, so a
 * subclass decides both without handling pointer events. One family fades a tint over everything
 * under its object; the other swaps sprites and by default refuses touches that are over the
 * interface.
 */
#include "screens/table/GameButtons.h"

#include "core/sound/SoundManager.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"

namespace velmora {
namespace {

constexpr Seconds TintTime = 0.25s;
constexpr Seconds GrowTime = 0.5s;

}  // namespace

void GameButtonBase::Build(SceneObject& root) {
    Button::Build(root);
    // White leaves the colours alone, so the base button's disabled tint does not add to
    // NotInteractableColor.
    SetDisabledTint(Color::White);
    ListenUntilDestroyed(OnClick, [] { SoundManager::Play(SoundKey::Click); });
}

void GameButtonBase::OnPointerDown(const PointerEvent& /*event*/) {
    if (AcceptsTouch(false)) ToggleState(false);
}

void GameButtonBase::OnPointerCancel() {
    // Whatever the release is over, so that a button never stays pressed.
    ToggleState(true);
}

void GameButtonBase::OnPointerClick(const PointerEvent& /*event*/) {
    if (AcceptsTouch(true)) Click();
}

void GameButtonColored::Build(SceneObject& root) {
    GameButtonBase::Build(root);
    _look = root.GetOrAdd<CanvasGroup>();
    ListenUntilDestroyed(OnInteractableChanged, [this] { Repaint(); });
}

Color GameButtonColored::TargetTint() const {
    if (!IsInteractable()) return NotInteractableColor;
    return _isUp ? DefaultColor : DownColor;
}

void GameButtonColored::ToggleState(bool up) {
    _isUp = up;
    // The fade starts from the tint now on screen, so a quick release turns back from a
    // half-darkened look without a jump.
    _tinting.Kill();
    const Color from = _look->Tint();
    const Color to = TargetTint();
    if (from == to) return;
    _tinting = Tween::Value(this, 0, 1, TintTime, [=, this](float t) { _look->SetTint(Color::Mix(from, to, t)); });
}

// Waits a frame, so the tint is chosen from the state as it then stands, and drops any fade begun
// meanwhile that would paint over it.
Task<> GameButtonColored::Repaint() {
    co_await NextFrame();
    _tinting.Kill();
    _look->SetTint(TargetTint());
}

void GameButton::ToggleState(bool up) {
    Object()->GetOrAdd<Image>()->SetSprite(up ? _upSprite : _downSprite);
}

bool GameButton::IsCovered() const {
    return !OverridesOverlay && Input::IsPointerOverInterface();
}

bool GameButton::AcceptsTouch(bool /*isClick*/) const {
    if (IsCovered()) return false;
    if (!IsInteractable()) Log::Info("Button is not interactable!");
    return IsInteractable();
}

void GameButtonLabeled::ToggleState(bool up) {
    GameButton::ToggleState(up);
    if (_upLabel) _upLabel->SetActive(up);
    if (_downLabel) _downLabel->SetActive(!up);
}

bool GameButtonLabeled::AcceptsTouch(bool isClick) const {
    if (!IsCovered()) return IsInteractable();
    if (isClick) Log::Info("Some object is over game object! Cannot fire OnClickEvent");
    return false;
}

void GameButtonLabeled::WhenAddedToScene() {
    ToggleState(true);
    Tween::Kill(Object());
    Tween::Scale(Object(), _startingScale, GrowTime).From(0).Ease(Ease::OutExpo);
}

}  // namespace velmora
