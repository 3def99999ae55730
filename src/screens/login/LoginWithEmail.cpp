/*
 * Builds the e-mail panel's three forms and connects them to LoginManager. Each form trims and
 * checks its own input, then raises a static event; LoginWithEmail listens to those events, calls
 * the manager and swaps forms through ChangeState. The manager reports back through events too,
 * which enable or disable the login and sign-up buttons. The forms' events are static, so all
 * instances of a form share them.
 */
#include "screens/login/LoginWithEmail.h"

#include "core/StringExtensions.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/InputField.h"
#include "model/account/LoginManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

// The alert in CheckPassword spells out the same 6 in its text, so the two must change together.
constexpr int ShortestPassword = 6;
constexpr float FormWidth = 760;
constexpr Seconds FadeDuration = 0.5s;

// An earlier fade on the group is killed first, or the two would pull its alpha in different
// directions. From(0) restarts the fade at transparent, whatever alpha the last one left.
void FadeIn(CanvasGroup* group) {
    Tween::Kill(group);
    Tween::Fade(group, 1, FadeDuration).From(0);
}

std::string Trimmed(const InputField* input) {
    return StringExtensions::Trim(input->Value());
}

bool CheckEmail(const std::string& email) {
    if (StringExtensions::IsValidEmail(email)) return true;
    ViewManager::Instance()->Alert(Localised("Geçersiz E-posta"),
                                   Localised("Lütfen geçerli bir e-posta adresi girin."));
    return false;
}

kit::Node EmailInput(InputField*& field) {
    return kit::Input(field, Localised("Login.Form.Email")).Name("address").Width(FormWidth);
}

// The callback holds a reference to the caller's pointer, not its value at this moment, because
// the field may not exist until the node is built. The pointer must therefore outlive the build,
// as the forms' members do.
kit::Node PasswordInput(InputField*& field, const char* placeholderKey, const char* name) {
    return kit::Input(field, Localised(placeholderKey)).Name(name).Width(FormWidth).Then([&field](SceneObject&) {
        field->SetPassword(true);
    });
}

kit::Node SubmitButton(Button*& button, const char* key) {
    return kit::Button(button, Localised(key), theme::Gold).Name("submit").Width(FormWidth);
}

// The tap handler keeps a reference to the event. The events passed here are static members, so
// they outlive the button.
kit::Node NavigationButton(const char* key, const char* name, Event<>& event) {
    return kit::Button(Localised(key), theme::Slate.Sized(30)).Name(name).Size(368, 84).OnTap([&event] {
        event.Raise();
    });
}

}  // namespace

// The limit is inclusive: six characters pass and five raise the alert. It is static so that
// SimulatedMailboxSheet can hold a new password to the same rule.
bool EmailForm::CheckPassword(const std::string& password) {
    if (StringExtensions::CharacterCount(password) >= ShortestPassword) return true;
    ViewManager::Instance()->Alert(Localised("Geçersiz Şifre"), Localised("Şifre uzunluğu en az 6 karakter olmalı."));
    return false;
}

// The button pointer comes in by reference because it is filled in by the build itself. The inputs
// are collected, and the pointer copied into their listeners, only after BuildOn, when both exist.
void EmailForm::BuildForm(SceneObject& root, std::vector<kit::Node> rows, Button*& submit) {
    kit::BuildOn(root, kit::Column{}.Children(std::move(rows)).Gap(theme::Gap).Bind(_canvasGroup));
    _inputs = root.GetAllInChildren<InputField>();
    for (InputField* input : _inputs) ListenUntilDestroyed(input->OnSubmit, [submit] { submit->Click(); });
}

// front() needs at least one input, which each of the three forms has; a form built without an
// InputField would break here.
void EmailForm::WhenAddedToScene() {
    FadeIn(_canvasGroup);
    for (InputField* input : _inputs) input->SetText("");
    _inputs.front()->Focus();
}

void LoginForm::Build(SceneObject& root) {
    BuildForm(root,
              {EmailInput(_inputEmail), PasswordInput(_inputPassword, "Login.Form.Password", "password"),
               SubmitButton(_buttonLogin, "Login.Form.Submit"),
               kit::Row{NavigationButton("Login.Form.Forgot", "forgot_password", OnNavigateForgotPassword),
                        NavigationButton("Login.Form.GoToSignup", "go_to_signup", OnNavigateSignup)}
                   .Gap(theme::Gap)},
              _buttonLogin);
}

void LoginForm::WhenEnabled() {
    // The event reports changes only, so the present state is read once here. Otherwise a login
    // already running when the form is enabled would leave the button active.
    _buttonLogin->SetInteractable(!LoginManager::Instance()->IsLoggingInWithEmail());
    Listen(LoginManager::OnLoggingWithEmailUpdated, [this](bool busy) { _buttonLogin->SetInteractable(!busy); });
    Listen(_buttonLogin->OnClick, &LoginForm::OnClickLogin);
}

// The && stops at the first failed check, so one click shows at most one alert. The password is
// trimmed here, at sign-up and in the mailbox sheet alike; trimming in only some of them would
// make the same typed password differ.
void LoginForm::OnClickLogin() {
    const std::string email = Trimmed(_inputEmail);
    const std::string password = Trimmed(_inputPassword);
    if (CheckEmail(email) && CheckPassword(password)) OnLogin.Raise(email, password);
}

void SignupForm::Build(SceneObject& root) {
    BuildForm(root,
              {EmailInput(_inputEmail), PasswordInput(_inputPassword, "Login.Form.Password", "password"),
               PasswordInput(_inputPasswordRepeat, "Login.Form.PasswordRepeat", "password_repeat"),
               SubmitButton(_buttonSignup, "Login.Signup.Submit"),
               NavigationButton("Login.Form.GoToLogin", "go_to_login", OnNavigateLogin)},
              _buttonSignup);
}

