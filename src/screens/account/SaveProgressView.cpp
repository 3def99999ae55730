/*
 * Offers to link a device-only account to Facebook or Apple, and builds the lobby button that
 * opens this offer. A tap starts a login in LoginManager, whose events lead on: a Facebook session
 * is linked through UserServices, an Apple sign-in through Firebase. The UserManager events that
 * report the link bring the reward and close the popup. A session of another Facebook account than
 * the linked one restarts the app instead.
 */
#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"
#include "platform/Device.h"
#include "screens/account/ProviderButtons.h"
#include "screens/account/SaveProgressButton.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/animation/ViewAnimation.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

// Only the number the counter shows; the chips announced at the end come with the link event.
constexpr std::int64_t AdvertisedReward = 10'000;

/// Links an account that lives on this device only to Facebook or, on iOS, to Apple.
class SaveProgressView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void OnFacebookSessionCame();
    void OnFacebookSessionChanged();
    Task<> CloseWithReward(std::int64_t chips);
    void RefreshButtons();

    ViewAnimation* _animation = nullptr;
    IncreasingText* _textChips = nullptr;
    Button* _buttonFacebook = nullptr;
    Button* _buttonApple = nullptr;
    // Holds both buttons off from the moment the link is reported until the view is next added to
    // the scene.
    bool _isLinked = false;
};

const ViewRegistration<SaveProgressView> Registration(ViewKey::SaveProgress);

void SaveProgressView::Build(SceneObject& root) {
    const kit::Node gift =
        kit::Panel({kit::Label(Localised("SaveProgress.Gift"), theme::Caption),
                    kit::Row{kit::Picture("common/chip", 84, 84), kit::Counter(_textChips, theme::Display)}.Gap(16)},
                   theme::Well)
            .Gap(4);
    const kit::Node offer =
        kit::Column{kit::Paragraph(Localised("SaveProgress.Message")).Wide(), gift.Wide(),
                    kit::FacebookButton(_buttonFacebook, Localised("SaveProgress.Facebook")).Width(620),
                    kit::AppleButton(_buttonApple, Localised("SaveProgress.Apple")).Width(620)};
    _animation = kit::Popup(root, Localised("SaveProgress.Title"), {1200, Auto},
                            kit::Row{kit::Picture("account/safe", 440, 440), offer.Gap(28).Width(620)}.Gap(36))
                     .Animation;
}

void SaveProgressView::WhenEnabled() {
    Listen(_animation->OnShowAnimationEnded, [this] { _textChips->UpdateValuesAsync(AdvertisedReward, 0, 0.25s); });
    Listen(_buttonFacebook->OnClick, [] { LoginManager::Instance()->LoginWithFacebook(true); });
    Listen(_buttonApple->OnClick, [] { LoginManager::Instance()->QuickAppleLogin(); });
    Listen(LoginManager::OnLoggingWithFacebookUpdated, &SaveProgressView::RefreshButtons);
    Listen(LoginManager::OnLoggingWithAppleUpdated, &SaveProgressView::RefreshButtons);
    Listen(LoginManager::OnFacebookSessionCame, &SaveProgressView::OnFacebookSessionCame);
    Listen(LoginManager::OnFacebookSessionChanged, &SaveProgressView::OnFacebookSessionChanged);
    // Signing in with Apple is half the way: the link goes through Firebase, and
    // OnLinkedWithFirebase then closes the view.
    Listen(LoginManager::OnSignInWithAppleSuccessful, [] { LoginManager::Instance()->TryLinkFirebase(); });
    Listen(UserManager::OnLinkedWithFirebase, &SaveProgressView::CloseWithReward);
    Listen(UserManager::OnLinkedWithFacebook, [this](std::int64_t reward) {
        // The event alone does not close the view; the account must hold a Facebook link by now.
        if (UserManager::Instance()->HasLinkedFacebook()) CloseWithReward(reward);
    });
    Listen(NetworkManager::OnConnectionLost, [] {
        // Without the mark that OnFacebookSessionChanged sets, a lost connection is left alone
        // here.
        if (LoginManager::Instance()->SwitchedAccount()) ViewManager::Instance()->Restart();
    });
}

