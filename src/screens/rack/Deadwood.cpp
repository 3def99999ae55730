/*
 * Shows the player's deadwood twice: on a label with glows at the rack, and on one at the bottom
 * of the screen. Both take their numbers from SortingHelper::DeadwoodUpdated through ShownValue,
 * appear when a gin table is synced during an active game, and hide when the game or the tutorial
 * finishes. AvatarPositioner, separate from both, places the two avatars on the screen.
 */
#include "screens/rack/Deadwood.h"

#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tween.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "model/tutorial/TutorialManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"
#include "screens/table/TablePlaces.h"

namespace velmora {
namespace {

constexpr Vec2 HiddenPosition{0, -8};
constexpr Vec2 ShownPosition{0, -2.3f};
constexpr float BottomHiddenY = -80;
constexpr float BottomShownY = 32;
constexpr int HighestKnock = 10;
constexpr int PunchDeadwoodId = 10000;
constexpr Color Green = Color::Hex(0x6FDD7A);
constexpr Color Yellow = Color::Hex(0xFFE08A);

/// A player who is about to throw is shown what would be left after throwing the highest tile.
int ShownValue(int deadwood, int highest) {
    // With a deadwood of 24 and a highest tile of 10, this gives 14 while the player can throw and
    // 24 otherwise.
    return GameManager::Instance()->CanThrow() ? deadwood - highest : deadwood;
}

SceneObject* AddGlow(SceneObject& root, Color color) {
    Image* glow = AddSprite(root, "tiles/glow", {3.2f, 1.2f}, -1);
    glow->SetTint(color.WithAlpha(0.4f));
    glow->SetActive(false);
    return glow->Object();
}

const TableAttachment BottomRegistration(TablePlace::Layer, 0, [] { return kit::Box{kit::Widget<DeadwoodBottom>()}; });

}  // namespace

void Deadwood::Build(SceneObject& root) {
    root.Add<SortingGroup>(TableOrder::RackFittings);
    _knockGlow = AddGlow(root, Green);
    _ginGlow = AddGlow(root, Yellow);
    _labelDeadwood = root.AddChild("label")->Add<Text>(TextStyle{0.55f, Font::Black, Color::White});
    Listen(GameManager::OnGameFinished, [this] { Hide(false); });
    Listen(TutorialManager::OnTutorialFinished, [this] { Hide(false); });
    Listen(GameManager::OnGinTableSynced, [this] {
        if (GameManager::Instance()->GameActive()) Show();
    });
    Listen(SortingHelper::DeadwoodUpdated, &Deadwood::OnDeadwoodUpdated);
}

void Deadwood::Show() {
    // A hide still under way would otherwise reach its end and switch the object off again just
    // after it was shown.
    Tween::Kill(Object());
    SetActive(true);
    Tween::Move(Object(), ShownPosition, 0.5s).From(HiddenPosition).Ease(Ease::OutExpo);
}

void Deadwood::Hide(bool animated) {
    Tween::Kill(Object());
    const Tween slide =
        Tween::Move(Object(), HiddenPosition, 0.5s).Ease(Ease::OutExpo).OnComplete([this] { SetActive(false); });
    // Completing the slide at once takes the instant case through the same tween, so the end
    // position and the switching off are written only once.
    if (!animated) slide.Complete();
}

void Deadwood::OnDeadwoodUpdated(int deadwood, int highest) {
    const int value = ShownValue(deadwood, highest);
    // At most one glow is lit: 0 lights gin, 1 to 10 lights knock, and 11 or more leaves both dark
    // with a white label. A deadwood of 17 with a highest tile of 9 before a throw gives 8, so
    // knock lights up.
    const bool canKnock = value >= 1 && value <= HighestKnock;
    _knockGlow->SetActive(canKnock);
    _ginGlow->SetActive(value == 0);
    _labelDeadwood->SetColor(value == 0 ? Yellow : canKnock ? Green : Color::White);
    _labelDeadwood->SetText(fmt::format("{}/{}", value, GameManager::DeadwoodLimit));
}

void DeadwoodBottom::Build(SceneObject& root) {
    root.Pin(Anchor::Bottom, {0, BottomHiddenY});
    _textDeadwood = root.AddChild("label")->Add<Text>(TextStyle{40, Font::Black, Yellow});
}

void DeadwoodBottom::WhenEnabled() {
    Listen(GameManager::OnGameFinished, &DeadwoodBottom::Hide);
    Listen(GameManager::OnGameReset, &DeadwoodBottom::Hide);
    Listen(TutorialManager::OnTutorialFinished, &DeadwoodBottom::Hide);
    Listen(GameManager::OnGinTableSynced, [this] {
        if (GameManager::Instance()->GameActive()) Show();
    });
    Listen(SortingHelper::DeadwoodUpdated, &DeadwoodBottom::OnDeadwoodUpdated);
}

void DeadwoodBottom::Show() {
    if (_isVisible) return;
    Tween::Kill(Object());
    Tween::MoveY(Object(), BottomShownY, 0.25s).Ease(Ease::OutExpo).OnComplete([this] { _isVisible = true; });
}

void DeadwoodBottom::Hide() {
    Tween::Kill(Object());
    Tween::MoveY(Object(), BottomHiddenY, 0.25s).Ease(Ease::InExpo).OnComplete([this] { _isVisible = false; });
}

void DeadwoodBottom::OnDeadwoodUpdated(int deadwood, int highest) {
    if (deadwood == _deadwood) return;
    _deadwood = ShownValue(deadwood, highest);
    _textDeadwood->SetText(fmt::format("{} / {}", _deadwood, GameManager::DeadwoodLimit));
    // Reaching the limit exactly already counts as yellow.
    _textDeadwood->SetColor(_deadwood < GameManager::DeadwoodLimit ? Green : Yellow);
    // Updates can come faster than the punch ends, so the old one is stopped by its id and the new
    // one starts from full size. Two yoyo loops grow the label to 1.1 and bring it back.
    Tween::KillId(PunchDeadwoodId);
    Tween::Scale(_textDeadwood->Object(), 1.1f, 0.2s)
        .From(1.0f)
        .Ease(Ease::OutExpo)
        .Loops(2, LoopType::Yoyo)
        .Id(PunchDeadwoodId);
}

void AvatarPositioner::InitializeAvatars() {
    // The conversion is made once per call, so the avatars do not follow a camera that changes
    // later unless this runs again.
    _avatarPlayer->SetScreenPosition(Camera::ToScreen(_playerAvatarPosition));
    _avatarEnemy->SetScreenPosition(Camera::ToScreen(_enemyAvatarPosition));
}

}  // namespace velmora
