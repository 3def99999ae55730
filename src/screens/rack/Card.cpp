/*
 * Builds a single tile and runs its looks and movements. Its state comes from outside through
 * setters, which switch the glows, the veil and the colliders, while questions about the tile's
 * role ask GameManager for the current indicator. Movement is split over nested objects: the root
 * travels, bounces and shines, the lift beneath it grows in the hand, and the body inside that
 * flips. MoveTowards and Throw share _move and _isMoving, so each stops the movement before it.
 */
#include "screens/rack/Card.h"

#include "core/sound/SoundManager.h"
#include "engine/draw/Image.h"
#include "model/table/GameManager.h"
#include "screens/rack/CardGroup.h"
#include "screens/rack/CardManager.h"
#include "screens/rack/TableGeometry.h"
#include "screens/rack/ThrowArea.h"
#include "screens/rack/TileParts.h"

namespace velmora {
namespace {

constexpr Vec2 TileSize = TableGeometry::TileSize;
/// The blurred pictures have half a unit of margin on every side.
constexpr Vec2 HaloSize{TileSize.x + 1, TileSize.y + 1};

constexpr Color CarpanColor = Color::Hex(0x9B6BF0);
constexpr Color GostergeGlowColor = Color::Hex(0xF5B52E);
constexpr Color VeilColor = Color::Hex(0x30404A, 0.05f);
constexpr Color ThrowableColor = Color::Hex(0xFFE9B0);
constexpr Color MutedColor{1, 1, 1, 0.6f};
constexpr Color GroupColors[] = {Color::Hex(0x2FB5B0), Color::Hex(0xF0A92B), Color::Hex(0x8C62D6), Color::Hex(0xD12F35),
                                 Color::Hex(0x1C6BC9), Color::Hex(0x5BBF4A), Color::Hex(0xE573B5)};

/// How a tile and its shadow look at rest and in the hand.
struct Height {
    float Scale;
    Vec2 ShadowOffset;
    float ShadowScale;
};
constexpr Height Resting{1, {0, -0.09f}, 0.93f};
constexpr Height Held{1.1f, {0.1f, -0.3f}, 1.02f};
constexpr float ShadowAlpha = 0.42f;
constexpr Seconds LiftTime = 0.1s;

constexpr float SmallestMove = 0.005f;
constexpr Seconds ThrowTime = 0.4s;
constexpr float FlipScale = 1.5f;
constexpr float CarpanMoveUpSizeY = 0.5f;
constexpr int TweenIDScaleShine = 18;

int GostergeId() {
    return GameManager::Instance()->GostergeId();
}

Image* AddHiddenOverlay(SceneObject& body, Color color, int order) {
    Image* overlay = AddSprite(body, "tiles/rim", TileSize, order);
    overlay->SetTint(color);
    overlay->SetActive(false);
    return overlay;
}

/// Not a member, so that it outlives a tile that is destroyed in flight.
Task<> AwaitLanding(Weak<Card> card, Tween flight) {
    try {
        co_await flight;
    } catch (const OperationCanceled&) {
        // A cancelled flight is treated like a lost tile: it ends in the warning below, and the
        // exception does not reach whoever awaits the throw.
        card = nullptr;
    }
    if (!card || card->Object()->IsBeingDestroyed()) Log::Warning("Card destroyed while being thrown");
}

}  // namespace

void Card::Build(SceneObject& root) {
    root.SetTag(std::string(Tag));
    _sortingGroup = root.Add<SortingGroup>();
    _collider = root.Add<BoxCollider>(TableGeometry::SlotSize);

    // Each level has its own scale, so the animations multiply and do not overwrite each other: a
    // held tile at 1.1 that flips at 1.5 is drawn at 1.65.
    _lift = root.AddChild("lift");
    _body = _lift->AddChild("body");
    _shadow = AddSprite(*_body, "tiles/shadow", HaloSize, -2);
    _shadow->SetAlpha(ShadowAlpha);
    _shadow->Object()->SetPosition(Resting.ShadowOffset);
    _shadow->Object()->SetScale(Resting.ShadowScale);
    _groupHighlightRenderer = AddSprite(*_body, "tiles/glow", HaloSize, -1);
    _groupHighlightRenderer->SetActive(false);
    _baseRenderer = AddSprite(*_body, CardManager::Instance()->GetSpriteWithId(Id()), TileSize, 1);
    _shiningCard = _body->Add<ShiningCard>(_baseRenderer);
    _carpanGlowRenderer = AddHiddenOverlay(*_body, CarpanColor, 2);
    _gostergeOkeyGlow = AddHiddenOverlay(*_body, GostergeGlowColor, 3);

    Image* veil = AddSprite(*_body, "tiles/veil", TileSize, 4);
    veil->SetTint(VeilColor);
    _disabler = veil->Object();
    _disabler->Add<BoxCollider>();
    _disabler->Add<CardDisabler>();
    RefreshDisabler();
}

void Card::WhenDestroyed() {
    OnCardDestroyed.Raise(_data);
}

void Card::SetData(const CardData& data) {
    _data = data;
    Object()->SetName(data.ToString());
    // Draws the side already showing again, with the new picture; it does not turn the tile.
    ShowSide(_showsBack);
}

void Card::SetId(int id) {
    _data.SetId(id, GostergeId());
    ShowSide(_showsBack);
}

bool Card::IsOkey() const {
    return _data.IsOkey(GostergeId());
}

bool Card::IsOtherGosterge() const {
    return _data.IsOtherGosterge(GostergeId());
}

bool Card::HasGostergeColor() const {
    // The order matters: a negative id is an undefined tile, and the indicator's data may not be
    // there yet, so both are ruled out before colours are compared.
    return Id() >= 0 && GameManager::Instance()->GostergeData() && _data.HasGostergeColor(GostergeId());
}

bool Card::IsCarpanli() const {
    return GameManager::Instance()->IsCarpanli() && HasGostergeColor();
}

std::string Card::ToString() const {
    return Id() < 0 ? "Undefined" : fmt::format("{} {}", _data.ToString(), Id());
}

void Card::SetEndingCard(bool isEndingCard) {
    _isEndingCard = isEndingCard;
    RefreshDisabler();
}

void Card::SetDraggable(bool isDraggable) {
    _isDraggable = isDraggable;
    // The tile's own collider works only while it can be dragged. Otherwise the veil with its own
    // collider takes over, except on an ending card, which has neither.
    _collider->SetEnabled(isDraggable);
    RefreshDisabler();
}

void Card::RefreshDisabler() {
    _disabler->SetActive(!_isDraggable && !_isEndingCard);
}

void Card::SetGroup(std::shared_ptr<CardGroup> group, int indexInGroup) {
    _cardGroup = std::move(group);
    _indexInGroup = indexInGroup;
}

int Card::SortingOrderId() const {
    return _sortingGroup->SortingOrder();
}

void Card::SetSortingOrderId(int order) {
    _sortingGroup->SetSortingOrder(order);
}

void Card::SetInHand(bool inHand) {
    _sortingGroup->SetSortingLayer(inHand ? Sortable::InHandLayer : 0);
}

void Card::SetThrowable(bool isThrowable) {
    _baseRenderer->SetTint(isThrowable ? ThrowableColor : Color::White);
}

void Card::UpdateCarpanState() {
    _carpanGlowRenderer->SetActive(IsCarpanli());
}

void Card::UpdateGostergeGlow() {
    const auto* game = GameManager::Instance();
    _gostergeOkeyGlow->SetActive(IsOtherGosterge() && game->GostergeShown() && game->IsGoingDouble());
}

void Card::HighlightForGroup() {
    // There are seven colours, for the indices up to 6; a group with index 7 or more gets no glow.
    const bool hasColor = _cardGroup && _cardGroup->GroupIndex() < std::ssize(GroupColors);
    _groupHighlightRenderer->SetActive(hasColor);
    if (hasColor) _groupHighlightRenderer->SetTint(GroupColors[_cardGroup->GroupIndex()]);
}

void Card::ResetHighlight() {
    _groupHighlightRenderer->SetActive(false);
}

void Card::ShowSide(bool back) {
    // _showsBack is the side being drawn and _isFlipped the side that is wanted. They differ while
    // a flip is under way.
    _showsBack = back;
    const auto* artwork = CardManager::Instance();
    _baseRenderer->SetSprite(back ? artwork->GetFlippedSprite() : artwork->GetSpriteWithId(Id()));
    UpdateCarpanState();
}

void Card::SetFlipped(bool flipped, bool animated, bool isLong) {
    if (flipped == _isFlipped) return;
    _isFlipped = flipped;
    if (!animated) {
        // While a flip is running no second one starts, because the loop in AnimateFlip reads
        // _isFlipped again after each turn.
        ShowSide(flipped);
    } else if (!IsFlipping()) {
        _flip = AnimateFlip(isLong);
    }
}

Task<> Card::AnimateFlip(bool isLong) {
    const Seconds halfTurn = isLong ? 0.1s : 0.05s;
    // Finishes an earlier pop first, so that the new one grows from the resting scale and returns
    // to it. The pop is not awaited and runs beside the turn.
    Tween::Complete(_body);
    Tween::Scale(_body, FlipScale, 0.1s).Ease(Ease::InSine).Loops(2, LoopType::Yoyo);
    // A tile that is turned again in mid-flip turns once more, so it never rests on the wrong side.
    while (_showsBack != _isFlipped) {
        co_await Tween::RotateY(_body, 90, halfTurn).Ease(Ease::InSine);
        // At 90 degrees the tile is seen edge on, so the picture can change unnoticed.
        ShowSide(_isFlipped);
        co_await Tween::RotateY(_body, 0, halfTurn).Ease(Ease::OutSine);
    }
}

void Card::SetLifted(bool isLifted) {
    const Height& height = isLifted ? Held : Resting;
    // Killed and not completed, so that a tile put down halfway through its lift shrinks from the
    // size it has reached, without a jump.
    Tween::Kill(_lift);
    Tween::Sequence(_lift)
        .Append(Tween::Scale(_lift, height.Scale, LiftTime))
        .Join(Tween::Move(_shadow->Object(), height.ShadowOffset, LiftTime))
        .Join(Tween::Scale(_shadow->Object(), height.ShadowScale, LiftTime));
}

Tween Card::MoveTowards(Vec2 position, Seconds duration, Ease ease) {
    // A target closer than 0.005 units gives an empty tween, and OnMoveComplete is not called for
    // it.
    if (glm::distance(Object()->WorldPosition(), position) < SmallestMove) return {};
    _move.Kill();
    _isMoving = true;
    _move = Tween::MoveWorld(Object(), position, duration).Ease(ease).Unscaled().OnComplete([this] {
        // The handle is cleared first because OnMoveComplete kills _move, which would otherwise be
        // the tween that is just finishing.
        _move = {};
        OnMoveComplete();
    });
    return _move;
}

void Card::OnMoveComplete() {
    _move.Kill();
    _isMoving = false;
    RestoreSortingOrder();
    UpdateGostergeGlow();
}

Task<> Card::Throw(ThrowArea* pile, float targetScale) {
    Ungroup();
    // Other tweens on the root, such as a bounce, would fight with the throw over its scale.
    Tween::Kill(Object());
    _move.Kill();
    OnThrowStarted.Raise(this, pile);
    SoundManager::Play(SoundKey::CardThrow);
    _isMoving = true;
    SetDraggable(false);
    SetThrowable(false);
    UnFlip(true);
    _move = Tween::Sequence(Object())
                .Append(Tween::Scale(Object(), targetScale, ThrowTime).Ease(Ease::OutQuart))
                .Join(Tween::MoveWorld(Object(), pile->Object()->WorldPosition(), ThrowTime).Ease(Ease::OutQuart))
                .OnComplete([this, pile] {
                    _isMoving = false;
                    // A tile that is already being destroyed must not be handed to listeners as
                    // one that has landed.
                    if (!Object()->IsBeingDestroyed()) OnThrowCompleted.Raise(this, pile);
                });
    return AwaitLanding(this, _move);
}

void Card::Shine() {
    // The id is the same for all tiles, so a new shine ends the one still running. Without this a
    // tile shone again at its peak would take 1.1 as its base and grow to 1.21.
    Tween::CompleteId(TweenIDScaleShine);
    Tween::Scale(Object(), Object()->Scale() * 1.1f, 0.25s)
        .Ease(Ease::OutExpo)
        .Loops(2, LoopType::Yoyo)
        .Id(TweenIDScaleShine);
    _shiningCard->Shine();
}

void Card::Bounce() {
    // A tile that was still sliding into its slot now follows the hand instead.
    _move.Kill();
    Tween::Scale(Object(), 1.0f, 0.5s).From(1.25f).Ease(Ease::OutElastic);
}

void Card::HighlightForCarpanli() {
    // The rise is relative, so the slide must end first; otherwise the tile would rise 0.5 from
    // some point on the way and not from its slot.
    _move.Complete();
    Tween::MoveY(Object(), CarpanMoveUpSizeY, 0.5s).Relative().Ease(Ease::OutExpo);
}

void Card::MuteForCarpanli() {
    Tween::Tint(_baseRenderer, MutedColor, 1s);
}

void Card::Remove() {
    Tween::Kill(Object());
    DestroySelf();
}

void Card::DestroySelf() {
    // The drag has to let go of the tile before the manager destroys it.
    KillDrag();
    CardManager::Instance()->DestroyIt(this);
}

}  // namespace velmora
