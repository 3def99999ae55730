/*
 * Puts together the shop screen: a chips page and a gems page under tabs, a header with balances,
 * and a bar with the VIP level and coupon entry. The pages share ShopPage, which turns a list of
 * products into a row of cards and hands tapped packages to ShopManager; each page decides in
 * FillProducts what the list holds and in which order. Balances and VIP state are read afresh from
 * UserManager at each refresh. The pointers used everywhere here are set while Build runs, so
 * nothing may refresh the screen before that.
 */
#include "screens/shop/ShopView.h"

#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/shop/InAppProductType.h"
#include "model/shop/ShopManager.h"
#include "model/table/TableEvents.h"
#include "model/vip/VipLevelData.h"
#include "screens/common/UserGemContainer.h"
#include "screens/shop/Coupons.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"
#include "ui/animation/ViewAnimation.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Progress.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

const ViewRegistration<ShopView> Registration(ViewKey::Shop);

// The header, awning and footer heights also form the insets of both pages in ShopView::Build, so
// changing one moves the cards with it.
constexpr float HeaderHeight = 132;
constexpr float AwningHeight = 84;
constexpr float FooterHeight = 170;
// The gap and the side margin are used both to lay out the row and to measure it in LateUpdate,
// and the two must agree for the cards to stand in the middle.
constexpr float CardGap = 22;
constexpr float RowSide = 40;

/// Orders a piggy bank of the store's test mode.
class PiggyBankTestButton : public Component {
public:
    explicit PiggyBankTestButton(int tier) : _iapId(ShopManager::TestPiggyBankId(tier)) {}

private:
    void WhenEnabled() override {
        Listen(Object()->Get<Button>()->OnClick, [this] {
            // Asked at the time of the tap; if payments cannot be made, the tap does nothing.
            if (ShopManager::CanMakePayments()) UserServices::CreateMobileOrder(_iapId);
        });
    }

    std::string _iapId;
};

kit::Node TestPiggyBanks() {
    std::vector<kit::Node> buttons;
    // Tiers count from 1. The component goes on the button's own object, because that is where it
    // looks for the Button to listen to.
    for (int tier = 1; tier <= ShopManager::TestPiggyBankCount; ++tier) {
        buttons.push_back(kit::Button(Localised("Piggy Bank {0}", tier), theme::Plum.Sized(26))
                              .Name(fmt::format("test_piggy_{}", tier))
                              .Size(210, 72)
                              .With<PiggyBankTestButton>(tier));
    }
    return kit::Row{}.Children(std::move(buttons)).Gap(14);
}

kit::Node Awning() {
    // Tiled, so that the awning repeats across a screen of any width instead of stretching.
    return kit::Node("awning", [](SceneObject& object) { object.Add<Image>("shop/awning", Image::Mode::Tiled); });
}

}  // namespace

void ShopPage::Build(SceneObject& root) {
    // The deal card is part of the row from the start, hidden, so the product cards added later
    // come after it.
    kit::Build(root, kit::ScrollRow(_row, {kit::Widget(_dealCard).Hidden()})
                         .Gap(CardGap)
                         .Pad({RowSide, 30, RowSide, 20})
                         .Align(Anchor::Centre)
                         .Fill());
    _emptyNote = kit::Build(root, kit::EmptyNote("storefront", Localised("Shop.Empty")).Hidden());
}

void ShopPage::WhenEnabled() {
    // Both pages share this static event. Listening just while enabled keeps a hidden page from
    // buying the same package a second time.
    Listen(InAppProductItem::OnPurchaseInAppProduct, [](const InAppProductData& product) {
        Log::Info("Buying {}", product.InAppProductId);
        ShopManager::Instance()->BuyProduct(product);
    });
}

// A row that fits the window stands in its middle rather than at its left, as on a wide screen.
void ShopPage::LateUpdate() {
    float cards = 0;
    int count = 0;
    for (const auto* card : _row->Content()->Children()) {
        // A hidden card, such as the deal card without a deal, takes no room in the row and must
        // not count.
        if (!card->IsActiveSelf()) continue;
        cards += card->Size().x;
        ++count;
    }
    // The maximum keeps an empty row from getting a negative gap.
    cards += CardGap * std::max(0, count - 1);
    // The margin is half of the free width but at least RowSide. Three cards of 288 take 908 with
    // their gaps, so a row 1800 wide gets 446 on each side; eight take 2458, and the margin stays
    // 40.
    const float side = RowSide + std::max(0.0f, (_row->Object()->Size().x - cards) / 2 - RowSide);
    Insets padding = _row->ContentLayout()->Padding();
    // This runs each frame, so the layout is left alone unless the margin has really moved.
    // Comparing the left is enough, as both sides are set together.
    if (std::abs(padding.Left - side) < 0.5f) return;
    padding.Left = padding.Right = side;
    _row->ContentLayout()->SetPadding(padding);
}

