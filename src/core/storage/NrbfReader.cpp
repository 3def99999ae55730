/*
 * Turns a binary stream into a Json tree in two passes. ReadStream first gathers objects, texts
 * and arrays in _nodes by id, with each member or item in a Slot, bare or as a reference. Expand
 * then starts at the root id from the header and follows the references, which is why they may
 * point forward. Names and texts stay views into the caller's bytes until Expand copies them, so
 * those bytes must outlive the Reader. Values, text and depth are limited, and a breach throws
 * FormatError.
 */
#include <cstring>

#include "core/storage/Nrbf.h"
#include "core/storage/NrbfCodes.h"

namespace velmora::nrbf {
namespace {

// Null runs and shared references let a few bytes stand for a great many values, so the values are counted too.
constexpr std::size_t MostValues = 200'000;
// Counted as text is copied into the tree, class and member names included, so a text referred to
// twice counts twice. The limit comes to 16,777,216 bytes.
constexpr std::size_t MostTextBytes = 16 << 20;
constexpr std::size_t MostMembers = 256;
// Levels 0 to 31 pass and level 32 throws, both for records nested in the stream and for
// references followed in Expand.
constexpr int DeepestNesting = 32;

void Require(bool condition, const char* fault) {
    if (!condition) throw FormatError(fault);
}

class Input {
public:
    explicit Input(std::string_view bytes) : _rest(bytes) {}

    // The other reads all end here, so this one check keeps them within the stream. The view
    // returned points into the original bytes.
    std::string_view Take(std::size_t count) {
        Require(count <= _rest.size(), "the stream is cut short");
        const auto taken = _rest.substr(0, count);
        _rest.remove_prefix(count);
        return taken;
    }

    template <class T>
    T Next() {
        // Copied byte by byte because a number may start at any offset, where reading it through a
        // cast pointer would be undefined.
        T value;
        std::memcpy(&value, Take(sizeof value).data(), sizeof value);
        return value;
    }

    // Read as unsigned, so a count stored as -1 becomes 4,294,967,295 and fails the limit. The
    // check comes before anything is allocated for the count.
    std::size_t Count(std::size_t limit) {
        const auto count = Next<std::uint32_t>();
        Require(count <= limit, "a count is out of range");
        return count;
    }

    /// Its length comes first, seven bits to a byte.
    std::string_view Text() {
        std::size_t length = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            const auto byte = Next<std::uint8_t>();
            // The low seven bits come first and a set high bit means that more follow. The bytes
            // 0xAC 0x02 give 44 + (2 << 7) = 300. A fifth byte with its high bit set ends in the
            // exception below.
            length |= std::size_t{byte & 0x7Fu} << shift;
            if (byte < 0x80) return Take(length);
        }
        throw FormatError("a text's length does not end");
    }

    std::string_view Character() {
        Require(!_rest.empty(), "the stream is cut short");
        // The leading one bits of the first byte tell the length in UTF-8: 0x41 has none and takes
        // one byte, 0xC3 has two and takes two, 0xE2 has three and takes three.
        return Take(std::max(1, std::countl_one(static_cast<std::uint8_t>(_rest.front()))));
    }

private:
    std::string_view _rest;
};

/// A member or an item: a plain value, or the id of an object that may come later in the stream.
struct Slot {
    Json Plain;
    std::optional<std::int32_t> Reference;
};

/// The primitive that a slot holds bare; none when it holds a record.
using SlotType = std::optional<PrimitiveType>;

// Shared by all objects of a class that refer back to the first one. Names and types run in
// parallel, and a member's index is also its slot's index in a Node.
struct ClassLayout {
    std::string_view Name;
    std::vector<std::string_view> MemberNames;
    std::vector<SlotType> MemberTypes;
};

/// A text, an object when it has a layout, or else an array.
struct Node {
    std::optional<std::string_view> Text;
    std::shared_ptr<const ClassLayout> Layout;
    std::vector<Slot> Slots;
};

class Reader {
public:
    explicit Reader(std::string_view stream) : _input(stream) {}

    Json ReadStream() {
        const auto root = ReadHeader();
        for (auto type = NextRecordType(); type != RecordType::MessageEnd; type = NextRecordType()) ReadNode(type, 0);
        // The second pass gets a fresh budget, because an object that is referred to several times
        // is expanded, and counted, each time.
        _values = 0;
        return Expand(root, 0);
    }

private:
    std::int32_t ReadHeader() {
        Require(_input.Next<RecordType>() == RecordType::Header, "the header is missing");
        const auto root = _input.Next<std::int32_t>();
        _input.Next<std::int32_t>();
        const auto major = _input.Next<std::int32_t>();
        Require(major == 1 && _input.Next<std::int32_t>() == 0, "the version is unknown");
        return root;
    }

