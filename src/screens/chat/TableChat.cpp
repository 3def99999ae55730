/*
 * Runs the side panel that slides in over the table with tabs for chat, emojis and spectators.
 * Build creates everything once; enabling the component puts the panel in its closed state and
 * connects the events that feed the log, the lists and the ban state. Show and Hide move and fade
 * the panel through one shared tween, and SetVisible records the outcome when that tween
 * completes. Typed text, ready messages and emojis go out through TableServices, while incoming
 * lines reach the log by way of ChatManager's events.
 */
#include "screens/chat/TableChat.h"

#include "core/StringExtensions.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/ScrollView.h"
#include "model/chat/ChatManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/chat/TableChatItems.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

// These values are used as tab indices, so the headers and the contents given to the tab group in
// Build must keep this order.
enum Tab { Chat, Emoji, Spectators };

constexpr float PanelWidth = 780;
constexpr float PanelMargin = 10;
constexpr int MaxTypedChars = 200;
constexpr char ChatIsOff[] = "Oyun içi sohbet şu anda kapalı. Ayarlardan açabilirsin.";
constexpr char SpectatorsKey[] = "Table.Chat.Tab.Spectators";

// Both lists must have the same number of entries, now 9: FillLists picks one with a conditional
// expression, which needs the two arrays to be of one type. Nine also fills the grid's three
// columns evenly.
constexpr std::array DefaultMessages{"Selam!",       "Bol şans!",     "Tebrikler!",          "Teşekkürler!",
                                     "Güzel taştı!", "Taş gelmiyor!", "Biraz hızlı lütfen.", "Bir el daha?",
                                     "Görüşürüz!"};
constexpr std::array DefaultMessagesTeamed{"Selam!",       "Bol şans!",           "Tebrikler!",          "Haydi ortak!",
                                           "Bravo ortak!", "Kusura bakma ortak.", "Biraz hızlı lütfen.", "Teşekkürler!",
                                           "Bir el daha?"};

}  // namespace

// True from the end of the slide in to the end of the slide out, so a panel that is still opening
// does not count as visible.
bool TableChat::IsVisible() {
    return ChatManager::IsPanelVisible;
}

void TableChat::Build(SceneObject& root) {
    const kit::Node header =
        kit::Row{
            kit::Tabs(_tabGroup,
                      {Localised("Table.Chat.Tab.Chat"), Localised("Table.Chat.Tab.Emoji"), Localised(SpectatorsKey)})
                .Width(0)
                .Grow(),
            kit::IconButton("settings", theme::Slate, 72).Name("chat_settings").OnTap([this] { OnClickSettings(); }),
            kit::IconButton("close", theme::Red, 72).OnTap([this] { Hide(); }).Sound(SoundKey::CloseScreen)}
            .Gap(12)
            .Wide();
    SceneObject *chatTab = nullptr, *emojiTab = nullptr, *spectatorsTab = nullptr;
    const kit::Node tabs =
        kit::Box{ChatTab().Fill().Bind(chatTab),
                 kit::Scroll({kit::Grid{}.Columns(5).Gap(10).Bind(_emojiList)}).Fill().Bind(emojiTab),
                 SpectatorsTab().Fill().Bind(spectatorsTab)};
    const kit::Node sheet = kit::Column{header, tabs.Wide().Grow()}
                                .Background(theme::PopupPanel.Rounded(32))
                                .Gap(16)
                                .Pad(18)
                                .Blocking()
                                .Fill({0, PanelMargin, PanelMargin, PanelMargin});

    // Covers the whole screen so that a tap beside the panel closes it. It stays hidden until
    // SetVisible turns it on.
    kit::Build(root, kit::Box{}.Name("chat_modal").Fill().Tappable(_modalButton).Sound(std::nullopt).Hidden());
    // Anchored at the right edge, the panel is fully shown at x = 0 and fully outside at x =
    // PanelWidth.
    _panel = kit::Build(
        root, kit::Box{sheet}.Name("chat_panel").At(Anchor::Right).Width(PanelWidth).Tall().Bind(_mainContainer));
    // The three pointers are filled through Bind while the tree above is built, so this has to
    // come after it.
    _tabGroup->SetContents({chatTab, emojiTab, spectatorsTab});
    _input->SetCharacterLimit(MaxTypedChars);
}

