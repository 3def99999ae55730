#pragma once

#include "ui/widgets/CurrencyLabels.h"

namespace velmora {

/// One reward as a card, 320 by 380, which pops in whenever it is shown.
class GenericRewardItem : public Component {
public:
    const GenericReward& Reward() const { return _reward; }
    void SetReward(GenericReward reward);
    /// Shrinks away and destroys the card. It completes when the card has shrunk.
    Task<> RemoveWithScale(Seconds duration);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    GenericReward _reward;
    Image* _picture = nullptr;
    CurrencyLabel* _currencyLabel = nullptr;
};

}  // namespace velmora
