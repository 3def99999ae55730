/*
 * Slides the lobby's side menu in from the right over a scrim and offers shortcuts, the language
 * choice and logout. AnimateShow empties the panel of its buttons, moves it in and then pops them
 * up one after another. A tap on an item runs its own action and raises a shared event, on which
 * the menu hides itself. Hiding ends by deactivating the object, and that in turn stops whatever
 * is still animating.
 */
#include "screens/lobby/LobbyMenu.h"

#include "core/LocaleManager.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "net/NetworkManager.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/settings/LocaleFlagButton.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float PanelWidth = 760;
constexpr Seconds SlideTime = 0.35s;
constexpr Seconds FadeTime = 0.25s;
constexpr Seconds PopTime = 0.5s;
constexpr Seconds BetweenButtons = 0.15s;

// The item's view opens through the tap action; closing the menu is left to the event
// LobbyMenuButton raises, so the action need not know of the menu.
kit::Node ItemFor(ViewKey key, std::string name, std::string icon, Localised caption) {
    return LobbyMenuButton::Item(icon, caption, [key] { ViewManager::Instance()->Show(key); }).Name(name);
}

}  // namespace

kit::Node LobbyMenuButton::Item(std::string icon, kit::Words caption, std::function<void()> action) {
    return kit::Row{kit::Icon(icon, 54, theme::color::Gold),
                    kit::Paragraph(caption, theme::Strong).Align(Anchor::Left).Grow().Tall()}
        .Background(theme::Card)
        .Size(330, 112)
        .Gap(18)
        .Pad({22, 8, 12, 8})
        .OnTap(action)
        .With<LobbyMenuButton>();
}

void LobbyMenuButton::Build(SceneObject& root) {
    // Needs a Button on the same object, which Item provides with OnTap.
    ListenUntilDestroyed(root.Get<Button>()->OnClick, [] { OnClickedItem.Raise(); });
}

// Entries registered for the menu go between the avatar and the feedback items, so feedback stays
// last however many there are.
kit::Node LobbyMenu::Items() {
    return kit::Grid{
        ItemFor(ViewKey::Settings, "settings", "settings", Localised("Lobby.Menu.Settings")),
        ItemFor(ViewKey::PlayNowSettings, "menu_play_now_settings", "tune", Localised("Lobby.Menu.PlayNowSettings")),
        ItemFor(ViewKey::SelectAvatar, "select_avatar", "face", Localised("Lobby.Menu.Avatar"))}
        .Children(LobbyWidget::At(LobbyPlace::Menu))
        .Children({ItemFor(ViewKey::SendFeedback, "feedback", "support_agent", Localised("Lobby.Menu.Feedback"))})
        .Columns(2)
        .Gap(18)
        .Align(Anchor::Top)
        .Bind(_items);
}

void LobbyMenu::Build(SceneObject& root) {
    const auto hide = [this] { AnimateHide(); };
    const kit::Node panel = kit::Column{
        kit::Row{kit::Label(Localised("Lobby.Menu.Title"), theme::Title).Align(Anchor::Left).Grow(),
                 kit::IconButton("menu_open").Name("close").OnTap(hide)}
            .Wide(),
        Items().Grow(),
        kit::Row{
            kit::Widget<LocaleFlagButton>(LocaleManager::Turkish, "Türkçe", "settings/flag_turkish").Name("turkish"),
            kit::Widget<LocaleFlagButton>(LocaleManager::English, "English", "settings/flag_english").Name("english")}
            .Gap(48)
            .Bind(_languageSelector),
        kit::ButtonOf({kit::Icon("logout", 44), kit::Label(Localised("ÇIKIŞ YAP"), theme::Red.Label)}, theme::Red)
            .Name("logout")
            .Width(420)
            .OnTap([this] { OnClickLogout(); })};
    // The panel blocks taps, so one on its bare parts doesn't fall through to the scrim behind and
    // close the menu. Both sit under the one fade group, which also switches their input on and
    // off.
    kit::BuildOn(
        root,
        kit::Box{kit::Scrim().OnTap(hide).Then([](SceneObject& scrim) { scrim.Get<Button>()->SetFeedback(false); }),
                 panel.Background(theme::PopupPanel.Rounded(0))
                     .Pad({40, 26, 32, 40})
                     .Gap(26)
                     .Width(PanelWidth)
                     .At(Anchor::Right)
                     .Tall(-4)
                     .Blocking()
                     .With<ProtectedPlace>()
                     .Bind(_panel)}
            .Bind(_fade));
    ListenUntilDestroyed(LobbyMenuButton::OnClickedItem, &LobbyMenu::AnimateHide);
}