// The log and the notice that chat is off share one box; RefreshChatTab shows one and hides the
// other.
kit::Node TableChat::ChatTab() {
    const kit::Node log = kit::Box{kit::Widget(_log).Name("chat_log").Fill(),
                                   kit::EmptyNote("speaker_notes_off", Localised(ChatIsOff)).Bind(_chatDisabledNotice)}
                              .Background(theme::Well);
    const kit::Node writing = kit::Row{
        kit::IconButton("emoji_emotions", theme::Plum, 84).Name("chat_emoji").OnTap([this] {
            _tabGroup->SetSelectedIndex(Emoji);
        }),
        kit::Input(_input, Localised("Table.Chat.Placeholder")).Name("chat_input").Width(0).Grow(),
        kit::IconButton("send", theme::Gold, 84).Name("chat_send").OnTap([this] {
            // The button takes the same path as the field's own OnSubmit, so both get the same
            // checks.
            OnSubmitText(_input->Value());
        })}.Gap(12);
    return kit::Column{log.Wide().Grow(), kit::Widget(_bannedPopup).Wide(),
                       kit::Grid{}.Columns(3).Gap(12).Bind(_messageList), writing.Wide()}
        .Gap(16);
}

kit::Node TableChat::SpectatorsTab() {
    return kit::Box{kit::Scroll(_spectatorList).Gap(10).Fill(12),
                    kit::EmptyNote("visibility", Localised("Table.Chat.NoSpectators")).Bind(_noSpectators)}
        .Background(theme::Well);
}

// Sets the closed state directly, without a tween, whatever an earlier slide left behind. The
// listeners depend on the component being enabled, not on the panel being open, so the log also
// collects lines while it is closed.
void TableChat::WhenEnabled() {
    _slide.Kill();
    _panel->SetPosition({PanelWidth, 0});
    _mainContainer->SetAlpha(0);
    SetVisible(false);

    Listen(_modalButton->OnClick, [this] { Hide(); });
    Listen(_input->OnSubmit, &TableChat::OnSubmitText);
    Listen(_tabGroup->OnSelectedTabChanged, [this](int tab) {
        // Opening the chat tab counts as reading it, since the refresh resets the unread count;
        // the other tabs leave the count alone.
        if (tab == Chat) RefreshChatTab();
    });
    Listen(TableChatMessageItem::OnChatMessageSelected, &TableChat::OnChatMessageSelected);
    Listen(TableEmojiItem::OnEmojiSent, &TableChat::OnEmojiSent);
    Listen(ChatManager::OnPlayerChat, [this](const ChatMessage& message) { _log->AddPlayerLine(message); });
    Listen(ChatManager::OnSystemMessage, [this](const std::string& text) { _log->AddSystemLine(text); });
    Listen(ChatManager::OnChatBanned, &TableChat::RefreshBanState);
    Listen(ChatManager::OnChatBanLifted, &TableChat::RefreshBanState);
    Listen(GameManager::OnMyTurn, &TableChat::OnMyTurn);
    // The ready messages depend on whether the game is teamed, which can differ at the new table.
    Listen(GameManager::OnJoinedTable, &TableChat::FillLists);
    Listen(GameManager::OnSpectatorsUpdated, &TableChat::FillSpectators);
    // The tab's title is set as finished text with the count added, so it has to be put together
    // again in the new language.
    Listen(Localisation::OnLanguageChanged, &TableChat::FillSpectators);
}

// Fills the lists again, as WhenDisabled empties them, and puts back the text that was left unsent
// in the field.
void TableChat::WhenAddedToScene() {
    FillLists();
    FillSpectators();
    if (_tabGroup->SelectedIndex() == Chat) RefreshChatTab();
    _input->SetText(ChatManager::Instance()->LastWrittenText());
    RefreshBanState();
}

void TableChat::WhenDisabled() {
    _slide.Kill();
    // A slide killed above no longer reaches its OnComplete, so the flag is cleared here by hand.
    ChatManager::IsPanelVisible = false;
    _messageList->DestroyChildren();
    _emojiList->DestroyChildren();
    if (_input->Value().empty()) return;
    if (auto* chat = ChatManager::Instance()) chat->SetLastWrittenText(_input->Value());
}

void TableChat::Show() {
    // Called directly so that the log is up to date and the unread count reset even if the chat
    // tab was already the selected one.
    RefreshChatTab();
    Show(ShowHideDuration);
    _tabGroup->SetSelectedIndex(Chat);
}

void TableChat::ShowEmoji() {
    Show(ShowHideDuration);
    _tabGroup->SetSelectedIndex(Emoji);
}

// The tweens name no starting value, so a panel caught halfway through closing turns back from
// where it is. Killing the old slide first also keeps its OnComplete from marking the panel
// hidden.
void TableChat::Show(Seconds duration) {
    _slide.Kill();
    _mainContainer->SetInteractable(true);
    _slide = Tween::Sequence(this)
                 .Append(Tween::MoveX(_panel, 0, duration).Ease(Ease::InOutQuart))
                 .Join(Tween::Fade(_mainContainer, 1, duration).Ease(Ease::InOutQuart))
                 .OnComplete([this] { SetVisible(true); });
}

