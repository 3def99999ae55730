/*
 * Shows the inbox as a recycled list, opens the tapped item in an alert, and puts the unread count
 * on the lobby's header button. On entering the scene and on each InboxManager::OnInboxUpdated,
 * InboxView has InboxScrollerController merge the announcements and messages and reload the rows.
 * A tapped row raises a shared event; its handler shows the text and then marks the item read by a
 * route that depends on its kind. The header button follows the same update event, independently
 * of the view.
 */
#include "core/DeviceServices.h"
#include "core/StorageManager.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/inbox/InboxManager.h"
#include "model/inbox/InboxServices.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

constexpr float CellSize = 168;
constexpr Color ReadColor{0.8f, 0.8f, 0.8f, 1};
constexpr int TapsForAdminPanel = 5;

/// What the server wrote is shown as it is; the client's own announcement follows the language.
std::string Shown(const InboxMessageData& message, const std::string& text) {
    // For a generated message the text is a localisation key, looked up at each call.
    return message.IsGenerated ? Localisation::Get(text) : text;
}

/// One row of the inbox.
class InboxItemCellView : public Component {
public:
    // Shared by the rows, so the view needs one listener however many rows there are.
    static inline Event<InboxMessagePtr> OnSelectInboxItem;

    // Rows are reused while scrolling, so each part is set for both the read and the unread case;
    // anything skipped would still show the previous message.
    void SetData(InboxMessagePtr message) {
        _message = std::move(message);
        const bool isUnread = _message->IsUnread();
        const char* letter = isUnread ? "inbox/letter" : "inbox/letter_open";
        // An announcement keeps its megaphone whether read or not; the tint and the red mark still
        // tell the two apart.
        _picture->SetSprite(_message->IsAnnouncement ? "inbox/megaphone" : letter);
        _textTitle->SetText(Shown(*_message, _message->Title));
        _textMessage->SetText(Shown(*_message, _message->Content));
        _textDate->SetText(_message->ReadableDate());
        _background->SetTint(isUnread ? Color::White : ReadColor);
        _unreadIcon->SetActive(isUnread);
    }

protected:
    void Build(SceneObject& root) override {
        const kit::Node heading = kit::Row{kit::Label(_textTitle, theme::Heading.Sized(36)).Align(Anchor::Left).Grow(),
                                           kit::Label(_textDate, theme::Small).Align(Anchor::Right).Width(370)};
        const kit::Node excerpt = kit::Paragraph(_textMessage, theme::Caption.Inked(Color::Hex(0xD5E6F2)));
        const kit::Node mark = kit::Plate(theme::RedFill.Bordered(theme::color::Ivory, 3), 34, 34);
        kit::BuildOn(
            root,
            kit::Row{
                kit::Picture(_picture, "inbox/letter", 124, 124)
                    .Children({mark.At(Anchor::TopRight, {6, 0}).Bind(_unreadIcon)}),
                kit::Column{heading.Wide().Height(48), excerpt.Align(Anchor::TopLeft).Wide().Height(72)}.Gap(6).Grow()}
                .Background(theme::Card)
                .Pad({24, 0, 28, 0})
                .Gap(28)
                .Bind(_background)
                .OnTap([this] { OnSelectInboxItem.Raise(_message); }));
        _textTitle->SetMinScale(0.85f);
        _textMessage->SetMinScale(1);
    }

private:
    InboxMessagePtr _message;
    CanvasGroup* _background = nullptr;
    Image* _picture = nullptr;
    Text *_textTitle = nullptr, *_textMessage = nullptr, *_textDate = nullptr;
    SceneObject* _unreadIcon = nullptr;
};

/// Feeds the list on its object: announcements and messages, the unread ones first.
class InboxScrollerController : public Component {
public:
    void FillData() {
        const auto* inbox = InboxManager::Instance();
        // A copy, so that adding the messages and reordering leave InboxManager's own lists as
        // they are.
        _data = inbox->Announcements();
        _data.insert(_data.end(), inbox->Inbox().begin(), inbox->Inbox().end());
        // Stable, so each group keeps its order: a read A1, unread A2, unread M1 and read M2
        // become A2, M1, A1, M2.
        std::ranges::stable_partition(_data, &InboxMessageData::IsUnread);
        // Reloaded last, because the rows look up _data by index and the count has to match it.
        _scroller->Reload(static_cast<int>(_data.size()));
    }

protected:
    void Build(SceneObject& root) override {
        // The list has to be on this same object; InboxView sees to that by attaching the
        // controller to its kit::List.
        _scroller = root.Get<RecyclingList>();
        _scroller->SetCells<InboxItemCellView>(CellSize, [this](InboxItemCellView& cell, int index) {
            cell.Object()->SetName(fmt::format("message_{}", index));
            cell.SetData(_data.at(index));
        });
    }

private:
    // In the order shown: a row's index is its index here.
    InboxMessageList _data;
    RecyclingList* _scroller = nullptr;
};

