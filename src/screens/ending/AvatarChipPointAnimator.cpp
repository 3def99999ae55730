#include "screens/ending/AvatarChipPointAnimator.h"

#include "core/Helpers.h"
#include "model/table/GameManager.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

constexpr float MoveAmountY = 40;
constexpr float ReducedAmountTargetY = 100;
constexpr Seconds DurationShow = 0.5s;
constexpr Seconds DurationCounter = 1s;
/// From each place's seat, toward the open felt.
constexpr std::array<Vec2, TableSeatCount> StakeOffsets{{{-340, -90}, {-250, -130}, {250, -70}, {250, -130}}};

Tween Pulse(const CanvasGroup* display) {
    return Tween::Scale(display->Object(), 1.2f, 0.2s).Ease(Ease::OutExpo).Loops(2, LoopType::Yoyo);
}

Tween Slide(CanvasGroup* display, float alpha, float y) {
    return Tween::Sequence(display)
        .Append(Tween::Fade(display, alpha, DurationShow).Ease(Ease::OutExpo))
        .Join(Tween::MoveY(display->Object(), y, DurationShow).Ease(Ease::OutExpo));
}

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
    kit::Build(root, reduced.Gap(8).Pad({14, 6}).Background(theme::Pill).Bind(_textReducedAmount));
    Reset();
}

void AvatarChipPointAnimator::WhenEnabled() {
    Listen(GameManager::OnRoundStared, [this](std::int64_t cost, bool isFirstRound) {
        if (isFirstRound) Show(cost);
    });
    Listen(GameManager::OnGinTableSynced, [this] {
        if (_currentState == StateChips) Show(GameManager::Instance()->GameCost());
    });
}

void AvatarChipPointAnimator::Reset() {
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
        return Tween::Sequence(this).Append(Pulse(display)).Insert(DurationCounter, Slide(display, alpha, y));
    };
    _sequence = Tween::Sequence(this)
                    .Append(pulseThenSlide(_textReducedAmount, 1, ReducedAmountTargetY))
                    .AppendInterval(500ms)
                    .Append(Tween::Fade(_textReducedAmount, 0, DurationCounter))
                    .Append(pulseThenSlide(_chipContainer, 0, MoveAmountY))
                    .AppendInterval(200ms)
                    .Append(Slide(_pointsObject, 1, 0))
                    .OnComplete([this] { _currentState = StatePoints; });
}

void SeatStake::Build(SceneObject& root) {
    kit::Build(root, kit::Widget(_animator).Name("stake").Offset(StakeOffsets.at(_uiPosition)));
}

void SeatStake::WhenEnabled() {
    Listen(GameManager::OnGameActiveUpdated, &SeatStake::Refresh);
    Listen(GameManager::OnPlayerLeft, &SeatStake::Refresh);
    Refresh();
}

void SeatStake::Refresh() {
    const GameManager& game = *GameManager::Instance();
    const bool isPlaying = game.GameActive() && game.GetPlayerAtPosition(game.GetGamePosition(_uiPosition));
    _animator->SetActive(isPlaying);
    if (!isPlaying) _animator->Reset();
}

}  // namespace velmora