void TableChat::Hide(Seconds duration) {
    _slide.Kill();
    // Input is cut off at once, not at the end of the slide, so nothing on the departing panel can
    // be tapped twice.
    _mainContainer->SetInteractable(false);
    // Without this the field would go on taking keys while out of sight.
    if (_input->IsFocused()) Input::SetFocus(nullptr);
    _slide = Tween::Sequence(this)
                 .Append(Tween::MoveX(_panel, PanelWidth, duration).Ease(Ease::InQuart))
                 .Join(Tween::Fade(_mainContainer, 0, duration).Ease(Ease::InQuart))
                 .OnComplete([this] { SetVisible(false); });
}

void TableChat::SetVisible(bool isVisible) {
    ChatManager::IsPanelVisible = isVisible;
    _modalButton->SetActive(isVisible);
}

// Clears the stored history as well as the lines on show.
void TableChat::ClearLog() {
    if (auto* chat = ChatManager::Instance()) chat->ResetHistory();
    _log->Clear();
}

// Can run again for every table joined, so the old items go first or they would pile up.
void TableChat::FillLists() {
    _messageList->DestroyChildren();
    _emojiList->DestroyChildren();
    for (const char* message : GameManager::Instance()->IsTeamed() ? DefaultMessagesTeamed : DefaultMessages) {
        kit::Build(*_messageList, kit::Widget<TableChatMessageItem>(Localised(message)).Name("quick_message"));
    }
    for (const EmojiData& emoji : EmojiManager::Instance()->EmojiList()) {
        kit::Build(*_emojiList, kit::Widget<TableEmojiItem>(emoji).Name(fmt::format("EmojiItem_{0}", emoji.Id)));
    }
}

void TableChat::FillSpectators() {
    const PlayerList& spectators = GameManager::Instance()->Spectators();
    // Three spectators add " (3)" to the title; with none, the title stands alone.
    const std::string count = spectators.empty() ? "" : fmt::format(" ({0})", spectators.size());
    _tabGroup->Header(Spectators)->GetInChildren<Text>()->SetText(Localised(SpectatorsKey).Text() + count);
    _noSpectators->SetActive(spectators.empty());
    _spectatorList->Content()->DestroyChildren();
    for (const PlayerPtr& spectator : spectators) {
        SpectatorItem* item = nullptr;
        kit::Build(*_spectatorList->Content(), kit::Widget(item).Name("spectator").Wide());
        // `item` is null until the build above has filled it, so the data can only be set
        // afterwards.
        item->SetData(spectator);
    }
}

void TableChat::RefreshChatTab() {
    ChatManager& chat = *ChatManager::Instance();
    _chatDisabledNotice->SetActive(!chat.IsTableChatEnabled());
    _log->SetActive(chat.IsTableChatEnabled());
    _log->ScrollToEnd();
    RefreshBanState();
    chat.ResetUnreadCount();
}

// Runs on a ban, on its lifting and on each refresh of the chat tab, so the field and the ban
// notice change together.
void TableChat::RefreshBanState() {
    _input->SetInteractable(!ChatManager::Instance()->ChatBanned());
    _bannedPopup->UpdateState();
}

void TableChat::OnSubmitText(const std::string& text) {
    ChatManager& chat = *ChatManager::Instance();
    // Returning here leaves the typed text in the field, so a banned player keeps the draft.
    if (text.empty() || !chat.CheckNotBanned()) return;
    const std::string message = StringExtensions::Trim(text);
    // A text of blanks alone is trimmed to nothing and not sent. Past this point the field is
    // emptied whether or not the message went out.
    if (!message.empty() && chat.CheckNotProfane(message)) TableServices::SendChat(message);
    _input->SetText("");
}

// With table chat switched off, nothing is sent and the panel stays open behind an alert that
// offers the settings.
void TableChat::OnChatMessageSelected(const std::string& message) {
    if (!ChatManager::Instance()->IsTableChatEnabled()) {
        return ViewManager::Instance()->Alert(
            Localised("Sohbet Kapalı"), Localised(ChatIsOff), Localised("AYARLAR"), [this] { OnClickSettings(); },
            Localised("TAMAM"));
    }
    TableServices::SendChat(message);
    Hide();
}

void TableChat::OnEmojiSent(int emojiId) {
    TableServices::SendEmoji(emojiId);
    Hide();
}

void TableChat::OnClickSettings() {
    Hide();
    ViewManager::Instance()->Show(ViewKey::Settings);
}

// The toast explains why the panel closed by itself, so it is left out when there was no open
// panel.
void TableChat::OnMyTurn() {
    if (!IsVisible()) return;
    Hide();
    ViewManager::Instance()->Toast(Localised("Sıra sende."));
}

}  // namespace velmora