void SignupForm::WhenEnabled() {
    _buttonSignup->SetInteractable(!LoginManager::Instance()->IsSigningUpWithEmail());
    Listen(LoginManager::OnSigningUpWithEmailUpdated, [this](bool busy) { _buttonSignup->SetInteractable(!busy); });
    Listen(_buttonSignup->OnClick, &SignupForm::OnClickSignup);
}

void SignupForm::OnClickSignup() {
    const std::string email = Trimmed(_inputEmail);
    const std::string password = Trimmed(_inputPassword);
    // An empty address ends the click silently, before CheckEmail can alert. The checks run from
    // left to right and stop at the first failure, so alerts don't pile up.
    if (email.empty() || !CheckEmail(email) || !CheckPassword(password)) return;
    // Both sides are trimmed, so a stray space around the repeated password does not count as a
    // difference.
    if (Trimmed(_inputPasswordRepeat) != password) {
        return ViewManager::Instance()->Alert(Localised("Geçersiz Şifre"), Localised("Şifreler aynı olmalıdır."));
    }
    OnSignup.Raise(email, password);
}

void ForgotPasswordForm::Build(SceneObject& root) {
    BuildForm(root,
              {kit::Paragraph(Localised("Login.Forgot.Hint")).Width(FormWidth), EmailInput(_inputEmail),
               SubmitButton(_buttonForgotPassword, "Login.Forgot.Submit"),
               NavigationButton("Login.Form.GoToLogin", "go_to_login", OnNavigateLogin)},
              _buttonForgotPassword);
}

void ForgotPasswordForm::WhenEnabled() {
    Listen(_buttonForgotPassword->OnClick, [this] {
        if (const std::string email = Trimmed(_inputEmail); CheckEmail(email)) OnForgotPassword.Raise(email);
    });
}

// The panel has a canvas group of its own on the root, apart from the one in each form, so
// switching forms fades the form alone while closing fades the whole panel. Only the login form
// starts visible, in step with the initial _currentState.
void LoginWithEmail::Build(SceneObject& root) {
    _canvasGroup = root.Add<CanvasGroup>();
    _popup = kit::PopupFrame(root, "", {920, Auto},
                             kit::Column{kit::Widget(_loginForm), kit::Widget(_signupForm).Hidden(),
                                         kit::Widget(_forgotPasswordForm).Hidden(),
                                         kit::Label(Localised("Identity.EmailNote"), theme::Small)}
                                 .Gap(theme::Gap)
                                 .Pad({0, 12, 0, 0}));
}

void LoginWithEmail::WhenEnabled() {
    // Makes a handler for one target state. The inner lambda copies the state, since the outer
    // parameter is gone by the time an event fires.
    const auto goTo = [this](LoginFormState state) { return [this, state] { ChangeState(state); }; };
    Listen(_popup.Close->OnClick, &LoginWithEmail::Close);
    Listen(LoginForm::OnNavigateSignup, goTo(LoginFormState::Signup));
    Listen(LoginForm::OnNavigateForgotPassword, goTo(LoginFormState::ForgotPassword));
    Listen(SignupForm::OnNavigateLogin, goTo(LoginFormState::Login));
    Listen(ForgotPasswordForm::OnNavigateLogin, goTo(LoginFormState::Login));
    // A successful sign-up leads back to the login form, whose inputs are cleared as it appears,
    // so the player types the new credentials there.
    Listen(LoginManager::OnSignupWithEmailSuccessful, goTo(LoginFormState::Login));
    Listen(LoginForm::OnLogin, std::bind_front(&LoginManager::LoginWithEmail, LoginManager::Instance()));
    Listen(SignupForm::OnSignup, std::bind_front(&LoginManager::SignUpWithEmail, LoginManager::Instance()));
    // The panel returns to the login form right after the request, without looking at its outcome.
    Listen(ForgotPasswordForm::OnForgotPassword, [this](const std::string& email) {
        LoginManager::Instance()->SendPasswordResetEmail(email);
        ChangeState(LoginFormState::Login);
    });
}

// Undoes what Close left behind, which is blocked input and an alpha of 0, and starts again at the
// login form whichever form was used last.
void LoginWithEmail::WhenAddedToScene() {
    _canvasGroup->SetInteractable(true);
    FadeIn(_canvasGroup);
    ChangeState(LoginFormState::Login);
}

void LoginWithEmail::ChangeState(LoginFormState state) {
    // Indexed by the enum's value, so the order must match LoginFormState: ForgotPassword is 2 and
    // picks "Login.Forgot.Title". A state added without a title makes at() throw.
    static constexpr std::array Titles{"Login.Form.Title", "Login.Signup.Title", "Login.Forgot.Title"};
    _currentState = state;
    _popup.Title->SetText(Localised(Titles.at(static_cast<std::size_t>(state))));
    _loginForm->SetActive(state == LoginFormState::Login);
    _signupForm->SetActive(state == LoginFormState::Signup);
    _forgotPasswordForm->SetActive(state == LoginFormState::ForgotPassword);
}

// Input is blocked before the fade starts, so the buttons don't react during the half second in
// which the panel is still visible. The panel is switched off only on completion, because doing it
// at once would cut the fade short.
void LoginWithEmail::Close() {
    _canvasGroup->SetInteractable(false);
    Tween::Kill(_canvasGroup);
    Tween::Fade(_canvasGroup, 0, FadeDuration).OnComplete([this] { SetActive(false); });
}

}  // namespace velmora
