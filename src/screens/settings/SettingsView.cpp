/*
 * Builds the settings panel from the switches and buttons that features have registered, and
 * carries the switches' states to and from storage. The toggles and buttons are kept in vectors
 * that match SettingsSwitch::All() and SettingsButton::All() index by index, so building,
 * listening, showing and saving rely on those lists keeping their order and length. A flip acts at
 * once through the switch's Apply but only marks the settings as changed; disabling the view
 * writes the states together. Deleting the account takes two sums, both answered rightly.
 */
#include "screens/settings/SettingsView.h"

#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/NotificationManager.h"
#include "core/StorageManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "screens/account/DeviceIdLabel.h"
#include "screens/settings/LocaleFlagButton.h"
#include "screens/settings/SettingsPlaces.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/widgets/SwitchToggle.h"

namespace velmora {
namespace {

const ViewRegistration<SettingsView> Registration(ViewKey::Settings);

// Three columns and two gutters take 3 * 510 + 2 * 20 = 1570 of the panel's 1680. The language
// card and the actions beside it come to the same: 510 + 20 + 1040.
constexpr float ColumnWidth = 510;
constexpr float Gutter = 20;

kit::Node SwitchCard(const char* icon, const Localised& label, kit::Node toggle) {
    return kit::Row{kit::Icon(icon, 46, theme::color::Gold),
                    kit::Label(label, theme::Body.Sized(32)).Align(Anchor::Left).Grow(), toggle}
        .Background(theme::Card)
        .Size(ColumnWidth, 108)
        .Pad({24, 0, 18, 0})
        .Gap(16);
}

kit::Node LanguageCard() {
    // The names are fixed texts, not localised ones, so players can find their own language
    // whichever is in use.
    return kit::Row{
        kit::Widget<LocaleFlagButton>(LocaleManager::Turkish, "Türkçe", "settings/flag_turkish").Name("turkish"),
        kit::Widget<LocaleFlagButton>(LocaleManager::English, "English", "settings/flag_english").Name("english")}
        .Background(theme::Well)
        .Size(ColumnWidth, 2 * theme::ButtonSize.y + Gutter)
        .Pad({0, 12, 0, 0})
        .Gap(64);
}

kit::Node ActionButton(Button*& button, const SettingsButton::Options& options) {
    return kit::ButtonOf({kit::Icon(options.Icon, 44), kit::Label(options.Label, options.Style.Label.Sized(34))},
                         options.Style)
        .Tappable(button)
        .Name(options.Name)
        .Grow();
}

/// A sum stands between the player and a tap made without thinking: only the right answer leads on.
void ConfirmBySum(const char* warning, Action leadOn) {
    // With 3 and 4 the answers are 12 and 10. Without the swap the accept button reads 12 and
    // leads on; with it the accept button reads 10 and does nothing, and 12 stands on the decline
    // button.
    const int a = Random::Range(2, 10);
    const int b = Random::Range(2, 10);
    const bool acceptIsWrong = Random::Range(0, 100) >= 50;
    std::pair<int, Action> accept{a * b, std::move(leadOn)};
    // Two less than the product, so it is close to the right answer but never equal to it.
    std::pair<int, Action> decline{a * b - 2, nullptr};
    // Number and action move as a pair, so the right answer leads on from either button.
    if (acceptIsWrong) std::swap(accept, decline);

    SoundManager::Play(SoundKey::Error);
    ViewManager::Instance()->Alert(
        Localised("Emin Misin"), Localised(warning).Text() + "\n" + fmt::format("{0} x {1} = ?", a, b),
        std::to_string(accept.first), accept.second, std::to_string(decline.first), decline.second);
}

}  // namespace

void SettingsView::Build(SceneObject& root) {
    const auto content = kit::Column{Switches(), kit::Row{LanguageCard(), Actions()}.Gap(Gutter), DeveloperArea(),
                                     kit::Divider(), Footer()}
                             .Gap(Gutter + 6)
                             .Pad({0, 12, 0, 0});
    _panelAnimation = kit::PanelPopup(root, Localised("Settings.Title"), {1680, Auto}, content).Panel;
    _panelAnimation->ClosesThroughView = true;
}

kit::Node SettingsView::Switches() {
    const auto all = SettingsSwitch::All();
    // Sized before the loop, because each widget is given a reference to its slot, and a vector
    // that grew later would move the slots.
    _switchToggles.assign(all.size(), nullptr);
    std::vector<kit::Node> cards;
    for (std::size_t i = 0; i < all.size(); ++i) {
        cards.push_back(
            SwitchCard(all[i]->Icon, all[i]->Label, kit::Widget(_switchToggles[i], true).Name(all[i]->Name)));
    }
    return kit::Grid{}.Columns(3).Gap(Gutter).Children(std::move(cards));
}

kit::Node SettingsView::Actions() {
    const auto all = SettingsButton::All();
    _actionButtons.assign(all.size(), nullptr);
    std::vector<kit::Node> rows;
    // Takes the buttons in pairs. With five, the rows hold two, two and one, and the test of i + 1
    // keeps the last row from reading past the end.
    for (std::size_t i = 0; i < all.size(); i += 2) {
        std::vector<kit::Node> row{ActionButton(_actionButtons[i], *all[i])};
        if (i + 1 < all.size()) row.push_back(ActionButton(_actionButtons[i + 1], *all[i + 1]));
        rows.push_back(kit::Row{}.Children(std::move(row)).Gap(Gutter).Wide());
    }
    return kit::Column{}.Children(std::move(rows)).Gap(Gutter).Width(2 * ColumnWidth + Gutter);
}

kit::Node SettingsView::DeveloperArea() {
    // The switch and the hammer are bound as one container, so they show and hide together.
    return kit::Row{
        SwitchCard("bug_report", Localised("Settings.DevMode"), kit::Widget(_devModeToggle).Name("dev_mode")),
        kit::IconButton(_buttonDevHammer, "build", theme::Slate, 96).Name("dev_hammer")}
        .Gap(Gutter)
        .Bind(_devModeContainer);
}

kit::Node SettingsView::Footer() {
    const TextStyle valueStyle = theme::Small.Inked(theme::color::Ivory);
    const auto identifier = [](const char* textKey, const kit::Node& value) {
        return kit::Row{kit::Label(Localised(textKey), theme::Small).Width(180).Align(Anchor::Left),
                        kit::Row{value, kit::Spacer()}.Width(640)};
    };
    const auto deleteAccount =
        kit::Row{kit::Icon("delete", 34, theme::color::Bad),
                 kit::Label(Localised("Settings.DeleteAccount"), theme::Caption.Inked(theme::color::Bad))};
    return kit::Row{kit::Column{identifier("Settings.DeviceId", kit::Widget<DeviceIdLabel>(valueStyle)),
                                identifier("Settings.PushId", kit::Label(_textPushTokenId, valueStyle))}
                        .Gap(6),
                    kit::Spacer(), kit::Label(_textAppVersion, theme::Caption),
                    deleteAccount.Background(theme::Well)
                        .Size(310, 72)
                        .Gap(8)
                        .Tappable(_buttonDeleteAccount)
                        .Name("delete_account")}
        .Gap(36)
        .Wide(8);
}

void SettingsView::WhenEnabled() {
    const auto switches = SettingsSwitch::All();
    for (std::size_t i = 0; i < switches.size(); ++i) {
        // The lambda takes a copy of the Apply pointer, because the list it comes from is local to
        // this method. Apply may be null, for a switch whose feature just reads IsOn.
        Listen(_switchToggles[i]->Object()->Get<Toggle>()->OnValueChanged,
               [this, apply = switches[i]->Apply](bool isOn) {
                   _settingsInvalidated = true;
                   if (apply) apply(isOn);
               });
    }
    // Not one of the registered switches: it goes to the UserManager and does not mark the
    // settings as changed.
    Listen(_devModeToggle->OnChange, &SettingsView::OnDevModeChanged);
    const auto actions = SettingsButton::All();
    for (std::size_t i = 0; i < actions.size(); ++i) Listen(_actionButtons[i]->OnClick, actions[i]->Tap);
    Listen(_buttonDevHammer->OnClick, [] { ViewManager::Instance()->Show(ViewKey::Test); });
    Listen(_buttonDeleteAccount->OnClick, &SettingsView::OnClickDeleteAccount);
}

void SettingsView::WhenAddedToScene() {
    const auto switches = SettingsSwitch::All();
    for (std::size_t i = 0; i < switches.size(); ++i) _switchToggles[i]->SetIsOn(SettingsSwitch::IsOn(*switches[i]));
    // Cleared after the toggles are set, so that a change reported while they are being set does
    // not count as the player's.
    _settingsInvalidated = false;

    const auto* user = UserManager::Instance();
    _textAppVersion->SetText("v" + DeviceServices::AppVersion());
    _textPushTokenId->SetText(NotificationManager::Instance()->PushToken());
    _devModeToggle->SetIsOn(user->InDevelopmentMode());
    _devModeContainer->SetActive(std::exchange(_isFirstShowing, false) ? user->IsTester() : user->IsAdmin());
    const auto actions = SettingsButton::All();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // The buttons are all built once and only shown or hidden here, so IsShown may answer
        // differently from one showing to the next.
        _actionButtons[i]->SetActive(!actions[i]->IsShown || actions[i]->IsShown());
    }
}

