/*
 * Loads and shows full-screen ads through DeviceServices::Ads, with one Slot for each placement.
 * Init starts the network, whose answer sets `_initialized` and loads the interstitial; that one
 * loads its successor whenever it closes or fails to open. Rewarded placements share LoadRewarded,
 * which fills the slot and then runs the placement's own ending. Their Show methods raise the
 * placement's static event when the reward comes, and the slot is emptied once the ad closes or
 * fails.
 */
#include "model/ads/AdsManager.h"

#include "core/Configuration.h"
#include "core/DeviceServices.h"
#include "model/account/UserManager.h"

namespace velmora {
namespace {

/// The network may answer after the manager is gone.
template <class Callback>
auto WhileAlive(AdsManager* manager, Callback callback) {
    // The weak handle is tested at each call, so the raw `this` and the slot references that the
    // wrapped callbacks capture are used only while the manager that owns them exists.
    return [alive = Weak<AdsManager>(manager), callback = std::move(callback)](const auto&... args) {
        if (alive) callback(args...);
    };
}

}  // namespace

// Does nothing when the slot is empty or its ad cannot be shown, so the Show methods of the
// placements need no test of their own.
void AdsManager::Slot::Show(std::function<void(const AdReward&)> whenRewarded) const {
    // Held here, since a showing that fails at once empties the slot.
    if (const auto ad = Ad; CanShow()) ad->Show(std::move(whenRewarded));
}

std::string AdsManager::DailyBonusAdUnitId() {
    return Configuration::Current().DailyBonusAdUnit;
}

std::string AdsManager::LuckyWheelAdUnitId() {
    return Configuration::Current().LuckyWheelAdUnit;
}

std::string AdsManager::ChestShortenerAdUnitId() {
    return Configuration::Current().ChestShortenerAdUnit;
}

std::string AdsManager::InterstitialAdUnitId() {
    // Goes by the tester account, whereas the rewarded placements go by the flag that Authorized
    // sets.
    return UserManager::Instance()->IsTester() ? TestInterstitialAdUnitId : Configuration::Current().InterstitialAdUnit;
}

void AdsManager::Init() {
    DeviceServices::Ads->Initialize(WhileAlive(this, [this] {
        _initialized = true;
        LoadInterstitialAd();
    }));
}

void AdsManager::LoadInterstitialAd() {
    // Dropping the old ad first makes CanShow answer false until the next one has loaded.
    _interstitialAd = {};
    Log::Info("Loading the interstitial ad.");
    const auto keep = [this](const std::shared_ptr<FullScreenAd>& ad, const std::string& error) {
        if (!ad) return Log::Warning("interstitial ad failed to load an ad with error : {}", error);
        const auto replace = [this](const std::string& failure) {
            Log::Warning("Interstitial ad failed to open full screen content with error : {}", failure);
            LoadInterstitialAd();
        };
        _interstitialAd = {ad, ad->OnClosed.Subscribe([this] { LoadInterstitialAd(); }),
                           ad->OnFailed.Subscribe(replace)};
    };
    DeviceServices::Ads->Load(AdFormat::Interstitial, InterstitialAdUnitId(), WhileAlive(this, keep));
}

bool AdsManager::ShowInterstitialAd() {
    if (ShownInterstitialTooSoon() || !_interstitialAd.CanShow()) return false;
    // Counted from the request to show, so a showing that then fails still starts the cooldown.
    _lastInterstitialShownAt = Clock::UtcNow();
    _interstitialAd.Show(nullptr);
    return true;
}

bool AdsManager::ShownInterstitialTooSoon() const {
    if (!_lastInterstitialShownAt) return false;
    // Shown at 12:00 and asked again at 12:30, this gives 30, below 45, so the ad is skipped; at
    // 12:45 it gives 45 and the ad may show.
    const double minutes = Seconds(Clock::UtcNow() - *_lastInterstitialShownAt) / 1min;
    if (minutes >= InterstitialAdCooldownMinutes) return false;
    Log::Info("ShownInterstitialTooSoon, skipping ad. {0} minutes passed.", minutes);
    return true;
}

std::string AdsManager::RewardedUnit(std::string adUnitId) const {
    return _isUsingTestAdUnits ? TestAdUnitId : std::move(adUnitId);
}

void AdsManager::LoadRewarded(Slot& slot, const std::string& adUnitId,
                              std::function<void(const std::optional<std::string>&)> whenEnded) {
    const auto keep = [&slot, whenEnded](const std::shared_ptr<FullScreenAd>& ad, const std::string& error) {
        // A failed load leaves the slot as it was: empty for watch-and-win, which clears it
        // beforehand, and still holding any earlier ad for the other placements.
        if (!ad) return whenEnded(error);
        const auto destroy = [&slot] {
            // Emptied before the event is raised, so a listener already finds the placement
            // without an ad and can load the next one.
            slot = {};
            OnRewardedAdClosed.Raise();
        };
        slot = {ad, ad->OnClosed.Subscribe(destroy), ad->OnFailed.Subscribe(destroy)};
        whenEnded(std::nullopt);
    };
    DeviceServices::Ads->Load(AdFormat::Rewarded, adUnitId, WhileAlive(this, keep));
}

void AdsManager::LoadWatchWinAd(const std::string& adUnitId) {
    if (!_initialized) return;
    // In test mode this is the test unit, and LoadedAdUnitId and the loaded event then carry it
    // instead of the unit asked for.
    const std::string unit = RewardedUnit(adUnitId);
    _watchWinRewardedAd = {};
    SetLoadingWatchWin(unit);
    LoadRewarded(_watchWinRewardedAd, unit, [this, unit](const auto& error) {
        SetLoadingWatchWin(std::nullopt);
        if (error) return Log::Warning(" ♥ Rewarded ad failed to load an ad with error : {}", *error);
        _loadedAdUnitId = unit;
        OnWatchWinRewardedAdLoaded.Raise(unit);
    });
}

void AdsManager::SetLoadingWatchWin(std::optional<std::string> adUnitId) {
    _loadingWatchWinRewardedAd = std::move(adUnitId);
    OnLoadingWatchWinRewardedAdUpdated.Raise(IsLoadingWatchWinRewardedAd());
}

void AdsManager::ShowWatchWinRewardedAd() {
    _watchWinRewardedAd.Show([](const AdReward& reward) {
        Log::Info("Give the watch win reward {0} {1}", reward.Amount, reward.Type);
        OnWatchWinRewardedAdRewarded.Raise(reward);
    });
}

void AdsManager::LoadDailyBonusRewardedAd() {
    const std::string unit = RewardedUnit(DailyBonusAdUnitId());
    SetLoadingDailyBonus(unit);
    LoadRewarded(_dailyBonusRewardedAd, unit, [this](const auto& error) {
        SetLoadingDailyBonus(std::nullopt);
        if (!error) OnDailyBonusRewardedAdLoaded.Raise();
    });
}

void AdsManager::SetLoadingDailyBonus(std::optional<std::string> adUnitId) {
    _loadingDailyBonusRewardedAd = std::move(adUnitId);
    OnLoadingDailyBonusRewardedAdUpdated.Raise(IsLoadingWatchWinRewardedAd());
}

void AdsManager::ShowDailyBonusRewardedAd() {
    _dailyBonusRewardedAd.Show([](const AdReward& reward) { OnDailyBonusRewardedAdRewarded.Raise(reward); });
}

void AdsManager::LoadLuckyWheelRewardedAd() {
    _isLoadingLuckyWheelAd = true;
    OnLoadingLuckyWheelAdUpdated.Raise(true);
    LoadRewarded(_luckyWheelRewardedAd, RewardedUnit(LuckyWheelAdUnitId()), [this](const auto& error) {
        // Cleared before the loaded event, because IsLuckyWheelRewardedAdReady answers false for
        // as long as the flag is set.
        _isLoadingLuckyWheelAd = false;
        OnLoadingLuckyWheelAdUpdated.Raise(false);
        if (!error) OnLuckyWheelRewardedAdLoaded.Raise();
    });
}

void AdsManager::ShowLuckyWheelRewardedAd() {
    _luckyWheelRewardedAd.Show([](const AdReward& reward) { OnLuckyWheelRewardedAdRewarded.Raise(reward); });
}

void AdsManager::LoadChestShortenerRewardedAd(int userChestId) {
    _isLoadingChestShortenerAd = true;
    OnLoadingChestShortenerAdUpdated.Raise(true);
    LoadRewarded(_chestShortenerRewardedAd, RewardedUnit(ChestShortenerAdUnitId()),
                 [this, userChestId](const auto& error) {
                     if (!error) {
                         // Noted only together with its ad: if an ad for chest 7 is held and a
                         // load for chest 9 fails, a showing still counts for 7. With no error the
                         // slot is already filled, so `Ad` can be dereferenced here.
                         _shorteningUserChestId = userChestId;
                         _chestShortenerRewardedAd.Ad->ServerSideCustomData = std::to_string(userChestId);
                     }
                     _isLoadingChestShortenerAd = false;
                     OnLoadingChestShortenerAdUpdated.Raise(false);
                 });
}

void AdsManager::ShowChestShortenerAd() {
    // The chest is copied as the ad is shown, so a load that ends before the reward does not
    // change whose chest it names.
    _chestShortenerRewardedAd.Show([chestId = _shorteningUserChestId](const AdReward& reward) {
        OnChestShortenerRewarded.Raise(reward, chestId);
    });
}

}  // namespace velmora
