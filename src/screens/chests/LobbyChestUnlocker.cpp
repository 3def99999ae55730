/*
 * Shows one user chest and keeps the panel in step with its unlock. Show stores the chest, draws
 * what its kind holds and leaves the choice of buttons and countdowns to RefreshState; events
 * about chests, ads and language lead back to the same refreshes. Starting an unlock and
 * shortening it go through ChestServices, and the panel is redrawn when ChestManager reports the
 * changed chest, not at the click. Most handlers use the stored chest directly, so it has to be in
 * place before the panel is activated.
 */
#include "screens/chests/LobbyChestUnlocker.h"

#include "core/DateExtensions.h"
#include "core/DeviceServices.h"
#include "core/Helpers.h"
#include "core/NotificationManager.h"
#include "core/StringExtensions.h"
#include "engine/scene/Modifiers.h"
#include "model/account/UserActionEvents.h"
#include "model/ads/AdsManager.h"
#include "model/chests/ChestManager.h"
#include "model/chests/ChestServices.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

namespace color = theme::color;

constexpr Vec2 ActionSize{560, 108};
/// An unlock that has just started does not count as in progress in the very same instant.
constexpr Seconds UpdateDelay = 100ms;
/// A countdown finishes with up to this much still to go.
constexpr Seconds LastSecond = 1s;

const CountdownSettings Digits{.Format = CountdownSettings::Form::Digits};

// The label lands in the member passed as amounts, which lets the chips and gems rows share one
// layout while each keeps its own text to fill.
kit::Node Range(const char* sprite, Text*& amounts) {
    return kit::Row{kit::Picture(sprite, 58, 58), kit::Label(amounts, theme::Amount.Sized(42)).Grow()}
        .Background(theme::Well)
        .Pad({20, 0})
        .Height(86)
        .Wide();
}

std::string RangeText(int min, int max) {
    return Helpers::ToCurrency(min) + " - " + Helpers::ToCurrency(max);
}

}  // namespace

void LobbyChestUnlocker::Build(SceneObject& root) {
    const auto hero = kit::Box{kit::Glow(560, color::TealLight), kit::Rays(500, color::Gold.WithAlpha(0.6f)),
                               kit::Picture(_chestImage, "", 400, 400).Offset({0, 24}), kit::Sparkles({380, 320}, 4)};
    const auto details = kit::Column{kit::Label(Localised("Chests.Contents"), theme::Caption),
                                     Range("common/chip", _textChipsRange).Bind(_chipsGroup),
                                     Range("common/gem", _textGemsRange).Bind(_gemsGroup), Actions()};
    // The title is built empty because it depends on the chest; ShowKind writes it later. The
    // backdrop is given a button of its own here so that a tap on it can hide the panel.
    const auto parts =
        kit::PanelPopup(root, "", {1160, 640}, kit::Row{hero.Size(460, 460), details.Gap(16).Grow()}.Gap(36));
    _textChestName = parts.Title;
    _panelAnimation = parts.Panel;
    _modalButton = parts.Backdrop->Object()->Add<Button>();
    _modalButton->SetFeedback(false);
}

kit::Node LobbyChestUnlocker::Actions() {
    const auto start = kit::ButtonOf(
        {kit::Label(Localised("Chests.StartUnlock"), theme::Gold.Label), kit::Icon("schedule", 38, color::OnGold),
         kit::Countdown(_countdownTextInButton, theme::Gold.Label, Digits)},
        theme::Gold);
    const auto watch = kit::ButtonOf(
        {kit::Icon("ondemand_video", 46), kit::Label(Localised("Chests.WatchAd"), theme::Green.Label)}, theme::Green);
    const auto now =
        kit::ButtonOf({kit::Label(Localised("Chests.UnlockNow"), theme::Plum.Label), kit::Picture("common/gem", 44, 44),
                       kit::Label(_textUnlockNowGemCost, theme::Plum.Label)},
                      theme::Plum);
    return kit::Column{
        kit::Paragraph(_textAnotherUnlockInProgress, theme::Body.Sized(30), Localised("Chests.AnotherUnlock")),
        kit::Row{kit::Label(Localised("Chests.UnlocksIn"), theme::Body.Inked(color::Muted)),
                 kit::Countdown(_countdownTextCurrent, theme::Title, Digits).Width(230)}
            .Bind(_unlocksInGroup),
        kit::Column{start.Name("start_unlock").Size(ActionSize).Bind(_buttonStartUnlock),
                    watch.Name("shorten").Size(ActionSize).Bind(_buttonWatchAds),
                    now.Name("unlock_now").Size(ActionSize).Bind(_buttonUnlockNow).Hidden()}
            .Bind(_buttonsGroup)}
        .Gap(22)
        .Pad({0, 16, 0, 0})
        .Wide();
}