void ShopPage::RemoveCards() {
    _dealCard->SetActive(false);
    // The deal card is passed as the child to keep: it is made once in Build, and RefreshDeal goes
    // on using the pointer.
    _row->Content()->DestroyChildren(_dealCard->Object());
}

void ShopPage::ShowCards(const std::vector<InAppProductData>& products) {
    RemoveCards();
    for (const auto& product : products) {
        _row->Content()->AddChild("product")->Add<InAppProductItem>()->UpdateInAppProductItem(product);
    }
    _row->SetScrollPosition(0);
    _emptyNote->SetActive(products.empty());
}

void BuyChips::WhenEnabled() {
    // The base listens for ordinary packages; without this call only deals could be bought on this
    // page.
    ShopPage::WhenEnabled();
    Listen(ShopManager::OnDealProductUpdated, &BuyChips::RefreshDeal);
    Listen(DealProductItem::OnPurchaseDealProduct, [](const DealProductData& deal) {
        Log::Info("Buying the deal {}", deal.InAppProductId);
        ShopManager::Instance()->BuyProduct(deal);
    });
}

void BuyChips::FillProducts() {
    auto products = ShopManager::Instance()->BuyableChipProducts();
    // Dearest first, with equal prices left in the manager's order.
    std::ranges::stable_sort(products, std::greater{}, &InAppProductData::Price);
    ShowCards(products);
    // Must follow ShowCards, which hides the deal card along with clearing the row.
    RefreshDeal();
}

void BuyChips::RefreshDeal() {
    const auto& deal = ShopManager::Instance()->DealChipProduct();
    // A deal whose product is not known counts as no deal, because UpdateData needs the product.
    const bool hasCard = deal && deal->ProductData;
    if (hasCard) _dealCard->UpdateData(*deal);
    _dealCard->SetActive(hasCard);
}

void BuyGems::FillProducts() {
    // Gems keep the manager's order and have no deal, so the deal card stays hidden on this page.
    ShowCards(ShopManager::Instance()->BuyableGemProducts());
}

void ShopVIPBottomBar::Build(SceneObject& root) {
    const kit::Node emblem =
        kit::Box{kit::Picture("shop/crown", 112),
                 kit::Label(_textTier, theme::Heading.Inked(theme::color::OnGold)).Offset({0, -12})};
    const kit::Node level = kit::Column{
        kit::Row{kit::Label(_textLevel, theme::Strong), kit::Spacer(), kit::Label(_textProgress, theme::Caption)}
            .Wide(),
        kit::Progress(_progressBar, ProgressBar::Caption::None, theme::GoldFill).Width(400)};
    const kit::Node bonus =
        kit::Column{kit::Label(_textBonusTitle, theme::Strong.Sized(27)),
                    kit::Row{kit::Label(_textBonus, theme::Amount.Sized(46)),
                             kit::Label(Localised("Shop.Vip.CouldGet"), theme::Caption).Bind(_couldGet)}
                        .Gap(12)};
    kit::BuildOn(root, kit::Row{emblem.Size(112, 100), level.Gap(12).Width(400), bonus.Gap(2).Grow()}
                           .Background(theme::Panel)
                           .Gap(theme::Gap)
                           .Pad({24, 0}));
}

void ShopVIPBottomBar::RefreshState() {
    const auto& level = UserManager::Instance()->CurrentVipLevelData();
    // Made transparent rather than inactive, so the bar keeps its place beside the coupon entry
    // while there is no level to show.
    Object()->GetOrAdd<CanvasGroup>()->SetAlpha(level ? 1 : 0);
    if (!level) return;
    const std::int64_t points = UserManager::Instance()->VipPoints();
    _textTier->SetText(std::to_string(level->Tier));
    _textLevel->SetText(level->DisplayName() + ":");
    _textProgress->SetText(level->CurrentProgressText(points));
    if (level->IsMax) {
        // The highest level has nothing to count towards, so equal values show a full bar.
        _progressBar->SetValues(level->PointsRequired, level->PointsRequired);
    } else {
        // Progress counts from the start of the current level. If it begins at 1000 points and the
        // next at 3000, a player with 1500 sees 500 of 2000.
        _progressBar->SetValues(points - level->PointsRequired,
                                std::int64_t{level->NextPoints} - level->PointsRequired);
    }

    const bool hasBonus = level->PurchaseReward > 0;
    _couldGet->SetActive(!hasBonus);
    // With neither a bonus now nor a next level there is nothing to announce, and level->Next must
    // not be read below.
    if (!hasBonus && !level->Next) return;
    _textBonusTitle->SetText(Localised(hasBonus ? "ÇİP SATIN ALMA BONUSUN: " : "VIP1 Seviyesine yükseldiğinde"));
    // Shows the player's own bonus, or the next level's if there is none yet. The sign stands
    // before the number, as Turkish writes it: 15 becomes %15.
    _textBonus->SetText(Localised("%{0}", (hasBonus ? level : level->Next)->PurchaseReward));
}

