/*
 * Supplies the parts of the feedback screen: category names and buttons, the sliding of a page,
 * and the form for a purchase that never arrived. One table, indexed by the category's value,
 * gives the name sent with a message, the words shown and the badge. A category button only raises
 * a shared event and leaves the choice of page to its listener, whereas the purchase form sends
 * its own message and closes the screen.
 */
#include "screens/feedback/FeedbackWidgets.h"

#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "platform/Device.h"
#include "ui/ViewManager.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

// Name goes out with a message as it stands, while DisplayName passes through Localised before it
// is shown.
struct CategoryInfo {
    const char* Name;
    const char* DisplayName;
    const char* Icon;
    theme::ButtonStyle Badge;
};

// Rows must follow the order of FeedbackCategory, since a row is found by the enum's value:
// PlayerReport is 7 and takes the eighth row. With the size fixed at ten, a missing row would
// compile and leave null names at the end.
constexpr std::array<CategoryInfo, 10> Categories{{
    {"None", "Diğer", "help", theme::Slate},
    {"GameFrozenOrSlow", "DONMA / YAVAŞLAMA", "ac_unit", theme::Teal},
    {"CantSignIn", "Giriş Problemleri", "vpn_key", theme::Teal},
    {"NewGameFeature", "Özellik Önerisi", "emoji_objects", theme::Teal},
    {"ShopPurchaseNotReceived", "Satın almam yüklenmedi.", "receipt", theme::Green},
    {"ShopPurchaseProblem", "Satın alamıyorum", "credit_card", theme::Green},
    {"ShopOther", "Satın alma sorunları", "shopping_cart", theme::Green},
    {"PlayerReport", "Oyuncu Şikayeti", "flag", theme::Plum},
    {"Request", "İstekler", "star", theme::Plum},
    {"GenericMessage", "Diğer", "forum", theme::Plum},
}};

// The unsigned cast turns a negative value into a huge one, so a single comparison catches both
// ends; anything out of range gets the row of None.
const CategoryInfo& InfoOf(FeedbackCategory category) {
    const auto index = static_cast<std::size_t>(category);
    return Categories[index < Categories.size() ? index : 0];
}

kit::Node ReceiptHelp(const char* picture, const char* textKey) {
    return kit::Column{kit::Picture(picture, 340, 260), kit::Paragraph(Localised(textKey), theme::Caption).Wide()}
        .Background(theme::Well)
        .Pad(theme::Gap)
        .Gap(12)
        .Size(480, 440);
}

}  // namespace

std::string ToString(FeedbackCategory category) {
    return InfoOf(category).Name;
}

Localised DisplayName(FeedbackCategory category) {
    return Localised(InfoOf(category).DisplayName);
}

// Takes both button pointers by reference, so that the kit fills the caller's own fields.
kit::Node FeedbackFormButtons(Button*& back, kit::Node middle, Button*& send) {
    return kit::Row{kit::Button(back, Localised("Feedback.Back"), theme::Slate).Width(260).Name("back"), middle,
                    kit::Button(send, Localised("Feedback.Send"), theme::Gold).Name("send").With<LabeledButtonNew>()}
        .Gap(theme::Gap)
        .Wide();
}

// Enters from 100 to the right. The page is activated first because Hide leaves it inactive, and
// the task ends with the transition.
Task<> FeedbackStateView::Show(Seconds duration) {
    SetActive(true);
    Slide(100, 0, 1, duration);
    co_await _transition;
}

// A page that is already off is left alone, so a caller may hide pages without knowing which one
// is up. The page is deactivated only once its slide to -300 has ended.
Task<> FeedbackStateView::Hide(Seconds duration) {
    if (!IsActive()) co_return;
    Slide(0, -300, 0, duration);
    co_await _transition.OnComplete([this] { SetActive(false); });
}

void FeedbackStateView::Slide(float fromX, float toX, float alpha, Seconds duration) {
    // A page called back while it is leaving must not be switched off by the exit it had begun.
    _transition.Kill();
    // Set at once rather than when the fade ends, so a leaving page cannot catch a tap meant for
    // the one coming in.
    _canvasGroup->SetBlocksRaycasts(alpha > 0);
    // The fade starts from the present alpha but the move from fromX, so a page called back
    // halfway brightens from where it was while its position jumps to the start.
    _transition = Tween::Sequence(this)
                      .Append(Tween::Fade(_canvasGroup, alpha, duration))
                      .Join(Tween::MoveX(Object(), toX, duration).From(fromX));
}

