/*
 * Shows batches of rewards as a row of cards, waits until they are collected, then sends each into
 * a balance at the top. Requests that open the view and requests that find it open go into one
 * queue, and a single coroutine takes batches from its front until none is left, then hides the
 * view. The queue must be filled before the coroutine starts, since it hides at once on an empty
 * one. The collect button's active state is the signal between the two: a tap switches it off, and
 * the coroutine waits for that.
 */
#include <deque>

#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Modifiers.h"
#include "model/account/UserManager.h"
#include "screens/rewards/RewardParts.h"
#include "ui/Extras.h"
#include "ui/View.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/GenericRewardItem.h"

namespace velmora {
namespace {

constexpr Seconds FadeDuration = 0.25s;
constexpr Seconds RewardShowDelay = 500ms;
constexpr Seconds RewardRemoveDelay = 500ms;
constexpr Seconds RewardDestroyDuration = 0.5s;
constexpr Seconds Breath = 250ms;

constexpr Vec2 CardPlace{350, 380};
constexpr float CardsThatFit = 5;

/// One balance of the popup's bar, and the particles that carry a reward into it.
class RewardBalance : public Component {
public:
    explicit RewardBalance(CurrencyType type) : _type(type) {}

    void Refresh() {
        // A count still running from the batch before would write over the amount set here.
        Tween::Kill(this);
        Show(Balance());
    }

    /// The server's new balance follows the reward, so it has usually come in by now.
    void Receive(Vec2 fromScreenPoint) {
        _particles->Object()->SetScreenPosition(fromScreenPoint);
        _particles->Play();
        Tween::Kill(this);
        // Counts on from the amount last shown, so a count that is cut short goes on without a
        // jump. That happens when neighbouring cards share a currency: cards leave 0.5s apart, but
        // a count ends 0.3s + 0.35s = 0.65s after its card.
        Tween::Amount(this, _shown, Balance(), 0.35s, [this](std::int64_t amount) { Show(amount); }).Delay(0.3s);
    }

protected:
    void Build(SceneObject& root) override {
        SceneObject* icon = nullptr;
        const ParticleSettings burst{.Sprite = SpriteOf(_type),
                                     .Burst = 16,
                                     .Lifetime = {0.4f, 0.7f},
                                     .Size = {56, 76},
                                     .EndSize = 0.7f,
                                     .Area = {160, 160},
                                     .Speed = {300, 900},
                                     .FadeOut = 0.1f};
        kit::BuildOn(
            root, kit::Row{kit::Picture(SpriteOf(_type), 54, 54).Bind(icon), kit::Label(_amount, theme::Amount).Grow(),
                           kit::Widget(_particles, burst).At(Anchor::Centre)}
                      .Background(theme::Pill)
                      .Size(_type == CurrencyType::Chip ? 360 : 240, 70)
                      .Pad({10, 0, 22, 0}));
        // The icon is known only once the row above is built. Receive moves the emitter to the
        // card, and the attractor draws the burst from there to the icon.
        _particles->SetAttractor(icon);
    }

private:
    std::int64_t Balance() const {
        const auto* user = UserManager::Instance();
        if (_type == CurrencyType::Chip) return user->Chips();
        // What is neither chip nor gem is shown as reward tokens, and so is the bar's Key entry.
        return _type == CurrencyType::Gem ? user->Gems() : user->RewardTokens();
    }

    void Show(std::int64_t amount) {
        _shown = amount;
        _amount->SetText(Helpers::ToCurrency(amount));
    }