// Left open under another page, it would greet the player on their return.
void LobbyMenu::WhenDisabled() {
    // Hiding also comes through here, as it ends by deactivating the menu. Its slide, at 0.35 s,
    // outlasts the 0.25 s fade that triggers this, and is cut short once the menu is invisible.
    _slide.Kill();
    _popIn.Kill();
    SetActive(false);
}

void LobbyMenu::ResetButtons() {
    // A pop-in left from an earlier opening would go on scaling the items up after they are set to
    // zero.
    _popIn.Kill();
    for (auto* item : _items->Children()) item->SetScale(0);
    _languageSelector->SetScale(0);
}

void LobbyMenu::AnimateButtons() {
    _popIn = Tween::Sequence(this).Insert(PopTime, Tween::Scale(_languageSelector, 1, PopTime).Ease(Ease::OutBack));
    // Walks the grid's actual children, so registered entries join in. Item i starts at i times
    // 0.15 s: the fourth begins at 0.45 s and ends at 0.95 s.
    for (int i = 0; i < _items->ChildCount(); ++i) {
        _popIn.Insert(i * BetweenButtons, Tween::Scale(_items->Child(i), 1, PopTime).Ease(Ease::OutBack));
    }
}

void LobbyMenu::AnimateShow() {
    ResetButtons();
    _slide.Kill();
    // Undoes the block on input that AnimateHide leaves behind.
    _fade->SetInteractable(true);
    _slide = Tween::Sequence(this)
                 .Append(Tween::MoveX(_panel, 0, SlideTime).From(PanelWidth).Ease(Ease::OutQuart))
                 .Join(Tween::Fade(_fade, 1, FadeTime).From(0).Ease(Ease::OutQuart).OnComplete([this] {
                     // Hangs on the fade, not the whole sequence, so the buttons begin at 0.25 s
                     // while the panel is still settling.
                     AnimateButtons();
                 }));
}

void LobbyMenu::AnimateHide() {
    // The item event is listened to until the menu is destroyed, so it can arrive while the menu
    // is closed.
    if (!IsEnabled()) return;
    _slide.Kill();
    _fade->SetInteractable(false);
    // Has no starting values, so closing midway through the opening goes on from where the panel
    // stands.
    _slide = Tween::Sequence(this)
                 .Append(Tween::MoveX(_panel, PanelWidth, SlideTime).Ease(Ease::InQuart))
                 .Join(Tween::Fade(_fade, 0, FadeTime).Ease(Ease::InQuart).OnComplete([this] { SetActive(false); }));
}

// The menu closes whatever the answer; only the second choice goes on to ContinueLogout, the first
// has no action.
void LobbyMenu::OnClickLogout() {
    AnimateHide();
    ViewManager::Instance()->Alert(
        Localised("ÇIKIŞ YAP"),
        Localised("{0} hesabından çıkış yapmak istediğine emin misin?", UserManager::Instance()->Username()),
        Localised("HAYIR"), nullptr, Localised("EVET"), ContinueLogout);
}

void LobbyMenu::ContinueLogout() {
    LoginManager::Instance()->SetSwitchedAccount(false);
    NetworkManager::Instance()->RestartApp(true);
}

}  // namespace velmora
