/*
 * Lets the player share a referral code and redeem one from somebody else. The screen is described
 * in pieces by Offer, OwnCode and Claim, and the pointers those pieces refer to are bound once
 * Build turns them into scene objects. WhenAddedToScene then fills in the reward and the code from
 * UserManager. Claims leave through UserServices and invitations through DeviceServices.
 */
#include "core/BuildSettings.h"
#include "core/DeviceServices.h"
#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/referral/ReferralProgressData.h"
#include "screens/account/AvatarPicture.h"
#include "screens/lobby/LobbyMenu.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/popups/InformativePopup.h"
#include "ui/widgets/ButtonBehaviours.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

/// Shares the player's own referral code, and claims somebody else's.
class ReferralView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    kit::Node Offer();
    kit::Node OwnCode();
    kit::Node Claim();
    void OnClickClaim();
    void OnClickShare();

    InputField* _inputCode = nullptr;
    Text* _textCode = nullptr;
    ChipLabel* _maxWin = nullptr;
    AvatarPicture *_inviter = nullptr, *_guest = nullptr;
    InformativePopup* _rules = nullptr;
};

const ViewRegistration<ReferralView> Registration(ViewKey::Referral);

const LobbyWidget MenuItem(LobbyPlace::Menu, 10, [] {
    const auto open = [] { ViewManager::Instance()->Show(ViewKey::Referral); };
    return LobbyMenuButton::Item("group_add", Localised("Lobby.Menu.Referral"), open).Name("referral");
});

/// Two friends and what they share.
kit::Node Hero(AvatarPicture*& inviter, AvatarPicture*& guest) {
    // The pointers come in by reference, so building the two picture widgets fills the view's own
    // members.
    return kit::Box{kit::Glow(560),
                    kit::Widget(inviter, 190.0f).Offset({-170, 60}),
                    kit::Widget(guest, 190.0f).Offset({170, 60}),
                    kit::Picture("shop/chips_3", 190).Offset({-140, -90}),
                    kit::Picture("shop/chips_2", 170).Offset({140, -95}),
                    kit::Picture("rewards/gift_box", 240).Offset({0, -40})}
        .Size(540, 340);
}

// Icon and text are paired by position: the icon at index 0 goes with the key Referral.Rule1, the
// one at 3 with Referral.Rule4. A new icon therefore needs a text with the next number.
kit::Node Rules() {
    constexpr const char* Icons[] = {"share", "person_add", "looks_one", "redeem"};
    kit::Column rules;
    for (int i = 0; i < std::ssize(Icons); ++i) {
        const Localised rule(fmt::format("Referral.Rule{}", i + 1));
        rules.Children({kit::Row{kit::Icon(Icons[i], 60, theme::color::Gold),
                                 kit::Paragraph(rule, theme::Body.Sized(31)).Align(Anchor::Left).Width(860)}
                            .Background(theme::Card)
                            .Height(116)
                            .Wide()
                            .Gap(26)});
    }
    return rules.Gap(14);
}

// The order matters: _inputCode is bound while the panel is built, so listening to it has to come
// after PanelPopup. The rules popup is built on the same root, as a sibling of the panel.
void ReferralView::Build(SceneObject& root) {
    const kit::Node content = kit::Row{Offer(), kit::Column{OwnCode(), Claim()}.Width(760).Gap(22)}.Gap(36);
    kit::PanelPopup(root, Localised("Referral.Title"), {1480, Auto}, content).Panel->ClosesThroughView = true;
    kit::Build(root, kit::Informative(_rules, Localised("Referral.Rules"), {1120, Auto}, Rules()));
    Listen(_inputCode->OnSubmit, &ReferralView::OnClickClaim);
    // Empties the field on a restart, so a half-typed code does not carry over. The listener lasts
    // until destruction because the restart may come while the view is closed.
    ListenUntilDestroyed(ViewManager::OnRestarted, [this] { _inputCode->SetText(""); });
}

