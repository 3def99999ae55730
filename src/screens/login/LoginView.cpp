/*
 * Lays out the login page and steers a sign-in from the first tap to the user check. The buttons
 * start a sign-in in LoginManager, whose success events lead to TryConnectingIfSessionExists,
 * which authenticates with the session found. Once connected, the page asks for
 * pre-authentication, and OnPreAuthReady then sends the user check with the matching identity.
 * Meanwhile RefreshLoader swaps the buttons for a loader according to LoginManager's state.
 * Testers also get a server switch and a test login.
 */
#include "screens/login/LoginView.h"

#include "core/DeviceServices.h"
#include "engine/Engine.h"
#include "engine/draw/Image.h"
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"
#include "screens/account/DeviceIdLabel.h"
#include "screens/account/ProviderButtons.h"
#include "screens/developer/TesterTools.h"
#include "screens/login/LoginWithEmail.h"
#include "screens/login/SimulatedIdentitySheets.h"
#include "ui/ViewManager.h"
#include "ui/kit/Loader.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

const ViewRegistration<LoginView> Registration(ViewKey::Login);

// Four minutes, counted anew each time the page is added to the scene and cancelled when it is
// disabled.
constexpr Seconds SupportButtonDelay = 240s;
constexpr Vec2 CornerButton{440, 80};

/// Offers a support mail to a player who has been kept on this page for long.
class LoginSupportButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::ButtonOf({kit::Icon("help", 38), kit::Label(Localised("Login.Support"), theme::Strong)},
                                         theme::Slate)
                               .Size(CornerButton)
                               .OnTap(OnClick));
    }

private:
    static void OnClick() {
        ViewManager* views = ViewManager::Instance();
        // A tester gets the debugger in addition to the alert, not in its place.
        if (UserManager::Instance()->IsTester()) views->ToggleDebugger(true);
        views->Alert(Localised("Giriş Problemi"),
                     Localised("Velmora'e bağlanırken bir problemle karşılaştıysan bizimle iletişime geçebilirsin."),
                     Localised("MESAJ GÖNDER"), SendMail, Localised("KAPAT"));
    }

    static void SendMail() {
        // On a device that cannot send mail the button of the alert does nothing more.
        if (!DeviceServices::Launch->CanSendMail()) return;
        const UserManager* user = UserManager::Instance();
        // The blank lines at the top leave room for the player's own words. Below them the body
        // lists the app version, the device id and the platform id, in the order of the arguments.
        DeviceServices::Launch->ComposeMail(
            Configuration::Current().SupportEmail, "Giriş Problemi",
            fmt::format("\n\n\n\n- - - - -    Alttaki bilgiler sorunu bulmamıza yardımcı olacak   - - - - -\n\nV: "
                        "{}\nD: {}\nP: {}",
                        DeviceServices::AppVersion(), user->DeviceId(), user->PlatformId()));
    }
};

// Shared by the two events that may open the way to pre-authentication; `cause` serves the log
// alone.
void PreAuth(std::string_view cause) {
    Log::Info("⚡ {}", cause);
    UserServices::PreAuth();
}

}  // namespace

