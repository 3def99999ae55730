/*
 * Runs two popups around buying packages: one offers chips as a gift to another player, the other
 * thanks the player for a purchase and announces its reward. In the first, a tapped card raises a
 * static event, Confirm asks, and a yes creates the order for the receiver. The second shows one
 * purchase at a time and queues those that arrive meanwhile; Accept closes it and opens it again
 * for the queue. Both read their subject from the view's extras, and the registrations at the end
 * tie each to its key with sample data.
 */
#include "core/Helpers.h"
#include "core/StringExtensions.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserProfileData.h"
#include "model/account/UserServices.h"
#include "model/shop/ShopManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

/// The chip packages that can be bought for another player, whose UserProfileData is the parameter.
class PurchaseGiftChipsView : public View {
    void Build(SceneObject& root) override {
        const kit::Node receiver =
            kit::Row{kit::Widget(_avatar, 112.0f),
                     kit::Column{kit::Label(_textName, theme::Heading), kit::Chips(_chips, theme::Amount.Sized(32))}
                         .Gap(4)
                         .Align(Anchor::Left),
                     kit::Spacer(), kit::Paragraph(Localised("GiftChips.Hint")).Width(720).Align(Anchor::Right),
                     kit::Picture("shop/present_3", 130)};
        kit::PanelPopup(root, Localised("GiftChips.Title"), {1700, 860},
                        kit::Column{receiver.Gap(theme::Gap).Wide(),
                                    kit::Box{kit::ScrollRow(_row).Gap(20).Pad(20).Align(Anchor::Centre).Fill(4)}
                                        .Background(theme::Well)
                                        .Wide()
                                        .Grow()}
                            .Gap(20));
    }

    void WhenEnabled() override {
        // The event belongs to the class and not to a card, so one listener serves the whole row,
        // however often it is refilled.
        Listen(PurchaseGiftChipsItem::OnPurchaseGiftChipProduct, &PurchaseGiftChipsView::Confirm);
    }

    void WhenAddedToScene() override {
        const auto* receiver = Extras<UserProfileData>();
        auto products = ShopManager::Instance()->BuyableChipProducts();
        // Checked before any label is touched, because the popup makes no sense without either. If
        // both are missing, the log names the receiver.
        if (!receiver || products.empty()) {
            Log::Error("Chips cannot be gifted without {}.", receiver ? "a catalogue" : "a receiver");
            return Hide();
        }
        _textName->SetText(StringExtensions::RemoveSurname(receiver->Name));
        _chips->UpdateChipsWithM(receiver->Chips);
        _avatar->Load(receiver->FbId, receiver->AvatarId);
        // Largest amount first, with equal amounts left in the manager's order. The vector is this
        // method's own, so sorting it does not reorder the manager's list.
        std::ranges::stable_sort(products, std::greater{}, &InAppProductData::Amount);
        for (const auto& product : products) {
            _row->Content()->AddChild("product")->Add<PurchaseGiftChipsItem>()->UpdateInAppProductItem(product);
        }
        _row->SetScrollPosition(0);
    }

    // WhenAddedToScene adds a card for each package, so without this a second opening would append
    // them to the old ones.
    void WhenDisabled() override { _row->Content()->DestroyChildren(); }

    void Confirm(const InAppProductData& product) const {
        const auto* receiver = Extras<UserProfileData>();
        if (!receiver) return;
        // The answer comes after this method has returned, so the callback holds its own copies of
        // the package id and the receiver's PlId instead of references to product or the extras.
        ViewManager::Instance()->Alert(
            Localised("HEDİYE ÇİP SATIN AL"),
            Localised("GiftChips.Confirm", NameOf(product), StringExtensions::RemoveSurname(receiver->Name)),
            Localised("EVET"),
            [id = product.InAppProductId, to = receiver->PlId] { UserServices::CreateMobileOrder(id, to); },
            Localised("HAYIR"));
    }

    AvatarPicture* _avatar = nullptr;
    Text* _textName = nullptr;
    ChipLabel* _chips = nullptr;
    ScrollView* _row = nullptr;
};

