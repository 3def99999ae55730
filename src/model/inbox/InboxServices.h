#pragma once

namespace velmora {

/// The requests of the inbox.
class InboxServices {
public:
    static void GetInbox();
    static void MarkInboxAsRead(int id);
    static void ReadAnnouncement(int id);
};

}  // namespace velmora
