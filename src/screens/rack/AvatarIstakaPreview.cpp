/*
 * Pops up a small rack with a hand of tiles, holds it for two seconds and lets it shrink away.
 * Show lays out the tiles, announces the area they will cover and starts the animation; its end,
 * or an earlier Reset, announces that the area is free again. The area in _shownAt links the two,
 * and the overlay lanes read it while the component is enabled.
 */
#include "screens/rack/AvatarIstakaPreview.h"

#include "core/sound/SoundManager.h"
#include "engine/draw/Image.h"
#include "engine/scene/Camera.h"
#include "screens/rack/Card.h"
#include "screens/rack/CardManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/TileParts.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr float RackScale = AvatarIstakaPreview::Size.y / TableGeometry::RackHeight;
constexpr Vec2 SlotSize = TableGeometry::SlotSize;
// Centres a full row on the object: with 10 slots the first lies 4.5 slot widths to the left and
// the last as far to the right.
constexpr Vec2 FirstSlot{-SlotSize.x * (AvatarIstakaPreview::MaxCardsInRow - 1) / 2, 1.31f};
constexpr Seconds PopTime = 0.25s;
constexpr Seconds ShowTime = 2s;
constexpr Ease PopIn = Ease::OutBack, PopOut = Ease::InBack;

/// How far past its resting size either pop draws the rack, as a share of it.
float PopSwing() {
    static const auto swing = static_cast<float>(std::max(Swing(PopIn), Swing(PopOut)));
    return swing;
}

}  // namespace

void AvatarIstakaPreview::Build(SceneObject& root) {
    root.Add<SortingGroup>(TableOrder::HandPreview);
    AddSprite(root, "rack/preview", Size, -1);
    _container = root.AddChild("tiles");
    _container->SetScale(RackScale);
    _container->SetPosition(FirstSlot * RackScale);
    root.SetScale(0);
}

void AvatarIstakaPreview::WhenEnabled() {
    // As large as its pops draw it, which swing past its resting size as it comes and goes.
    OverlayLanes::Protect(this, [this] {
        if (!_shownAt) return Rect{};
        const Rect widest = Rect::Around(_shownAt->Centre(), _shownAt->Size * (1 + PopSwing()));
        // The two axes may run differently on the screen than in the world, so the corners are
        // sorted again to give a rectangle of positive size.
        const Vec2 a = Camera::ToScreen(widest.Min), b = Camera::ToScreen(widest.Max());
        return Rect{glm::min(a, b), glm::abs(b - a)};
    });
}

void AvatarIstakaPreview::WhenDisabled() {
    OverlayLanes::Unprotect(this);
}

void AvatarIstakaPreview::Reset() {
    _showTween.Kill();
    Object()->SetScale(0);
    SetActive(false);
    _container->DestroyChildren();
    Vanished();
}

void AvatarIstakaPreview::Vanished() {
    // Empties _shownAt before raising the event, so a hand is reported gone once, however often
    // Reset follows.
    if (const auto rect = std::exchange(_shownAt, std::nullopt)) OnHidden.Raise(*rect);
}

void AvatarIstakaPreview::Show(const SortingResult& result) {
    Reset();
    SetActive(true);
    for (const PlacedTile& tile : RackLayout::ForPreview(result, MaxCardsInRow)) {
        Card* card = CardManager::Instance()->CreateCard(tile.Id, _container, false);
        card->SetEndingCard(true);
        card->Object()->SetPosition(SlotSize * Vec2{tile.Slot.Col, -tile.Slot.Row});
    }
    // WorldRect uses the full Size and not the current scale of 0, so listeners learn the final
    // area before the rack grows.
    _shownAt = WorldRect();
    OnShown.Raise(*_shownAt);
    _showTween = Tween::Sequence(this)
                     .Append(Tween::Scale(Object(), 1.0f, PopTime).Ease(PopIn))
                     .AppendCallback([] { SoundManager::Play(SoundKey::Notification); })
                     .AppendInterval(ShowTime)
                     .Append(Tween::Scale(Object(), 0.0f, PopTime).Ease(PopOut))
                     .AppendCallback([this] {
                         SetActive(false);
                         Vanished();
                     });
}

}  // namespace velmora