    CurrencyType _type;
    std::int64_t _shown = 0;
    Text* _amount = nullptr;
    ParticleEmitter* _particles = nullptr;
};

/// Presents rewards one by one, then flies each into its balance. Rewards that arrive meanwhile wait their turn.
class RewardView : public View {
public:
    void Reopened() override { Enqueue(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    void Enqueue();
    Task<> Run();
    void Prepare(std::size_t rewardCount);
    void AddItem(GenericReward reward);
    void CollectItem(GenericRewardItem* item);

    std::deque<RewardViewExtras> _waiting;
    // The cards of the present batch. They live under _container, so Prepare clears the two
    // together.
    std::vector<GenericRewardItem*> _items;
    std::map<CurrencyType, RewardBalance*> _balances;
    Task<> _run;
    CanvasGroup* _background = nullptr;
    CanvasGroup* _currencyBar = nullptr;
    SceneObject* _container = nullptr;
    Button* _collect = nullptr;
    CanvasGroup* _collectGroup = nullptr;
};

const ViewRegistration<RewardView> Registration(ViewKey::Reward, [] {
    return RewardViewExtras{
        .Rewards = {{RewardCurrency::Chip, 125'000}, {RewardCurrency::Gem, 12}, {RewardCurrency::Key, 3}},
        .AutoCollect = false};
});

void RewardView::Build(SceneObject& root) {
    // The widget fills in the map's own slot. A std::map keeps references to its entries valid
    // while others are added, so the three can be made in one expression.
    const auto balance = [this](CurrencyType type) { return kit::Widget(_balances[type], type); };
    kit::Build(root,
               kit::Box{kit::Scrim().Background({theme::color::Scrim.WithAlpha(0.9f)}),
                        kit::Glow(1500, theme::color::PlumLight.WithAlpha(0.6f)),
                        kit::Rays(1300, theme::color::Gold.WithAlpha(0.5f)), kit::Sparkles({1300, 620}, 10),
                        kit::Label(Localised("Reward.Title"), theme::Display).Offset({0, 300}).Name("title_plate")}
                   .Fill()
                   .Bind(_background));
    kit::Build(root, kit::Row{}.Gap(0).Offset({0, -10}).Bind(_container));
    kit::Build(root, kit::Button(_collect, Localised("Reward.Collect"), theme::Gold)
                         .Name("collect")
                         .Offset({0, -320})
                         .Bind(_collectGroup));
    kit::Build(root, kit::Row{balance(CurrencyType::Chip), balance(CurrencyType::Gem), balance(CurrencyType::Key)}
                         .Gap(theme::Gap)
                         .At(Anchor::Top, {0, -30})
                         .Bind(_currencyBar));
    root.Add<BoxCollider>();
}

void RewardView::WhenEnabled() {
    Listen(_collect->OnClick, [this] { _collect->SetActive(false); });
    Enqueue();
}

void RewardView::WhenAddedToScene() {
    _run = Run();
}

void RewardView::WhenDisabled() {
    // Cancelling ends the routine, but the fades it started without awaiting them are not part of
    // it and are killed by target. Batches still waiting are dropped.
    _run.Cancel();
    _waiting.clear();
    Tween::Kill(_background);
    Tween::Kill(_currencyBar);
    Tween::Kill(_collectGroup);
}

void RewardView::Enqueue() {
    const auto* extras = Extras<RewardViewExtras>();
    // The request is copied, because Run uses up its list of rewards. One without rewards is
    // skipped, which also keeps Prepare from dividing by a count of zero.
    if (extras && !extras->Rewards.empty()) _waiting.push_back(*extras);
}

// One routine for the whole showing, so that cancelling it stops everything.
Task<> RewardView::Run() {
    while (!_waiting.empty()) {
        // Taken off the queue before the first co_await, so Enqueue can add to it while this batch
        // is on show.
        auto extras = std::move(_waiting.front());
        _waiting.pop_front();
        Prepare(extras.Rewards.size());
        // Unseen until every reward is in, the button already takes a tap where it will show, as it does at rest:
        // tapped early, the rewards are collected once they are all in.
        if (!extras.AutoCollect) {
            // The time the steps below take to bring in every card: for three rewards 0.25s + 3 *
            // 0.5s = 1.75s.
            const auto presenting = FadeDuration + RewardShowDelay * static_cast<int>(extras.Rewards.size());
            _collect->SetActive(true);
            Tween::Fade(_collectGroup, 1, FadeDuration).From(0).Delay(presenting);
        }
        co_await Tween::Fade(_background, 1, FadeDuration).From(0);

        // Works from the back, so the reward listed last is presented first: chip, gem, key appear
        // as key, gem, chip.
        for (; !extras.Rewards.empty(); extras.Rewards.pop_back()) {
            AddItem(extras.Rewards.back());
            co_await Delay(RewardShowDelay);
        }
        // Called when the cards are all in, before any of them is collected.
        if (extras.OnCompleteCallback) Guarded("Reward completion", extras.OnCompleteCallback);
        if (extras.AutoCollect) {
            co_await Delay(Breath);
        } else {
            co_await WaitUntil([this] { return !_collect->IsActive(); });
        }

        // Not awaited, so the bar comes in while the first card is already leaving.
        Tween::Fade(_currencyBar, 1, FadeDuration);
        // The loop suspends between cards, so it walks a list of its own and leaves _items empty
        // behind it.
        for (auto* item : std::exchange(_items, {})) {
            CollectItem(item);
            co_await Delay(RewardRemoveDelay);
        }
        co_await Delay(Breath);
        // Runs beside the background's fade, which has the same length, so awaiting that one
        // covers both.
        Tween::Fade(_currencyBar, 0, FadeDuration);
        co_await Tween::Fade(_background, 0, FadeDuration);
    }
    Hide();
}

// The row has its full width from the start, so no card moves as the others come and go.
void RewardView::Prepare(std::size_t rewardCount) {
    const auto count = static_cast<float>(rewardCount);
    _items.clear();
    _container->DestroyChildren();
    _container->SetWidth(count * CardPlace.x);
    // Up to five cards keep their full size. Eight make a row 8 * 350 = 2800 wide, scaled by 5 / 8
    // = 0.625 to 1750, the width of five.
    _container->SetScale(std::min(1.0f, CardsThatFit / count));
    _container->Get<LayoutGroup>()->SetAlignment(Anchor::Left);
    // Off at the start of each batch; Run switches it on only if the player has to collect.
    _collect->SetActive(false);
    _currencyBar->SetAlpha(0);
    // Sets the amounts from which Receive will count up.
    for (const auto& [type, balance] : _balances) balance->Refresh();
}

void RewardView::AddItem(GenericReward reward) {
    GenericRewardItem* item = nullptr;
    kit::Build(*_container, kit::Box{kit::Widget(item)}.Size(CardPlace));
    // The build above fills in item, so the reward can only be set after it.
    item->SetReward(std::move(reward));
    _items.push_back(item);
    SoundManager::Play(SoundKey::PostGameRewardShow);
}

void RewardView::CollectItem(GenericRewardItem* item) {
    item->RemoveWithScale(RewardDestroyDuration);
    SoundManager::Play(SoundKey::ChipsAdded);
    // The currency must be one of the three that Build puts in the bar, since at() throws for any
    // other. The card takes 0.5s to shrink away, and its position is read at the start of that.
    _balances.at(item->Reward().CurrencyType())->Receive(item->Object()->ScreenPosition());
}

}  // namespace
}  // namespace velmora