    /// Passes over library records: classes are known by name, whichever library wrote them.
    RecordType NextRecordType() {
        while (true) {
            const auto type = _input.Next<RecordType>();
            if (type != RecordType::Library) return type;
            _input.Next<std::int32_t>();
            _input.Text();
        }
    }

    // Reads one record with an id and, through ReadSlots, the records nested in it; returns the id
    // so that the parent can refer to it.
    std::int32_t ReadNode(RecordType type, int depth) {
        Require(depth < DeepestNesting, "the records nest too deeply");
        CountValues(1);
        const auto id = _input.Next<std::int32_t>();
        Require(_nodes.emplace(id, Node{}).second, "an id is used twice");
        // Nested records add to the map while this reference is in use. That works because
        // std::map leaves its elements in place on insertion; a vector or a flat map would not.
        Node& node = _nodes[id];
        switch (type) {
            case RecordType::ObjectString: node.Text = _input.Text(); return id;
            // Takes over the layout of an earlier object. That object may still be half read, as
            // when a list node holds the next one, because its layout is set before its slots are
            // read.
            case RecordType::ClassWithId: node.Layout = Find(_input.Next<std::int32_t>()).Layout; break;
            case RecordType::SystemClassWithMembersAndTypes: node.Layout = ReadLayout(); break;
            case RecordType::ClassWithMembersAndTypes:
                node.Layout = ReadLayout();
                _input.Next<std::int32_t>();
                break;
            // Record types that don't belong here also land in ReadArray, which rejects them.
            default: ReadArray(type, node, depth); return id;
        }
        // Reached when the id given for the class belongs to a text, to an array or to this very
        // object.
        Require(node.Layout != nullptr, "an object names no class");
        const auto& types = node.Layout->MemberTypes;
        ReadSlots(node, types.size(), [&](std::size_t i) { return types[i]; }, depth);
        return id;
    }

    std::shared_ptr<const ClassLayout> ReadLayout() {
        auto layout = std::make_shared<ClassLayout>();
        layout->Name = _input.Text();
        const auto count = _input.Count(MostMembers);
        for (std::size_t i = 0; i < count; ++i) layout->MemberNames.push_back(_input.Text());
        // All type codes stand together, and only then come the details of those that have some,
        // in the same order. For an Int32, a text and a Single the bytes are 0 1 0 and then 8 11.
        // Take moves past the codes first, so ReadTypeDetails reads from the right place.
        for (const char type : _input.Take(count)) {
            layout->MemberTypes.push_back(ReadTypeDetails(static_cast<BinaryType>(type)));
        }
        return layout;
    }

    // Details that have no use here must still be read, or all that follows would be out of step.
    // Only a primitive gives a type; for the rest the slot holds a record that names its own kind.
    SlotType ReadTypeDetails(BinaryType type) {
        Require(type <= BinaryType::PrimitiveArray, "a member's type is unknown");
        if (type == BinaryType::Primitive) return _input.Next<PrimitiveType>();
        if (type == BinaryType::PrimitiveArray) _input.Next<PrimitiveType>();
        if (type == BinaryType::SystemClass || type == BinaryType::Class) _input.Text();
        if (type == BinaryType::Class) _input.Next<std::int32_t>();
        return std::nullopt;
    }

    void ReadArray(RecordType type, Node& node, int depth) {
        std::size_t length = 0;
        SlotType itemType;
        if (type == RecordType::Array) {
            const auto shape = _input.Next<ArrayShape>();
            Require(shape <= ArrayShape::RectangularOffset, "an array's shape is unknown");
            Require(_input.Next<std::int32_t>() == 1, "an array has several dimensions");
            length = _input.Count(MostValues);
            // The lower bound is read and dropped, so the items count from 0 in the tree whatever
            // the bound was.
            if (shape >= ArrayShape::SingleOffset) _input.Next<std::int32_t>();
            itemType = ReadTypeDetails(_input.Next<BinaryType>());
        } else {
            Require(type >= RecordType::ArraySinglePrimitive && type <= RecordType::ArraySingleString,
                    "a record is unknown or out of place");
            length = _input.Count(MostValues);
            // The other two simple arrays have no item type, so their items are read as records.
            if (type == RecordType::ArraySinglePrimitive) itemType = _input.Next<PrimitiveType>();
        }
        ReadSlots(node, length, [&](std::size_t) { return itemType; }, depth);
    }

