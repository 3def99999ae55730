/*
 * Builds three shop popups and registers them under their view keys. The deal popup reads its
 * product from ShopManager when it comes on the scene and again on the click. The popup for
 * missing chips draws on the extras it was shown with and switches between an offer and a plain
 * state. Its buttons share one path: hide the panel, wait for that to end, then run the next step,
 * which is a purchase, the shop or another way to get chips.
 */
#include "core/Helpers.h"
#include "model/account/UserServices.h"
#include "model/ads/WatchWinManager.h"
#include "model/shop/InAppProductType.h"
#include "model/shop/ShopManager.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/effects/LightEffects.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

/// The limited-time chip deal.
class DealView : public View {
    void Build(SceneObject& root) override {
        // A thin tilted bar, laid in the same box as the normal chip amount, crosses that amount
        // out above the deal's own.
        const kit::Node strikeThrough = kit::Plate(theme::RedFill, Auto, 5).At(Anchor::Centre).Wide(-10).Rotate(4);
        const kit::Node timer =
            kit::Row{kit::Icon("timer", 38, theme::color::Gold), kit::Label(Localised("Deal.TimeLeft"), theme::Caption),
                     kit::Countdown(_countdown, theme::Strong, {CountdownSettings::Form::Digits})};
        const kit::Node terms = kit::Column{
            kit::Paragraph(Localised("Deal.Hint")).Wide(),
            kit::Box{kit::Label(_textNormalChips, theme::Heading.Inked(theme::color::Muted)), strikeThrough},
            kit::Currency(_chips, CurrencyType::Chip, theme::Display),
            timer.Gap(12).Pad({26, 10}).Background(theme::Well.Rounded(ShapeStyle::Round)),
            kit::Button(_buttonBuy, "", theme::Gold.Sized(46))
                .Name("buy_deal")
                .Size(420, 116)
                .As(_bounce, VibratingBounceSettings{.GrownScale = 1.06f})};
        const kit::Node hero =
            kit::Showcase(kit::Picture("shop/chips_7", 540), {600, 560})
                .Children({kit::Sticker(_textPercentage, Localised("Deal.Extra")).At(Anchor::TopLeft)});
        kit::PanelPopup(root, Localised("Deal.Title"), {1340, 740}, kit::Row{hero, terms.Gap(26).Grow()});
    }

    void WhenEnabled() override {
        Listen(_buttonBuy->OnClick, [] {
            // The deal is looked up again at the click, since it may have gone or changed while
            // the popup stood open. Without one, the tap does nothing.
            if (const auto& deal = ShopManager::Instance()->DealChipProduct())
                ShopManager::Instance()->BuyProduct(*deal);
        });
    }

    void WhenAddedToScene() override {
        const auto& deal = ShopManager::Instance()->DealChipProduct();
        // Set before the early return, so the button's bounce is also switched off when there is
        // no deal.
        _bounce->SetEnabled(deal.has_value());
        // The lines below dereference the deal, so a missing one closes the view first.
        if (!deal) return Hide();
        _chips->SetValue(deal->Chips);
        _textNormalChips->SetText(Helpers::ToCurrency(deal->NormalChips));
        _buttonBuy->Label()->SetText(PriceText(deal->PriceLabel));
        _countdown->SetReadyAt(Helpers::ParseAsMysqlDate(deal->ExpiresAt));
        _textPercentage->SetText(Localised("%{0}", deal->ExtraChipsPercentage()));
    }

    Button* _buttonBuy = nullptr;
    VibratingBounce* _bounce = nullptr;
    CurrencyLabel* _chips = nullptr;
    Text* _textNormalChips = nullptr;
    Text* _textPercentage = nullptr;
    CountdownText* _countdown = nullptr;
};

/// Offers the one package that covers what the player lacks. Closing it leads on to another way of getting chips.
class NotEnoughChipsView : public View {
    void Build(SceneObject& root) override {
        const kit::Node offer = kit::Column{kit::Paragraph(_textMessage).Wide(),
                                            kit::Showcase(kit::Picture(_picture, "", 380, 320), {460, 320}),
                                            kit::Currency(_amount, CurrencyType::Chip, theme::Display.Sized(64))};
        const kit::Node plain = kit::Column{kit::Showcase(kit::Picture("shop/stall", 320), {460, 320}),
                                            kit::Paragraph(Localised("NotEnoughChips.Plain")).Wide()};
        const kit::Node buttons = kit::Row{kit::Button(_buttonShop, Localised("NotEnoughChips.Shop")).Name("open_shop"),
                                           kit::Button(_buttonBuy, "", theme::Gold).Name("buy_offer")};
        // The bare frame hands out its close button, which needs a listener of its own because
        // closing leads on to SuggestAnotherWay. The panel animation is added here as well, so
        // that CloseThen can wait for it.
        const auto popup = kit::PopupFrame(root, Localised("Yetersiz Çip"), {980, Auto},
                                           kit::Column{offer.Gap(10).Wide().Bind(_offerState),
                                                       plain.Gap(10).Wide().Bind(_plainState), buttons.Gap(theme::Gap)}
                                               .Gap(28));
        _buttonClose = popup.Close;
        _panel = root.Add<PanelAnimation>(PanelAnimation::Parts{popup.Backdrop, popup.Frame->Object()});
    }