void LoginView::Build(SceneObject& root) {
    // Filled piece by piece by the Bind calls below, while the nodes are built.
    LoginIntroAnimation::Parts intro;
    kit::Build(root, Scenery(intro));
    kit::Build(root, Roads().At(Anchor::Centre, {0, -220}).Bind(intro.ButtonsContainer));
    kit::Build(root, kit::Label(_textFooter, theme::Caption.Inked(theme::color::Ivory))
                         .Name("terms")
                         .At(Anchor::Bottom, {0, 58})
                         .With<ClickableLinkUI>()
                         .Bind(intro.TextPrivacy));
    kit::Build(root, kit::Widget<DeviceIdLabel>(theme::Small).At(Anchor::Bottom, {0, 20}).Bind(intro.TextDeviceId));
    kit::Build(root, TesterTools().At(Anchor::TopLeft, {32, -32}));
    kit::Build(root, kit::Widget<LoginSupportButton>()
                         .Name("support")
                         .At(Anchor::TopRight, {-32, -128})
                         .Bind(_loginSupportButton)
                         .Hidden());
    kit::Build(root,
               kit::Widget<LoginTestUserSelector>().Name("test_user_prompt").Fill().Bind(_testUserPrompt).Hidden());
    kit::Build(root, kit::Widget(_loginWithEmail).Fill().Hidden());
    kit::Build(root, kit::ButtonOf(
                         {kit::Icon("mark_email_unread", 38), kit::Label(Localised("Identity.Mailbox"), theme::Strong)},
                         theme::Plum)
                         .Size(CornerButton)
                         .At(Anchor::TopRight, {-32, -32})
                         .Tappable(_buttonMailbox)
                         .Name("mailbox")
                         .Hidden());
    kit::Build(root, kit::Widget(_mailbox).Fill().Hidden());
    // This must stay last: the component takes a copy of `intro`, and any part bound after that
    // would be null in the copy and crash the animation, which uses its parts unchecked.
    root.Add<LoginIntroAnimation>(intro);
}

kit::Node LoginView::Scenery(LoginIntroAnimation::Parts& intro) {
    // Cover fills the screen at the picture's own proportions and crops what sticks out, so the
    // background is not stretched on wide or tall screens.
    const auto cover = [](SceneObject& object) { object.Get<Image>()->SetMode(Image::Mode::Cover); };
    return kit::Box{kit::Picture("login/background").Fill().Then(cover),
                    kit::Picture("login/spot", 1300, 1300).Offset({0, 120}).Bind(intro.SpotCenter),
                    kit::Picture("login/bottom-light", 1700, 425).Offset({0, -330}).Bind(intro.BottomLight),
                    kit::Picture("login/rack", 540, 450).Offset({-665, -270}).Bind(intro.LeftDeco),
                    kit::Picture("login/tea", 540, 450).Offset({665, -260}).Bind(intro.RightDeco),
                    kit::Picture("login/logo", 1000, 470).Offset({0, 260}).Bind(intro.Logo)}
        .Fill();
}

kit::Node LoginView::Roads() {
    constexpr float Width = 640;
    const kit::Node buttons = kit::Column{
        kit::Button(_btnGuest, Localised("Login.Guest"), theme::Gold.Sized(42)).Name("guest").Size(Width, 120),
        kit::FacebookButton(_btnFacebookLogin, Localised("Login.Facebook")).Width(Width),
        kit::ButtonOf({kit::Icon("mail", 48), kit::Label(Localised("Login.Email"), theme::Teal.Label)})
            .Tappable(_btnEmailLogin)
            .Name("email")
            .Gap(18)
            .Width(Width),
        kit::AppleButton(_btnAppleLogin, Localised("Login.Apple")).Width(Width).Hidden()};
    const kit::Node loader = kit::Panel({kit::Loader(), kit::Label(Localised("Bağlanıyor..."), theme::Heading)});
    // Buttons and loader share one box, as RefreshLoader shows one or the other. The whole box is
    // bound as the intro's ButtonsContainer, so a loader shown during the intro fades in with it.
    return kit::Box{buttons.Gap(theme::Gap).Bind(_loginButtons), loader.Width(520).Pad(44).Bind(_loading).Hidden()};
}

// Both buttons are built for everyone; WhenAddedToScene decides by IsTester whether they are
// shown.
kit::Node LoginView::TesterTools() {
    return kit::Row{kit::ButtonOf({kit::Icon("dns", 38), kit::Label(_textHostEnvironment, theme::Strong)}, theme::Slate)
                        .Size(260, CornerButton.y)
                        .Tappable(_buttonHostEnvironment)
                        .Name("host_environment"),
                    kit::Button(_btnTestLogin, Localised("Login.Test"), theme::Slate.Sized(30))
                        .Size(220, CornerButton.y)
                        .Name("test_login")}
        .Gap(16);
}

void LoginView::WhenStarted() {
    // The sheet hangs on the shared overlay and not on this page. Its pointer stays null until
    // this has run, which is why HandleBack tests it.
    kit::Build(*ViewManager::Instance()->Overlay(), kit::Widget(_signInSheet).Fill());
    UserManager::Instance()->Init();
}

