#pragma once

#include "engine/scene/Component.h"
#include "ui/Kit.h"

namespace velmora {

/// A form of the e-mail panel: it fades in, with empty inputs, each time it is switched to.
class EmailForm : public Component {
public:
    /// Alerts, and answers false, for a password that is too short.
    static bool CheckPassword(const std::string& password);

protected:
    /// `submit` is what Enter presses in any of the inputs.
    void BuildForm(SceneObject& root, std::vector<kit::Node> rows, Button*& submit);
    void WhenAddedToScene() override;

private:
    CanvasGroup* _canvasGroup = nullptr;
    std::vector<InputField*> _inputs;
};

class LoginForm : public EmailForm {
public:
    /// The address and the password, both trimmed and checked.
    static inline Event<std::string, std::string> OnLogin;
    static inline Event<> OnNavigateSignup;
    static inline Event<> OnNavigateForgotPassword;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnClickLogin();

    InputField* _inputEmail = nullptr;
    InputField* _inputPassword = nullptr;
    Button* _buttonLogin = nullptr;
};

class SignupForm : public EmailForm {
public:
    static inline Event<std::string, std::string> OnSignup;
    static inline Event<> OnNavigateLogin;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnClickSignup();

    InputField* _inputEmail = nullptr;
    InputField* _inputPassword = nullptr;
    InputField* _inputPasswordRepeat = nullptr;
    Button* _buttonSignup = nullptr;
};

class ForgotPasswordForm : public EmailForm {
public:
    static inline Event<std::string> OnForgotPassword;
    static inline Event<> OnNavigateLogin;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    InputField* _inputEmail = nullptr;
    Button* _buttonForgotPassword = nullptr;
};

enum class LoginFormState { Login, Signup, ForgotPassword };

/// The login page's e-mail panel: three forms, one at a time.
class LoginWithEmail : public Component {
public:
    LoginFormState CurrentState() const { return _currentState; }
    void ChangeState(LoginFormState state);
    /// Fades out, then switches itself off.
    void Close();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    LoginFormState _currentState = LoginFormState::Login;
    kit::PopupParts _popup;
    CanvasGroup* _canvasGroup = nullptr;
    LoginForm* _loginForm = nullptr;
    SignupForm* _signupForm = nullptr;
    ForgotPasswordForm* _forgotPasswordForm = nullptr;
};

}  // namespace velmora
