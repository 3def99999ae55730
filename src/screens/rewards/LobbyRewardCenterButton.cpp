/*
 * Builds two lobby shortcuts to the reward centre, a compact one and a wide one that derives from
 * it. Both refresh when they enter the scene and when the token balance changes. The base class
 * does the listening and the badge, and the wide version adds the balance as text.
 */
#include "screens/rewards/LobbyRewardCenterButton.h"

#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/rewards/RewardManager.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/rewards/RewardParts.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

const LobbyWidget Registration(LobbyPlace::LeftColumn, 30, [] { return kit::Widget<LobbyRewardCenterButton>(); });

kit::Node Vault() {
    return kit::Picture("rewards/vault_gold", 88, 88);
}

// Gives both shortcuts the same name, sound and target, whatever face they are drawn with.
kit::Node LeadingToRewardCenter(kit::Node face) {
    return face.Name("reward_center").Sound(SoundKey::Click).With<ViewButton>(ViewKey::RewardCenter);
}

}  // namespace

void LobbyRewardCenterButton::Build(SceneObject& root) {
    kit::BuildOn(root,
                 LeadingToRewardCenter(kit::Shortcut(Vault(), Localised("RewardCenter.Shortcut"))
                                           .Children({kit::Sparkles({140, 90}, 4, 32).Offset({0, 16}).Bind(_particles),
                                                      kit::Badge(_badgeNotification)})));
}

void LobbyRewardCenterButton::WhenEnabled() {
    // RefreshTokens is virtual, so calling it through this member pointer reaches the wide
    // button's override as well.
    Listen(UserManager::OnRewardTokensUpdated, &LobbyRewardCenterButton::RefreshTokens);
}

void LobbyRewardCenterButton::RefreshTokens() {
    const int tokens = UserManager::Instance()->RewardTokens();
    const bool hasKeysToSpare = tokens > RewardManager::Instance()->MinTokensForVault();
    // The badge shows the whole token balance, not the number of vaults it would open.
    _badgeNotification->SetCount(hasKeysToSpare ? tokens : 0);
    // The wide button's Build does not bind any particles, so the pointer stays null there and has
    // to be checked.
    if (_particles) _particles->SetActive(hasKeysToSpare);
}

void LobbyRewardCenterWideButton::Build(SceneObject& root) {
    const auto face = kit::Row{Vault(), kit::Label(Localised("RewardCenter.Shortcut"), theme::Strong).Grow(),
                               kit::Picture("common/key", 40, 40), kit::Label(_textRewardTokens, theme::Amount),
                               kit::Badge(_badgeNotification)};
    kit::BuildOn(root, LeadingToRewardCenter(face.Background(theme::Panel).Size(420, 110).Gap(12).Pad({20, 0})));
}

void LobbyRewardCenterWideButton::RefreshTokens() {
    // The base call keeps the badge in step; without it the wide button would update just its
    // text.
    LobbyRewardCenterButton::RefreshTokens();
    _textRewardTokens->SetText(Helpers::ToCurrency(UserManager::Instance()->RewardTokens()));
}

}  // namespace velmora