void LoginView::WhenEnabled() {
    LoginManager* login = LoginManager::Instance();
    // A sign-in the player asks for connects at once, whatever kept the game's own retries apart.
    const auto asked = [] { NetworkManager::Instance()->PlayerAskedToConnect(); };
    Listen(_btnFacebookLogin->OnClick, [login, asked] {
        asked();
        login->LoginWithFacebook(true);
    });
    Listen(_btnGuest->OnClick, [login, asked] {
        asked();
        login->TryGuestAuth();
    });
    Listen(_btnAppleLogin->OnClick, [login, asked] {
        asked();
        login->QuickAppleLogin();
    });
    // Opening the form is not yet a sign-in, so the connection is not asked for here but in the
    // OnLoginWithEmailSuccessful handler.
    Listen(_btnEmailLogin->OnClick, [this] { _loginWithEmail->SetActive(true); });
    Listen(_btnTestLogin->OnClick, [this] { _testUserPrompt->SetActive(true); });
    Listen(_buttonMailbox->OnClick, [this] { _mailbox->SetActive(true); });
    Listen(_buttonHostEnvironment->OnClick, &LoginView::OnClickHostEnvironment);

    Listen(LoginManager::OnFacebookInfoReady, [this] {
        Log::Info("## LoginView OnFacebookInfoReady");
        TryConnectingIfSessionExists();
    });
    Listen(LoginManager::OnLoginWithEmailSuccessful, [this, asked] {
        asked();
        _loginWithEmail->SetActive(false);
        TryConnectingIfSessionExists();
    });
    Listen(LoginManager::OnSignInWithAppleSuccessful, &LoginView::TryConnectingIfSessionExists);
    // A refreshed token is sent to the server again, but only for a player signed in with
    // Firebase; otherwise the event is ignored.
    Listen(LoginManager::OnFirebaseAuthTokenRefreshed, [login] {
        if (login->SignedInWithFirebase()) login->TryFirebaseAuth();
    });

    // Either event leads to the same request, and its answer arrives as OnPreAuthReady.
    Listen(NetworkManager::OnConnected, [] { PreAuth("OnConnectedToServer"); });
    Listen(LoginManager::OnConnectedBefore, [] { PreAuth("OnConnectedBefore"); });
    Listen(UserManager::OnPreAuthReady, &LoginView::OnPreAuthReady);

    Listen(LoginManager::OnConnectingToServerUpdated, &LoginView::RefreshLoader);
    Listen(LoginManager::OnLoggingWithFacebookUpdated, &LoginView::RefreshLoader);
    Listen(LoginManager::OnLoggingWithGuestUpdated, &LoginView::RefreshLoader);
    Listen(SimulatedIdentity::OnMailboxChanged, &LoginView::RefreshMailbox);
    Listen(Localisation::OnLanguageChanged, &LoginView::RefreshFooter);
}

void LoginView::WhenAddedToScene() {
    // Clears a connecting state left from an earlier visit, which would keep the loader up in
    // place of the buttons. It comes before TryConnectingIfSessionExists so that it cannot wipe
    // out the state of an attempt started there.
    LoginManager::Instance()->SetIsConnectingToServer(false);
    _testUserPrompt->SetActive(false);
    const bool isTester = UserManager::Instance()->IsTester();
    _buttonHostEnvironment->SetActive(isTester);
    _btnTestLogin->SetActive(isTester);
    const HostEnvironment environment = NetworkManager::Instance()->HostEnvironment();
    _textHostEnvironment->SetText(environment == HostEnvironment::Production ? "" : std::string(ToString(environment)));
    RefreshFooter();
    RefreshMailbox();
    TryConnectingIfSessionExists();
    // Kept in a member so that WhenDisabled can cancel it; otherwise the button could turn up
    // after the page was left and be waiting on the next visit.
    _supportWait = After(SupportButtonDelay, [this] { _loginSupportButton->SetActive(true); });
}

