#pragma once

#include "model/shop/InAppProductData.h"
#include "ui/Kit.h"

namespace velmora {

class CurrencyLabel;

/// The picture of the package's tier; empty for a tier that has none.
std::string PictureOf(const InAppProductData& product);
/// The package's name in the player's language.
std::string NameOf(const InAppProductData& product);
/// What the driver fills the screens with.
InAppProductData SampleProduct();

/// A package with its picture, amount, VIP points and price. All of it is one button.
class ProductCard : public Component {
public:
    static constexpr Seconds StartAnimateDelay = 0.1s;

protected:
    struct Look {
        Vec2 Size;
        Seconds GrowTime;
        /// Follows the number of VIP points.
        const char* VipSuffix = " VIP Puan";
        bool IsSpecial = false;
    };

    explicit ProductCard(Look look) : _look(look) {}

    void Build(SceneObject& root) override;
    void WhenEnabled() override { Listen(_button->OnClick, &ProductCard::OnTap); }
    void WhenAddedToScene() override;
    virtual void OnTap() = 0;

    void ShowProduct(const InAppProductData& product);
    void ShowBadge(Localised words, const theme::ButtonStyle& style);
    const InAppProductData& Product() const { return _product; }

private:
    Look _look;
    InAppProductData _product;
    Button* _button = nullptr;
    Image* _picture = nullptr;
    CurrencyLabel* _amount = nullptr;
    Text* _textVip = nullptr;
    Text* _textPrice = nullptr;
    Shape* _badge = nullptr;
    Text* _textBadge = nullptr;
};

class InAppProductItem : public ProductCard {
public:
    static inline Event<InAppProductData> OnPurchaseInAppProduct;

    InAppProductItem() : ProductCard({{288, 580}, 0.5s}) {}
    void UpdateInAppProductItem(const InAppProductData& product);

private:
    void OnTap() override { OnPurchaseInAppProduct.Raise(Product()); }
};

class DealProductItem : public ProductCard {
public:
    static inline Event<DealProductData> OnPurchaseDealProduct;

    DealProductItem() : ProductCard({.Size = {360, 580}, .GrowTime = 0.5s, .IsSpecial = true}) {}
    /// The deal must have its product.
    void UpdateData(const DealProductData& deal);

private:
    void OnTap() override { OnPurchaseDealProduct.Raise(_deal); }

    DealProductData _deal;
};

class PurchaseGiftChipsItem : public ProductCard {
public:
    static inline Event<InAppProductData> OnPurchaseGiftChipProduct;

    PurchaseGiftChipsItem() : ProductCard({{280, 510}, 0.25s, " VIP"}) {}
    void UpdateInAppProductItem(const InAppProductData& product) { ShowProduct(product); }

private:
    void OnTap() override { OnPurchaseGiftChipProduct.Raise(Product()); }
};

namespace kit {

/// A picture in front of a glow and slowly turning rays.
Node Showcase(Node picture, Vec2 size);
/// A round, tilted sticker with a figure over a caption.
Node Sticker(Text*& figure, Words caption);

}  // namespace kit
}  // namespace velmora