    // Fills the node until it has exactly count slots. The count is charged to the budget up
    // front, before any slot is stored. One record may fill several slots, so the loop goes by the
    // number of slots and not by records.
    void ReadSlots(Node& node, std::size_t count, const std::function<SlotType(std::size_t)>& typeAt, int depth) {
        CountValues(count);
        auto& slots = node.Slots;
        while (slots.size() < count) {
            if (const auto primitive = typeAt(slots.size())) {
                slots.push_back({ReadPrimitive(*primitive), {}});
                continue;
            }
            const auto addNulls = [&](std::size_t nulls) {
                // Compares with the room left instead of adding, so a huge run can't overflow.
                // With 10 slots wanted and 7 filled, a run of 3 passes and a run of 4 throws.
                Require(nulls <= count - slots.size(), "a run of nulls is too long");
                slots.resize(slots.size() + nulls);
            };
            switch (const auto type = NextRecordType()) {
                case RecordType::ObjectNull: addNulls(1); break;
                case RecordType::ObjectNullMultiple256: addNulls(_input.Next<std::uint8_t>()); break;
                case RecordType::ObjectNullMultiple: addNulls(_input.Next<std::uint32_t>()); break;
                case RecordType::MemberReference: slots.push_back({{}, _input.Next<std::int32_t>()}); break;
                case RecordType::MemberPrimitiveTyped:
                    slots.push_back({ReadPrimitive(_input.Next<PrimitiveType>()), {}});
                    break;
                // A nested record goes into the map like any other, and the slot keeps just its
                // id. Expand therefore treats nested and referenced objects alike.
                default: slots.push_back({{}, ReadNode(type, depth + 1)});
            }
        }
    }

    Json ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return _input.Next<std::uint8_t>() != 0;
            case PrimitiveType::Byte: return _input.Next<std::uint8_t>();
            case PrimitiveType::SByte: return _input.Next<std::int8_t>();
            case PrimitiveType::Int16: return _input.Next<std::int16_t>();
            case PrimitiveType::UInt16: return _input.Next<std::uint16_t>();
            case PrimitiveType::Int32: return _input.Next<std::int32_t>();
            case PrimitiveType::UInt32: return _input.Next<std::uint32_t>();
            // Spans and dates stay the raw 64-bit number from the stream; turning them into times
            // is left to the user of the tree.
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime: return _input.Next<std::int64_t>();
            case PrimitiveType::UInt64: return _input.Next<std::uint64_t>();
            case PrimitiveType::Single: return _input.Next<float>();
            case PrimitiveType::Double: return _input.Next<double>();
            case PrimitiveType::Char: return _input.Character();
            case PrimitiveType::Decimal: return _input.Text();
        }
        throw FormatError("a primitive's type is unknown");
    }

    // Builds the tree for one id. An object reached by two references becomes two separate copies.
    // A cycle has no end, so it runs into the depth limit and throws.
    Json Expand(std::int32_t id, int depth) {
        Require(depth < DeepestNesting, "the references form a cycle or nest too deeply");
        const Node& node = Find(id);
        if (node.Text) return Copy(*node.Text);
        CountValues(node.Slots.size());
        Json tree = node.Layout ? Json::object() : Json::array();
        for (std::size_t i = 0; i < node.Slots.size(); ++i) {
            const Slot& slot = node.Slots[i];
            // A reference is expanded one level deeper. A bare text, from a Char or a Decimal,
            // goes through Copy so that it counts towards the text limit. Slots from a run of
            // nulls have neither and give a Json null.
            Json value = slot.Reference           ? Expand(*slot.Reference, depth + 1)
                         : slot.Plain.is_string() ? Json(Copy(slot.Plain.get_ref<const std::string&>()))
                                                  : slot.Plain;
            if (node.Layout) {
                tree[Copy(node.Layout->MemberNames[i])] = std::move(value);
            } else {
                tree.push_back(std::move(value));
            }
        }
        // Written last, so the class name wins over a member that happens to have the same key.
        if (node.Layout) tree[ClassKey] = Copy(node.Layout->Name);
        return tree;
    }

    const Node& Find(std::int32_t id) const {
        const auto node = _nodes.find(id);
        Require(node != _nodes.end(), "a reference leads nowhere");
        return node->second;
    }

    // Within one pass the total only grows. A single call adds at most MostValues, and a total
    // beyond the limit throws at once, so the sum can't wrap round.
    void CountValues(std::size_t count) {
        _values += count;
        Require(_values <= MostValues, "the stream holds too many values");
    }

    std::string Copy(std::string_view text) {
        _textBytes += text.size();
        Require(_textBytes <= MostTextBytes, "the stream holds too much text");
        return std::string(text);
    }

    Input _input;
    std::map<std::int32_t, Node> _nodes;
    std::size_t _values = 0;
    std::size_t _textBytes = 0;
};

}  // namespace

Json Read(std::string_view stream) {
    // The Reader lives only for this expression, and the tree it returns owns its texts, so the
    // stream may be released afterwards.
    return Reader(stream).ReadStream();
}

}  // namespace velmora::nrbf
