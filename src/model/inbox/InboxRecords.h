#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

struct InboxMessageData;
using InboxMessagePtr = std::shared_ptr<InboxMessageData>;
using InboxMessageList = std::vector<InboxMessagePtr>;

/// A personal message or an announcement. A bad key is logged, and the record comes back filled as far as that key.
struct InboxMessageData {
    enum class GeneratedInboxItem { WelcomeUpdate = -1000 };

    int Id = 0;
    std::string Title;
    std::string Content;
    std::optional<std::string> ImageUrl;
    /// Only its presence matters.
    std::optional<std::string> ReadAt;
    std::optional<std::string> Payload;
    std::optional<std::string> LinkButton;
    std::optional<std::string> LinkUrl;
    std::optional<std::string> CreatedAt;
    bool IsAnnouncement = false;
    /// Made by the client, which also keeps its read mark.
    bool IsGenerated = false;
    bool IsFeatured = false;

    bool IsUnread() const { return !ReadAt; }
    std::string ReadableDate() const;
    void StampRead();

    static InboxMessagePtr FromJson(const Json& json);
    static InboxMessagePtr FromAnnouncementJson(const Json& json);
    static InboxMessageList FromJArray(const Json* array);
    static InboxMessageList FromAnnouncementJArray(const Json* array);
    static InboxMessagePtr CreateGeneratedAnnouncementWelcomeUpdate();
};

/// When an announcement was read.
struct AnnouncementReadData {
    using Dictionary = std::map<int, std::optional<std::string>>;

    int Id = 0;
    std::optional<std::string> ReadAt;

    static AnnouncementReadData FromJson(const Json& json);
    /// A bad record or a repeated id is logged and ends the map.
    static Dictionary FromJArray(const Json* array);
    static Json CreateJArrayFromDictionary(const Dictionary& marks);
    static std::string CreateStringFromDictionary(const Dictionary& marks);
};

}  // namespace velmora