void SaveProgressView::WhenAddedToScene() {
    const UserManager* user = UserManager::Instance();
    _buttonFacebook->SetActive(!user->IsAuthorizedWithFacebook());
    _buttonApple->SetActive(MobileDeviceHelper::IsIOS() && !user->IsAuthorizedWithApple());
    _textChips->Reset();
    // RefreshButtons reads this, so it is cleared first; otherwise a view opened again would keep
    // its buttons off.
    _isLinked = false;
    RefreshButtons();
}

// Each button waits for its own provider, so a Facebook login under way leaves Apple's usable.
void SaveProgressView::RefreshButtons() {
    const LoginManager* login = LoginManager::Instance();
    _buttonFacebook->SetInteractable(!_isLinked && !login->IsLoggingInWithFacebook());
    _buttonApple->SetInteractable(!_isLinked && !login->IsLoggingInWithApple());
}

void SaveProgressView::OnFacebookSessionCame() {
    Log::Info("SYNCING USER DATA WITH FACEBOOK!!!!!");
    const UserManager* user = UserManager::Instance();
    const auto& session = LoginManager::Instance()->CurrentFacebookSessionData();
    // Three cases: no Facebook linked yet links this session; a linked "100" with a session of
    // "200" switches accounts; the same id, or no session, changes nothing.
    if (!user->HasLinkedFacebook()) {
        UserServices::LinkFacebookWithGuest(session);
    } else if (session && session->Uid != user->FbUid()) {
        OnFacebookSessionChanged();
    } else {
        Log::Info("User has already linked account, no worries.");
    }
}

void SaveProgressView::OnFacebookSessionChanged() {
    Log::Info("OnFacebookSessionChanged");
    // Set before the restart, since the OnConnectionLost listener above looks at it.
    LoginManager::Instance()->SetSwitchedAccount(true);
    NetworkManager::Instance()->RestartAppWithNewSession();
}

Task<> SaveProgressView::CloseWithReward(std::int64_t chips) {
    _isLinked = true;
    RefreshButtons();
    // The reward waits until the popup has gone, and a link worth 0 chips shows none.
    co_await _animation->AnimateHide();
    if (chips > 0) ViewManager::Instance()->RewardChipAdded(chips, [] {});
}

}  // namespace

void SaveProgressButton::Build(SceneObject& root) {
    const kit::Node picture =
        kit::Box{kit::Picture("account/safe", 96, 96),
                 kit::Picture("account/social", 36, 36).At(Anchor::BottomRight).Bind(_imageFacebook),
                 kit::Icon("phone_iphone", 36).At(Anchor::BottomLeft).Bind(_imageApple)}
            .Size(120, 84);
    kit::BuildOn(root, kit::Shortcut(picture, Localised("SaveProgress.Button")).Tappable(_button));
    root.SetName("save_progress");
}

void SaveProgressButton::WhenStarted() {
    // Decided at the start; WhenEnabled does not look again.
    SetActive(UserManager::Instance()->ProgressUnsaved());
}

void SaveProgressButton::WhenEnabled() {
    Listen(_button->OnClick, [] { ViewManager::Instance()->Show(ViewKey::SaveProgress); });
    Listen(LoginManager::OnLoggingWithFacebookUpdated, &SaveProgressButton::ShowProviders);
    Listen(LoginManager::OnLoggingWithAppleUpdated, &SaveProgressButton::ShowProviders);
}

// Both login events come here with their flag, so either login hides both badges, and its end
// brings them back, Apple's on iOS only.
void SaveProgressButton::ShowProviders(bool isLoggingIn) {
    _imageFacebook->SetActive(!isLoggingIn);
    _imageApple->SetActive(!isLoggingIn && MobileDeviceHelper::IsIOS());
}

}  // namespace velmora