kit::Node ReferralView::Offer() {
    return kit::Column{
        Hero(_inviter, _guest), kit::Paragraph(Localised("Referral.MaxWin")).Wide(),
        kit::Chips(_maxWin, theme::Display.Sized(72)),
        kit::Button(Localised("Referral.Rules"), theme::Slate.Sized(30)).Name("rules").Size(280, 80).OnTap([this] {
            // Reads _rules at the moment of the tap. The popup is built after this button is
            // described, so a copy of the pointer taken here would still be null.
            _rules->Show();
        })}
        .Width(580)
        .Gap(16);
}

kit::Node ReferralView::OwnCode() {
    // _textCode is still null while this row is described, so the copy button gets a reference to
    // the pointer and can see the label once it is bound.
    const kit::Node ticket =
        kit::Row{kit::Label(_textCode, theme::Display.Sized(76)).Grow(),
                 kit::IconButton("content_copy").Name("copy_code").With<CopyToClipboardButton>(std::ref(_textCode))}
            .Background(theme::Well.Bordered(theme::color::Hairline, 3))
            .Size(560, 120)
            .Pad({20, 0});
    const kit::Node share = kit::ButtonOf(
        {kit::Icon("share", 44, theme::color::OnGold), kit::Label(Localised("Referral.Share"), theme::Gold.Label)},
        theme::Gold);
    return kit::Panel({kit::Label(Localised("Referral.YourCode"), theme::Heading), ticket,
                       share.Name("share").Size(560, 96).OnTap([this] { OnClickShare(); })},
                      theme::Card)
        .Wide()
        .Gap(22);
}

// The button and the field's submit event both end in OnClickClaim, so a typed code passes the
// same checks by either route.
kit::Node ReferralView::Claim() {
    const kit::Node claim = kit::Button(Localised("Referral.Claim")).Name("claim").Size(230, 88);
    return kit::Panel({kit::Label(Localised("Referral.HaveCode"), theme::Heading),
                       kit::Row{kit::Input(_inputCode, Localised("Referral.Placeholder")).Name("code").Width(430),
                                claim.OnTap([this] { OnClickClaim(); })}
                           .Gap(18)},
                      theme::Card)
        .Wide()
        .Gap(22);
}

// Runs at every showing, so the rules start closed and the figures are read again. Referral
// progress may be absent; the reward then shows as 0 and the code stays blank.
void ReferralView::WhenAddedToScene() {
    _rules->Hide();
    _inviter->Load("", 1);
    _guest->Load("", 4);
    const auto& progress = UserManager::Instance()->ReferralProgress();
    _maxWin->UpdateChips(progress ? progress->MaxReward() : 0);
    _textCode->SetText(progress ? progress->Code : "");
}

// Trimming comes before the empty check, so a field holding just spaces counts as empty and brings
// up the alert without a request. A code typed with a space at either end is sent without it.
void ReferralView::OnClickClaim() {
    const std::string code = StringExtensions::Trim(_inputCode->Value());
    if (code.empty()) return ViewManager::Instance()->Alert(Localised("Hatalı Kod"), Localised("Boş kod girilemez."));
    UserServices::ClaimReferralCode(code);
}

// Puts the code shown on the label into the {0} of the invitation, so the message carries the same
// code the player sees.
void ReferralView::OnClickShare() {
    const Localised invitation(
        "Benimle Velmora oyna! Velmora uygulamasını indirip, {0} kodunu gir, hem bana kazandır hem sen sürpriz "
        "hediyeler kazan!",
        _textCode->Source());
    // The result arrives through a callback, which captures nothing from the view and so does not
    // depend on it still being open. Only Done brings a message; other results pass silently.
    DeviceServices::Sharing->Share(invitation, BuildSettings::ReferralInstallUrl(), [](ShareResult result) {
        if (result == ShareResult::Done) ViewManager::Instance()->Toast(Localised("Paylaşım başarılı"));
    });
}

}  // namespace
}  // namespace velmora
