/*
 * Draws one product card and fills it from package data, for three kinds of item that differ in
 * size, wording and what a tap raises. Build lays out the parts once and binds their pointers;
 * ShowProduct and ShowBadge write through those pointers, so they must run after it. The product
 * kept by ShowProduct is what a tap later sends out through a static event, which the shop's views
 * listen to. The two kit functions at the end make decorated pictures for other layouts too.
 */
#include "screens/shop/ProductCards.h"

#include "core/Helpers.h"
#include "screens/rewards/RewardParts.h"
#include "ui/effects/LightEffects.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

constexpr int TierCount = 8;
// The two styles below are derived from this one, so a change to its rounding reaches them as
// well.
constexpr auto ChipCard = theme::Panel.Filled(Color::Hex(0x23768A), Color::Hex(0x12344E)).Rounded(30);
constexpr auto GemCard = ChipCard.Filled(Color::Hex(0x4B55B4), Color::Hex(0x1E2459));
constexpr auto DealCard = ChipCard.Filled(Color::Hex(0xA64FC8), Color::Hex(0x45217F)).Bordered(theme::color::Gold, 5);

}  // namespace

// Tier 3 of a gem package gives "shop/gems_3". Tiers 0 and 9 give an empty name, and whatever is
// not gems takes the chips picture.
std::string PictureOf(const InAppProductData& product) {
    if (product.Tier < 1 || product.Tier > TierCount) return {};
    return fmt::format("shop/{}_{}", product.IsGems() ? "gems" : "chips", product.Tier);
}

std::string NameOf(const InAppProductData& product) {
    return Localised(product.Name);
}

InAppProductData SampleProduct() {
    return {.Name = "750.000 Çip",
            .Amount = 750'000,
            .InAppProductId = "velmora.chips.4",
            .ProductCategoryId = BuyableProductCategory::Chips,
            .PriceLabel = "149,99",
            .Tier = 4};
}

void ProductCard::Build(SceneObject& root) {
    const auto& priceStyle = _look.IsSpecial ? theme::Gold : theme::Green;
    // A card 288 wide gets a picture 268 by about 228 in a showcase only 201 high, so the picture
    // reaches a little beyond its box.
    const float pictureWidth = _look.Size.x - 20;
    const kit::Node price = kit::Row{kit::Label(_textPrice, priceStyle.Label)}
                                .Background(priceStyle.Face)
                                .Pad({14, 0, 14, priceStyle.Face.LipHeight})
                                .Size(_look.Size.x - 40, 90);
    // Tight, so that a large number of points and its word fit a narrow card at a readable size.
    const kit::Node vip = kit::Row{kit::Picture("shop/crown", 30), kit::Label(_textVip, theme::Strong.Sized(25))}
                              .Gap(4)
                              .Pad({10, 6})
                              .Background(theme::Well.Rounded(ShapeStyle::Round));
    // Hidden until ShowBadge gives it words and colours. Positive y points up, so it is raised 22
    // from the card's top edge.
    const kit::Node badge = kit::Row{kit::Label(_textBadge, theme::Strong.Sized(26))}
                                .Background(theme::RedFill)
                                .Size(_look.Size.x - 44, 54)
                                .Pad({12, 0})
                                .At(Anchor::Top, {0, 22})
                                .Bind(_badge)
                                .Hidden();
    kit::BuildOn(root,
                 kit::Column{kit::Showcase(kit::Picture(_picture, "", pictureWidth, pictureWidth * 0.85f),
                                           {pictureWidth, pictureWidth * 0.75f})
                                 .Grow(),
                             kit::Currency(_amount, CurrencyType::Chip, theme::Amount.Sized(_look.IsSpecial ? 48 : 37)),
                             vip, _look.IsSpecial ? price.With<ShiningGameButton>() : price, badge}
                     .Background(_look.IsSpecial ? DealCard : ChipCard)
                     .Size(_look.Size)
                     .Gap(18)
                     .Pad({10, 30, 10, 22})
                     .Tappable(_button));
}

// Cards grow from nothing one after another: the first child starts at once, the one with sibling
// index 3 after 0.3 seconds. An earlier tween is killed first so that two do not drive the same
// scale.
void ProductCard::WhenAddedToScene() {
    Tween::Kill(Object());
    Tween::Scale(Object(), 1.0f, _look.GrowTime)
        .From(0)
        .Ease(Ease::OutBack)
        .Delay(StartAnimateDelay * Object()->SiblingIndex());
}

void ProductCard::ShowProduct(const InAppProductData& product) {
    _product = product;
    Object()->SetName(_look.IsSpecial ? "deal_card" : fmt::format("product_{}", product.Id));
    // Chip cards keep the background that Build chose from the look; gems replace it.
    if (product.IsGems()) Object()->Get<Shape>()->SetStyle(GemCard);
    _picture->SetSprite(PictureOf(product));
    _amount->SetCurrencyType(product.IsGems() ? CurrencyType::Gem : CurrencyType::Chip);
    _amount->SetValue(product.Amount);
    // The suffix begins with a space, which parts it from the number.
    _textVip->SetText(Helpers::ToCurrency(product.VipPoints) + Localised(_look.VipSuffix).Text());
    _textPrice->SetText(PriceText(product.PriceLabel));
}

void ProductCard::ShowBadge(Localised words, const theme::ButtonStyle& style) {
    // Just the two face colours are taken from the button style; the gold border is the same for
    // all badges.
    _badge->SetStyle(theme::RedFill.Filled(style.Face.Top, style.Face.Bottom).Bordered(theme::color::Gold, 3));
    kit::Words(std::move(words)).ShowOn(_textBadge);
    _badge->SetActive(true);
}

void InAppProductItem::UpdateInAppProductItem(const InAppProductData& product) {
    ShowProduct(product);
    if (product.IsBestValue()) ShowBadge(Localised("Shop.Badge.BestValue"), theme::Plum);
    // Comes second, so a package that is both best value and most popular shows the latter.
    if (product.IsMostPopular()) ShowBadge(Localised("Shop.Badge.MostPopular"), theme::Red);
}

void DealProductItem::UpdateData(const DealProductData& deal) {
    _deal = deal;
    // An empty optional makes value() throw, which is why BuyChips::RefreshDeal checks ProductData
    // before it calls this.
    ShowProduct(deal.ProductData.value());
    ShowBadge(Localised("Shop.Badge.Deal"), theme::Red);
}

kit::Node kit::Showcase(Node picture, Vec2 size) {
    // Keeps the light within the width, or within 1.35 times the height if that is less: 480 by
    // 340 gives 459, and 268 by about 201 gives 268.
    const float reach = std::min(size.x, size.y * 1.35f);
    return Box{Glow(reach, theme::color::Gold.WithAlpha(0.45f)), Rays(reach, theme::color::Gold.WithAlpha(0.4f)),
               picture}
        .Size(size);
}

kit::Node kit::Sticker(Text*& figure, Words caption) {
    return Box{Picture("shop/sticker", 210, 210), Label(figure, theme::Title.Sized(54)).Size(150, 62).Offset({0, 16}),
               Label(caption, theme::Strong.Sized(26)).Size(130, 32).Offset({0, -32})}
        .Size(210, 210)
        .Rotate(10);
}

}  // namespace velmora
