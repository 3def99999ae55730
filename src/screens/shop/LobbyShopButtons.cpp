/*
 * Puts the shop's entries into the lobby: shortcuts in the right column and an item in the menu.
 * The LobbyWidget constants at the end register a factory for each entry. The shortcuts open their
 * views through ViewButton, while the coupon item calls ViewManager itself. Badges and the deal
 * button's visibility are read afresh from the managers when an event arrives, so the widgets keep
 * no copy of that state.
 */
#include "model/account/UserActionEvents.h"
#include "model/ads/WatchWinManager.h"
#include "model/shop/ShopManager.h"
#include "screens/lobby/LobbyMenu.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

// ViewButton is attached with the key, which spares the callers a click listener of their own. The
// caption is a key for Localised, not the text itself.
kit::Node ShortcutTo(ViewKey key, std::string picture, const char* caption) {
    return kit::Shortcut(kit::Picture(std::move(picture), 120, 84), Localised(caption)).With<ViewButton>(key);
}

/// Badged while the bank can be bought.
class LobbyPiggyBankButton : public Component {
    void Build(SceneObject& root) override {
        kit::BuildOn(root, ShortcutTo(ViewKey::PiggyBank, "shop/piggy", "Lobby.Button.PiggyBank")
                               .Children({kit::Badge(_badgeNotification)}));
    }
    void WhenEnabled() override {
        // Both events end in the same Refresh, which asks the manager anew, so it doesn't matter
        // which comes first.
        Listen(ShopManager::OnPiggyBankChanged, &LobbyPiggyBankButton::Refresh);
        Listen(ShopManager::OnPiggyBankUpdated, &LobbyPiggyBankButton::Refresh);
    }
    void WhenAddedToScene() override { Refresh(); }
    void Refresh() { _badgeNotification->SetCount(ShopManager::Instance()->CanBreakPiggyBank() ? 1 : 0); }

    BadgeNotification* _badgeNotification = nullptr;
};

/// Badged with the advertisements left to watch.
class LobbyRewardedAdButton : public Component {
    void Build(SceneObject& root) override {
        kit::BuildOn(root, ShortcutTo(ViewKey::WatchAndEarn, "shop/television", "Lobby.Button.WatchAndEarn")
                               .Children({kit::Badge(_badgeNotification)}));
    }
    void WhenEnabled() override {
        Listen(WatchWinManager::OnUserProgressed, &LobbyRewardedAdButton::UpdateNotification);
    }
    void WhenAddedToScene() override { UpdateNotification(); }
    void UpdateNotification() { _badgeNotification->SetCount(WatchWinManager::Instance()->StepsLeft()); }

    BadgeNotification* _badgeNotification = nullptr;
};

/// There only while a deal is on offer.
class LobbyDealButton : public Component {
    void Build(SceneObject& root) override {
        kit::BuildOn(
            root, kit::Shortcut(kit::Picture("shop/chips_7", 110, 84).Bind(_vaultImage), Localised("Lobby.Button.Deal"))
                      .With<ViewButton>(ViewKey::Deal));
        // The button switches itself on and off. Its listeners therefore sit in Build and last
        // until it is destroyed: they must still hear the events while it is inactive, or nothing
        // here would bring it back.
        const auto refresh = [this] { SetActive(ShopManager::Instance()->HasDealProduct()); };
        ListenUntilDestroyed(UserActionEvents::WhenUserAuthorized, refresh);
        ListenUntilDestroyed(ShopManager::OnDealProductUpdated, refresh);
    }
    void WhenAddedToScene() override {
        // The pulse may have been killed halfway with the picture still enlarged, so the scale is
        // set back first.
        _vaultImage->SetScale(1);
        // One round lasts 5 seconds: 1 up to 1.25, 1 back and 3 of rest.
        _pulse = Tween::Sequence(this)
                     .Append(Tween::Scale(_vaultImage, 1.25f, 1s).Ease(Ease::OutBack).Loops(2, LoopType::Yoyo))
                     .AppendInterval(3s)
                     .Loops(Tween::Forever);
    }
    void WhenDisabled() override { _pulse.Kill(); }

    SceneObject* _vaultImage = nullptr;
    Tween _pulse;
};

const LobbyWidget Shop(LobbyPlace::RightColumn, 10,
                       [] { return ShortcutTo(ViewKey::Shop, "shop/stall", "Lobby.Button.Shop").Name("shop"); });
const LobbyWidget Piggy(LobbyPlace::RightColumn, 30,
                        [] { return kit::Widget<LobbyPiggyBankButton>().Name("piggy_bank"); });
const LobbyWidget RewardedAd(LobbyPlace::RightColumn, 40,
                             [] { return kit::Widget<LobbyRewardedAdButton>().Name("watch_and_earn"); });
// Starts hidden; the refresh set up in Build shows it once an event finds a deal on offer.
const LobbyWidget Deal(LobbyPlace::RightColumn, 50,
                       [] { return kit::Widget<LobbyDealButton>().Name("deal").Hidden(); });
const LobbyWidget Coupon(LobbyPlace::Menu, 20, [] {
    const auto open = [] { ViewManager::Instance()->Show(ViewKey::EnterCoupon); };
    return LobbyMenuButton::Item("confirmation_number", Localised("Lobby.Menu.Coupon"), open).Name("coupon");
});

}  // namespace
}  // namespace velmora
