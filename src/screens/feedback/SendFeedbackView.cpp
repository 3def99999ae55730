/*
 * Runs the contact screen as three pages stacked in one panel: the category grid, the general form
 * and the purchase form. A category button's event or a back button changes the selected category,
 * and SwitchState turns that into what the player sees. Entering the scene starts again at the
 * grid with the general form emptied. OnSubmit sends the general form only.
 */
#include "screens/feedback/SendFeedbackView.h"

#include "core/ErrorManager.h"
#include "core/LocaleManager.h"
#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

const ViewRegistration<SendFeedbackView> Registration(ViewKey::SendFeedback);

// Compared with the length of the trimmed message, so blanks around a short text do not help it to
// five.
constexpr int MinMessageLength = 5;
constexpr float HeadingHeight = 60;

// The locale matters because Turkish capitalises i as İ and English as I. Every language but
// English gets the Turkish rules.
std::string InCapitals(const std::string& text) {
    return StringExtensions::ToUpper(text, Localisation::Language() == LocaleManager::English ? "en" : "tr-TR");
}

}  // namespace

void SendFeedbackView::Build(SceneObject& root) {
    const auto purchasePage =
        kit::Column{kit::Label(Localised("Feedback.Purchase.Title"), theme::Amount).Height(HeadingHeight),
                    kit::Widget(_purchaseDetails).Wide().Grow()};
    // Pages start inactive and transparent. The alpha of 0 matters to the first Show, whose fade
    // begins from whatever alpha the page has.
    const auto page = [](kit::Node content, FeedbackStateView*& state) {
        return content.Gap(20).Fill(4).Alpha(0).Hidden().As(state);
    };
    const auto pages = kit::Box{page(CategoryPage(), _stateCategorySelect), page(FormPage(), _stateForm),
                                page(purchasePage, _statePurchaseNotComplete)};
    _panelAnimation = kit::PanelPopup(root, Localised("Feedback.Title"), {1470, 800}, pages.Clip()).Panel;
    // The field is bound as the popup is built, so this has to follow it.
    _inputDetails->SetMultiline(true);
}

kit::Node SendFeedbackView::CategoryPage() {
    std::vector<kit::Node> buttons;
    // Starts at 1 to leave out None, which means no choice, and yields nine buttons in three
    // columns. A category added after GenericMessage gets no button until this bound moves.
    for (int value = 1; value <= static_cast<int>(FeedbackCategory::GenericMessage); ++value) {
        const auto category = static_cast<FeedbackCategory>(value);
        buttons.push_back(kit::Widget<FeedbackCategoryButton>(category).Name(fmt::format("category_{}", value)));
    }
    return kit::Column{kit::Label(Localised("Feedback.Choose")).Height(HeadingHeight),
                       kit::Grid{}.Columns(3).Gap(20).Children(std::move(buttons))};
}

kit::Node SendFeedbackView::FormPage() {
    const auto waitNotice =
        kit::Paragraph(_textWaitFeedback, theme::Caption.Inked(theme::color::Bad), Localised("Feedback.Wait"));
    return kit::Column{kit::Label(_textSubtitle, theme::Amount).Height(HeadingHeight),
                       kit::Input(_inputDetails, Localised("Feedback.Details")).Name("details").Wide().Grow(),
                       kit::Input(_inputEmail, Localised("Feedback.Email")).Name("email").Wide(),
                       FeedbackFormButtons(_btnBack, kit::Box{waitNotice.Fill()}.Height(96).Grow(), _btnSubmit)};
}

void SendFeedbackView::WhenEnabled() {
    Listen(_btnSubmit->OnClick, &SendFeedbackView::OnSubmit);
    Listen(FeedbackCategoryButton::OnFeedbackCategorySelected, &SendFeedbackView::SetSelectedFeedbackCategory);
    // Both forms go back by selecting None, which SwitchState maps to the grid.
    for (auto* back : {_btnBack, _purchaseDetails->BackButton()}) {
        Listen(back->OnClick, [this] { SetSelectedFeedbackCategory(FeedbackCategory::None); });
    }
}

void SendFeedbackView::WhenAddedToScene() {
    _inputEmail->SetText("");
    _inputDetails->SetText("");
    // Read once on entering the scene; it decides both the send button and the notice that stands
    // beside it.
    const bool canSend = UserManager::Instance()->CanSendFeedback();
    _btnSubmit->SetInteractable(canSend);
    _textWaitFeedback->SetActive(!canSend);
    // Assigned directly and followed by SwitchState, because the setter does nothing when the
    // category is unchanged, and on the first opening it is None already.
    _selectedFeedbackCategory = FeedbackCategory::None;
    SwitchState();
}

void SendFeedbackView::SetSelectedFeedbackCategory(FeedbackCategory category) {
    if (std::exchange(_selectedFeedbackCategory, category) != category) SwitchState();
}

void SendFeedbackView::SwitchState() {
    switch (_selectedFeedbackCategory) {
        case FeedbackCategory::None: _textSubtitle->SetText(""); return ShowPage(_stateCategorySelect);
        case FeedbackCategory::ShopPurchaseNotReceived: return ShowPage(_statePurchaseNotComplete);
        // Opens no form, so the grid stays up behind the alert, which points the player to the
        // profiles inside the game.
        case FeedbackCategory::PlayerReport:
            return ViewManager::Instance()->Alert(
                Localised("Oyuncu Şikayeti"),
                Localised("Oyuncu şikayetlerini doğrudan oyun içindeki profillerden yapabilirsin."));
        default:
            _textSubtitle->SetText(InCapitals(DisplayName(_selectedFeedbackCategory)));
            return ShowPage(_stateForm);
    }
}

// Neither task is awaited, so the old page leaves in 0.25 s while the new one is still coming in
// over 0.5 s. The page to show is skipped in the loop, since hiding and showing it would compete
// for its one transition.
void SendFeedbackView::ShowPage(FeedbackStateView* page) {
    for (auto* other : {_stateCategorySelect, _stateForm, _statePurchaseNotComplete}) {
        if (other != page) other->Hide(0.25s);
    }
    page->Show(0.5s);
}

void SendFeedbackView::OnSubmit() {
    auto message = StringExtensions::Trim(_inputDetails->Value());
    // Returns before anything has changed, so the player can go on with the same text.
    if (StringExtensions::CharacterCount(message) < MinMessageLength) {
        return ViewManager::Instance()->Alert(Localised("Hata"), Localised("Lütfen bildiriminizi detaylandırın."));
    }
    // Switched off before sending, so a second tap while the panel is leaving cannot send the
    // message twice.
    _btnSubmit->SetInteractable(false);
    UserManager::Instance()->SetLastFeedbackSentAt(Clock::UtcNow());
    // This category also goes to the error log; the message is still sent below like the others.
    if (_selectedFeedbackCategory == FeedbackCategory::GameFrozenOrSlow) {
        ErrorManager::Instance()->ManualLog("Feedback: GameFrozenOrSlow", "Comment: " + message);
    }
    // A message that ContainsArgo flags is not held back, only sent with this prefix.
    const std::string mark = ChatManager::Instance()->ContainsArgo(message) ? "ARGO: " : "";
    UserServices::ContactUs(StringExtensions::Trim(_inputEmail->Value()), mark + message,
                            ToString(_selectedFeedbackCategory));
    ViewManager::Instance()->Toast(Localised("Bildirimin için teşekkürler!"));
    _panelAnimation->Hide();
}

}  // namespace velmora
