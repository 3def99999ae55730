/*
 * Takes a coupon code from the player, either in a popup of its own or in a field within the shop.
 * Both ways trim the text, turn an empty code away with a toast and hand the rest to UserServices.
 * Build binds the widget pointers that the later callbacks use, so it has to run before them.
 */
#include "screens/shop/Coupons.h"

#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "model/account/UserServices.h"
#include "screens/shop/ProductCards.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const ViewRegistration<EnterCouponView> Registration(ViewKey::EnterCoupon);

}  // namespace

void EnterCouponView::Build(SceneObject& root) {
    kit::PanelPopup(root, Localised("Coupon.Title"), {920, Auto},
                    kit::Column{kit::Showcase(kit::Picture("shop/coupon", 340), {420, 240}),
                                kit::Paragraph(Localised("Coupon.Hint")).Wide(),
                                kit::Input(_input, Localised("Coupon.Placeholder")).Name("code").Width(620),
                                kit::Button(_buttonSend, Localised("Coupon.Redeem"), theme::Gold).Name("redeem")}
                        .Gap(28));
}

void EnterCouponView::WhenEnabled() {
    Listen(_buttonSend->OnClick, &EnterCouponView::Send);
    // Submitting from the text field clicks the button, so both ways of sending pass through the
    // one listener on OnClick.
    Listen(_input->OnSubmit, [this] { _buttonSend->Click(); });
}

void EnterCouponView::WhenAddedToScene() {
    _input->SetText("");
}

void EnterCouponView::Send() {
    const std::string code = StringExtensions::Trim(_input->Value());
    // The text is trimmed first, so a code of nothing but spaces counts as empty and is not sent.
    if (code.empty()) return ViewManager::Instance()->ToastError(Localised("Kupon kodu boş olamaz."));
    UserServices::UseCoupon(code);
    // The pause keeps a quick second tap from sending the same code again.
    _buttonSend->DisableFor(1s);
}

void EnterCoupon::Build(SceneObject& root) {
    const kit::Node arrow =
        kit::Picture("shop/arrow", 26).At(Anchor::Top, {-40, -14}).Pivot(Anchor::Bottom).Scale(0).Bind(_arrow);
    kit::BuildOn(root, kit::Row{kit::Picture("shop/coupon", 120).Name("coupon_help").Tappable(_buttonBase),
                                kit::Input(_input, Localised("Coupon.Placeholder")).Name("shop_code").Width(310),
                                kit::Button(_buttonSubmit, Localised("Coupon.Redeem"), theme::Teal.Sized(30))
                                    .Name("shop_redeem")
                                    .Size(190, 84),
                                arrow}
                           .Background(theme::Panel)
                           .Gap(16)
                           .Pad({22, 0}));
    // Read after BuildOn, which binds _arrow, and before a tween can move the arrow, because
    // AnimateArrow starts each run from this point.
    _arrowStart = _arrow->Position();
}

void EnterCoupon::WhenEnabled() {
    Listen(_buttonSubmit->OnClick, &EnterCoupon::Submit);
    Listen(_input->OnSubmit, &EnterCoupon::Submit);
    Listen(_buttonBase->OnClick, &EnterCoupon::AnimateArrow);
}

void EnterCoupon::WhenAddedToScene() {
    _input->SetText("");
    AnimateArrow();
}

void EnterCoupon::Submit() {
    const std::string code = StringExtensions::Trim(_input->Value());
    if (code.empty()) return ViewManager::Instance()->Toast(Localised("Geçerli bir kupon kodu girin."));
    UserServices::UseCoupon(code);
}

void EnterCoupon::AnimateArrow() {
    constexpr float Rise = 20;
    _arrowAnimation.Kill();
    // A run cut short leaves the arrow somewhere along its way, so place and scale are set back
    // before the new one.
    _arrow->SetPosition(_arrowStart);
    _arrow->SetScale(0);
    // Five yoyo loops end on an upward leg, so the arrow shrinks away 20 above its start. One run
    // takes 0.5 + 5 + 0.25 = 5.75 seconds.
    _arrowAnimation =
        Tween::Sequence(_arrow)
            .Append(Tween::Scale(_arrow, 2.0f, 0.5s).Ease(Ease::OutSine))
            .Append(Tween::MoveY(_arrow, _arrowStart.y + Rise, 1s).Ease(Ease::OutSine).Loops(5, LoopType::Yoyo))
            .Append(Tween::Scale(_arrow, 0.0f, 0.25s).Ease(Ease::OutSine));
}

}  // namespace velmora
