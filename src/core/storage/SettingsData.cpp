/*
 * Converts the settings records to and from the binary stream of nrbf. Each record's Members
 * overload lists its fields once, and three users walk that list: Encoder builds the Value tree
 * that nrbf::Write flattens, Decoder fills the fields from the Json that nrbf::Read returns, and
 * Switch looks up a bool by its stored name. StoredClass supplies the class name that is written
 * and then demanded again on reading, so changing a name in either place changes the file format.
 */
#include "core/storage/SettingsData.h"

#include "core/storage/Nrbf.h"

namespace velmora {
namespace {

using nrbf::FormatError;
using nrbf::Value;

// Null for a type that has no stored name. A record or enumeration needs a specialisation before
// it can be encoded or decoded.
template <class T>
constexpr const char* StoredClass = nullptr;
template <>
constexpr auto StoredClass<TableFilterValue> = "_Scripts.Enum.TableFilterValue";
template <>
constexpr auto StoredClass<PlayNowSettingsData> = "_Scripts.ValueData.PlayNowSettingsData";
template <>
constexpr auto StoredClass<TableSelectFilterData> = "_Scripts.ValueData.TableSelectFilterData";
template <>
constexpr auto StoredClass<RecentlyPlayedPlayerData> = "_Scripts.ValueData.RecentlyPlayedPlayerData";
template <>
constexpr auto StoredClass<SharedSettingsData> = "_Scripts.ValueData.SharedSettingsData";
template <>
constexpr auto StoredClass<UserSettingsData> = "_Scripts.ValueData.UserSettingsData";

// Each record's members under their stored names and in their stored order, for reading and writing alike.

void Members(TableSelectFilterData& data, auto member) {
    member("filterTeamed", data.FilterTeamed);
    member("filterColored", data.FilterColored);
    member("filterDuel", data.FilterDuel);
}

void Members(PlayNowSettingsData& data, auto member) {
    member("filterTeamed", data.FilterTeamed);
    member("filterColored", data.FilterColored);
    member("filterDuel", data.FilterDuel);
    member("playNowRangeId", data.PlayNowRangeId);
}

void Members(RecentlyPlayedPlayerData& data, auto member) {
    // These are the names that the C# compiler gives to the fields behind automatic properties, so
    // the angle brackets are part of the stored name.
    member("<AvatarId>k__BackingField", data.AvatarId);
    member("<FbUid>k__BackingField", data.FbUid);
    member("<Name>k__BackingField", data.Name);
    member("<PlayedAtTs>k__BackingField", data.PlayedAtTs);
}

// A bool listed here can also be reached through Switch, under the same name.
void Members(SharedSettingsData& data, auto member) {
    member("locale", data.Locale);
    member("soundFx", data.SoundFx);
    member("music", data.Music);
    member("friendRequests", data.FriendRequests);
    member("vibration", data.Vibration);
    member("tableInvitesEnabled", data.TableInvitesEnabled);
    member("tableChatEnabled", data.TableChatEnabled);
    member("seenFeatures", data.SeenFeatures);
    member("lastFacebookSessionData", data.LastFacebookSessionData);
}

// The nested records and the player list go through the Encode and Decode templates in turn, so
// their own Members overloads apply.
void Members(UserSettingsData& data, auto member) {
    member("playNowSettingsData", data.PlayNowSettings);
    member("tableSelectFilterData", data.TableSelectFilters);
    member("recentlyPlayedPlayers", data.RecentlyPlayedPlayers);
    member("avatarSelectionShown", data.AvatarSelectionShown);
    member("chooseCityPrompted", data.ChooseCityPrompted);
    member("readGeneratedAnnouncementIds", data.ReadGeneratedAnnouncementIds);
    member("lastSelectedRadioStation", data.LastSelectedRadioStation);
    member("lastRadioVolume", data.LastRadioVolume);
}

struct Encoder {
    static Value Encode(bool value) { return Value::Boolean(value); }
    static Value Encode(int value) { return Value::Int32(value); }
    static Value Encode(std::int64_t value) { return Value::Int64(value); }
    static Value Encode(float value) { return Value::Single(value); }
    static Value Encode(const std::string& text) { return Value::Text(text); }
    static Value Encode(const std::optional<std::string>& text) { return Value::Text(text); }
    static Value Encode(const std::vector<int>& list) { return Value::List(list); }
    // An overload that is not a template wins over the templates below on an equal match. This
    // keeps enumerations, numbers, texts and integer lists from being taken for records.
    static Value Encode(TableFilterValue value) {
        return Value::Enumeration(StoredClass<TableFilterValue>, static_cast<int>(value));
    }

    template <class Record>
    static Value Encode(std::vector<Record> list) {
        std::vector<Value> items;
        for (auto& record : list) items.push_back(Encode(std::move(record)));
        return Value::List(StoredClass<Record>, std::move(items));
    }

