/*
 * Lets the player type a new name and sends it to the server once its length and the player's gems
 * allow it. Both buttons and the input's submit end in one handler, which raises an alert, sends
 * the request or opens the gem shop. The handler never closes the panel: that waits for the
 * UserManager event that reports the changed name.
 */
#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/InAppProductType.h"
#include "screens/account/AvatarPicture.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

// Both bounds are inclusive and apply to the trimmed name: 6 and 32 characters pass, 5 and 33 are
// refused.
constexpr int ShortestName = 6;
constexpr int LongestName = 32;

/// Renames the player. It checks the length and the cost; every other check is the server's.
class UpdateUsernameView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void OnClickUpdate();
    void OnUsernameUpdated();

    PanelAnimation* _panel = nullptr;
    AvatarPicture* _avatar = nullptr;
    Text* _textCurrentName = nullptr;
    InputField* _inputName = nullptr;
    Button* _buttonFree = nullptr;
    Button* _buttonGems = nullptr;
};

const ViewRegistration<UpdateUsernameView> Registration(ViewKey::UpdateUsername);

void UpdateUsernameView::Build(SceneObject& root) {
    const Localised change("Profile.UpdateUsername.Free");
    _panel =
        kit::PanelPopup(
            root, Localised("Profile.UpdateUsername.Title"), {980, Auto},
            kit::Column{
                kit::Row{kit::Widget(_avatar, 130.0f), kit::Label(_textCurrentName, theme::Heading)}.Gap(theme::Gap),
                kit::Paragraph(Localised("Profile.UpdateUsername.Message")).Wide(),
                kit::Input(_inputName, Localised("Profile.UpdateUsername.Placeholder")).Name("username").Width(780),
                kit::Button(_buttonFree, change, theme::Gold).Name("save"),
                kit::ButtonOf({kit::Label(change, theme::Gold.Label), kit::Picture("common/gem", 48, 48)}, theme::Gold)
                    .Tappable(_buttonGems)
                    .Name("save_with_gems")}
                .Gap(30))
            .Panel;
}

void UpdateUsernameView::WhenEnabled() {
    Listen(_buttonFree->OnClick, &UpdateUsernameView::OnClickUpdate);
    Listen(_buttonGems->OnClick, &UpdateUsernameView::OnClickUpdate);
    Listen(_inputName->OnSubmit, &UpdateUsernameView::OnClickUpdate);
    Listen(UserManager::OnUsernameUpdated, &UpdateUsernameView::OnUsernameUpdated);
}

void UpdateUsernameView::WhenAddedToScene() {
    _buttonFree->SetActive(true);
    _buttonGems->SetActive(false);
    _avatar->ShowSelf();
    _textCurrentName->SetText(UserManager::Instance()->DisplayName());
    // Clears what an earlier visit left in the field, so an abandoned name can't be submitted by
    // mistake.
    _inputName->SetText("");
    _inputName->Focus();
}

void UpdateUsernameView::OnClickUpdate() {
    // Trimming comes before counting, so blanks can't pad a short name: "  Anna  " counts as 4 and
    // is refused. The trimmed text is also what gets sent.
    const std::string name = StringExtensions::Trim(_inputName->Value());
    const int length = StringExtensions::CharacterCount(name);
    const UserManager* user = UserManager::Instance();
    if (length < ShortestName || length > LongestName) {
        ViewManager::Instance()->Alert(Localised("Profile.UpdateUsername.InvalidUsername.Title"),
                                       Localised("Profile.UpdateUsername.InvalidUsername.Message"));
    } else if (user->Gems() >= user->UsernameUpdateCost()) {
        // A balance equal to the cost is enough: 50 gems pay for a cost of 50. Nothing is deducted
        // here, and the panel stays open with the typed name until OnUsernameUpdated runs.
        UserServices::ChangeUsername(name);
    } else {
        ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Gems);
    }
}

// Reads the name back from UserManager instead of the input field, so the message shows the name
// that is now held.
void UpdateUsernameView::OnUsernameUpdated() {
    ViewManager::Instance()->Alert(
        Localised("Profile.UpdateUsername.Success.Title"),
        Localised("Profile.UpdateUsername.Success.Message", UserManager::Instance()->Username()));
    _panel->Hide();
}

}  // namespace
}  // namespace velmora