void LobbyChestUnlocker::WhenEnabled() {
    Listen(_modalButton->OnClick, [this] { _panelAnimation->Hide(); });
    Listen(_buttonStartUnlock->OnClick, &LobbyChestUnlocker::OnClickStartUnlock);
    Listen(_buttonUnlockNow->OnClick, &LobbyChestUnlocker::OnClickUnlockNow);
    // The panel does not show the ad itself: LobbyChestOverlay answers this event, and the reward
    // comes back through OnChestShortenerRewarded below.
    Listen(_buttonWatchAds->OnClick, [this] { OnWatchAds.Raise(_userChestData); });
    // The countdown may finish with up to a second left. Without the wait, IsReadyToOpen could
    // still say no and the panel would stay open for a chest about to be ready.
    Listen(_countdownTextCurrent->OnCountdownFinished,
           [this] { After(LastSecond, [this] { OnCountdownFinished(); }); });
    Listen(ChestManager::OnUserChestUpdated, &LobbyChestUnlocker::OnUserChestUpdated);
    Listen(ChestManager::OnUserChestOpened, [this](const UserChestPtr& chest, int, int) { OnUserChestOpened(chest); });
    Listen(AdsManager::OnLoadingChestShortenerAdUpdated, &LobbyChestUnlocker::RefreshWatchButton);
    // The time a locked chest takes is written out once, in the language of the moment.
    Listen(Localisation::OnLanguageChanged, [this] {
        if (_userChestData) RefreshState();
    });
    Listen(AdsManager::OnChestShortenerRewarded, [this] { ChestServices::ShortenWithAd(_userChestData->Id); });
    // A closed ad is spent, so the next one is requested if the chest can still be shortened.
    Listen(AdsManager::OnRewardedAdClosed, &LobbyChestUnlocker::LoadAd);
    Listen(UserActionEvents::WhenUserAuthorized, [this] { SetActive(ChestManager::Instance()->IsSupported()); });
}

void LobbyChestUnlocker::Show(UserChestPtr chest) {
    // A null chest hides the panel and leaves the one stored earlier untouched.
    if (!chest) {
        Log::Error("UserChestData is null!");
        return SetActive(false);
    }
    // Stored before the panel becomes active, since the listeners and refreshes that follow read
    // it.
    _userChestData = std::move(chest);
    SetActive(true);
    LoadAd();
    if (_userChestData->Chest) ShowKind(*_userChestData->Chest);
    RefreshState();
}

void LobbyChestUnlocker::ShowKind(const ChestData& kind) const {
    const std::string name = kind.DisplayName();
    _chestImage->SetSprite(kind.LargeAssetPath());
    _textChestName->SetText(StringExtensions::ToUpper(name, name == kind.Name ? "tr-TR" : "en"));
    _chipsGroup->SetActive(kind.HasChips());
    _textChipsRange->SetText(RangeText(kind.MinChips, kind.MaxChips));
    _gemsGroup->SetActive(kind.HasGems());
    _textGemsRange->SetText(RangeText(kind.MinGems, kind.MaxGems));
}