    // Takes a copy because Members wants a record that it may change, while Serialize has only a
    // const one. The order of the Members calls becomes the order in the stream.
    template <class Record>
    static Value Encode(Record record) {
        std::vector<Value::Member> members;
        Members(record, [&](const char* name, const auto& field) { members.push_back({name, Encode(field)}); });
        return Value::Object(StoredClass<Record>, std::move(members));
    }
};

struct Decoder {
    static void Decode(const Json& json, bool& value) { value = json.get<bool>(); }
    static void Decode(const Json& json, std::string& text) { text = json.get<std::string>(); }
    // A stored null does not reach this from a record, since the visitor below skips it. An absent
    // text therefore stays empty instead of failing here.
    static void Decode(const Json& json, std::optional<std::string>& text) { text = json.get<std::string>(); }

    static void Decode(const Json& json, float& value) {
        const auto number = json.get<double>();
        // The test is negated so that NaN, for which each comparison is false, is refused as well.
        // So are the infinities and doubles beyond a float's range, such as 1e39, before the cast.
        if (!(std::abs(number) <= std::numeric_limits<float>::max())) throw FormatError("a number is not finite");
        value = static_cast<float>(number);
    }

    static void Decode(const Json& json, std::int64_t& value) {
        // Without this test get would cut off a fraction and turn 2.5 into 2.
        if (!json.is_number_integer()) throw FormatError("a member is not a whole number");
        value = json.get<std::int64_t>();
    }

    // Goes through 64 bits so that a number too large for int is refused and not wrapped:
    // 3000000000 throws.
    static void Decode(const Json& json, int& value) {
        std::int64_t wide = 0;
        Decode(json, wide);
        if (!std::in_range<int>(wide)) throw FormatError("a number is out of range");
        value = static_cast<int>(wide);
    }

    static void Decode(const Json& json, TableFilterValue& value) {
        int number = 0;
        Decode(json.at("value__"), number);
        // Unknown numbers fall back to All here, while TableFilterFromInt turns them into Yes: 7
        // gives All from a settings file and Yes from JSON text.
        value = number == 0 || number == 1 ? static_cast<TableFilterValue>(number) : TableFilterValue::All;
    }

    /// The stored array is the list's capacity; only the first "_size" items belong to it.
    template <class Item>
    static void Decode(const Json& json, std::vector<Item>& list) {
        int size = 0;
        // With a size of 2 and an array of 4, items 0 and 1 are read. A size beyond the array
        // makes at() throw, and one of zero or less reads nothing.
        Decode(json.at("_size"), size);
        for (int i = 0; i < size; ++i) {
            const Json& item = json.at("_items").at(static_cast<std::size_t>(i));
            // Null items are dropped, so the result can be shorter than "_size". Items are
            // appended, so the list has to start empty.
            if (!item.is_null()) Decode(item, list.emplace_back());
        }
    }

    template <class Record>
    static void Decode(const Json& json, Record& record) {
        // The kind is tested first because at() on anything but an object would throw the Json
        // library's own error and not a FormatError.
        if (!json.is_object() || json.at(nrbf::ClassKey) != StoredClass<Record>) {
            throw FormatError(fmt::format("the record is not a {}", StoredClass<Record>));
        }
        Members(record, [&](const char* name, auto& field) {
            // A null member is treated like a missing one and leaves the field alone. Stored
            // members that the list does not name are ignored.
            if (const auto member = json.find(name); member != json.end() && !member->is_null()) Decode(*member, field);
        });
    }
};

template <class Record>
Record Decoded(std::string_view stream) {
    // The struct's own initialisers supply whatever the stream leaves out.
    Record record;
    Decoder::Decode(nrbf::Read(stream), record);
    return record;
}

}  // namespace

SharedSettingsData SharedSettingsData::Deserialize(std::string_view stream) {
    return Decoded<SharedSettingsData>(stream);
}

std::string SharedSettingsData::Serialize() const {
    // The encoded tree is a temporary that lives until Write returns, which the writer relies on
    // because it keeps pointers into the tree.
    return nrbf::Write(Encoder::Encode(*this));
}

bool* SharedSettingsData::Switch(std::string_view storedName) {
    bool* found = nullptr;
    Members(*this, [&](std::string_view name, auto& field) {
        // The assignment compiles for bool fields only, so it must be left out for the others. A
        // stored name of another type, such as "locale", therefore gives null. The pointer leads
        // into this object and lasts no longer than it does.
        if constexpr (std::is_same_v<decltype(field), bool&>) {
            if (name == storedName) found = &field;
        }
    });
    return found;
}

const bool* SharedSettingsData::Switch(std::string_view storedName) const {
    // The other overload only looks up an address and changes nothing, so dropping const for the
    // call is harmless, and the return type restores it.
    return const_cast<SharedSettingsData&>(*this).Switch(storedName);
}

bool SharedSettingsData::HasSwitch(std::string_view storedName) {
    // The names are the same for each object, so a temporary can answer. Only the result of the
    // null test outlives it.
    return SharedSettingsData{}.Switch(storedName) != nullptr;
}

UserSettingsData UserSettingsData::Deserialize(std::string_view stream) {
    return Decoded<UserSettingsData>(stream);
}

std::string UserSettingsData::Serialize() const {
    return nrbf::Write(Encoder::Encode(*this));
}

}  // namespace velmora
