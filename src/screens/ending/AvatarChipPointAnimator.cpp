/*
 * Plays a stake leaving a seat, then swaps the seat's chip text for its points text, and keeps
 * that display fitted to the name plate. Each run of Show begins with Reset, so a replay starts
 * from the same pose whatever the last one left behind. A first round starts it with the cost it
 * announces, while a table sync starts it only as long as the points have not been reached.
 * SeatStake switches its animator on and off from table events and places it again in every
 * LateUpdate.
 */
#include "screens/ending/AvatarChipPointAnimator.h"

#include "core/Helpers.h"
#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "screens/table/AvatarSprite.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr float MoveAmountY = 40;
constexpr Seconds DurationShow = 0.5s;
constexpr Seconds DurationCounter = 1s;
/// At a seat the stake rises only this far, to rest over the chips line of the name plate: of its height, from the
/// bottom, and of the plate's height in reference units. It is drawn a little smaller there, to stand within the plate
/// under the name.
constexpr float SeatRise = 24;
constexpr float ChipsLine = 0.28f;
constexpr float PlateHeight = 88;
constexpr float SeatStakeSize = 0.85f;

// Two yoyo loops go up to 1.2 and back, so the display ends at the scale it began with.
Tween Pulse(const CanvasGroup* display) {
    return Tween::Scale(display->Object(), 1.2f, 0.2s).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo);
}

Tween Slide(CanvasGroup* display, float alpha, float y) {
    return Tween::Sequence(display)
        .Append(Tween::Fade(display, alpha, DurationShow).Ease(Ease::OutExpo))
        .Join(Tween::MoveY(display->Object(), y, DurationShow).Ease(Ease::OutExpo));
}

// Writes every property that the tweens here change, so nothing of an interrupted run remains.
void Put(CanvasGroup* display, float alpha, float y) {
    display->SetAlpha(alpha);
    display->Object()->SetPosition({0, y});
    display->Object()->SetScale(1);
}

}  // namespace

void AvatarChipPointAnimator::Build(SceneObject& root) {
    const auto reduced = kit::Row{kit::Picture("common/chip", 38),
                                  kit::Label(_textReducedChips, theme::Amount.Sized(34).Inked(theme::color::Bad))};
    kit::Build(root, kit::Label(_textChips, theme::Amount).Bind(_chipContainer));
    kit::Build(root, kit::Label(_textPoints, theme::Strong).Bind(_pointsObject));
    kit::Build(root, reduced.Gap(8).Pad({14, 6}).Background(theme::Pill).Name("stake_paid").Bind(_textReducedAmount));
    // Has to come last, as it writes to the three groups bound above.
    Reset();
}

void AvatarChipPointAnimator::WhenEnabled() {
    Listen(GameManager::OnRoundStared, [this](std::int64_t cost, bool isFirstRound) {
        if (isFirstRound) Show(cost);
    });
    Listen(GameManager::OnGinTableSynced, [this] {
        // The state becomes StatePoints only when the sequence completes, so a sync in mid-run
        // starts the animation over.
        if (_currentState == StateChips) Show(GameManager::Instance()->GameCost());
    });
}

void AvatarChipPointAnimator::Reset() {
    // Killed first, or the running sequence would go on moving the displays after they are put
    // back.
    _sequence.Kill();
    Put(_chipContainer, 1, 0);
    Put(_pointsObject, 0, -MoveAmountY);
    Put(_textReducedAmount, 0, 0);
    _currentState = StateChips;
}

void AvatarChipPointAnimator::Show(std::int64_t cost) {
    Reset();
    _textReducedChips->SetText("-" + Helpers::ToCurrency(cost));
    const auto pulseThenSlide = [this](CanvasGroup* display, float alpha, float y) {
        // The slide is inserted 1 s after the pulse begins, not after it ends, so this step lasts
        // 1 + 0.5 = 1.5 s.
        return Tween::Sequence(this).Append(Pulse(display)).Insert(DurationCounter, Slide(display, alpha, y));
    };
    // The chip text takes its turn at 1.5 + 0.5 + 1 = 3 s, and the points have arrived at 5.2 s.
    _sequence = Tween::Sequence(this)
                    .Append(pulseThenSlide(_textReducedAmount, 1, _rise))
                    .AppendInterval(500ms)
                    .Append(Tween::Fade(_textReducedAmount, 0, DurationCounter))
                    .Append(pulseThenSlide(_chipContainer, 0, MoveAmountY))
                    .AppendInterval(200ms)
                    .Append(Slide(_pointsObject, 1, 0))
                    .OnComplete([this] { _currentState = StatePoints; });
}

void SeatStake::Build(SceneObject& root) {
    kit::Build(root, kit::Widget(_animator, SeatRise).Name("stake"));
}

void SeatStake::WhenEnabled() {
    Listen(GameManager::OnGameActiveUpdated, &SeatStake::Refresh);
    Listen(GameManager::OnPlayerLeft, &SeatStake::Refresh);
    Refresh();
}

// Seats move with the window's shape, and the camera; the stake is drawn at the size of the plate under it.
void SeatStake::LateUpdate() {
    if (!_animator->IsActive()) return;
    const AvatarSprite* seat = GameManager::Instance()->GetAvatarAtUIPos(_uiPosition);
    // The plate is searched for only when the seat's sprite changes; an empty seat clears it,
    // which ends the update below.
    if (seat != std::exchange(_seat, seat)) _plate = seat ? seat->Object()->Find("plate") : nullptr;
    const Canvas* canvas = Object()->GetInParent<Canvas>();
    if (!_plate || !canvas || Screen::Size().y <= 0) return;
    const float unitsPerPixel = canvas->Object()->Size().y / Screen::Size().y;
    const Rect place = _plate->ScreenRect();
    // With 0.5 units to a pixel, a plate 176 pixels high measures 88 units, which gives a scale of
    // 0.85.
    const float scale = place.Size.y * unitsPerPixel / PlateHeight * SeatStakeSize;
    SceneObject* stake = _animator->Object();
    stake->SetScale(scale);
    // The origin is set below the chips line by the scaled rise, in pixels, so that the amount
    // reaches the line when it has risen.
    stake->SetScreenPosition(place.At({0.5f, ChipsLine}) - Vec2{0, SeatRise * scale / unitsPerPixel});
}

void SeatStake::Refresh() {
    const GameManager& game = *GameManager::Instance();
    const bool isPlaying = game.GameActive() && game.GetPlayerAtPosition(game.GetGamePosition(_uiPosition));
    _animator->SetActive(isPlaying);
    // Stops a run that is under way and returns to StateChips, so that a later sync can play it
    // again.
    if (!isPlaying) _animator->Reset();
}

}  // namespace velmora