// Works out the whole panel from the chest and the manager, so it can be called after any change.
// If another chest is unlocking, the buttons give way to the message and that chest's countdown.
// If none is and this chest is locked, the start button shows. The watch button follows
// CanBeShortenedWithAd.
void LobbyChestUnlocker::RefreshState() {
    const auto* chests = ChestManager::Instance();
    const UserChestData& chest = *_userChestData;
    const bool another = chests->IsAnotherUnlockInProgress(chest);
    const bool canWatch = chest.CanBeShortenedWithAd();
    const bool canStart = !another && chest.IsLocked();
    _buttonWatchAds->SetActive(canWatch);
    _buttonStartUnlock->SetActive(canStart);
    // The group is switched off as well when neither button applies, so that no empty column
    // remains.
    _buttonsGroup->SetActive(!another && (canWatch || canStart));
    _textAnotherUnlockInProgress->SetActive(another);

    // The chest on the panel comes first; failing that, whichever chest is unlocking supplies the
    // time, which tells the player how long the other unlock still takes.
    const UserChestPtr running = chest.IsUnlockInProgress() ? _userChestData : chests->GetUnlockingChestData();
    _unlocksInGroup->SetActive(running != nullptr);
    if (running) {
        _countdownTextInButton->SetReadyAt(*running->ReadyAt);
        _countdownTextCurrent->SetReadyAt(*running->ReadyAt);
        _textUnlockNowGemCost->SetText(std::to_string(running->UnlockNowCost()));
    } else {
        // Nothing is running, so the start button carries the full unlock time as text that does
        // not tick. A chest without a kind counts as 0 minutes.
        const std::chrono::minutes duration(chest.Chest ? chest.Chest->UnlockDurationInMinutes : 0);
        _countdownTextInButton->SetAsStaticText(DateExtensions::ToCountdownString(duration));
        _countdownTextCurrent->SetAsStaticText("");
    }
}

// Also after an unlock starts and after an ad is spent, or the watch button would have nothing to show.
void LobbyChestUnlocker::LoadAd() const {
    // Only a chest that an ad can still shorten causes a request, but the button is refreshed
    // either way, so it also goes dead once the chest no longer qualifies.
    if (_userChestData->CanBeShortenedWithAd())
        AdsManager::Instance()->LoadChestShortenerRewardedAd(_userChestData->Id);
    RefreshWatchButton();
}

void LobbyChestUnlocker::RefreshWatchButton() const {
    // Decides only whether the button reacts; whether it is visible is up to RefreshState. It can
    // therefore be seen but not pressed while no ad can be shown.
    _buttonWatchAds->SetInteractable(_userChestData->CanBeShortenedWithAd() &&
                                     AdsManager::Instance()->CanShowChestShortenerAd());
}

void LobbyChestUnlocker::OnClickStartUnlock() const {
    OnStartUnlock.Raise(_userChestData);
    // The reminder about a chest left locked loses its point once the player starts one.
    DeviceServices::Reminders->Cancel(NotificationId::ForgotToUnlockChest);
    ChestServices::UnlockChest(_userChestData->Id);
}

void LobbyChestUnlocker::OnClickUnlockNow() const {
    // Takes the chest that is unlocking according to the manager, which need not be the one on the
    // panel. With none unlocking, the click does nothing.
    const auto unlocking = ChestManager::Instance()->GetUnlockingChestData();
    if (!unlocking) return;
    OnUnlockNow.Raise(unlocking);
    ViewManager::Instance()->Show(ViewKey::ChestOpen, unlocking);
}

// A chest that is ready has nothing left to do here; any other may now be started.
void LobbyChestUnlocker::OnCountdownFinished() {
    // The finished countdown may have belonged to another chest, so the stored chest is asked
    // instead of being taken as ready.
    if (_userChestData->IsReadyToOpen()) {
        _panelAnimation->Hide();
    } else {
        RefreshState();
    }
}

void LobbyChestUnlocker::OnUserChestUpdated(const UserChestPtr& chest) {
    if (chest->Id != _userChestData->Id) return;
    // The visible start button is the only record that the chest was locked until now. It is read
    // before the delay and captured by value, because a refresh in the meantime may hide the
    // button.
    const bool hasJustStarted = _buttonStartUnlock->IsActive();
    _userChestData = chest;
    After(UpdateDelay, [this, hasJustStarted] {
        if (hasJustStarted) LoadAd();
        RefreshState();
    });
}

void LobbyChestUnlocker::OnUserChestOpened(const UserChestPtr& chest) {
    if (chest->Id == _userChestData->Id) return SetActive(false);
    // When a different chest is opened, this one may no longer be blocked, so the message and
    // buttons are worked out again.
    RefreshState();
}

}  // namespace velmora