void SettingsView::WhenDisabled() {
    // Without a flip nothing is written, so a switch with no stored state goes on following its
    // default. The exchange also clears the mark, so one change is not written twice.
    if (!std::exchange(_settingsInvalidated, false)) return;
    const auto switches = SettingsSwitch::All();
    std::vector<std::pair<std::string, bool>> states;
    // Takes in every registered switch, not only those flipped, so a single flip also stores the
    // others as they stand.
    for (std::size_t i = 0; i < switches.size(); ++i) states.emplace_back(switches[i]->Key, _switchToggles[i]->IsOn());
    StorageManager::Instance()->StoreSwitches(states);
}

void SettingsView::OnDevModeChanged(bool isOn) {
    UserManager::Instance()->SetInDevelopmentMode(isOn);
    ViewManager::Instance()->ToggleDebugger(isOn);
    NotificationManager::Instance()->RequestPermissions();
}

Task<> SettingsView::Close() {
    co_await _panelAnimation->Hide();
}

Task<> CloseSettings() {
    // The cast holds because Registration puts a SettingsView under this key; it must change along
    // with that type.
    co_await static_cast<SettingsView*>(ViewManager::Instance()->GetView(ViewKey::Settings))->Close();
}

void SettingsView::OnClickDeleteAccount() {
    // The right answer only leads to the second question, a second later. The alert runs the
    // callback after this method has returned, and the lambda holds the view, hence IfAlive.
    ConfirmBySum("Hesabını silmek istediğine emin misin? Bu işlem GERİ ALINAMAZ.",
                 IfAlive([this] { After(1s, [this] { ConfirmDeletionAgain(); }); }));
}

void SettingsView::ConfirmDeletionAgain() {
    // This callback captures nothing of the view, so it needs no such guard.
    ConfirmBySum(
        "HATIRLATMA: Oyundaki tüm ilerlemelerin (görevlerin, kupaların, seviyen), istatistiklerin ve ÇİPLERİN "
        "silinecektir.",
        [] {
            ViewManager::Instance()->Toast(Localised("Hesap siliniyor..."));
            UserServices::DeleteUserAccount();
        });
}

}  // namespace velmora
