/*
 * Runs an overlay that deals out reward cards one by one and holds back the next until the current
 * one's currency flight has landed. Begin starts the coroutine Run, which takes an id from
 * RequestFlight and waits for it to be cleared. The listener set up in Build clears it when
 * CurrencyAddedView announces that id.
 */
#include "screens/common/RewardDisplayer.h"

#include "screens/common/CurrencyAddedView.h"
#include "ui/ViewManager.h"
#include "ui/widgets/GenericRewardItem.h"

namespace velmora {
namespace {

constexpr Seconds ItemDestroyScaleDuration = 0.25s;
constexpr Seconds ItemDestroyDelay = 0.1s;
/// How long a reward with no balance to fly to is looked at.
constexpr Seconds PauseWithoutFlight = 1s;

}  // namespace

void RewardDisplayer::Build(SceneObject& root) {
    kit::Build(root, kit::Scrim().Bind(_background).Children({kit::Row{}.Gap(36).Bind(_container)}));
    ListenUntilDestroyed(CurrencyAddedView::OnCurrencyAnimationFinished,
                         [this](CurrencyAddedLocation, const std::string& id) {
                             // Flights asked for elsewhere are announced here too, so only the
                             // awaited id ends the wait.
                             if (id == _animationId) _animationId.clear();
                         });
}

void RewardDisplayer::Show(std::vector<GenericReward> rewards) {
    if (rewards.empty()) return Hide();
    _container->DestroyChildren();
    Begin(std::move(rewards));
}

void RewardDisplayer::Begin(std::vector<GenericReward> rewards) {
    // At most one run is alive: a new request drops the rest of the earlier one, though its cards
    // stay unless the caller removed them.
    _showing.Cancel();
    Tween::Kill(_background);
    SetActive(true);
    _showing = Run(std::move(rewards));
}

// Takes the rewards by value, so the coroutine owns them across its waits.
Task<> RewardDisplayer::Run(std::vector<GenericReward> rewards) {
    co_await Tween::Fade(_background, 1, 0.5s).From(0);
    Log::Info("Animated...");
    for (auto reward = rewards.rbegin(); reward != rewards.rend(); ++reward) {
        GenericRewardItem* card = nullptr;
        kit::Build(*_container, kit::Widget(card));
        card->SetReward(*reward);
        co_await Delay(250ms);
        _animationId = RequestFlight(*reward, card->Object()->ScreenPosition());
        // An empty id means that nothing flies, and the wait below then passes at once.
        if (_animationId.empty()) co_await Delay(PauseWithoutFlight);
        co_await WaitUntil([this] { return _animationId.empty(); });
    }
    // The pause grows with the number of rewards: three give 3 * 0.1 + 0.25 = 0.55 s before the
    // fade.
    co_await Tween::Fade(_background, 0, 0.25s).Delay(ItemDestroyDelay * rewards.size() + ItemDestroyScaleDuration);
    Hide();
}

std::string RewardDisplayer::RequestFlight(const GenericReward& reward, Vec2 from) {
    if (!reward.IsChip() && !reward.IsGem()) return {};
    // Gems are passed as an int, so a larger reward is capped at INT_MAX and a negative one
    // becomes 0.
    const auto gems = static_cast<int>(std::clamp<std::int64_t>(reward.Reward, 0, INT_MAX));
    return ViewManager::Instance()->CurrencyAdded(reward.IsChip() ? reward.Reward : 0, reward.IsGem() ? gems : 0, false,
                                                  from, true, CurrencyAddedLocation::LevelReward);
}

}  // namespace velmora
