#pragma once

#include "model/wheel/LuckyWheelManager.h"
#include "ui/Kit.h"

namespace velmora {

class ChipLabel;
class ConfettiFX;
class InformativePopup;

/// Presents what a spin won, and flies it to the balance.
class SpinRewardSummary : public Component {
public:
    static inline Event<LuckyWheelReward> OnSpinRewardsShown;

    void ShowReward(LuckyWheelReward reward, std::int64_t vipBonus);
    Task<> ShowRewards(std::int64_t amount, std::int64_t vipBonus);
    void TestVip0() { ShowRewards(10000, 0); }
    void TestVip1() { ShowRewards(5000, 2000); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override { Reset(); }

private:
    void Reset();
    Task<> Dismiss();

    CanvasGroup* _canvasGroup = nullptr;
    SceneObject* _spinRewardContainer = nullptr;
    SceneObject* _plusSign = nullptr;
    SceneObject* _vipBonusRewardContainer = nullptr;
    ChipLabel* _chipLabelSpin = nullptr;
    ChipLabel* _chipLabelVipBonus = nullptr;
    Text* _textVipLevel = nullptr;
    ConfettiFX* _confettiFX = nullptr;
    LuckyWheelReward _luckyWheelReward;
    Task<> _showing;
};

/// The odds of the wheel in front.
class SpinDropRatePopup : public Component {
public:
    void SetRewards(const std::vector<LuckyWheelReward>& rewards, Localised name);
    void Show() const;
    void Hide() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    std::vector<LuckyWheelReward> _rewards;
    Localised _name{""};
    Text* _textTitle = nullptr;
    SceneObject* _spinDropRateContainer = nullptr;
    InformativePopup* _informativePopup = nullptr;
};

/// The kinds of mega spin on sale.
class MegaSpinSelector : public Component {
public:
    /// The kind's id.
    Event<int> OnSelectedMegaSpin;

    void FillItems();
    void Appear();
    void Disappear();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { FillItems(); }

private:
    CanvasGroup* _canvasGroup = nullptr;
    SceneObject* _listContainer = nullptr;
    std::optional<int> _selectedMegaSpin;
};

/// Offers an advertisement for extra chips after a free spin, whenever it is activated.
class LuckyWheelWatchAdsPopup : public Component {
public:
    Event<> OnClosed;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Hide();
    void OfferAnother();
    void ShowRefusal();

    CanvasGroup* _canvasGroup = nullptr;
    SceneObject* _panel = nullptr;
    Button* _buttonWatchAds = nullptr;
    Button* _buttonClose = nullptr;
    bool _isAdShowing = false;
    bool _isAwaitingReward = false;
    /// A refusal that came while the advertisement covered the screen is told once it has gone.
    bool _isRefusalUntold = false;
};

}  // namespace velmora
