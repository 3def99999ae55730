// Where the chat stands on the table screen.

#include "model/chat/ChatManager.h"
#include "screens/chat/EndGameChatButtons.h"
#include "screens/chat/SeatDisplayers.h"
#include "screens/chat/TableChat.h"
#include "screens/chat/VoiceChat.h"
#include "screens/common/HideInTutorial.h"
#include "screens/ending/EndingAnimation.h"
#include "screens/rack/Deck.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "ui/widgets/Badges.h"

namespace velmora {
namespace {

/// Opens the panel, and counts the lines that came while it was closed.
class TableChatButton : public Component {
protected:
    void Build(SceneObject& root) override {
        // The chat panel is looked up at the tap and not while building, so the button can be
        // built before the panel exists.
        const auto open = [] { TableChat::Instance()->Show(); };
        kit::BuildOn(root, kit::Box{kit::IconButton("chat").OnTap(open), kit::Badge(_unreadBadge)});
    }

    void WhenEnabled() override {
        Listen(ChatManager::OnUnreadCountUpdated, [this](int count) { _unreadBadge->SetCount(count); });
    }

    // Starts from zero each time it is added; the count then follows the manager's next update.
    void WhenAddedToScene() override { _unreadBadge->SetCount(0); }

private:
    BadgeNotification* _unreadBadge = nullptr;
};

kit::Node EmojiButton() {
    return kit::IconButton("emoji_emotions").Name("emoji").OnTap([] { TableChat::Instance()->ShowEmoji(); });
}

/// All that the chat lays over the table, and what the table's comings and goings mean for it.
class ChatLayer : public Component {
protected:
    // The three parts each fill the whole layer, one over the other. Only the end-of-game buttons
    // are kept in a field, because they are told later to appear.
    void Build(SceneObject& root) override {
        kit::Build(root, kit::Widget<TableEmojiDisplayer>().Fill());
        kit::Build(root, kit::Widget<TableChatBalloonDisplayer>().Fill());
        kit::Build(root, kit::Widget(_endGameChatButtons).Fill());
        // Cleared both on a change of table and on leaving it, so that lines from one table don't
        // turn up at the next.
        Listen(TableView::OnTableChanged, [] { TableChat::Instance()->ClearLog(); });
        Listen(TableView::OnTableViewRemoved, [] { TableChat::Instance()->ClearLog(); });
    }

    void WhenEnabled() override {
        // The buttons wait for the end of the ending animation, so they don't cover it.
        Listen(EndingAnimation::OnAnimationEnded, [this] { _endGameChatButtons->AnimateShow(); });
        // Only the message is used; it enters the chat as a system line, and the other two
        // arguments are dropped.
        Listen(Deck::OnGostergeAnnounced,
               [](int, std::int64_t, const std::string& message) { ChatManager::Instance()->SystemMessage(message); });
    }

private:
    EndGameChatButtons* _endGameChatButtons = nullptr;
};

// Every entry but the chat panel carries HideInTutorial. The panel's two openers listed here, the
// chat and the emoji button, do carry it.
const TableAttachment Attachments[] = {
    {TablePlace::TopRight, 1, [] { return kit::Widget<TableChatButton>().With<HideInTutorial>(); }},
    {TablePlace::TopRight, 2, [] { return EmojiButton().With<HideInTutorial>(); }},
    {TablePlace::TopRight, 3, [] { return kit::Widget<TableVoiceChatButton>().With<HideInTutorial>(); }},
    {TablePlace::Layer, 10, [] { return kit::Widget<ChatLayer>().With<HideInTutorial>(); }},
    {TablePlace::Layer, 80, [] { return kit::Widget<TableChat>(); }},
};

}  // namespace
}  // namespace velmora
