/*
 * Draws two dialogs on top of SimulatedIdentity, one for sign-in prompts and one for mails. The
 * sign-in sheet builds a fresh popup for each prompt, destroys it on the answer and hands the
 * outcome to the prompt's callback. The mailbox sheet is built once and refilled whenever it is
 * added to the scene; its buttons pass the mail on show back to SimulatedIdentity.
 */
#include "screens/login/SimulatedIdentitySheets.h"

#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "screens/login/LoginWithEmail.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

kit::Node SimulatedBadge() {
    return kit::Row{kit::Icon("science", 30), kit::Label(Localised("Identity.Simulated"), theme::Strong.Sized(24))}
        .Gap(8)
        .Pad({22, 8})
        .Background(ShapeStyle{theme::color::PlumLight, theme::color::PlumDark, ShapeStyle::Round});
}

kit::Node AccountRow(const std::string& name) {
    return kit::Row{kit::Picture("avatars/Avatar-Default-200", 76, 76), kit::Label(name, theme::Heading), kit::Spacer(),
                    kit::Icon("chevron_right", 52, theme::color::Gold)}
        .Gap(theme::Gap)
        .Pad({24, 14})
        .Background(theme::Card)
        .Wide();
}

}  // namespace

void SimulatedSignInSheet::WhenEnabled() {
    Listen(SimulatedIdentity::OnPrompt, &SimulatedSignInSheet::Open);
    // Back also arrives here while no prompt is waiting; Answer then finds no callback and
    // returns.
    Listen(Input::OnBack, [this] { Answer(IdentityOutcome::Cancelled); });
}

// A prompt that is still waiting is cancelled first, so its caller gets an answer and its popup is
// destroyed before _prompt and _sheet are overwritten.
void SimulatedSignInSheet::Open(const SimulatedSignInPrompt& prompt) {
    Answer(IdentityOutcome::Cancelled);
    _prompt = prompt;
    std::vector<kit::Node> rows{SimulatedBadge(),
                                kit::Paragraph(Localised("Identity.Prompt.Hint"), theme::Caption).Wide()};
    for (std::size_t i = 0; i < prompt.AccountNames.size(); ++i) {
        // The node's name counts from 1 and the answer from 0: tapping "account_1" reports account
        // 0. The index is captured by value because the loop has ended by the time of a tap.
        rows.push_back(AccountRow(prompt.AccountNames[i]).Name(fmt::format("account_{}", i + 1)).OnTap([this, i] {
            Answer(IdentityOutcome::Success, i);
        }));
    }
    rows.push_back(
        kit::Button(Localised("Identity.Prompt.Fail"), theme::Slate.Sized(30)).Name("fail").Height(84).OnTap([this] {
            Answer(IdentityOutcome::Failed);
        }));

    _sheet = kit::Build(*Object(), kit::Box{}.Fill());
    const bool isFacebook = prompt.From == SimulatedSignInPrompt::Provider::Facebook;
    const auto popup = kit::PopupFrame(*_sheet, Localised(isFacebook ? "Login.Facebook" : "Login.Apple"), {880, Auto},
                                       kit::Column{}.Children(std::move(rows)).Gap(18));
    Listen(popup.Close->OnClick, [this] { Answer(IdentityOutcome::Cancelled); });
}

// The callback is taken out of _prompt before anything else, so a second answer to the same prompt
// finds null and does nothing. The popup goes before the callback runs, which lets the callback
// open another prompt without losing it. On failure or cancellation the account stays at the
// default 0, which is also the first account's index, so the receiver has to look at the outcome
// first.
void SimulatedSignInSheet::Answer(IdentityOutcome outcome, std::size_t account) {
    const auto answer = std::exchange(_prompt.Answer, nullptr);
    if (!answer) return;
    _sheet->Destroy();
    answer(outcome, account);
}

void SimulatedMailboxSheet::Build(SceneObject& root) {
    // Captures only `this`, so _mail is read at the tap and the mail then on show is the one
    // discarded.
    const auto discard = [this] {
        SimulatedIdentity::Discard(_mail);
        Close();
    };
    const kit::Node letter =
        kit::Panel({kit::Label(_textTo, theme::Caption).Wide(), kit::Divider(), kit::Paragraph(_textBody).Wide(),
                    kit::Input(_inputPassword, Localised("Login.Form.Password")).Name("new_password")},
                   theme::Card);
    _panel =
        kit::PanelPopup(root, Localised("Identity.Mail.Title"), {920, Auto},
                        kit::Column{SimulatedBadge(), letter.Wide(),
                                    kit::Row{kit::Button(Localised("Identity.Mail.Discard"), theme::Slate)
                                                 .Name("discard")
                                                 .Width(240)
                                                 .OnTap(discard),
                                             kit::Button(_buttonLink, "", theme::Gold).Name("follow_link").Width(460)}
                                        .Gap(theme::Gap)}
                            .Gap(28))
            .Panel;
    // Possible only after the build above, which sets the pointer.
    _inputPassword->SetPassword(true);
    Listen(_buttonLink->OnClick, &SimulatedMailboxSheet::FollowLink);
}

// With no mail to show, the sheet switches itself off again. Otherwise _mail takes a copy of the
// last entry, so the buttons keep acting on the mail on show even if a newer one arrives. The
// password field is emptied each time and appears only for a reset.
void SimulatedMailboxSheet::WhenAddedToScene() {
    const auto mails = SimulatedIdentity::Mailbox();
    if (mails.empty()) return SetActive(false);
    _mail = mails.back();
    const bool isReset = _mail.For == SimulatedMail::Purpose::ResetPassword;
    _textTo->SetText(Localised("Identity.Mail.To", _mail.To));
    _textBody->SetText(Localised(isReset ? "Identity.Mail.Reset" : "Identity.Mail.Verify"));
    _buttonLink->Label()->SetText(Localised(isReset ? "Identity.Mail.ResetAction" : "Identity.Mail.VerifyAction"));
    _inputPassword->SetText("");
    _inputPassword->SetActive(isReset);
}

// A password that is too short leaves the sheet open for another try. A verification mail skips
// that check and passes along the content of the hidden field, which was cleared when the sheet
// appeared.
void SimulatedMailboxSheet::FollowLink() {
    const bool isReset = _mail.For == SimulatedMail::Purpose::ResetPassword;
    const std::string password = StringExtensions::Trim(_inputPassword->Value());
    if (isReset && !EmailForm::CheckPassword(password)) return;
    SimulatedIdentity::FollowLink(_mail, password);
    ViewManager::Instance()->Toast(Localised(isReset ? "Identity.Mail.WasReset" : "Identity.Mail.Verified"));
    Close();
}

void SimulatedMailboxSheet::Close() {
    _panel->Hide();
}

}  // namespace velmora
