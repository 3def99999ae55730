/*
 * Declares the login page as a View that overrides the build and lifecycle hooks and keeps
 * pointers to the buttons, texts and panels it works with after the build. Each pointer starts as
 * null, so none may be used before it has been assigned.
 */
#pragma once

#include "screens/login/LoginIntroAnimation.h"
#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

// Forward declarations are enough because the members below are only pointers; code that calls
// into these classes has to include their full headers.
class LoginWithEmail;
class SimulatedMailboxSheet;
class SimulatedSignInSheet;

/// The first page. It offers the login roads and conducts the first two steps of the handshake.
class LoginView : public View {
public:
    bool HandleBack() override;

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Scenery(LoginIntroAnimation::Parts& intro);
    kit::Node Roads();
    kit::Node TesterTools();

    void TryConnectingIfSessionExists();
    void OnPreAuthReady();
    void RefreshLoader();
    void RefreshMailbox();
    void RefreshFooter();
    void OnClickHostEnvironment();

    Button* _btnFacebookLogin = nullptr;
    Button* _btnEmailLogin = nullptr;
    Button* _btnGuest = nullptr;
    Button* _btnAppleLogin = nullptr;
    Button* _btnTestLogin = nullptr;
    Button* _buttonHostEnvironment = nullptr;
    Button* _buttonMailbox = nullptr;
    Text* _textHostEnvironment = nullptr;
    Text* _textFooter = nullptr;
    SceneObject* _loading = nullptr;
    SceneObject* _loginButtons = nullptr;
    SceneObject* _loginSupportButton = nullptr;
    SceneObject* _testUserPrompt = nullptr;
    LoginWithEmail* _loginWithEmail = nullptr;
    SimulatedMailboxSheet* _mailbox = nullptr;
    SimulatedSignInSheet* _signInSheet = nullptr;
    Task<> _supportWait;
};

}  // namespace velmora