void LoginView::WhenDisabled() {
    _supportWait.Cancel();
    _loginSupportButton->SetActive(false);
    // Skipped while the game is quitting, so that shutdown does not reach for LoginManager.
    if (!Scene::HasQuit()) LoginManager::Instance()->SetIsConnectingToServer(false);
}

// Back closes one layer at a time: an open sign-in sheet swallows the key, then the mailbox goes,
// then the email form, and with none of these open the player is asked about quitting. The result
// is true on each path, so the key counts as handled here.
bool LoginView::HandleBack() {
    if (_signInSheet && _signInSheet->IsOpen()) return true;
    if (_mailbox->IsActive()) {
        _mailbox->Close();
    } else if (_loginWithEmail->IsActive()) {
        _loginWithEmail->Close();
    } else {
        ViewManager::Instance()->Alert(Localised("OYUNDAN ÇIKIŞ"), Localised("Oyundan çıkmak istediğine emin misin?"),
                                       Localised("ÇIKIŞ"), Engine::Quit, Localised("İPTAL"));
    }
    return true;
}

// A Facebook session is tried before a Firebase one, so a player who has both goes in with
// Facebook. With neither, nothing is sent and the page waits for a tap.
void LoginView::TryConnectingIfSessionExists() {
    LoginManager* login = LoginManager::Instance();
    if (login->SignedInWithFacebook()) {
        login->TryFacebookAuth();
    } else if (login->SignedInWithFirebase()) {
        login->TryFirebaseAuth();
    } else {
        Log::Info("No session.");
    }
}

// Chooses one identity, with guest before Facebook before Firebase, and leaves the other fields
// empty. A Firebase user, for example, is checked as (false, nullopt, UserId). If none of the
// three applies, no check is sent.
void LoginView::OnPreAuthReady() {
    const LoginManager* login = LoginManager::Instance();
    if (UserManager::Instance()->IsGuest()) {
        UserServices::CheckUser(true, std::nullopt, std::nullopt);
    } else if (const auto& session = login->CurrentFacebookSessionData()) {
        UserServices::CheckUser(false, session->Uid, std::nullopt);
    } else if (const auto& user = login->FirebaseUserData()) {
        UserServices::CheckUser(false, std::nullopt, user->UserId);
    }
}

// One running sign-in or connection is enough to count as busy. Both states are computed from the
// same flag, so the loader and the buttons are never switched on together, and no second sign-in
// can be tapped meanwhile.
void LoginView::RefreshLoader() {
    const LoginManager* login = LoginManager::Instance();
    const bool isBusy = login->IsLoggingInWithFacebook() || login->IsSigningUpWithEmail() ||
                        login->IsLoggingInWithApple() || login->IsLoggingInWithGuest() || login->IsConnectingToServer();
    _loading->SetActive(isBusy);
    _loginButtons->SetActive(!isBusy);
}

// The button is there only while the mailbox holds something; OnMailboxChanged and each showing of
// the page bring it up to date.
void LoginView::RefreshMailbox() {
    _buttonMailbox->SetActive(!SimulatedIdentity::Mailbox().empty());
}

// The two addresses fill the placeholders of the translated text, so the whole markup is set again
// when the language changes.
void LoginView::RefreshFooter() {
    _textFooter->SetMarkup(Localised("Login.Privacy", BuildSettings::MembershipUrl(), BuildSettings::KvkkUrl()));
}

void LoginView::OnClickHostEnvironment() {
    // Tester status is checked again at the tap; for anyone else the label is blanked and the
    // server stays as it is.
    if (!UserManager::Instance()->IsTester()) return _textHostEnvironment->SetText("");
    constexpr int EnvironmentCount = 3;
    NetworkManager* network = NetworkManager::Instance();
    // Steps to the next environment and wraps round: 0 goes to 1, and 2 goes to (2 + 1) % 3 = 0.
    // This relies on the enum's values running from 0 without gaps, and EnvironmentCount must
    // change with them.
    const auto next =
        static_cast<HostEnvironment>((static_cast<int>(network->HostEnvironment()) + 1) % EnvironmentCount);
    network->SetHostEnvironment(next);
    _textHostEnvironment->SetText(std::string(ToString(next)));
}

}  // namespace velmora
