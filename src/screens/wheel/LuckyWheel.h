#pragma once

#include <array>

#include "screens/wheel/WheelPanels.h"

namespace velmora {

class CountdownText;
class ShiningImage;

/// One prize wheel. It is told what was won, and turns until that slice is under the pointer.
class LuckyWheel : public Component {
public:
    static constexpr int SlotCount = 8;

    explicit LuckyWheel(bool isMega) : _isMega(isMega) {}

    /// The muted wheel asks to come to the front.
    Event<> OnSelected;
    Event<> OnSpinInitiated;
    /// The wheel has stopped and flashed: the slice and the VIP bonus.
    Event<LuckyWheelReward, std::int64_t> OnSpinRewarded;
    Event<> OnSpinCompleted;

    void Init(std::vector<LuckyWheelReward> rewards, bool muted);
    void Init(const MegaSpin* kind, bool muted);
    /// A muted wheel waits behind the other one.
    void SetIsMuted(bool muted);
    /// On its way to wait, it is selected by a tap where it will wait, as the player sees it going there; it looks
    /// muted once there.
    void GoAside();
    void Refresh();
    void ToggleMegaSpinSelector(bool visible) const;

    void Animate(const LuckyWheelReward& reward, std::int64_t vipBonus);
    bool IsSpinning() const { return _spin.IsRunning(); }
    /// -1 when it is on no slice.
    int FindRewardIndex(const LuckyWheelReward& reward) const;
    static float GetZAngle(int slices) { return 360.0f / SlotCount * static_cast<float>(slices); }
    /// The label of the slice that is under the pointer.
    const Text& LabelAtPointer() const;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    kit::Node Disc();
    kit::Node Captions();
    void OnSelectedMegaSpin(const MegaSpin* kind);
    void FillRewards();
    std::string SlotText(std::int64_t amount) const;
    void RefreshFree();
    void RefreshMega();
    void SetCanSpin(bool canSpin);
    Task<> Blink();
    Task<> Spin(int slices, LuckyWheelReward reward, std::int64_t vipBonus);
    void TurnTo(float angle);
    void Tick();

    bool _isMega;
    bool _isMuted = false;
    bool _isGoingAside = false;
    std::vector<LuckyWheelReward> _rewards;
    /// The borders between slices that have yet to sound in this spin.
    std::vector<float> _tickValues;
    Task<> _spin;
    Task<> _blink;

    SceneObject* _wheel = nullptr;
    std::array<Text*, SlotCount> _textRewards{};
    Image* _light1 = nullptr;
    Image* _light2 = nullptr;
    CanvasGroup* _shade = nullptr;
    CanvasGroup* _disabler = nullptr;
    SceneObject* _picker = nullptr;
    SceneObject* _focusArrow = nullptr;
    Button* _buttonMain = nullptr;
    SceneObject* _waitingName = nullptr;
    Button* _spinButton = nullptr;
    ShiningImage* _shine = nullptr;
    Text* _textSpinFree = nullptr;
    SceneObject* _textFree = nullptr;
    SceneObject* _pricePlate = nullptr;
    Text* _textPrice = nullptr;
    SceneObject* _textMegaSpins = nullptr;
    SceneObject* _countdownPlate = nullptr;
    CountdownText* _textNextFreeAvailableIn = nullptr;
    /// Under the free wheel while it waits at the side: when it is free again, or that it is free now.
    CountdownText* _waitingCountdown = nullptr;
    SceneObject* _waitingReadyNote = nullptr;
    MegaSpinSelector* _megaSpinSelector = nullptr;
};

}  // namespace velmora
