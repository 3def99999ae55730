/*
 * Shows the gem balance on a pill and opens the shop's gem section when the pill or its plus
 * button is tapped. The text is set on enabling and again at every OnGemsUpdated. BalancePill,
 * which builds the pill, serves chips as well and leaves the amount's label to its caller.
 */
#include "screens/common/UserGemContainer.h"

#include "core/Helpers.h"
#include "model/account/UserManager.h"
#include "model/shop/InAppProductType.h"
#include "ui/ViewManager.h"

namespace velmora {

void UserGemContainer::Build(SceneObject& root) {
    const auto amount = kit::Label(_textGems, theme::Amount.Inked(theme::color::Ivory));
    kit::BuildOn(root, kit::BalancePill(CurrencyType::Gem, amount, &_buttonShop).Name("gems").Tappable(_button));
    // The plus button is built in either case and then switched off if unwanted, so _buttonShop is
    // bound before WhenEnabled listens to it.
    _buttonShop->SetActive(_showPurchaseButton);
}

void UserGemContainer::WhenEnabled() {
    Listen(_button->OnClick, &UserGemContainer::OnClickShop);
    Listen(_buttonShop->OnClick, &UserGemContainer::OnClickShop);
    Listen(UserManager::OnGemsUpdated, &UserGemContainer::OnGemsUpdated);
    // The event tells only of later changes, so the present balance is read here.
    OnGemsUpdated();
}

void UserGemContainer::OnGemsUpdated() {
    if (const auto* user = UserManager::Instance()) _textGems->SetText(Helpers::ToCurrency(user->Gems()));
}

void UserGemContainer::OnClickShop() const {
    ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Gems);
}

// `plus` is the address of the caller's button pointer, which is filled in through Tappable; null
// leaves the button out.
kit::Node kit::BalancePill(CurrencyType type, Node amount, velmora::Button** plus) {
    const bool isChips = type == CurrencyType::Chip;
    const auto pill = Row{Picture(SpriteOf(type), 54, 54).Name("icon"), amount.Grow()}
                          .Background(theme::Pill)
                          .Size(isChips ? 360 : 240, 70)
                          .Gap(8)
                          .Pad({10, 0})
                          .First([type](SceneObject& object) { object.SetTag(SpriteOf(type)); });
    if (!plus) return pill.Pad({10, 0, 22, 0});
    return pill.Children({Box{Icon("add", 40)}
                              .Name(isChips ? "buy_chips" : "buy_gems")
                              .Background(theme::GreenFill)
                              .Size(52, 52)
                              .Tappable(*plus)});
}

}  // namespace velmora
