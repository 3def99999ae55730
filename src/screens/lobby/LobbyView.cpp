/*
 * Builds the lobby and switches between its panels as events ask for it. Each return to the lobby
 * refreshes the player's data, starts the music and an idle timer, and may offer a rating, an ad
 * or a way to earn chips; leaving it stops music and timer. Panels register through LobbyWidget
 * and are found by their state after the build. A switch waits for the panels that are leaving
 * before it shows the new one.
 */
#include "screens/lobby/LobbyView.h"

#include "core/Configuration.h"
#include "core/NotificationManager.h"
#include "core/RatingManager.h"
#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/ads/AdsManager.h"
#include "model/ads/WatchWinManager.h"
#include "model/inbox/InboxServices.h"
#include "model/leagues/LeagueServices.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyMessages.h"
#include "model/lobby/LobbyServices.h"
#include "model/shop/ShopManager.h"
#include "model/table/GameManager.h"
#include "model/wheel/LuckyWheelManager.h"
#include "net/NetworkManager.h"
#include "screens/challenges/ChallengeItem.h"
#include "screens/lobby/LobbyFooter.h"
#include "screens/lobby/LobbyHeader.h"
#include "screens/lobby/LobbyIntroState.h"
#include "screens/lobby/LobbyLanes.h"
#include "screens/lobby/LobbyMenu.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const ViewRegistration<LobbyView> Registration(ViewKey::Lobby);

/// The player is left in peace until the lobby has opened this many times.
constexpr int OpeningsBeforeOffers = 3;
/// A player who holds fewer of the smallest stakes than this is shown a way to earn chips.
constexpr int StakesOfComfort = 10;
constexpr float SuggestionDelaySeconds = 0.25f;

/// The task's own words are all that names the kind of table that it needs.
void OnPlayChallenge(const ChallengeData& challenge) {
    // Play-now must not start while a table is already open.
    if (ViewManager::Instance()->IsOpen(ViewKey::Table)) return;
    constexpr int Any = -1, Yes = 1;
    // The search is case-sensitive and the first match wins: a text with both "Eşli" and "Renkli"
    // asks only for a teamed table. Without a known word all three wishes stay at Any.
    const auto names = [&](std::string_view word) { return challenge.Scenario.find(word) != std::string::npos; };
    if (names("Eşli")) return LobbyServices::PlayNow(challenge.Bet, INT64_MAX, Yes, Any, Any);
    if (names("Renkli")) return LobbyServices::PlayNow(challenge.Bet, INT64_MAX, Any, Yes, Any);
    LobbyServices::PlayNow(challenge.Bet, INT64_MAX, Any, Any, names("Teke tek") ? Yes : Any);
}

}  // namespace

void LobbyView::Build(SceneObject& root) {
    LobbyMenu* menu = nullptr;
    SceneObject* panels = nullptr;
    kit::Build(root, kit::NightBackdrop());
    kit::Build(root, kit::Box{kit::Widget<LobbyIntroState>().Fill()}
                         .Children(LobbyWidget::At(LobbyPlace::Panels))
                         .Fill({0, LobbyHeader::Height, 0, 0})
                         .Bind(panels));
    kit::Build(root, kit::Widget(_header));
    kit::Build(root, kit::Box{}.Children(LobbyWidget::At(LobbyPlace::WholeLobby)).Fill());
    kit::Build(root, kit::Widget(menu).Fill().Hidden());
    // The menu is built after the header, so the header receives the pointer only now.
    _header->SetMenu(menu);
    root.Add<LobbyLanes>();

    for (auto* panel : panels->GetAllInChildren<LobbyPanel>()) {
        // Keyed by state, so each state needs a panel of its own; a second panel with the same
        // state would take the place of the first and no longer be switched.
        _panels[panel->State()] = panel;
        panel->SetActive(panel->State() == LobbyState::Intro);
    }
    // Also while hidden: a restart at the table must count from nothing too.
    ListenUntilDestroyed(NetworkManager::OnAppRestarted, [this] { _openedLobbyCount = 0; });
}

void LobbyView::WhenEnabled() {
    Listen(LobbyIntroState::OnSelectTableView, [this] { SetCurrentState(LobbyState::ChooseTable); });
    Listen(LobbyFooter::OnBackToLobby, [this] { SetCurrentState(LobbyState::Intro); });
    Listen(LobbyManager::OnJoinedGameEvent, [this] { SetCurrentState(LobbyState::Event); });
    Listen(LobbyManager::OnLeftGameEvent, [this] { SetCurrentState(LobbyState::Intro); });
    Listen(LobbyManager::OnMatchMakingFound,
           [](const TableData& table) { Log::Info("When making found. {}", table.Id); });
    Listen(ChallengeItem::OnPlayChallenge, OnPlayChallenge);
    Listen(SoundManager::OnMusicEnabledUpdated, &LobbyView::RefreshMusic);
}

