#pragma once

#include "core/Singleton.h"
#include "model/shop/InAppProductData.h"

namespace velmora {

/// The player's standing with the free wheel.
struct LuckyWheelProgress {
    /// In milliseconds, as the server counted them.
    std::int64_t NextFreeSpinIn = 0;
    DateTime NextFreeSpinAvailableAt;
    bool CanWatchAds = false;

    bool IsFreeSpinAvailable() const { return NextFreeSpinAvailableAt <= Clock::UtcNow(); }

    /// Throws JsonError.
    static LuckyWheelProgress FromJson(const Json& json);
};

/// One mega spin that is bought and not yet spun.
struct UserMegaSpin {
    int Id = 0;
    int MegaSpinId = 0;

    /// Throws JsonError.
    static UserMegaSpin FromJson(const Json& json);
    /// Logs a failure and answers the elements before it.
    static std::vector<UserMegaSpin> FromJArray(const Json* array);
};

/// The free wheel and the mega wheels. The server decides every outcome and moves the chips.
class LuckyWheelManager : public MonoSingleton<LuckyWheelManager> {
public:
    static constexpr int HandsRequiredToUnlockFreeSpin = 10;

    static inline Event<> OnLuckyWheelProgressUpdated;
    static inline Event<std::optional<MegaSpin>> OnSelectedMegaSpinChanged;
    /// The slice, whether it is a mega wheel's, and the VIP bonus.
    static inline Event<LuckyWheelReward, bool, std::int64_t> OnLuckyWheelRewarded;
    /// A spin was answered without a reward.
    static inline Event<> OnSpinRefused;
    static inline Event<> OnMegaSpinPurchased;
    static inline Event<std::int64_t> OnLuckyWheelWatchAdsRewarded;
    /// The advertisement was watched, and its reward refused.
    static inline Event<> OnLuckyWheelWatchAdsRefused;

    /// The server has described the wheels.
    static bool IsSupported() { return _isSupported; }

    // Messages
    void Authorized(const Json& wheel);
    void UpdateProgress(const Json& message);
    void LuckyWheelSpun(const Json& message);
    void MegaSpinPurchased(int megaSpinId, const Json& ownedSpins);
    void WatchedFreeSpinAd(std::int64_t chips);
    void FreeSpinAdRefused();

    /// Asks for a spin of that kind, or of the free wheel, unless one is still unanswered.
    bool RequestSpin(std::optional<int> megaSpinId);

    // The free wheel
    const std::optional<LuckyWheelProgress>& UserLuckyWheelProgress() const { return _progress; }
    const std::vector<LuckyWheelReward>& FreeRewardList() const { return _freeRewardList; }
    int FreeIntervalInMillis() const { return _freeIntervalInMillis; }
    /// Whatever the lock says.
    bool IsFreeLuckyWheelAvailable() const { return _progress && _progress->IsFreeSpinAvailable(); }
    bool CanWatchFreeAds() const { return _progress && _progress->CanWatchAds; }
    DateTime NextFreeAvailableAtDate() const;
    bool IsFreeLuckyWheelLocked() const { return HandsLeftToUnlockLuckyWheel() > 0; }
    std::int64_t HandsLeftToUnlockLuckyWheel() const;
    void RefreshFreeLuckyWheel() const { OnLuckyWheelProgressUpdated.Raise(); }

    // The mega wheels. A pointer into the list lasts until the next authorisation.
    const std::vector<MegaSpin>& MegaSpinList() const { return _megaSpinList; }
    const MegaSpin* FirstMegaSpin() const { return _megaSpinList.empty() ? nullptr : &_megaSpinList.front(); }
    const MegaSpin* GetMegaSpinWithId(int id) const;
    const MegaSpin* SelectedMegaSpin() const { return _selectedId ? GetMegaSpinWithId(*_selectedId) : nullptr; }
    void SetSelectedMegaSpin(const MegaSpin* kind);
    void SelectFirstOrBoughtSpin();
    const std::vector<UserMegaSpin>& UserMegaSpins() const { return _userMegaSpins; }
    bool HasMegaSpins() const { return !_userMegaSpins.empty(); }
    bool HasMegaSpinsFor(const MegaSpin* kind) const;
    bool HasMegaSpinsForSelectedSpin() const;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    /// Answers whether the reply held a reward.
    bool ApplySpin(const Json& message);

    static inline bool _isSupported = false;
    std::optional<LuckyWheelProgress> _progress;
    std::vector<LuckyWheelReward> _freeRewardList;
    std::vector<MegaSpin> _megaSpinList;
    std::vector<UserMegaSpin> _userMegaSpins;
    int _freeIntervalInMillis = 0;
    std::optional<int> _selectedId;
    bool _isSpinUnanswered = false;
};

}  // namespace velmora