/// Lists the announcements and the player's messages, and opens them.
class InboxView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    // Static, since it works from the message alone and needs nothing from the view.
    static void OnSelectInboxItem(InboxMessagePtr message);
    void OnClickAdmin();

    RecyclingList* _list = nullptr;
    InboxScrollerController* _controller = nullptr;
    SceneObject* _emptyNote = nullptr;
    Button* _buttonAdmin = nullptr;
    int _adminTapCount = 0;
};

const ViewRegistration<InboxView> Registration(ViewKey::Inbox);

void InboxView::Build(SceneObject& root) {
    const auto popup = kit::Popup(root, Localised("Inbox.Title"), {1440, 880},
                                  kit::Box{kit::List(_list).Fill(16).As(_controller),
                                           kit::EmptyNote("drafts", Localised("Inbox.Empty")).Bind(_emptyNote)}
                                      .Background(theme::Well));
    // An empty, silent area in the corner of the popup's frame; its taps are counted by
    // OnClickAdmin.
    kit::Build(*popup.Frame->Object(),
               kit::Box{}.Name("admin").Size(160, 76).At(Anchor::TopLeft).Tappable(_buttonAdmin).Sound(std::nullopt));
}

void InboxView::WhenEnabled() {
    // The count starts afresh at each showing, so taps from an earlier one do not add up.
    _adminTapCount = 0;
    Listen(_buttonAdmin->OnClick, &InboxView::OnClickAdmin);
    Listen(InboxItemCellView::OnSelectInboxItem, OnSelectInboxItem);
    // An update runs the same refresh as the first showing, so the rows, their order and the empty
    // note change together.
    Listen(InboxManager::OnInboxUpdated, &InboxView::WhenAddedToScene);
}

void InboxView::WhenAddedToScene() {
    _controller->FillData();
    _emptyNote->SetActive(InboxManager::Instance()->IsEmpty());
}

void InboxView::OnSelectInboxItem(InboxMessagePtr message) {
    if (!message) return;
    const std::string title = Shown(*message, message->Title);
    const std::string content = Shown(*message, message->Content);
    const std::string close = Localised("KAPAT");
    // An item with a link button gets a second choice beside closing. The link is copied into the
    // lambda because it is opened later, when that button is tapped.
    if (message->LinkButton) {
        const auto open = [url = message->LinkUrl.value_or("")] { DeviceServices::Launch->OpenUrl(url); };
        ViewManager::Instance()->Alert(title, content, Shown(*message, *message->LinkButton), open, close);
    } else {
        ViewManager::Instance()->Alert(title, content, close);
    }

    // A personal message turns read only when the server confirms it.
    if (!message->IsAnnouncement) return InboxServices::MarkInboxAsRead(message->Id);
    // The client makes generated announcements itself, so their read state goes to StorageManager,
    // while the others are reported through InboxServices.
    if (message->IsGenerated) {
        StorageManager::Instance()->ReadGeneratedAnnouncement(message->Id);
    } else {
        InboxServices::ReadAnnouncement(message->Id);
    }
    // Announcements are marked here at once, without waiting for an answer as personal messages
    // do.
    InboxManager::Instance()->MarkAnnouncementRead(*message);
}

void InboxView::OnClickAdmin() {
    // Taps one to four end here. The fifth resets the count and opens the panel for an admin; for
    // anyone else nothing visible happens, and five more taps are needed to get here again.
    if (++_adminTapCount < TapsForAdminPanel) return;
    _adminTapCount = 0;
    if (UserManager::Instance()->IsAdmin()) ViewManager::Instance()->Show(ViewKey::AdminPanel);
}

/// The header's inbox button, with the number of unread items.
class LobbyInboxButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(
            root, kit::IconButton("mail").Children({kit::Badge(_badgeNotification)}).With<ViewButton>(ViewKey::Inbox));
    }
    void WhenEnabled() override { Listen(InboxManager::OnInboxUpdated, &LobbyInboxButton::UpdateNotification); }
    // The count is also read on entering the scene, since the event tells only of later changes.
    void WhenAddedToScene() override { UpdateNotification(); }

private:
    void UpdateNotification() const { _badgeNotification->SetCount(InboxManager::Instance()->UnreadCount()); }

    BadgeNotification* _badgeNotification = nullptr;
};

const LobbyWidget HeaderButton(LobbyPlace::HeaderButtons, 30,
                               [] { return kit::Widget<LobbyInboxButton>().Name("inbox"); });

}  // namespace
}  // namespace velmora
