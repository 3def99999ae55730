#include "screens/settings/SettingsView.h"

#include "core/DeviceServices.h"
#include "core/LocaleManager.h"
#include "core/NotificationManager.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/base/Random.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "model/tutorial/TutorialManager.h"
#include "net/NetworkManager.h"
#include "screens/account/DeviceIdLabel.h"
#include "screens/settings/LocaleFlagButton.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/widgets/SwitchToggle.h"

namespace velmora {
namespace {

const ViewRegistration<SettingsView> Registration(ViewKey::Settings);

constexpr float ColumnWidth = 510;
constexpr float Gutter = 20;
constexpr auto FacebookBlue =
    theme::ButtonStyle::Raised(Color::Hex(0x4C93F5), Color::Hex(0x1C5FC4), Color::Hex(0x113C80));

struct Preference {
    const char* Name;
    const char* Icon;
    const char* TextKey;
    bool SharedSettingsData::* Field;
    /// What a flip does at once; the record itself is written when the screen closes.
    void (*Apply)(bool isOn) = nullptr;
};

void ApplySounds(bool isOn) {
    Log::Info("OnSoundsChanged {0}", isOn ? "True" : "False");
    SoundManager::Instance()->SetIsSoundFXEnabled(isOn);
}

constexpr std::array AllPreferences{
    Preference{"sound", "volume_up", "Settings.Sound", &SharedSettingsData::SoundFx, ApplySounds},
    Preference{"music", "music_note", "Settings.Music", &SharedSettingsData::Music,
               [](bool isOn) { SoundManager::Instance()->SetIsMusicEnabled(isOn); }},
    Preference{"vibration", "vibration", "Settings.Vibration", &SharedSettingsData::Vibration,
               [](bool isOn) { VibrationManager::Instance()->SetIsVibrationsEnabled(isOn); }},
    Preference{"table_invites", "mail", "Settings.TableInvites", &SharedSettingsData::TableInvitesEnabled},
    Preference{"friend_requests", "person_add", "Settings.FriendRequests", &SharedSettingsData::FriendRequests},
    Preference{"table_chat", "chat", "Settings.TableChat", &SharedSettingsData::TableChatEnabled,
               [](bool isOn) { ChatManager::Instance()->SetIsTableChatEnabled(isOn); }},
};

SharedSettingsData StoredSettings() {
    return StorageManager::Instance()->SharedSettings().value_or(SharedSettingsData{});
}

kit::Node SwitchCard(const char* icon, const char* textKey, kit::Node toggle) {
    return kit::Row{kit::Icon(icon, 46, theme::color::Gold),
                    kit::Label(Localised(textKey), theme::Body.Sized(32)).Align(Anchor::Left).Grow(), toggle}
        .Background(theme::Card)
        .Size(ColumnWidth, 108)
        .Pad({24, 0, 18, 0})
        .Gap(16);
}

kit::Node LanguageCard() {
    return kit::Row{
        kit::Widget<LocaleFlagButton>(LocaleManager::Turkish, "Türkçe", "settings/flag_turkish").Name("turkish"),
        kit::Widget<LocaleFlagButton>(LocaleManager::English, "English", "settings/flag_english").Name("english")}
        .Background(theme::Well)
        .Size(ColumnWidth, 2 * theme::ButtonSize.y + Gutter)
        .Pad({0, 12, 0, 0})
        .Gap(64);
}

kit::Node ActionButton(Button*& button, const char* icon, const char* textKey, const theme::ButtonStyle& style) {
    return kit::ButtonOf({kit::Icon(icon, 44), kit::Label(Localised(textKey), style.Label.Sized(34))}, style)
        .Tappable(button)
        .Grow();
}

/// A sum stands between the player and a tap made without thinking: only the right answer leads on.
void ConfirmBySum(const char* warning, Action leadOn) {
    const int a = Random::Range(2, 10);
    const int b = Random::Range(2, 10);
    const bool acceptIsWrong = Random::Range(0, 100) >= 50;
    std::pair<int, Action> accept{a * b, std::move(leadOn)};
    std::pair<int, Action> decline{a * b - 2, nullptr};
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
    static_assert(AllPreferences.size() == PreferenceCount);
    std::vector<kit::Node> cards;
    for (std::size_t i = 0; i < PreferenceCount; ++i) {
        const auto& each = AllPreferences[i];
        cards.push_back(SwitchCard(each.Icon, each.TextKey, kit::Widget(_preferenceToggles[i], true).Name(each.Name)));
    }
    return kit::Grid{}.Columns(3).Gap(Gutter).Children(std::move(cards));
}

kit::Node SettingsView::Actions() {
    const auto help =
        kit::Row{ActionButton(_buttonTutorial, "school", "Settings.Tutorial", theme::Plum).Name("tutorial"),
                 ActionButton(_buttonContactUs, "support_agent", "Settings.ContactUs", theme::Teal).Name("contact_us")};
    const auto account = kit::Row{
        ActionButton(_btnFacebookLogin, "login", "Settings.FacebookLogin", FacebookBlue).Name("facebook_login"),
        ActionButton(_buttonLogout, "exit_to_app", "ÇIKIŞ YAP", theme::Slate).Name("logout")};
    return kit::Column{help.Gap(Gutter).Wide(), account.Gap(Gutter).Wide()}.Gap(Gutter).Width(2 * ColumnWidth + Gutter);
}

kit::Node SettingsView::DeveloperArea() {
    return kit::Row{SwitchCard("bug_report", "Settings.DevMode", kit::Widget(_devModeToggle).Name("dev_mode")),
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
    for (std::size_t i = 0; i < PreferenceCount; ++i) {
        Listen(_preferenceToggles[i]->Object()->Get<Toggle>()->OnValueChanged,
               [this, apply = AllPreferences[i].Apply](bool isOn) {
                   _settingsInvalidated = true;
                   if (apply) apply(isOn);
               });
    }
    Listen(_devModeToggle->OnChange, &SettingsView::OnDevModeChanged);
    Listen(_buttonContactUs->OnClick, [] { ViewManager::Instance()->Show(ViewKey::SendFeedback); });
    Listen(_buttonDevHammer->OnClick, [] { ViewManager::Instance()->Show(ViewKey::Test); });
    Listen(_buttonTutorial->OnClick, &SettingsView::OnClickTutorial);
    Listen(_buttonLogout->OnClick, &SettingsView::OnClickLogout);
    // A guest signs in with Facebook from the login screen, so this button asks what the log-out asks.
    Listen(_btnFacebookLogin->OnClick, &SettingsView::OnClickLogout);
    Listen(_buttonDeleteAccount->OnClick, &SettingsView::OnClickDeleteAccount);
}

void SettingsView::WhenAddedToScene() {
    const auto settings = StoredSettings();
    for (std::size_t i = 0; i < PreferenceCount; ++i) _preferenceToggles[i]->SetIsOn(settings.*AllPreferences[i].Field);
    _settingsInvalidated = false;

    const auto* user = UserManager::Instance();
    _textAppVersion->SetText("v" + DeviceServices::AppVersion());
    _textPushTokenId->SetText(NotificationManager::Instance()->PushToken());
    _devModeToggle->SetIsOn(user->InDevelopmentMode());
    _devModeContainer->SetActive(std::exchange(_isFirstShowing, false) ? user->IsTester() : user->IsAdmin());
    _btnFacebookLogin->SetActive(user->IsAuthorizedAsGuest());
}

void SettingsView::WhenDisabled() {
    if (!std::exchange(_settingsInvalidated, false)) return;
    auto settings = StoredSettings();
    for (std::size_t i = 0; i < PreferenceCount; ++i) settings.*AllPreferences[i].Field = _preferenceToggles[i]->IsOn();
    StorageManager::Instance()->UpdateSharedSettings(std::move(settings));
}

void SettingsView::OnDevModeChanged(bool isOn) {
    UserManager::Instance()->SetInDevelopmentMode(isOn);
    ViewManager::Instance()->ToggleDebugger(isOn);
    NotificationManager::Instance()->RequestPermissions();
}

Task<> SettingsView::OnClickTutorial() {
    co_await _panelAnimation->Hide();
    TutorialManager::Instance()->StartTutorial();
}

void SettingsView::OnClickLogout() {
    const auto logOut = [] {
        LoginManager::Instance()->SetSwitchedAccount(false);
        NetworkManager::Instance()->RestartApp(true);
    };
    ViewManager::Instance()->Alert(
        Localised("ÇIKIŞ YAP"),
        Localised("{0} hesabından çıkış yapmak istediğine emin misin?", UserManager::Instance()->Username()),
        Localised("HAYIR"), nullptr, Localised("EVET"), logOut);
}

void SettingsView::OnClickDeleteAccount() {
    ConfirmBySum("Hesabını silmek istediğine emin misin? Bu işlem GERİ ALINAMAZ.",
                 IfAlive([this] { After(1s, [this] { ConfirmDeletionAgain(); }); }));
}

void SettingsView::ConfirmDeletionAgain() {
    ConfirmBySum(
        "HATIRLATMA: Oyundaki tüm ilerlemelerin (görevlerin, kupaların, seviyen), istatistiklerin ve ÇİPLERİN "
        "silinecektir.",
        [] {
            ViewManager::Instance()->Toast(Localised("Hesap siliniyor..."));
            UserServices::DeleteUserAccount();
        });
}

}  // namespace velmora
