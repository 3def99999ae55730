/*
 * Shows a reward as a picture above its amount. SetReward fills in the picture, the currency icon
 * and the number, and needs the parts that Build makes. The card scales up from nothing when it is
 * enabled, and RemoveWithScale plays the reverse before destroying it.
 */
#include "ui/widgets/GenericRewardItem.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr Seconds ShowScaleDuration = 0.5s;
constexpr const char* PointSprite = "common/star";
constexpr ShapeStyle CardStyle =
    ShapeStyle{color::PlumLight, Color::Hex(0x35206A), 34}.Bordered(color::Gold, 4).Shadowed(color::Shadow, 24, 10);

// A reward that is no chip, gem or key gets the star.
const char* PictureOf(const GenericReward& reward) {
    if (reward.IsChip()) return "widgets/reward_chips";
    if (reward.IsGem()) return "widgets/reward_gems";
    return reward.IsKey() ? "widgets/reward_keys" : PointSprite;
}

}  // namespace

void GenericRewardItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Column{kit::Box{kit::Glow(330), kit::Picture(_picture, "", 240, 220)}.Grow(),
                                   kit::Currency(_currencyLabel, CurrencyType::Chip, theme::Amount.Sized(42))
                                       .Background(theme::Well)
                                       .Pad({14, 0})
                                       .Height(80)
                                       .Wide()}
                           .Background(CardStyle)
                           .Size(320, 380)
                           .Gap(8)
                           .Pad(18));
}

void GenericRewardItem::WhenEnabled() {
    // Ends a scaling that still runs, so that two don't fight over the size.
    Tween::Kill(Object());
    Tween::Scale(Object(), 1.0f, ShowScaleDuration).From(0).Ease(Ease::OutBack);
}

void GenericRewardItem::SetReward(GenericReward reward) {
    _reward = std::move(reward);
    _picture->SetSprite(PictureOf(_reward));
    _currencyLabel->SetCurrencyType(_reward.CurrencyType());
    // This must follow SetCurrencyType, which sets a currency's sprite and would overwrite the
    // star.
    if (_reward.IsChallengePoint()) _currencyLabel->Icon()->SetSprite(PointSprite);
    _currencyLabel->SetValue(_reward.Reward);
}

Task<> GenericRewardItem::RemoveWithScale(Seconds duration) {
    Object()->SetIgnoresLayout(false);
    // The card may still be popping in, and that would work against the shrinking.
    Tween::Kill(Object());
    co_await Tween::Scale(Object(), 0.0f, duration).Ease(Ease::InBack);
    // Reached only after the shrinking has been awaited, so the card stays alive while it plays.
    Destroy();
}

}  // namespace velmora
