#pragma once

#include "ui/widgets/CurrencyLabels.h"

namespace velmora {

/// The player's gem balance on a pill, which leads to the shop.
class UserGemContainer : public Component {
public:
    explicit UserGemContainer(bool showPurchaseButton = true) : _showPurchaseButton(showPurchaseButton) {}

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    void OnGemsUpdated();
    void OnClickShop() const;

    bool _showPurchaseButton;
    Button* _button = nullptr;
    Button* _buttonShop = nullptr;
    Text* _textGems = nullptr;
};

namespace kit {
/// The pill of a balance: the currency's icon, `amount`, and a plus button when there is one to bind. Flights of
/// that currency land on it.
Node BalancePill(CurrencyType type, Node amount, velmora::Button** plus = nullptr);
}  // namespace kit

}  // namespace velmora
