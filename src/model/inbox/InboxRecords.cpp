/*
 * Turns the server's JSON into inbox messages and announcements, and announcement read marks into
 * a map and back. Both kinds of message share one record and one reader of the common keys, but a
 * personal message carries its read mark in the JSON, while an announcement gets it from the ids
 * that InboxManager holds. Each message is read under its own guard, so a bad key costs the rest
 * of that message and not the list. The client's own announcement is built here without any JSON.
 */
#include "model/inbox/InboxRecords.h"

#include "core/Configuration.h"
#include "core/DateExtensions.h"
#include "core/DeviceServices.h"
#include "core/JsonExtensions.h"
#include "core/LongDate.h"
#include "engine/base/Log.h"
#include "model/inbox/InboxManager.h"

namespace velmora {
namespace {

std::optional<std::string> OptionalText(const Json& json, std::string_view key) {
    if (IsEmpty(json, key)) return std::nullopt;
    return GetString(json, key);
}

// The order decides what survives a bad key: if "content" fails, Id and Title are already set,
// while the picture, read mark, payload, link and date stay absent.
void ReadCommonKeys(const Json& json, InboxMessageData& message) {
    message.Id = GetInt(json, "id");
    message.Title = GetString(json, "title");
    message.Content = GetString(json, "content");
    message.ImageUrl = OptionalText(json, "image_url");
    // IsAnnouncement must be set before this runs, or an announcement would take its mark from the
    // JSON instead of from the id list.
    if (!message.IsAnnouncement) message.ReadAt = OptionalText(json, "read_at");
    message.Payload = OptionalText(json, "payload");
    message.LinkButton = OptionalText(json, "link_button");
    message.LinkUrl = OptionalText(json, "link_url");
    message.CreatedAt = OptionalText(json, "created_at");
}

// No array gives an empty list. If an element is refused by AsObject, the messages gathered before
// it are still returned.
InboxMessageList ReadMessages(const Json* array, InboxMessagePtr (*read)(const Json&)) {
    InboxMessageList messages;
    if (!array) return messages;
    Guarded("InboxMessageData.FromJArray", [&] {
        for (const Json& element : AsArray(*array)) messages.push_back(read(AsObject(element)));
    });
    return messages;
}

void RestoreReadMark(InboxMessageData& announcement) {
    if (InboxManager::Instance()->IsAnnouncementRead(announcement.Id)) announcement.StampRead();
}

}  // namespace

std::string InboxMessageData::ReadableDate() const {
    // A missing date is replaced by a well-formed one, so that ToLongDate always gets a date text.
    return ToLongDate(CreatedAt.value_or("0001-01-01"), DeviceServices::Locale());
}

void InboxMessageData::StampRead() {
    const auto now = DateExtensions::ToLocalTime(Clock::UtcNow());
    // Local time with padded fields, such as "2024-04-08 09:05:03".
    ReadAt = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.Year, now.Month, now.Day, now.Hour, now.Minute,
                         now.Second);
}

InboxMessagePtr InboxMessageData::FromJson(const Json& json) {
    auto message = std::make_shared<InboxMessageData>();
    Guarded("InboxMessageData.FromJson", [&] { ReadCommonKeys(json, *message); });
    return message;
}

InboxMessagePtr InboxMessageData::FromAnnouncementJson(const Json& json) {
    auto message = std::make_shared<InboxMessageData>();
    message->IsAnnouncement = true;
    Guarded("InboxMessageData.FromAnnouncementJson", [&] {
        ReadCommonKeys(json, *message);
        // Done before "is_featured" is read, so a failure on that key cannot lose the read mark.
        RestoreReadMark(*message);
        message->IsFeatured = GetInt(json, "is_featured") == 1;
    });
    return message;
}

InboxMessageList InboxMessageData::FromJArray(const Json* array) {
    return ReadMessages(array, FromJson);
}

InboxMessageList InboxMessageData::FromAnnouncementJArray(const Json* array) {
    return ReadMessages(array, FromAnnouncementJson);
}

InboxMessagePtr InboxMessageData::CreateGeneratedAnnouncementWelcomeUpdate() {
    const auto& configuration = Configuration::Current();
    auto message = std::make_shared<InboxMessageData>();
    message->Id = static_cast<int>(GeneratedInboxItem::WelcomeUpdate);
    // These are keys too: the screen translates a generated item as it shows it.
    message->Title = "Fikirlerinizi Önemsiyoruz!";
    message->Content =
        "Uzun bir süredir üzerinde çalıştığımız güncellemizi nihayet yayınladık! Sizden gelen geri bildirimlerle daha "
        "iyi bir Velmora deneyimi sunmak için sabırsızlanıyoruz. Fikirlerinizi bizimle paylaşın!";
    message->LinkButton = "FORMU DOLDUR";
    message->LinkUrl = configuration.WebUrl(configuration.FeedbackFormUrl);
    message->CreatedAt = "2024-04-08 00:00:00";
    message->IsAnnouncement = message->IsGenerated = true;
    // Looks up the id assigned above, -1000, in the same list as the server's ids, so it has to
    // come after that assignment.
    RestoreReadMark(*message);
    return message;
}

AnnouncementReadData AnnouncementReadData::FromJson(const Json& json) {
    return {GetInt(json, "id"), OptionalText(json, "read_at")};
}

AnnouncementReadData::Dictionary AnnouncementReadData::FromJArray(const Json* array) {
    Dictionary marks;
    if (!array) return marks;
    Guarded("AnnouncementReadData.FromJArray", [&] {
        for (const Json& element : AsArray(*array)) {
            const auto mark = FromJson(element);
            // emplace keeps the first entry: ids 1, 2, 1 end the reading at the third record and
            // return the marks of 1 and 2.
            if (!marks.emplace(mark.Id, mark.ReadAt).second) throw JsonError("an id is repeated");
        }
    });
    return marks;
}

Json AnnouncementReadData::CreateJArrayFromDictionary(const Dictionary& marks) {
    Json array = Json::array();
    // An absent time is written as null, so the id still appears in the array.
    for (const auto& [id, readAt] : marks) array.push_back({{"id", id}, {"read_at", readAt ? Json(*readAt) : Json()}});
    return array;
}

std::string AnnouncementReadData::CreateStringFromDictionary(const Dictionary& marks) {
    return CreateJArrayFromDictionary(marks).dump();
}

}  // namespace velmora
