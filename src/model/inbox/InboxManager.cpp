/*
 * Keeps the player's personal messages and the announcements, and raises OnInboxUpdated when the
 * inbox is replaced or something is marked as read. Read marks of announcements are held as a list
 * of ids apart from the messages, and the record code asks this manager for them while it parses.
 * The ids must therefore be in place before announcements are built.
 */
#include "model/inbox/InboxManager.h"

#include "core/JsonExtensions.h"
#include "core/StorageManager.h"
#include "core/storage/SettingsData.h"
#include "engine/base/Log.h"

namespace velmora {

void InboxManager::WhenEnabled() {
    Listen(StorageManager::OnUserSettingsLoaded, [this](const UserSettingsData& settings) {
        AddGeneratedReadAnnouncements(settings.ReadGeneratedAnnouncementIds);
    });
}

void InboxManager::Init(const Json* announcements, const Json* inbox) {
    Guarded("InboxManager.Init", [&] {
        // Runs before the check below, so the personal messages are replaced even when the
        // announcements are missing.
        UpdateInbox(inbox);
        if (!announcements) throw JsonError("the announcements are missing");
        const Json& list = GetJArray(*announcements, "list");
        // Filled before the parsing that follows, because each announcement looks up its own id
        // here: with 7 in "read", announcement 7 comes back stamped.
        _readAnnouncementIds = AsIntList(GetJArray(*announcements, "read"));
        _announcements = InboxMessageData::FromAnnouncementJArray(&list);
        _announcements.push_back(InboxMessageData::CreateGeneratedAnnouncementWelcomeUpdate());
    });
}

void InboxManager::UpdateInbox(const Json* inbox) {
    _inbox = InboxMessageData::FromJArray(inbox);
    OnInboxUpdated.Raise();
}

int InboxManager::UnreadCount() const {
    return static_cast<int>(std::ranges::count_if(_inbox, &InboxMessageData::IsUnread) +
                            std::ranges::count_if(_announcements, &InboxMessageData::IsUnread));
}

void InboxManager::MarkInboxAsRead(int itemId) {
    const auto message = std::ranges::find(_inbox, itemId, &InboxMessageData::Id);
    if (message == _inbox.end()) return;
    (*message)->StampRead();
    OnInboxUpdated.Raise();
}

void InboxManager::MarkAnnouncementRead(InboxMessageData& message) {
    // The stamp lasts only as long as this record; the id lets a record parsed later be stamped
    // again.
    _readAnnouncementIds.push_back(message.Id);
    message.StampRead();
    OnInboxUpdated.Raise();
}

bool InboxManager::IsAnnouncementRead(int id) const {
    return std::ranges::find(_readAnnouncementIds, id) != _readAnnouncementIds.end();
}

void InboxManager::AddGeneratedReadAnnouncements(const std::vector<int>& ids) {
    _readAnnouncementIds.insert(_readAnnouncementIds.end(), ids.begin(), ids.end());
    for (const auto& announcement : _announcements) {
        if (announcement->IsGenerated && IsAnnouncementRead(announcement->Id)) announcement->StampRead();
    }
    OnInboxUpdated.Raise();
}

}  // namespace velmora
