/*
 * Handles the table chat on this client: it passes on received lines and emoji unless their sender
 * is blocked, keeps a history and an unread count, and judges whether the player's own text may go
 * out. Refused texts are collected until they bring a ban of one hour; the server can impose one
 * too, and both kinds share the same fields. Update lifts a ban once its end has passed, and a
 * change of account lifts it at once.
 */
#include "model/chat/ChatManager.h"

#include <algorithm>

#include "core/DateExtensions.h"
#include "core/StorageManager.h"
#include "engine/draw/Text.h"
#include "model/account/UserManager.h"
#include "model/admin/AdminServices.h"
#include "model/table/TableEvents.h"
#include "model/table/TableServices.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr std::chrono::hours BanLength{1};

std::string LocalTimeText(DateTime moment) {
    const auto time = DateExtensions::ToLocalTime(moment);
    return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", time.Day, time.Month, time.Year, time.Hour, time.Minute,
                       time.Second);
}

}  // namespace

std::string ChatMessage::LogFormat() const {
    const std::string role = SenderPos < 0 ? Localised("[Seyirci]").Text() + " " : "";
    // The qualified name is needed because the member Text hides the outer one.
    return fmt::format("<color={}>{}{}:</color> {}", ChatManager::GetColorFromPos(SenderPos), role,
                       velmora::Text::Escape(SenderName), velmora::Text::Escape(Text));
}

const char* ChatManager::GetColorFromPos(int position) {
    switch (position) {
        case 0: return TextColor0;
        case 1: return TextColor1;
        case 2: return TextColor2;
        case 3: return TextColor3;
        default: return TextColorGuest;
    }
}

void ChatManager::Build(SceneObject&) {
    Listen(TableEvents::WhenPlayerEmoji, &ChatManager::WhenPlayerEmoji);
    Listen(StorageManager::OnSharedSettingsUpdated, &ChatManager::ReadSettings);
    Listen(UserManager::OnUserAuthorized, &ChatManager::WhenUserAuthorized);
    TableServices::SpammedChat = [] { return Instance()->SpammedChat(); };
}

void ChatManager::Update() {
    // A ban without a known end is not lifted here.
    if (!_banEndsAt || Clock::UtcNow() < *_banEndsAt) return;
    LiftBan();
    OnChatBanLifted.Raise();
}

void ChatManager::ReadSettings() {
    const auto* storage = StorageManager::Instance();
    if (!storage) return;
    // With nothing stored, the present value stays.
    if (const auto isOn = storage->StoredSwitch(SharedSwitch::TableChat)) _isTableChatEnabled = *isOn;
}

void ChatManager::BeginSession(const std::string& accountKey) {
    // The exchange stores the new key and yields the old one for the comparison, so authorising
    // the same account again keeps its ban and draft.
    if (std::exchange(_accountKey, accountKey) == accountKey) return;
    LiftBan();
    _lastWrittenText.clear();
}

void ChatManager::WhenUserAuthorized() {
    _profaneMessages.clear();
    _isChatBannedThisSession = false;
    // The list is loaded only while the filter is empty, so the revision has to be set before this
    // runs.
    if (_filter.IsEmpty()) _filter.Load(_argoRegexpRevision);
}

void ChatManager::MessageSent(std::string fbUid, std::string senderName, int senderPos, std::string text) {
    // Lines dropped here reach neither the history nor the unread count.
    if (!_isTableChatEnabled || IsBlocked(fbUid)) return;
    const ChatMessage message{std::move(fbUid), std::move(senderName), senderPos, std::move(text)};
    if (!IsPanelVisible) SetUnreadCount(_unreadCount + 1);
    _history += fmt::format("{}({}): {}\n", message.SenderName, message.FbUid, message.Text);
    OnPlayerChat.Raise(message);
}

void ChatManager::WhenPlayerEmoji(const std::string& fbUid, int emojiId) {
    if (!IsBlocked(fbUid)) OnPlayerEmoji.Raise(fbUid, emojiId);
}

void ChatManager::SetUnreadCount(int count) {
    _unreadCount = count;
    OnUnreadCountUpdated.Raise(count);
}

bool ChatManager::SpammedChat() {
    const DateTime now = Clock::UtcNow();
    // A clock that was set back must not silence the player until it has caught up.
    if (now >= _lastMessageTime && now - _lastMessageTime < SpamInterval) return true;
    // Only an accepted message moves this time, so refused attempts do not lengthen the wait.
    // After a message at 10.0 s, a try at 10.6 s is refused and one at 11.0 s goes through.
    _lastMessageTime = now;
    return false;
}

bool ChatManager::CheckNotBanned() const {
    if (_chatBanned) ViewManager::Instance()->Toast(Localised("Sohbet {0} tarihine kadar engelli.", _chatBannedTill));
    return !_chatBanned;
}

bool ChatManager::CheckNotProfane(const std::string& text) {
    if (!ContainsArgo(text)) return true;
    ViewManager::Instance()->ToastError(Localised("Mesajın iletilemedi."));
    RecordArgo(text);
    return false;
}

void ChatManager::RecordArgo(const std::string& text) {
    // Only different texts count: the same one refused five times is a single entry, while five
    // distinct ones bring the ban.
    if (std::ranges::count(_profaneMessages, text) == 0) _profaneMessages.push_back(text);
    if (_profaneMessages.size() < MaxArgoPerSession) return;

    _chatBanned = true;
    _banEndsAt = Clock::UtcNow() + BanLength;
    _chatBannedTill = LocalTimeText(*_banEndsAt);
    _isChatBannedThisSession = true;
    OnChatBanned.Raise();
    TableServices::InvalidChat(fmt::to_string(fmt::join(_profaneMessages, ", ")));
    // The length is passed as a plain number of hours, here 1.
    AdminServices::AutoMute(BanLength.count());
}

void ChatManager::BannedByServer(const std::optional<std::string>& bannedTill) {
    _chatBanned = true;
    // Any earlier end is dropped first, so a ban whose end is not given, or converts to an empty
    // text, has none and Update leaves it in place.
    _banEndsAt.reset();
    if (!bannedTill) return;
    _chatBannedTill = DateExtensions::FromMysqlToTurkishReadableString(*bannedTill);
    if (!_chatBannedTill.empty()) _banEndsAt = DateExtensions::ToMysqlDateTime(*bannedTill);
}

void ChatManager::LiftBan() {
    _chatBanned = false;
    _isChatBannedThisSession = false;
    _chatBannedTill.clear();
    _banEndsAt.reset();
}

}  // namespace velmora
