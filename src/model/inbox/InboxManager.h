#pragma once

#include "core/Singleton.h"
#include "model/inbox/InboxRecords.h"

namespace velmora {

/// The player's personal messages, the announcements, and which of them have been read.
class InboxManager : public MonoSingleton<InboxManager> {
public:
    static inline Event<> OnInboxUpdated;

    /// A failure is logged and leaves the announcements as they were.
    void Init(const Json* announcements, const Json* inbox);
    void UpdateInbox(const Json* inbox);

    const InboxMessageList& Inbox() const { return _inbox; }
    const InboxMessageList& Announcements() const { return _announcements; }
    const std::vector<int>& ReadAnnouncementIds() const { return _readAnnouncementIds; }
    bool IsEmpty() const { return _inbox.empty() && _announcements.empty(); }
    int UnreadCount() const;
    bool HasUnread() const { return UnreadCount() > 0; }

    void MarkInboxAsRead(int itemId);
    void MarkAnnouncementRead(InboxMessageData& message);
    bool IsAnnouncementRead(int id) const;
    /// The marks that the device keeps for the announcements the client makes itself.
    void AddGeneratedReadAnnouncements(const std::vector<int>& ids);

protected:
    void WhenEnabled() override;

private:
    InboxMessageList _inbox;
    InboxMessageList _announcements;
    std::vector<int> _readAnnouncementIds;
};

}  // namespace velmora
