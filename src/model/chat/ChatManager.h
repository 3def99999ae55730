#pragma once

#include "core/Singleton.h"
#include "model/chat/ProfanityFilter.h"

namespace velmora {

/// One line of the table's chat, as it was received.
struct ChatMessage {
    std::string FbUid;
    std::string SenderName;
    /// Below 0 for a spectator.
    int SenderPos = -1;
    std::string Text;

    /// Markup for the chat panel, in which the name and the text are literal.
    std::string LogFormat() const;
};

/// The client's side of the table chat: what comes in, and the filter, gap and ban on what goes out.
class ChatManager : public MonoSingleton<ChatManager> {
public:
    static constexpr TimeSpan SpamInterval = 1s;
    static constexpr std::size_t MaxArgoPerSession = 5;
    static constexpr char TextColor0[] = "#96ff7fff", TextColor1[] = "#79c5f7ff", TextColor2[] = "#96ff7fff",
                          TextColor3[] = "#95BCFFff", TextColorGuest[] = "#888888FF";

    static inline Event<ChatMessage> OnPlayerChat;
    /// Plain text.
    static inline Event<std::string> OnSystemMessage;
    /// Who sent it, and which.
    static inline Event<std::string, int> OnPlayerEmoji;
    static inline Event<int> OnUnreadCountUpdated;
    static inline Event<> OnChatBanned;
    static inline Event<> OnChatBanLifted;

    /// The chat panel keeps this true while it is open; lines that arrive then are not counted as unread.
    static inline bool IsPanelVisible = false;

    /// The friend model answers whether the player has blocked that user.
    static inline std::function<bool(const std::string&)> IsBlocked = [](const std::string&) { return false; };

    static const char* GetColorFromPos(int position);

    // What comes in

    void MessageSent(std::string fbUid, std::string senderName, int senderPos, std::string text);
    void SystemMessage(const std::string& text) { OnSystemMessage.Raise(text); }

    /// Sent along with a report of abuse.
    const std::string& GetChatHistory() const { return _history; }
    void ResetHistory() { _history.clear(); }
    int UnreadCount() const { return _unreadCount; }
    void SetUnreadCount(int count);
    void ResetUnreadCount() { SetUnreadCount(0); }
    bool IsTableChatEnabled() const { return _isTableChatEnabled; }
    void SetIsTableChatEnabled(bool isEnabled) { _isTableChatEnabled = isEnabled; }

    // What goes out

    bool ContainsArgo(std::string_view text) { return _filter.ContainsArgo(text); }
    /// Counts a refused text towards the ban.
    void RecordArgo(const std::string& text);
    /// Both of these tell the player why, when they answer false. The second also records the text.
    bool CheckNotBanned() const;
    bool CheckNotProfane(const std::string& text);
    /// Answering false counts as sending.
    bool SpammedChat();

    const std::string& LastWrittenText() const { return _lastWrittenText; }
    void SetLastWrittenText(std::string text) { _lastWrittenText = std::move(text); }

    bool ChatBanned() const { return _chatBanned; }
    /// As shown to the player.
    const std::string& ChatBannedTill() const { return _chatBannedTill; }
    /// The ban came from this client's filter, not from the server.
    bool IsChatBannedThisSession() const { return _isChatBannedThisSession; }

    // The authorise reply

    /// Another account than the last starts without its ban and its draft.
    void BeginSession(const std::string& accountKey);
    /// With the server's text for the ban's end, if it gave one.
    void BannedByServer(const std::optional<std::string>& bannedTill);
    int ArgoRegexpRevision() const { return _argoRegexpRevision; }
    void SetArgoRegexpRevision(int revision) { _argoRegexpRevision = revision; }

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override { ReadSettings(); }
    void Update() override;

private:
    void ReadSettings();
    void WhenUserAuthorized();
    void WhenPlayerEmoji(const std::string& fbUid, int emojiId);
    void LiftBan();

    ProfanityFilter _filter;
    int _argoRegexpRevision = 1;
    std::string _history;
    int _unreadCount = 0;
    bool _isTableChatEnabled = true;
    std::string _accountKey;
    std::string _lastWrittenText;
    DateTime _lastMessageTime;
    /// In the order they were first refused.
    std::vector<std::string> _profaneMessages;
    bool _chatBanned = false;
    bool _isChatBannedThisSession = false;
    std::string _chatBannedTill;
    std::optional<DateTime> _banEndsAt;
};

}  // namespace velmora
