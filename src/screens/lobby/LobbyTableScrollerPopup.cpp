/*
 * Runs the popup that shows one saloon and lets the player step to its neighbours. A step marks
 * the change and asks to join; the new saloon arrives through OnJoinedSaloon, and SetCurrentSaloon
 * then ends the change, fills in the details and picks tables or templates. Table saloons are
 * polled, template saloons are not. Hide stops the work at once but deactivates the popup only
 * after its exit animation.
 */
#include "screens/lobby/LobbyTableScrollerPopup.h"

#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/LobbyTableScroller.h"
#include "screens/lobby/SaloonScene.h"
#include "screens/lobby/TemplatePanels.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

constexpr float SidebarWidth = 520;
constexpr float HeaderAlphaWhileChanging = 0.8f;
constexpr Seconds Step = 0.25s;
constexpr int TablesTab = 0;
constexpr int TemplatesTab = 1;

}  // namespace

kit::Node LobbyTableScrollerPopup::Header() {
    const kit::Node stakes = kit::Row{kit::Picture("common/chip", 40), kit::Label(_textSaloonBets, theme::Amount)};
    const auto previous = [this] { OnClickPrevSaloon(); };
    return kit::Column{
        kit::Widget(_scene, SidebarWidth), kit::Label(_textSaloonName, theme::Title.Sized(60)).Wide(),
        kit::Row{
            kit::IconButton(_buttonPrev, "chevron_left").Name("previous_saloon").OnTap(previous), stakes.Gap(10).Grow(),
            kit::IconButton(_buttonNext, "chevron_right").Name("next_saloon").OnTap([this] { OnClickNextSaloon(); })}
            .Gap(10)
            .Wide()}
        .Gap(16)
        .Wide()
        .Bind(_header);
}

kit::Node LobbyTableScrollerPopup::Sidebar() {
    return kit::Column{
        Header(), kit::Plate({theme::color::Hairline}, Auto, 3).Wide().Bind(_line),
        kit::Tabs(_viewModeTabSelector, {Localised("Lobby.ViewMode.Tables"), Localised("Lobby.ViewMode.Templates")})
            .Wide()
            .Hidden(),
        kit::Button(Localised("Lobby.NewTable")).Name("new_table").Wide().OnTap([] {
            ViewManager::Instance()->Show(ViewKey::CreateTable);
        }),
        kit::Button(Localised("Lobby.PlayNow"), theme::Gold).Name("play_now").Wide().OnTap([] {
            LobbyServices::PlayNow();
        })}
        .Gap(26)
        .Width(SidebarWidth)
        .At(Anchor::Left, {36, 0});
}

void LobbyTableScrollerPopup::Build(SceneObject& root) {
    Button* close = nullptr;
    const kit::Node content =
        kit::Box{kit::Widget(_lobbyTableScroller).Fill(), kit::Widget(_lobbyTemplateSelector).Fill(),
                 kit::Widget(_saloonLoadingScreen).Fill(14).Hidden()};
    kit::Build(root, kit::Box{Sidebar(), content.Fill({SidebarWidth + 52, 16, 12, 16}),
                              kit::CloseButton(close).At(Anchor::TopRight, {20, 22}).OnTap([this] { Hide(); })}
                         .Background(theme::PopupPanel)
                         .Fill({36, 32, 36, 28})
                         .Bind(_fade));
}

void LobbyTableScrollerPopup::WhenEnabled() {
    // The saloon is read from the manager when the event comes, so the popup shows whatever is
    // current then, not necessarily the one it asked for.
    Listen(LobbyManager::OnJoinedSaloon, [this] { SetCurrentSaloon(LobbyManager::Instance()->CurrentSaloon()); });
    // A refusal brings no saloon, but it ends the change all the same.
    Listen(LobbyManager::OnChangingSaloonUpdated, [this] {
        if (!LobbyManager::Instance()->IsChangingSaloon()) SetIsChangingSaloon(false);
    });
    Listen(_viewModeTabSelector->OnSelectedTabChanged, &LobbyTableScrollerPopup::OnViewModeTabChanged);
}

// Turns input back on, which Hide had switched off, and replays the entrance. Header and line
// start at 0.1 s and end at 0.35 s, inside the 0.5 s fade. The saloon is set again each time,
// since it may have changed while the popup was closed.
void LobbyTableScrollerPopup::WhenAddedToScene() {
    constexpr Seconds AfterFade = 0.1s;
    _fade->SetInteractable(true);
    _animation = Tween::Sequence(this)
                     .Append(Tween::Fade(_fade, 1, 0.5s).From(0).Ease(Ease::OutQuart))
                     .Insert(AfterFade, Tween::Scale(_header->Object(), 1, Step).From(0).Ease(Ease::OutBack))
                     .Insert(AfterFade, Tween::Scale(_line, 1, Step).From(StartingLineScale).Ease(Ease::OutExpo));
    SetCurrentSaloon(LobbyManager::Instance()->CurrentSaloon());
}

