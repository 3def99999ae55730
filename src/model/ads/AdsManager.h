#pragma once

#include "core/Singleton.h"
#include "platform/AdNetwork.h"

namespace velmora {

/// The one owner of advertising: an interstitial and four rewarded placements. It never talks to the game server;
/// whoever hears a reward sends the claim. Nothing reloads a rewarded ad by itself.
class AdsManager : public MonoSingleton<AdsManager> {
public:
    static constexpr double InterstitialAdCooldownMinutes = 45.0;
    static constexpr double ChestShorteningDurationInMinutes = 15.0;
    static constexpr const char* TestAdUnitId = "ca-app-pub-3940256099942544/5224354917";
    static constexpr const char* TestInterstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";

    /// The ad unit.
    static inline Event<std::string> OnWatchWinRewardedAdLoaded;
    static inline Event<AdReward> OnWatchWinRewardedAdRewarded;
    static inline Event<bool> OnLoadingWatchWinRewardedAdUpdated;
    static inline Event<> OnDailyBonusRewardedAdLoaded;
    static inline Event<AdReward> OnDailyBonusRewardedAdRewarded;
    /// Carries whether a watch-and-win ad is loading, not this one.
    static inline Event<bool> OnLoadingDailyBonusRewardedAdUpdated;
    static inline Event<> OnLuckyWheelRewardedAdLoaded;
    static inline Event<AdReward> OnLuckyWheelRewardedAdRewarded;
    static inline Event<bool> OnLoadingLuckyWheelAdUpdated;
    static inline Event<bool> OnLoadingChestShortenerAdUpdated;
    /// With the user chest that the ad was loaded for.
    static inline Event<AdReward, int> OnChestShortenerRewarded;
    /// A rewarded ad of any placement has left the screen, with or without its reward, and is spent.
    static inline Event<> OnRewardedAdClosed;

    static std::string DailyBonusAdUnitId();
    static std::string LuckyWheelAdUnitId();
    static std::string ChestShortenerAdUnitId();
    static std::string InterstitialAdUnitId();

    void Init();
    bool Initialized() const { return _initialized; }
    void Authorized(bool useTestAds) { _isUsingTestAdUnits = useTestAds; }
    bool IsUsingTestAdUnits() const { return _isUsingTestAdUnits; }
    /// This platform has no tracking dialog.
    bool RequestAppTransparencyTrackingAuthorization() const { return false; }
    bool IsATTDialogueShown() const { return false; }

    /// Answers whether one was shown.
    bool ShowInterstitialAd();

    void LoadWatchWinAd(const std::string& adUnitId);
    void ShowWatchWinRewardedAd();
    bool IsWatchWinRewardedAdReady() const { return _watchWinRewardedAd.Ad != nullptr; }
    bool IsLoadingWatchWinRewardedAd() const { return _loadingWatchWinRewardedAd.has_value(); }
    const std::optional<std::string>& LoadingWatchWinRewardedAd() const { return _loadingWatchWinRewardedAd; }
    const std::string& LoadedAdUnitId() const { return _loadedAdUnitId; }

    void LoadDailyBonusRewardedAd();
    void ShowDailyBonusRewardedAd();
    bool CanShowDailyBonusRewardedAd() const { return _dailyBonusRewardedAd.CanShow(); }
    const std::optional<std::string>& LoadingDailyBonusRewardedAd() const { return _loadingDailyBonusRewardedAd; }

    void LoadLuckyWheelRewardedAd();
    void ShowLuckyWheelRewardedAd();
    bool CanShowLuckyWheelRewardedAd() const { return _luckyWheelRewardedAd.CanShow(); }
    bool IsLoadingLuckyWheelAd() const { return _isLoadingLuckyWheelAd; }
    bool IsLuckyWheelRewardedAdReady() const { return !_isLoadingLuckyWheelAd && CanShowLuckyWheelRewardedAd(); }

    void LoadChestShortenerRewardedAd(int userChestId);
    void ShowChestShortenerAd();
    bool CanShowChestShortenerAd() const { return _chestShortenerRewardedAd.CanShow(); }
    bool IsLoadingChestShortenerAd() const { return _isLoadingChestShortenerAd; }

private:
    /// A placement's loaded ad, with the handlers attached to it.
    struct Slot {
        bool CanShow() const { return Ad && Ad->CanShow(); }
        void Show(std::function<void(const AdReward&)> whenRewarded) const;

        std::shared_ptr<FullScreenAd> Ad;
        Subscription Closed;
        Subscription Failed;
    };

    void LoadInterstitialAd();
    bool ShownInterstitialTooSoon() const;
    std::string RewardedUnit(std::string adUnitId) const;
    /// Keeps the ad in `slot` before `whenEnded` hears of it; that gets the error of a failed load.
    void LoadRewarded(Slot& slot, const std::string& adUnitId,
                      std::function<void(const std::optional<std::string>& error)> whenEnded);
    void SetLoadingWatchWin(std::optional<std::string> adUnitId);
    void SetLoadingDailyBonus(std::optional<std::string> adUnitId);

    Slot _interstitialAd;
    std::optional<DateTime> _lastInterstitialShownAt;
    Slot _watchWinRewardedAd;
    std::optional<std::string> _loadingWatchWinRewardedAd;
    std::string _loadedAdUnitId;
    Slot _dailyBonusRewardedAd;
    std::optional<std::string> _loadingDailyBonusRewardedAd;
    Slot _luckyWheelRewardedAd;
    bool _isLoadingLuckyWheelAd = false;
    Slot _chestShortenerRewardedAd;
    bool _isLoadingChestShortenerAd = false;
    int _shorteningUserChestId = 0;
    bool _initialized = false;
    bool _isUsingTestAdUnits = false;
};

}  // namespace velmora