void LobbyView::WhenAddedToScene() {
    auto* lobby = LobbyManager::Instance();
    if (const auto& link = Configuration::Current().LaunchLink; !link.empty())
        ViewManager::Instance()->TestAlert("URL", link);
    _header->UpdateUserInfo();
    // Only without a saloon, so a player who returns from a table stays in the one he was in.
    if (!lobby->CurrentSaloon()) lobby->JoinOptimumSaloon();
    NotificationManager::Instance()->CheckPermissions();
    lobby->InitFirstLaunchQueue();
    // Must run before RunReturnChecks, which raises the count. Only the first opening after a
    // restart forces the intro; later ones leave the state as it was.
    if (_openedLobbyCount == 0) SetCurrentState(LobbyState::Intro);
    Guarded("Return-to-lobby checks", [this] { RunReturnChecks(); });
    RefreshMusic();
    RequestNews();
    _idleTimer = After(IdleKillSeconds, [this] { OnIdle(); });
}

// The music belongs to the lobby, and leaves with it.
void LobbyView::WhenDisabled() {
    _idleTimer.Cancel();
    SoundManager::Instance()->StopMusic();
}

void LobbyView::RequestNews() const {
    UserServices::GetRewards();
    LobbyServices::GetSaloonList();
    LeagueServices::GetProgress();
    UserServices::RefreshChips();
    UserServices::GetFriendRequests();
    ViewManager::Instance()->ShowGameContainer(false);
    InboxServices::GetInbox();
}

void LobbyView::RunReturnChecks() {
    // Counts first, then compares: openings 1 and 2 stop here, the third goes on.
    if (++_openedLobbyCount < OpeningsBeforeOffers) return;
    auto* rating = RatingManager::Instance();
    if (!rating->RateUsViewShown() && GameManager::Instance()->WonLastGame() && rating->AreConditionsMet()) {
        // Recorded before the screen opens, so the request is made once. The return below also
        // keeps an ad or a suggestion from coming on top of it.
        rating->SetRateUsViewShown(true);
        return ViewManager::Instance()->Show(ViewKey::RateUs);
    }
    if (!UserManager::Instance()->DidPurchaseSomething()) AdsManager::Instance()->ShowInterstitialAd();
    SuggestEarningChips();
}

void LobbyView::SuggestEarningChips() {
    // Divided, since multiplying the stake could overflow.
    const std::int64_t stake = LobbyManager::Instance()->MinTableCost();
    // With a smallest stake of 500, 5,000 chips give 500 and end here, while 4,999 give 499 and go
    // on. NoTableCost means that there is no stake to compare with.
    if (stake == LobbyManager::NoTableCost || UserManager::Instance()->Chips() / StakesOfComfort >= stake) return;

    struct Candidate {
        EarnChipsSuggestion Kind;
        ViewKey Screen;
        bool IsAvailable;
    };
    const Candidate candidates[] = {
        {EarnChipsSuggestion::WatchWin, ViewKey::WatchAndEarn, !WatchWinManager::Instance()->IsCompleted()},
        {EarnChipsSuggestion::FreeLuckyWheel, ViewKey::LuckyWheel,
         LuckyWheelManager::Instance()->IsFreeLuckyWheelAvailable()},
        {EarnChipsSuggestion::PiggyBank, ViewKey::PiggyBank, ShopManager::Instance()->CanBreakPiggyBank()},
    };
    for (const auto& candidate : candidates) {
        // Availability is tested before the insert, so a candidate that is not available now is
        // not used up and can come later. The insert fails for a kind already shown, which lets
        // the next candidate have its turn; at most one is shown per visit.
        if (!candidate.IsAvailable || !_shownEarnChipSuggestions.insert(candidate.Kind).second) continue;
        ViewManager::Instance()->ShowDelayed(candidate.Screen, SuggestionDelaySeconds);
        return;
    }
}

void LobbyView::SetCurrentState(LobbyState state) {
    _currentState = state;
    // A change still waiting for an exit would otherwise resume and run on beside the new one.
    _stateChange.Cancel();
    _stateChange = ChangeState();
}

// Whichever panel is up leaves first, so that no two ever lie over one another.
Task<> LobbyView::ChangeState() {
    for (const auto& [state, panel] : _panels) {
        // The wanted panel is awaited too if it is still leaving. On a quick switch from intro to
        // tables and back, the intro finishes its exit, which deactivates it, and is then shown
        // again. Panels that are not up return at once.
        if (state != _currentState || panel->IsHiding()) co_await panel->Hide();
    }
    // Throws if no panel has registered for the state.
    _panels.at(_currentState)->Show();
    LobbyServices::GetEventList();
}

// Acts only if setting and playback differ, so music that is already playing is not started again.
void LobbyView::RefreshMusic() const {
    auto* sound = SoundManager::Instance();
    if (sound->IsMusicEnabled() == sound->IsMusicPlaying()) return;
    sound->IsMusicEnabled() ? sound->PlayMusic() : sound->StopMusic();
}

void LobbyView::OnIdle() const {
    NetworkManager::Instance()->IdleKill();
    ViewManager::Instance()->TestAlert("IDLE KILL", "IDLE KILL IDLE KILL");
}

// The base view may use the back press first; otherwise the player is asked whether to quit. Both
// paths report it as handled, so it goes no further.
bool LobbyView::HandleBack() {
    if (View::HandleBack()) return true;
    ViewManager::Instance()->Alert(Localised("OYUNDAN ÇIKIŞ"), Localised("Oyundan çıkmak istediğine emin misin?"),
                                   Localised("ÇIKIŞ"), Engine::Quit, Localised("İPTAL"));
    return true;
}

}  // namespace velmora