void LobbyTableScrollerPopup::WhenDisabled() {
    StopRefreshTables();
    _animation.Kill();
}

// Polling, list and input go first, so nothing is loaded or tapped during the exit. Header and
// line shrink together for 0.25 s, then the popup fades for another 0.25 s. OnClosed comes last,
// when the popup is already inactive.
void LobbyTableScrollerPopup::Hide() {
    StopRefreshTables();
    _lobbyTableScroller->SetActive(false);
    _lobbyTemplateSelector->Reset();
    _fade->SetInteractable(false);
    _animation.Kill();
    _animation = Tween::Sequence(this)
                     .Append(Tween::Scale(_header->Object(), 0, Step).Ease(Ease::InBack))
                     .Join(Tween::Scale(_line, StartingLineScale, Step).Ease(Ease::InExpo))
                     .Append(Tween::Fade(_fade, 0, Step).Ease(Ease::OutQuart))
                     .OnComplete([this] {
                         SetActive(false);
                         OnClosed.Raise();
                     });
}

// The saloon is stored before the change is ended, because the button states are worked out from
// it. A null saloon ends the change too, but leaves both step buttons off and the earlier details
// in place.
void LobbyTableScrollerPopup::SetCurrentSaloon(SaloonPtr saloon) {
    _currentSaloon = std::move(saloon);
    SetIsChangingSaloon(false);
    if (!_currentSaloon) return;
    UpdateSaloonDetails();
    SetTables();
}

void LobbyTableScrollerPopup::SetIsChangingSaloon(bool isChanging) {
    _isChangingSaloon = isChanging;
    RefreshNextPrevButtonStates();
    _header->SetAlpha(isChanging ? HeaderAlphaWhileChanging : 1);
    // The table list has an overlay of its own.
    _saloonLoadingScreen->ToggleSaloonLoading(isChanging && !_lobbyTableScroller->IsActive());
}

// Needs a current saloon; SetCurrentSaloon has checked for null before it calls this.
void LobbyTableScrollerPopup::UpdateSaloonDetails() const {
    _scene->SetSaloon(_currentSaloon->Id);
    _textSaloonName->SetText(Localised(_currentSaloon->Name));
    _textSaloonBets->SetText(StakeRangeOf(*_currentSaloon));
}

// Both views are emptied first, so neither keeps entries of the saloon before. The tab handler is
// then called directly, as the tab bar is built hidden and the saloon's mode makes the choice.
// Needs a current saloon.
void LobbyTableScrollerPopup::SetTables() {
    _lobbyTableScroller->Reset();
    _lobbyTemplateSelector->Reset();
    OnViewModeTabChanged(_currentSaloon->IsTemplateMode ? TemplatesTab : TablesTab);
    _currentSaloon->IsTemplateMode ? StopRefreshTables() : StartRefreshTables();
}

// Exactly one of the two views is active afterwards. Templates are filled each time they are
// shown, while tables come in by polling.
void LobbyTableScrollerPopup::OnViewModeTabChanged(int tab) const {
    _lobbyTableScroller->SetActive(tab == TablesTab);
    _lobbyTemplateSelector->SetActive(tab != TablesTab);
    if (tab != TablesTab) _lobbyTemplateSelector->FillTemplates();
}

void LobbyTableScrollerPopup::StartRefreshTables() {
    // Without this a second start would leave two loops running.
    StopRefreshTables();
    _refreshTableRoutine = Poll();
}

// Asks at once and then after each wait, with the saloon's id read anew every round. The loop also
// ends by itself once there is no current saloon.
Task<> LobbyTableScrollerPopup::Poll() {
    while (_currentSaloon) {
        LobbyServices::GetTableList(_currentSaloon->Id);
        co_await Delay(RefreshTableInterval);
    }
}

// A button works only if there is a saloon on its side and no change is under way. In the first
// saloon, for example, previous stays off and next is on; during a change both are off, so steps
// cannot pile up.
void LobbyTableScrollerPopup::RefreshNextPrevButtonStates() const {
    const bool canStep = _currentSaloon && !_isChangingSaloon;
    _buttonNext->SetInteractable(canStep && _currentSaloon->NextSaloon);
    _buttonPrev->SetInteractable(canStep && _currentSaloon->PrevSaloon);
}

void LobbyTableScrollerPopup::OnClickNextSaloon() {
    if (!_currentSaloon || !_currentSaloon->NextSaloon) return;
    _lobbyTableScroller->Reset();
    ChangeSaloon(_currentSaloon->NextSaloon);
}

// Null means that there is nowhere to go and does nothing; the previous button relies on this at
// the first saloon. The change is marked before the request, so that whatever ends it comes after
// the mark and is not overwritten.
void LobbyTableScrollerPopup::ChangeSaloon(const SaloonData* saloon) {
    if (!saloon) return;
    SetIsChangingSaloon(true);
    LobbyServices::JoinSaloon(saloon->Id);
}

}  // namespace velmora