kit::Node ShopView::Header(Button*& close) {
    // The pills bring their own icons.
    const auto balance = [](CurrencyType type, CurrencyLabel*& label) {
        // label stands for the _chips or _gems member itself, so the callback sees the pointer
        // that building the node puts there.
        return kit::BalancePill(
            type, kit::Currency(label, type).Then([&label](SceneObject&) { label->Icon()->SetActive(false); }));
    };
    return kit::Row{kit::Picture("shop/stall", Auto, 96),
                    kit::Label(Localised("Shop.Title"), theme::Title.Sized(58)).Width(250).Align(Anchor::Left),
                    kit::Tabs(_tabs, {Localised("Shop.Tab.Chips"), Localised("Shop.Tab.Gems")}),
                    kit::Spacer(),
                    kit::IconButton(_buttonTestMode, "science", theme::Plum, 76).Name("store_test_mode"),
                    balance(CurrencyType::Chip, _chips),
                    balance(CurrencyType::Gem, _gems),
                    kit::CloseButton(close)}
        .Background(ShapeStyle{theme::color::PanelDark, theme::color::NightDark})
        .Gap(theme::Gap)
        .Pad({40, 0});
}

void ShopView::Build(SceneObject& root) {
    ViewAnimation::Parts parts;
    Button* close = nullptr;
    BuyGems* buyGems = nullptr;
    // The pages start 216 below the top, under header and awning, and end 170 above the bottom.
    // The footer row is 136 high and raised by 28, so it stays 6 clear of them.
    const Insets counter{0, HeaderHeight + AwningHeight, 0, FooterHeight};
    kit::Build(root, kit::Box{kit::NightBackdrop()}.Fill().Blocking().Bind(parts.Background));
    // Later children lie over earlier ones, so the awning and header cover the pages and the test
    // buttons hang over the awning.
    kit::Build(root, kit::Box{kit::Widget(_buyChips).Fill(counter), kit::Widget(buyGems).Fill(counter).Hidden(),
                              Awning().Height(AwningHeight).At(Anchor::Top, {0, -HeaderHeight}).Wide(),
                              Header(close).Height(HeaderHeight).At(Anchor::Top).Wide(),
                              TestPiggyBanks().At(Anchor::Top, {0, -HeaderHeight}).Bind(_testPiggyBanks),
                              kit::Row{kit::Widget<ShopVIPBottomBar>().Grow().Tall(), kit::Widget<EnterCoupon>().Tall()}
                                  .Gap(theme::Gap)
                                  .Height(FooterHeight - 34)
                                  .At(Anchor::Bottom, {0, 28})
                                  .Wide(40)}
                         .Fill()
                         .Bind(parts.Content));
    // Possible only now, as building has set both pointers. The order must match the tab labels
    // and the indices in SelectTab: chips 0, gems 1.
    _tabs->SetContents({_buyChips->Object(), buyGems->Object()});
    parts.CloseButtons = {close};
    root.Add<ViewAnimation>(parts);
}

void ShopView::WhenEnabled() {
    Listen(UserManager::OnChipsUpdated, &ShopView::ShowBalances);
    Listen(UserManager::OnGemsUpdated, &ShopView::ShowBalances);
    // The shop's backdrop fills the screen, so a player at a table learns of the turn from a
    // toast.
    Listen(TableEvents::OnMyTurn, [] { ViewManager::Instance()->Toast(Localised("Sıra sende.")); });
    Listen(_buttonTestMode->OnClick, &ShopView::CreateTestProductsForApple);
}

void ShopView::WhenAddedToScene() {
    // The test piggy banks are hidden again at each opening, until test mode is switched on anew.
    _testPiggyBanks->SetActive(false);
    _buttonTestMode->SetActive(UserManager::Instance()->IsTester());
    SelectTab();
    ShowBalances();
}

void ShopView::SelectTab() {
    const auto* type = Extras<InAppProductType>();
    // Without extras, or with a type other than gems, the shop opens on chips.
    _tabs->SetSelectedIndex(type && *type == InAppProductType::Gems ? 1 : 0);
}

void ShopView::ShowBalances() {
    _chips->SetValue(UserManager::Instance()->Chips());
    _gems->SetValue(UserManager::Instance()->Gems());
}

void ShopView::CreateTestProductsForApple() {
    // If test mode cannot be enabled, the products on show stay as they are. Otherwise the pages
    // are filled again before the test piggy banks appear.
    if (!ShopManager::Instance()->EnableTestMode()) return;
    FillProducts();
    _testPiggyBanks->SetActive(true);
}

}  // namespace velmora
