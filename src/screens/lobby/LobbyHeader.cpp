/*
 * Builds the lobby's top bar from three groups: the player's identity, the balances and a row of
 * buttons. Other code can add widgets to the button row and under the name by registering them for
 * those places, and Build collects them. The user manager holds the values; the header keeps none
 * of its own, but reads them again on joining the scene and after each update event. SetMenu has
 * to be called before the menu button can be used. The warning on the profile picture is a
 * component of its own, with its own listeners.
 */
#include "screens/lobby/LobbyHeader.h"

#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/InAppProductType.h"
#include "screens/account/AvatarPicture.h"
#include "screens/common/UserGemContainer.h"
#include "screens/lobby/LobbyMenu.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/LayoutAdapters.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"

namespace velmora {
namespace {

// Measured inwards from both edges: added on the left, negated on the right.
constexpr float SideMargin = 28;

/// The plus and the whole pill lead to the same place.
kit::Node Balance(CurrencyType type, kit::Node amount, void (*openShop)(), Button*& plus) {
    // The plus is captured by reference because its pointer is still null here; the pill sets it
    // while being built, and only then does the callback read it. A capture by value would keep
    // the null. The shop opener is a plain function pointer, so the subscription depends on no
    // object's lifetime.
    return kit::BalancePill(type, amount, &plus).OnTap(openShop).Then([&plus, openShop](SceneObject&) {
        plus->OnClick.Subscribe(openShop).Detach();
    });
}

}  // namespace

void LobbyHeader::Build(SceneObject& root) {
    constexpr ShapeStyle Bar{Color::Hex(0x071421, 0.82f), Color::Hex(0x0A1A2B, 0.66f)};
    // The registered widgets go in first, so the menu button stays at the right end however many
    // there are.
    const kit::Node buttons = kit::Row{}
                                  .Children(LobbyWidget::At(LobbyPlace::HeaderButtons))
                                  .Children({kit::IconButton("menu").OnTap([this] { OnClickSettings(); })})
                                  .Gap(16)
                                  .With<RightScreenAdjuster>();
    kit::BuildOn(root,
                 kit::Box{kit::Plate({theme::color::Hairline.WithAlpha(0.35f)}, Auto, 2).At(Anchor::Bottom).Wide(),
                          Identity().At(Anchor::Left, {SideMargin, 0}), Balances().At(Anchor::Centre, {90, 0}),
                          buttons.At(Anchor::Right, {-SideMargin, 0})}
                     .Name("header")
                     .Background(Bar)
                     .Height(Height)
                     .At(Anchor::Top)
                     .Wide());
}

kit::Node LobbyHeader::Identity() {
    // The tap handler is needed for more than the profile: LobbyProfileButton looks for a Button
    // on this same object when it is built.
    const kit::Node picture = kit::Box{kit::Widget(_profileImage, 108.0f)}
                                  .Name("profile")
                                  .Size(108, 108)
                                  .OnTap(OnClickProfile)
                                  .With<LobbyProfileButton>();
    const kit::Node name =
        kit::Row{kit::Label(_textPlayerName, theme::Heading.Sized(34)), kit::Streak(_streakIcon).Scale(0.8f)};
    return kit::Row{picture, kit::Column{name.Gap(8).Height(48),
                                         kit::Row{}.Children(LobbyWidget::At(LobbyPlace::UnderName)).Gap(16)}
                                 .Width(540)
                                 .Gap(4)
                                 .Align(Anchor::Left)}
        .Gap(20)
        .With<LeftScreenAdjuster>();
}

kit::Node LobbyHeader::Balances() {
    return kit::Row{
        Balance(CurrencyType::Chip, kit::Label(_textChips, theme::Amount), OnClickChips, _buttonBuyChips).Name("chips"),
        Balance(CurrencyType::Gem, kit::Label(_textGems, theme::Heading.Sized(38)), OnClickGems, _buttonBuyGems)
            .Name("gems")};
}

// Chips, gems and name share one handler that rewrites all three texts, so it does not matter
// which event comes first. The streak event brings its new value along and goes straight to the
// icon.
void LobbyHeader::WhenEnabled() {
    Listen(UserManager::OnChipsUpdated, &LobbyHeader::UpdateUserInfo);
    Listen(UserManager::OnGemsUpdated, &LobbyHeader::UpdateUserInfo);
    Listen(UserManager::OnUsernameUpdated, &LobbyHeader::UpdateUserInfo);
    Listen(UserManager::OnStreakUpdated, [this](int /*previous*/, int current) { _streakIcon->SetCount(current); });
}

// Shows the present values at once, since the events tell only of changes that come later.
void LobbyHeader::WhenAddedToScene() {
    UpdateUserInfo();
    _profileImage->ShowSelf();
    _streakIcon->SetCount(UserManager::Instance()->Streak());
}

void LobbyHeader::UpdateUserInfo() {
    const auto* user = UserManager::Instance();
    _textChips->SetText(Helpers::ToCurrency(user->Chips()));
    _textGems->SetText(Helpers::ToCurrency(user->Gems()));
    _textPlayerName->SetText(user->DisplayName());
}

// Asks for the player's own profile, by the id of the signed-in user.
void LobbyHeader::OnClickProfile() {
    UserServices::GetProfile(UserManager::Instance()->FbUid());
}
void LobbyHeader::OnClickXp() {
    ViewManager::Instance()->Show(ViewKey::Xp);
}
void LobbyHeader::OnClickVip() {
    ViewManager::Instance()->Show(ViewKey::Vip);
}
void LobbyHeader::OnClickInbox() {
    ViewManager::Instance()->Show(ViewKey::Inbox);
}
// Chips and gems open the same shop view; the product type passed along tells the two apart.
void LobbyHeader::OnClickChips() {
    ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Chips);
}
void LobbyHeader::OnClickGems() {
    ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Gems);
}
void LobbyHeader::OnAcceptCallback(const std::string& message) {
    Log::Error("OnAcceptCallback = {}", message);
}
// Uses the menu given to SetMenu, which must therefore still exist at the tap.
void LobbyHeader::OnClickSettings() const {
    _lobbyMenu->SetActive(true);
}

// Listens for good, because the session is authorised before the lobby is ever shown.
void LobbyProfileButton::Build(SceneObject& root) {
    kit::Build(root, kit::Badge(_linkWarningNotification, NotificationType::Exclamation));
    ListenUntilDestroyed(UserManager::OnUserAuthorized, &LobbyProfileButton::OnUserAuthorized);
    // This listener stands beside the header's own tap handler on the same button, so one tap both
    // opens the profile and clears the mark.
    ListenUntilDestroyed(root.Get<Button>()->OnClick, &LobbyProfileButton::OnClickProfileButton);
}

// The count serves as a switch here: 1 shows the mark, 0 takes it away.
void LobbyProfileButton::OnUserAuthorized() const {
    _linkWarningNotification->SetCount(UserManager::Instance()->ProgressUnsaved() ? 1 : 0);
}

// Clears only the mark, not the reason for it: if progress is still unsaved at the next
// authorisation, the mark returns.
void LobbyProfileButton::OnClickProfileButton() const {
    _linkWarningNotification->SetCount(0);
}

}  // namespace velmora