/// Thanks the player for a verified package. Several that are verified together are shown in turn.
class PurchasedView : public View {
    void Build(SceneObject& root) override {
        const kit::Node hero = kit::Showcase(kit::Picture(_picture, "", 400, 340), {480, 340})
                                   .Children({kit::Box{kit::Icon("check", 64)}
                                                  .Background(theme::GreenFill.Bordered(theme::color::Ivory, 5))
                                                  .Size(96, 96)
                                                  .At(Anchor::BottomRight, {-20, 10})});
        const auto popup = kit::PopupFrame(
            root, Localised("Purchased.Title"), {940, Auto},
            kit::Column{hero, kit::Paragraph(_textMessage).Wide(),
                        kit::Button(_buttonAccept, Localised("TAMAM"), theme::Gold).Name("accept_purchase")}
                .Gap(28));
        _buttonClose = popup.Close;
        _panel = root.Add<PanelAnimation>(PanelAnimation::Parts{popup.Backdrop, popup.Frame->Object()});
    }

    void WhenEnabled() override {
        Listen(_buttonAccept->OnClick, &PurchasedView::Accept);
        // The cross does the same as the accept button, so closing the popup that way still
        // announces the reward and moves on to the queue.
        Listen(_buttonClose->OnClick, &PurchasedView::Accept);
        // What a log-out left waiting may be another account's.
        _waiting.clear();
        if (const auto* purchase = Extras<PurchasedViewExtras>()) _shown = *purchase;
    }

    void Reopened() override {
        // The purchase on show stays; the new one waits until Accept has closed the popup.
        if (const auto* purchase = Extras<PurchasedViewExtras>()) _waiting.push_back(*purchase);
    }

    void WhenAddedToScene() override {
        if (!_shown) return;
        const InAppProductData& product = _shown->InAppProduct;
        // A package that is neither chips nor gems has no picture or reward here, so the popup
        // hides without filling its parts.
        if (!product.IsChips() && !product.IsGems()) return Hide();
        _picture->SetSprite(PictureOf(product));
        _textMessage->SetText(_shown->GiftedUser ? Localised("Purchased.Gift", *_shown->GiftedUser, NameOf(product))
                                                 : Localised("Purchased.Thanks", NameOf(product)));
    }

    void WhenDisabled() override { _shown.reset(); }

    Task<> Accept() {
        // A second tap during the closing animation would otherwise announce the reward twice.
        if (_panel->IsHiding()) co_return;
        // A copy, because WhenDisabled resets _shown when the popup goes away.
        const auto purchase = _shown;
        // Called before the reward and awaited after it, so the reward need not wait for the popup
        // to finish closing.
        const Task<> closing = _panel->Hide();
        // A gift goes to someone else, so this player is shown no reward. For a package of 750,000
        // chips bought for oneself the call gets 750,000 and 0.
        if (purchase && !purchase->GiftedUser) {
            const InAppProductData& product = purchase->InAppProduct;
            ViewManager::Instance()->RewardAdded(product.IsChips() ? product.Amount : 0,
                                                 product.IsGems() ? product.Amount : 0);
        }
        co_await closing;
        // The queue is emptied into a list of the loop's own, since showing the popup changes
        // _waiting: WhenEnabled clears it and Reopened adds to it. With B and C waiting, B is
        // shown and C, arriving while B is open, goes back into the queue.
        for (const auto& next : std::exchange(_waiting, {})) ViewManager::Instance()->Show(ViewKey::Purchased, next);
    }

    PanelAnimation* _panel = nullptr;
    Image* _picture = nullptr;
    Text* _textMessage = nullptr;
    Button* _buttonAccept = nullptr;
    Button* _buttonClose = nullptr;
    // Empty whenever the popup is disabled, and also when it was opened without extras.
    std::optional<PurchasedViewExtras> _shown;
    std::vector<PurchasedViewExtras> _waiting;
};

// The sample must be of the type that the view asks Extras for.
const ViewRegistration<PurchaseGiftChipsView> GiftRegistration(ViewKey::PurchaseGiftChips, [] {
    return UserProfileData{.Chips = 2'500'000, .AvatarId = 4, .Name = "Elif Kaya"};
});
const ViewRegistration<PurchasedView> PurchasedRegistration(ViewKey::Purchased,
                                                            [] { return PurchasedViewExtras{SampleProduct()}; });

}  // namespace
}  // namespace velmora
