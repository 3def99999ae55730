/*
 * Puts a button beside the table that counts down to a reward for playing and claims it once the
 * time is up. UserManager holds the progress; its events, and a table view being added, lead to
 * UpdateState, which copies the seconds left and starts a fresh countdown. Between those events
 * the countdown lowers the local copy once a second and redraws. Both faces of the button share
 * one tap handler, which looks at the same copy to choose between claiming and telling the time
 * left.
 */
#include "core/DateExtensions.h"
#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/playreward/PlayRewardProgress.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

/// Counts down to the chips that playing earns, and claims them. The server owns the timer.
class TablePlayRewardButton : public Component {
    void Build(SceneObject& root) override {
        const auto face = [this](const char* picture, const char* name, const ShapeStyle& plate) {
            // Only the inner lambda outlives Build, and it captures this by itself. Both faces use
            // the same handler, so which of them was tapped does not matter.
            return kit::Box{kit::Picture(picture, 88, 88).At(Anchor::Top),
                            kit::Plate(plate, 104, 32).At(Anchor::Bottom)}
                .Name(name)
                .Fill()
                .OnTap([this] { OnClickClaimPlayReward(); });
        };
        // The countdown label is a sibling of the two faces, not a child of either, so it stays
        // visible when ShowFace swaps them.
        kit::BuildOn(root,
                     kit::Box{kit::Glow(190).With<VibratingBounce>().Hidden().Bind(_readyGlow),
                              face("play_reward/hourglass", "play_reward", theme::Pill).Bind(_gameButtonColored),
                              face("shop/chips_4", "claim_play_reward", theme::GreenFill).Hidden().Bind(_claimButton),
                              kit::Label(_textCountdown, theme::Strong.Sized(22)).Size(92, 32).At(Anchor::Bottom)}
                         .Size(104, 112));
    }

    void WhenEnabled() override {
        Listen(TableView::OnTableViewAdded, &TablePlayRewardButton::UpdateState);
        Listen(UserManager::OnPlayNowProgressUpdated, &TablePlayRewardButton::UpdateState);
        Listen(UserManager::OnPlayNowProgressRewarded, [this](std::int64_t chips) {
            ViewManager::Instance()->CurrencyAdded(chips, 0, false, Object()->ScreenPosition(), true);
        });
    }

    void WhenAddedToScene() override { UpdateState(); }
    void WhenDisabled() override { _timer.Cancel(); }

    void UpdateState() {
        const auto& progress = UserManager::Instance()->PlayRewardProgressData();
        // The old countdown must end before a new one starts, or two of them would lower
        // _secondsLeft and the clock would run at double speed.
        _timer.Cancel();
        _secondsLeft = progress ? progress->SecondsLeft : 0;
        if (!progress) return ShowFace(false);
        RefreshState();
        // If the timer is not running, the time left is shown but stands still.
        if (progress->IsRunning) _timer = CountDown();
    }

    Task<> CountDown() {
        // Measured from the start, so that frame lengths do not add up to a slow clock.
        for (DateTime next = Clock::UtcNow() + 1s; _secondsLeft > 0; next += 1s) {
            // A late frame is caught up with: if 3 seconds are left and the first 2.5 s pass in
            // one long stall, the deadlines at 1 s and 2 s are both over, and the count drops to
            // 1.
            co_await WaitUntil([next] { return Clock::UtcNow() >= next; });
            --_secondsLeft;
            // The last pass redraws at 0, which brings up the claim face before the loop ends.
            RefreshState();
        }
    }

    void RefreshState() {
        const bool isReady = _secondsLeft <= 0;
        ShowFace(isReady);
        if (isReady) return kit::Words(Localised("HAZIR")).ShowOn(_textCountdown);
        _textCountdown->SetText(DateExtensions::ToCountdownString(_secondsLeft));
    }

    void ShowFace(bool isReady) {
        _gameButtonColored->SetActive(!isReady);
        _claimButton->SetActive(isReady);
        _readyGlow->SetActive(isReady);
    }

    void OnClickClaimPlayReward() const {
        const auto& progress = UserManager::Instance()->PlayRewardProgressData();
        if (_secondsLeft <= 0 || !progress) return UserServices::ClaimPlayReward();
        // Reached only with progress present and time left, so progress may be read. The time
        // comes from _secondsLeft, to agree with the label on the button.
        ViewManager::Instance()->Alert(
            Localised("Oyna Kazan"),
            Localised("{0} Çiplik ödül {1} sonra hazır.", Helpers::ToCurrency(progress->Reward),
                      DateExtensions::ToCountdownString(_secondsLeft)));
    }

    SceneObject* _gameButtonColored = nullptr;
    SceneObject* _claimButton = nullptr;
    SceneObject* _readyGlow = nullptr;
    Text* _textCountdown = nullptr;
    int _secondsLeft = 0;
    Task<> _timer;
};

// The class is local to this file, so this object is what makes it reachable: its constructor runs
// at program start and hands over the function that creates the widget. It looks unused but must
// stay.
const TableAttachment Registration(TablePlace::RightSide, 10, [] { return kit::Widget<TablePlayRewardButton>(); });

}  // namespace
}  // namespace velmora