void FeedbackCategoryButton::Build(SceneObject& root) {
    const auto& info = InfoOf(_feedbackCategory);
    // The one display name in capitals would shout among the others, and the one with a full stop would read as a
    // sentence among names.
    const auto label = _feedbackCategory == FeedbackCategory::GameFrozenOrSlow ? Localised("Feedback.Frozen")
                       : _feedbackCategory == FeedbackCategory::ShopPurchaseNotReceived
                           ? Localised("Feedback.NotReceived")
                           : DisplayName(_feedbackCategory);
    const auto badge = kit::Plate(info.Badge.Face, 100, 106).Children({kit::Icon(info.Icon, 58).Offset({0, 4})});
    kit::BuildOn(root, kit::Row{badge, kit::Paragraph(label, theme::Body.Sized(32)).Align(Anchor::Left).Grow()}
                           .Background(theme::Card)
                           .Size(440, 176)
                           .Pad({26, 0, 18, 0})
                           .Gap(22)
                           .Tappable(_button));
}

void FeedbackCategoryButton::WhenEnabled() {
    Listen(_button->OnClick, [this] { OnFeedbackCategorySelected.Raise(_feedbackCategory); });
}

void SendFeedbackPurchaseDetails::Build(SceneObject& root) {
    const auto fields =
        kit::Column{kit::Paragraph(Localised("Feedback.Purchase.Intro"), theme::Body.Sized(32))
                        .Height(92)
                        .Wide()
                        .Align(Anchor::Left),
                    kit::Input(_inputProduct, Localised("Feedback.Purchase.Product")).Name("product").Wide(),
                    kit::Input(_inputReceipt, Localised("Feedback.Purchase.Receipt")).Name("receipt").Wide(),
                    kit::Input(_inputEmail, Localised("Feedback.Purchase.Email")).Name("email").Wide()};
    const auto form =
        kit::Row{fields.Gap(theme::Gap).Grow(),
                 ReceiptHelp("feedback/receipt_google_play", "Feedback.Purchase.GooglePlay").Bind(_googlePlayHelp),
                 ReceiptHelp("feedback/receipt_app_store", "Feedback.Purchase.AppStore").Bind(_appStoreHelp).Hidden()};
    kit::BuildOn(
        root, kit::Column{form.Gap(36).Wide().Grow(), FeedbackFormButtons(_buttonBack, kit::Spacer(), _buttonSend)}.Gap(
                  theme::Gap));
    // The draft stays while the player looks for the receipt elsewhere, but not for the next player.
    ListenUntilDestroyed(ViewManager::OnRestarted, [this] {
        for (auto* field : {_inputProduct, _inputReceipt, _inputEmail}) field->SetText("");
    });
}

// Only sending is handled here; going back means changing pages, so the view that owns the pages
// listens to BackButton itself.
void SendFeedbackPurchaseDetails::WhenEnabled() {
    Listen(_buttonSend->OnClick, &SendFeedbackPurchaseDetails::Send);
}

// Exactly one of the two helps is active: the App Store's on iOS, Google Play's everywhere else.
void SendFeedbackPurchaseDetails::WhenAddedToScene() {
    _googlePlayHelp->SetActive(!MobileDeviceHelper::IsIOS());
    _appStoreHelp->SetActive(MobileDeviceHelper::IsIOS());
}

void SendFeedbackPurchaseDetails::Send() {
    using StringExtensions::Trim;
    // Product and receipt travel inside the message text, since the call below takes just an
    // address, a message and a category name.
    const auto message = fmt::format("Satın almam yüklenmedi.\nProduct: <b>{}</b>\nReceipt: <b>{}</b>",
                                     Trim(_inputProduct->Value()), Trim(_inputReceipt->Value()));
    UserServices::ContactUs(Trim(_inputEmail->Value()), message, ToString(FeedbackCategory::ShopPurchaseProblem));
    UserManager::Instance()->SetLastFeedbackSentAt(Clock::UtcNow());
    ViewManager::Instance()->Alert(Localised("Teşekkürler"), Localised("Bildirimin en kısa sürede incelenecek."));
    ViewManager::Instance()->Hide(ViewKey::SendFeedback);
}

}  // namespace velmora
