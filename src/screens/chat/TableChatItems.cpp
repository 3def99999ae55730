/*
 * Builds the parts of the table's chat screen: the log, the quick messages and emojis, the ban
 * notice and the spectator row. A tap on a quick message or an emoji sends nothing by itself; it
 * raises a static event that carries the text or the id. In the log, a player's line is shortened,
 * old lines are trimmed if need be, and then the line is added and scrolled to. The ban notice and
 * the spectator row show what UpdateState and SetData give them, which rely on the widgets that
 * Build has bound.
 */
#include "screens/chat/TableChatItems.h"

#include "core/Helpers.h"
#include "core/StringExtensions.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserServices.h"
#include "model/chat/ChatManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/chat/ChatBalloon.h"
#include "screens/chat/EmojiImage.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// A log of no more characters than this is never trimmed.
constexpr int ShortLogLength = 1000;
/// What the log shows of one line, so that no sender can fill it; the history keeps all.
constexpr int LongestName = 40, LongestLine = 300;
constexpr float EmojiSize = 96;

void ExplainBan() {
    ViewManager::Instance()->Alert(
        Localised("Sohbet Engeli"),
        Localised("Üst üste uygunsuz mesaj filtresine takılan kelimeler kullandığın için sohbet etmen 1 saat süre ile "
                  "engellenmiştir. \n\nNOT: Oyunumuzda seviyeli bir ortam için uygunsuz mesaj filtremizi geliştirmeye "
                  "devam ediyoruz. Tüm filtreye takılan kelimeler adminler tarafından değerlendirilir, ilerisi için "
                  "filtreden eklenip çıkarılabilir. Anlayışınız için teşekkür ederiz."));
}

}  // namespace

void TableChatLog::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Scroll(_scroll).Gap(10).Pad({22, 12}).Fill({0, 6}),
                                kit::EmptyNote("forum", Localised("Table.Chat.Empty")).Bind(_emptyNote)});
}

void TableChatLog::AddPlayerLine(ChatMessage message) {
    // Both texts are cut before LogFormat joins them into markup, so a cut cannot fall inside a
    // tag.
    message.SenderName = ChatExcerpt(message.SenderName, LongestName);
    message.Text = ChatExcerpt(message.Text, LongestLine);
    // Trimming first means that the line about to be added is never among those destroyed.
    TrimIfLong();
    Append(message.LogFormat());
    ScrollToEnd();
}

void TableChatLog::AddSystemLine(std::string_view text) {
    // Escaping comes after the cut, because an excerpt taken from escaped text could end in the
    // middle of an escape sequence.
    Append(fmt::format("<color=#FF3300FF>{}</color> {}", Localised("Sistem:").Text(),
                       Text::Escape(ChatExcerpt(text, LongestLine))));
}

void TableChatLog::Clear() {
    _scroll->Content()->DestroyChildren();
    // The deque holds plain pointers to texts inside the scroll content, so it has to be emptied
    // together with them.
    _lines.clear();
    _emptyNote->SetActive(true);
    ScrollToEnd();
}

Task<> TableChatLog::ScrollToEnd() {
    // A line added in this frame needs the next one to be laid out. By then the log may have been
    // disabled, hence the check.
    co_await NextFrame();
    if (IsEnabled()) _scroll->ScrollToEnd();
}

Text* TableChatLog::NewLine(std::string markup) {
    const kit::Node line = kit::RichParagraph(std::move(markup), theme::Body.Sized(31)).Align(Anchor::TopLeft).Wide();
    return kit::Build(*_scroll->Content(), line)->Get<Text>();
}

void TableChatLog::Append(std::string markup) {
    _lines.push_back(NewLine(std::move(markup)));
    _emptyNote->SetActive(false);
}

// Trims only when there are at least 80 lines and more than 1000 characters, counting one extra
// per line. With 80 lines of 10 characters the sum is 880 and nothing goes; with 20 characters
// each it is 1680, the oldest 40 are destroyed and "..." takes their place, which leaves 41.
void TableChatLog::TrimIfLong() {
    if (std::ssize(_lines) < MaxLinesInChat) return;
    int length = 0;
    for (const Text* line : _lines) length += StringExtensions::CharacterCount(line->Source()) + 1;
    if (length <= ShortLogLength) return;

    // An earlier "..." is the front entry, so it goes with the oldest lines and two markers never
    // stand together.
    for (; std::ssize(_lines) > MaxLinesInChat / 2; _lines.pop_front()) _lines.front()->Destroy();
    _lines.push_front(NewLine("..."));
    // NewLine builds at the end of the content, so the marker must be moved to match its place at
    // the front of the deque.
    _lines.front()->Object()->SetAsFirstSibling();
}

void TableChatMessageItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Label(_message, theme::Strong.Sized(26)).Fill({14, 0})}
                           .Background(theme::Card.Rounded(ShapeStyle::Round))
                           .Size(232, 66)
                           .OnTap([this] { OnChatMessageSelected.Raise(_message); }));
}

void TableEmojiItem::Build(SceneObject& root) {
    kit::BuildOn(root,
                 kit::Box{kit::Emoji(_data.Template, EmojiSize)}.Background(theme::Card).Size(130, 120).OnTap([this] {
                     OnEmojiSent.Raise(_data.Id);
                 }));
}

void TableChatBannedPopup::Build(SceneObject& root) {
    constexpr ShapeStyle Notice =
        theme::Card.Filled(Color::Hex(0x7D2730), Color::Hex(0x591A24)).Bordered(theme::color::RedLight, 2);
    kit::BuildOn(
        root,
        kit::Row{kit::Icon("block", 52, theme::color::Bad),
                 kit::Paragraph(_text, theme::Strong.Sized(28)).Align(Anchor::Left).Grow(),
                 kit::IconButton("question_mark", theme::Slate, 68).Name("ban_help").OnTap(ExplainBan).Bind(_help)}
            .Background(Notice)
            .Gap(16)
            .Pad({20, 14}));
}

// Reads the ban from ChatManager afresh on each call, so it has to be called again after the ban
// changes. The help button shows only for a ban that ChatManager reports as set in this session.
void TableChatBannedPopup::UpdateState() {
    const ChatManager& chat = *ChatManager::Instance();
    SetActive(chat.ChatBanned());
    _text->SetText(Localised("Sohbetin {0} kadar engelli.", chat.ChatBannedTill()));
    _help->SetActive(chat.IsChatBannedThisSession());
}

void SpectatorItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Widget(_picture, 88.0f), kit::Label(_name).Align(Anchor::Left).Width(0).Grow(),
                                kit::Picture("common/chip", 40), kit::Label(_chips, theme::Amount.Sized(32)),
                                kit::Icon("chevron_right", 44, theme::color::Muted)}
                           .Background(theme::Card)
                           .Height(112)
                           .Gap(14)
                           .Pad({16, 0})
                           .OnTap([this] { OnClickProfile(); }));
}

// A null player empties the row: no name, zero chips and a reset picture, and OnClickProfile then
// ignores taps.
void SpectatorItem::SetData(PlayerPtr player) {
    _player = std::move(player);
    _name->SetText(_player ? ChatExcerpt(_player->DisplayName(), LongestName) : "");
    _chips->SetText(Helpers::ToCurrency(_player ? _player->Chips : 0));
    if (_player) {
        _picture->Load(_player->FbUid, _player->AvatarId);
    } else {
        _picture->Reset();
    }
}

void SpectatorItem::OnClickProfile() const {
    if (_player) UserServices::GetProfile(_player->FbUid);
}

}  // namespace velmora
