/*
 * Holds the small parts that tiles and piles are dressed with: sprites, a shine, a glow, and
 * covers that answer a press with a reason. The covers read the game state at the moment of the
 * press, so nothing has to keep their message up to date.
 */
#include "screens/rack/TileParts.h"

#include "engine/draw/Image.h"
#include "model/table/GameManager.h"
#include "screens/rack/Card.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Seconds DurationShine = 1s;
constexpr int BlockerOrder = 1000;
constexpr int GlowOrder = -1;
constexpr Color GlowColor = Color::Hex(0xFFE08A);
constexpr Seconds GlowFadeTime = 0.5s;

// Stays silent without an active game, and also on the player's turn when no throw is possible, as
// neither message would then be true.
void ExplainRefusedTake(const std::string& needThrowKey) {
    const auto* game = GameManager::Instance();
    if (!game->GameActive()) return;
    if (!game->MyTurn()) {
        ViewManager::Instance()->ToastError(Localised("Table.Warning.NotYourTurn"));
    } else if (game->CanThrow()) {
        ViewManager::Instance()->ToastError(Localised(needThrowKey));
    }
}

}  // namespace

Image* AddSprite(SceneObject& parent, const std::string& picture, Vec2 size, int order) {
    auto* object = parent.AddChild(picture);
    object->SetSize(size);
    auto* image = object->Add<Image>(picture, Image::Mode::Stretch);
    image->SetSortingOrder(order);
    return image;
}

Tween ShiningCard::Shine() {
    return Tween::Value(this, 0, 1, DurationShine,
                        [this](float location) { _shiningSprite->SetShineLocation(location); })
        .Ease(Ease::Linear);
}

void CardDisabler::OnPointerDown(const PointerEvent& /*event*/) {
    const auto* card = Object()->GetInParent<Card>();
    // Tiles that are neither in the stack nor on a pile get no message.
    if (card && (card->InDeck() || card->InDiscard())) ExplainRefusedTake("Table.Warning.NeedThrow");
}

void TakeBlocker::Build(SceneObject& root) {
    root.Add<BoxCollider>(_size)->SetSortingOrder(BlockerOrder);
}

void TakeBlocker::OnPointerDown(const PointerEvent& /*event*/) {
    ExplainRefusedTake(GameManager::Instance()->IsFirstRound() ? "Table.Warning.NeedThrowFirstRound"
                                                               : "Table.Warning.NeedThrow");
}

void MoveGlow::Build(SceneObject& root) {
    _image = AddSprite(root, _picture, _size, GlowOrder);
    // Starts transparent to match _isLit being false; otherwise a first SetLit(false) would return
    // early and leave the light on.
    _image->SetTint(GlowColor.WithAlpha(0));
}

void MoveGlow::SetLit(bool isLit) {
    // ThrowArea repeats the same value on state changes, and returning here keeps a running fade
    // from starting over.
    if (isLit == _isLit) return;
    _isLit = isLit;
    Tween::Kill(_image);
    Tween::Fade(_image, isLit ? 1 : 0, GlowFadeTime);
}

}  // namespace velmora
