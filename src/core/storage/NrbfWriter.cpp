/*
 * Flattens a tree of Value nodes into the record stream of .NET's binary formatter. The static
 * factories at the end build the nodes, and Write passes the root to a Writer that appends records
 * to one string. Numbers, texts and enumerations are written in their slot, while objects, lists
 * and arrays leave a reference there and wait in a queue, so their records follow breadth first.
 * Ids and class descriptions hold for one stream, so each call gets its own Writer.
 */
#include "core/storage/Nrbf.h"
#include "core/storage/NrbfCodes.h"

namespace velmora::nrbf {
namespace {

using Kind = Value::Kind;

constexpr auto OwnLibrary = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr auto SystemLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
// Ids 1 and 2 are taken before any slot is written. _lastId starts at LibraryId, so the first id
// handed out is 3.
constexpr std::int32_t RootId = 1;
constexpr std::int32_t LibraryId = 2;

template <class T>
std::string Encoded(T value) {
    // The bytes come out in the machine's own order, which matches the format's little-endian
    // numbers on a little-endian machine.
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

template <class T>
Value Primitive(PrimitiveType type, T value) {
    return {Kind::Primitive, static_cast<std::uint8_t>(type), {}, Encoded(value), {}};
}

// Mirrors the fields of the .NET list: the item array, the number of items in use and a change
// counter. The item type is part of the class name, so lists of different items get separate
// descriptions in PutClass.
Value GenericList(std::string_view itemClass, std::string_view itemLibrary, Value items, std::size_t count) {
    auto list = Value::Object(fmt::format("System.Collections.Generic.List`1[[{}, {}]]", itemClass, itemLibrary),
                              {{"_items", std::move(items)},
                               {"_size", Value::Int32(static_cast<std::int32_t>(count))},
                               {"_version", Value::Int32(0)}});
    // Object() has set Kind::Object. PutClass needs the List kind to write a system class, which
    // carries no library id.
    list.Is = Kind::List;
    return list;
}

class Writer {
public:
    std::string WriteStream(const Value& root) {
        Put(RecordType::Header, RootId, -1, 1, 0);
        Put(RecordType::Library, LibraryId);
        PutText(OwnLibrary);
        // PutRecord may queue more values while it runs, so the loop ends once each reference has
        // its record. The queue holds pointers into the caller's tree, which must stay alive and
        // unmoved until then.
        for (_waiting.emplace_back(RootId, &root); !_waiting.empty(); _waiting.pop_front()) {
            PutRecord(_waiting.front().first, *_waiting.front().second);
        }
        Put(RecordType::MessageEnd);
        return std::move(_output);
    }

private:
    // Each argument is appended in order at its own width, so the argument types decide the
    // layout: a plain 1 takes four bytes, a std::uint8_t takes one.
    template <class... T>
    void Put(T... values) {
        (_output.append(Encoded(values)), ...);
    }

    void PutText(std::string_view text) {
        auto length = text.size();
        // The length goes out in groups of seven bits, lowest first, with the top bit set on each
        // byte but the last. 300 becomes 0xAC 0x02.
        for (; length >= 0x80; length >>= 7) Put(static_cast<std::uint8_t>(length | 0x80));
        Put(static_cast<std::uint8_t>(length));
        _output += text;
    }

    void PutRecord(std::int32_t id, const Value& value) {
        if (value.Is == Kind::Int32Array) {
            const auto length = static_cast<std::int32_t>(value.Bytes->size() / sizeof(std::int32_t));
            Put(RecordType::ArraySinglePrimitive, id, length, PrimitiveType::Int32);
            _output += *value.Bytes;
        } else if (value.Is == Kind::ObjectArray) {
            const auto length = static_cast<std::int32_t>(value.Members.size());
            // The 1 is the number of dimensions, and the length of that one dimension follows it.
            Put(RecordType::Array, id, ArrayShape::Single, 1, length, BinaryType::Class);
            PutText(value.ClassName);
            Put(LibraryId);
        } else {
            PutClass(id, value);
        }
        // The slots must follow in the order in which the class record named them. An Int32Array
        // has no members, so its raw bytes end the record.
        for (const auto& member : value.Members) PutSlot(member.Content);
    }

    void PutClass(std::int32_t id, const Value& object) {
        // The first object of a class carries the full description, and later ones only point to
        // its id. The match is by name alone, so objects of one class must have the same members,
        // of the same kinds, in the same order.
        if (const auto [first, isNew] = _classes.emplace(object.ClassName, id); !isNew) {
            Put(RecordType::ClassWithId, id, first->second);
            return;
        }
        const bool isSystem = object.Is == Kind::List;
        Put(isSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes, id);
        PutText(object.ClassName);
        Put(static_cast<std::int32_t>(object.Members.size()));
        for (const auto& member : object.Members) PutText(member.Name);
        // The format wants three separate runs, each in member order: names, then type codes, then
        // the details that some codes need.
        for (const auto& member : object.Members) Put(TypeOf(member.Content));
        for (const auto& member : object.Members) PutTypeDetails(member.Content);
        if (!isSystem) Put(LibraryId);
    }

    static BinaryType TypeOf(const Value& value) {
        switch (value.Is) {
            case Kind::Primitive: return BinaryType::Primitive;
            case Kind::Text: return BinaryType::String;
            case Kind::List: return BinaryType::SystemClass;
            case Kind::Int32Array: return BinaryType::PrimitiveArray;
            // Objects, enumerations and object arrays all count as classes from the library.
            default: return BinaryType::Class;
        }
    }

    void PutTypeDetails(const Value& value) {
        const auto type = TypeOf(value);
        if (type == BinaryType::Primitive || type == BinaryType::PrimitiveArray) Put(value.PrimitiveCode);
        if (type == BinaryType::SystemClass) PutText(value.ClassName);
        if (type == BinaryType::Class) {
            // As a member type an object array is its item class with brackets, while its own
            // record in PutRecord names the bare item class.
            PutText(value.Is == Kind::ObjectArray ? value.ClassName + "[]" : value.ClassName);
            Put(LibraryId);
        }
    }

    void PutSlot(const Value& value) {
        if (value.Is == Kind::Primitive) {
            _output += *value.Bytes;
        } else if (value.Is == Kind::Text && !value.Bytes) {
            Put(RecordType::ObjectNull);
        } else if (value.Is == Kind::Text) {
            Put(RecordType::ObjectString, ++_lastId);
            PutText(*value.Bytes);
        } else if (value.Is == Kind::Enumeration) {
            // A value type stands in its place, under an id that nothing may refer to.
            PutRecord(-++_lastId, value);
        } else {
            // The reference and the queued value must share one id, because a reader joins the two
            // by it.
            Put(RecordType::MemberReference, ++_lastId);
            _waiting.emplace_back(_lastId, &value);
        }
    }

    std::string _output;
    std::int32_t _lastId = LibraryId;
    std::deque<std::pair<std::int32_t, const Value*>> _waiting;
    /// The record that described each class.
    std::map<std::string, std::int32_t> _classes;
};

}  // namespace

Value Value::Boolean(bool value) {
    return Primitive(PrimitiveType::Boolean, static_cast<std::uint8_t>(value));
}

Value Value::Int32(std::int32_t value) {
    return Primitive(PrimitiveType::Int32, value);
}

Value Value::Int64(std::int64_t value) {
    return Primitive(PrimitiveType::Int64, value);
}

Value Value::Single(float value) {
    return Primitive(PrimitiveType::Single, value);
}

Value Value::Text(std::optional<std::string> text) {
    return {Kind::Text, 0, {}, std::move(text), {}};
}

Value Value::Enumeration(std::string className, std::int32_t value) {
    // A .NET enumeration keeps its number in a field with this name.
    return {Kind::Enumeration, 0, std::move(className), {}, {{"value__", Int32(value)}}};
}

Value Value::Object(std::string className, std::vector<Member> members) {
    return {Kind::Object, 0, std::move(className), {}, std::move(members)};
}

Value Value::List(const std::vector<std::int32_t>& items) {
    // The empty text matters: it makes Bytes hold a value, so the loop can append to it and an
    // empty list still writes an array of length 0.
    Value array{Kind::Int32Array, static_cast<std::uint8_t>(PrimitiveType::Int32), {}, "", {}};
    for (const auto item : items) *array.Bytes += Encoded(item);
    return GenericList("System.Int32", SystemLibrary, std::move(array), items.size());
}

Value Value::List(const std::string& itemClassName, std::vector<Value> items) {
    Value array{Kind::ObjectArray, 0, itemClassName, {}, {}};
    for (auto& item : items) array.Members.push_back({{}, std::move(item)});
    // The items have been moved from, but the vector itself keeps its size, so the count is still
    // right.
    return GenericList(itemClassName, OwnLibrary, std::move(array), items.size());
}

std::string Write(const Value& root) {
    return Writer().WriteStream(root);
}

}  // namespace velmora::nrbf
