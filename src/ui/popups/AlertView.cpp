/*
 * Shows one alert at a time and keeps later ones in a queue. Enabling the view copies its extras
 * into _shown, which fills the panel and later supplies the callbacks. A request made while the
 * view is open arrives in Reopened and is queued unless it repeats a message; each time the panel
 * has hidden, ShowNext takes one from the front.
 */
#include "ui/popups/AlertView.h"

#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"

namespace velmora {
namespace {

const ViewRegistration<AlertView> Registration(ViewKey::Alert, [] {
    return AlertExtras{.Title = Localised("Sample.Alert.Title"),
                       .Message = Localised("Sample.Alert.Message"),
                       .AcceptLabel = Localised("EVET"),
                       .DeclineLabel = Localised("HAYIR")};
});

/// A long message shrinks to this rather than push the buttons off the screen.
constexpr float TallestMessage = 600;

// Labels and callbacks are not compared, so an alert with the same words but another action still
// counts as a repeat.
bool SaysTheSame(const AlertExtras& a, const AlertExtras& b) {
    return a.Title == b.Title && a.Message == b.Message;
}

}  // namespace

void AlertView::Build(SceneObject& root) {
    _popup = kit::PanelPopup(root, "", {1040, Auto},
                             kit::Column{kit::Paragraph(_textMessage, theme::Body.Sized(38)).Wide(),
                                         kit::Row{kit::Button(_buttonDecline, "", theme::Slate).Name("decline"),
                                                  kit::Button(_buttonAccept, "", theme::Gold).Name("accept")}
                                             .Gap(36)}
                                 .Gap(48)
                                 .Pad({24, 32, 24, 0}));
    ListenUntilDestroyed(_popup.Panel->OnHidden, &AlertView::ShowNext);
    // Hidden from outside, as by a restart: what was waiting no longer applies.
    ListenUntilDestroyed(OnViewHidden, [this](ViewKey key) {
        if (key == Key()) _queue.clear();
    });
}

void AlertView::WhenEnabled() {
    Listen(_buttonAccept->OnClick, &AlertView::OnClickAccept);
    Listen(_buttonDecline->OnClick, &AlertView::OnClickDecline);

    // Read now rather than at the start step, when a second alert may already have replaced it.
    const auto* extras = Extras<AlertExtras>();
    if (!extras) return;
    _shown = *extras;
    _popup.Title->SetText(_shown.Title);
    _popup.TitlePlate->SetActive(!_shown.Title.empty());
    _popup.Close->SetActive(_shown.IsClosable);
    _buttonAccept->Label()->SetText(_shown.AcceptLabel);
    // Without a decline label the alert has a single button.
    _buttonDecline->SetActive(_shown.DeclineLabel.has_value());
    _buttonDecline->Label()->SetText(_shown.DeclineLabel.value_or(""));
    _shown.IsMarkup ? _textMessage->SetMarkup(_shown.Message) : _textMessage->SetText(_shown.Message);
}

void AlertView::WhenAddedToScene() {
    auto* message = _textMessage->Object();
    // Back to automatic first, so that the limit set for an earlier message does not stay. A
    // message measuring 740 is then held at 600, while one of 420 keeps its own height.
    message->SetHeight(Auto);
    if (message->Size().y > TallestMessage) message->SetHeight(TallestMessage);
}

void AlertView::Reopened() {
    const auto* extras = Extras<AlertExtras>();
    if (!extras) return;
    const auto repeats = [extras](const AlertExtras& other) { return SaysTheSame(*extras, other); };
    // A panel on its way out no longer counts as showing its message, so the same words asked for
    // then are queued. A match in the queue is dropped in either case.
    if ((repeats(_shown) && !_popup.Panel->IsHiding()) || std::ranges::any_of(_queue, repeats)) return;
    _queue.push_back(*extras);
}

void AlertView::ShowNext() {
    if (_queue.empty()) return;
    // Taken out of the queue before Show, so the same alert cannot be shown twice.
    AlertExtras next = std::move(_queue.front());
    _queue.pop_front();
    ViewManager::Instance()->Show(this, std::move(next), false);
}

// The actions are copied, because one may open the next alert.
void AlertView::OnClickAccept() {
    if (!_shown.StaysOpen) _popup.Panel->Hide();
    if (const Action action = _shown.AcceptCallback) action();
}

void AlertView::OnClickDecline() {
    _popup.Panel->Hide();
    // Declining hides the panel whatever StaysOpen says; without a callback that is all it does.
    if (const Action action = _shown.DeclineCallback) action();
}

}  // namespace velmora
