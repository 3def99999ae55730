#pragma once

#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

class CurrencyLabel;
class DealProductItem;
class ProgressBar;
class TabGroup;
struct InAppProductData;

/// One tab of the shop: a row of package cards, made at each showing.
class ShopPage : public Component {
public:
    virtual void FillProducts() = 0;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { FillProducts(); }
    void WhenDisabled() override { RemoveCards(); }
    void LateUpdate() override;

    void ShowCards(const std::vector<InAppProductData>& products);

    ScrollView* _row = nullptr;
    DealProductItem* _dealCard = nullptr;

private:
    void RemoveCards();

    SceneObject* _emptyNote = nullptr;
};

class BuyChips : public ShopPage {
public:
    void FillProducts() override;

protected:
    void WhenEnabled() override;

private:
    void RefreshDeal();
};

class BuyGems : public ShopPage {
public:
    void FillProducts() override;
};

/// The player's VIP level, and what it adds to a chip purchase.
class ShopVIPBottomBar : public Component {
public:
    void RefreshState();

protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override { RefreshState(); }

private:
    Text* _textTier = nullptr;
    Text* _textLevel = nullptr;
    Text* _textProgress = nullptr;
    ProgressBar* _progressBar = nullptr;
    Text* _textBonusTitle = nullptr;
    Text* _textBonus = nullptr;
    SceneObject* _couldGet = nullptr;
};

/// Fills the screen, but as a popup, since it also opens over a running table. Its parameter is an InAppProductType.
class ShopView : public View {
public:
    void FillProducts() { _buyChips->FillProducts(); }
    /// The store's test mode; does nothing for a player who is no tester.
    void CreateTestProductsForApple();
    void Reopened() override { SelectTab(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    kit::Node Header(Button*& close);
    void SelectTab();
    void ShowBalances();

    TabGroup* _tabs = nullptr;
    BuyChips* _buyChips = nullptr;
    CurrencyLabel* _chips = nullptr;
    CurrencyLabel* _gems = nullptr;
    Button* _buttonTestMode = nullptr;
    SceneObject* _testPiggyBanks = nullptr;
};

}  // namespace velmora