    void WhenEnabled() override {
        // The lambda takes its own copy of the id at the tap. A reopening that changes _offeredId
        // while the panel hides can't alter which product is bought.
        Listen(_buttonBuy->OnClick, [this] { CloseThen([id = _offeredId] { Buy(id); }); });
        Listen(_buttonShop->OnClick, [this] { CloseThen(OpenShop); });
        Listen(_buttonClose->OnClick, [this] { CloseThen(SuggestAnotherWay); });
    }

    // Showing the view again while it is open can bring new extras, so the contents are filled in
    // from them once more.
    void Reopened() override { WhenAddedToScene(); }

    void WhenAddedToScene() override {
        const auto* extras = Extras<NotEnoughChipsViewExtras>();
        // An offer needs both the extras and a product in them. If either is missing, the plain
        // state appears and the buy button is hidden.
        const bool hasOffer = extras && extras->SuggestedProduct;
        _offerState->SetActive(hasOffer);
        _buttonBuy->SetActive(hasOffer);
        _plainState->SetActive(!hasOffer);
        // In the plain state _offeredId and the offer's texts keep their old values; the widgets
        // that would show or use them are inactive.
        if (!hasOffer) return;
        const InAppProductData& product = *extras->SuggestedProduct;
        _offeredId = product.InAppProductId;
        _textMessage->SetText(Localised("NotEnoughChips.Message", Helpers::ToCurrency(extras->ChipsRequired)));
        _buttonBuy->Label()->SetText(PriceText(product.PriceLabel));
        _picture->SetSprite(PictureOf(product));
        _amount->SetValue(product.Amount);
    }

    Task<> CloseThen(Action next) {
        // Only the first tap counts. Once the panel is hiding, further taps on the three buttons
        // end here, so no second step is started.
        if (_panel->IsHiding()) co_return;
        // The next step may open another view, so it waits until the panel is gone. The action was
        // passed by value and therefore lives in the coroutine across this wait.
        co_await _panel->Hide();
        next();
    }

    static void Buy(const std::string& inAppProductId) {
        if (ShopManager::CanMakePayments()) UserServices::CreateMobileOrder(inAppProductId);
    }

    static void OpenShop() { ViewManager::Instance()->Show(ViewKey::Shop, InAppProductType::Chips); }

    static void SuggestAnotherWay() {
        // The piggy bank comes first and advertisements second. With neither available, closing
        // leads nowhere else.
        if (ShopManager::Instance()->CanBreakPiggyBank()) return ViewManager::Instance()->Show(ViewKey::PiggyBank);
        if (WatchWinManager::Instance()->CanWatchAds()) ViewManager::Instance()->Show(ViewKey::WatchAndEarn);
    }

    PanelAnimation* _panel = nullptr;
    SceneObject* _offerState = nullptr;
    SceneObject* _plainState = nullptr;
    Text* _textMessage = nullptr;
    Image* _picture = nullptr;
    CurrencyLabel* _amount = nullptr;
    Button* _buttonBuy = nullptr;
    Button* _buttonShop = nullptr;
    Button* _buttonClose = nullptr;
    std::string _offeredId;
};

/// Nothing opens it, and its watch button only closes it.
class FreeCoinsView : public View {
    void Build(SceneObject& root) override {
        kit::Popup(
            root, Localised("FreeCoins.Title"), {860, Auto},
            kit::Column{
                kit::Showcase(
                    kit::Row{kit::Picture("shop/television", 210), kit::Widget<JarWithCoins>(true, 250.0f)}.Gap(20),
                    {520, 300}),
                kit::Paragraph(Localised("FreeCoins.Hint")).Wide(),
                kit::Button(_buttonWatch, Localised("WatchWin.Button.Watch"), theme::Gold).Name("watch")}
                .Gap(28));
    }

    void WhenEnabled() override { Listen(_buttonWatch->OnClick, &View::Hide); }

    Button* _buttonWatch = nullptr;
};

const ViewRegistration<DealView> DealRegistration(ViewKey::Deal);
const ViewRegistration<NotEnoughChipsView> NotEnoughChipsRegistration(ViewKey::NotEnoughChips, [] {
    return NotEnoughChipsViewExtras{.ChipsRequired = 450'000, .SuggestedProduct = SampleProduct()};
});
const ViewRegistration<FreeCoinsView> FreeCoinsRegistration(ViewKey::FreeCoins);

}  // namespace
}  // namespace velmora
