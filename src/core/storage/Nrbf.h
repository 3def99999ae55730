#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Json.h"

/// The binary serialisation format [MS-NRBF], in which the settings files are kept.
namespace velmora::nrbf {

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The key under which Read puts an object's class name.
inline constexpr const char* ClassKey = "$class";

/// The stream's root as a tree: objects by member name, arrays as arrays, references followed. Bytes after the end
/// record are ignored. Throws FormatError for a stream that is broken, cyclic or unreasonably large.
Json Read(std::string_view stream);

/// Something to write: a primitive, a text, an object or an array.
struct Value {
    enum class Kind { Primitive, Text, Object, Enumeration, List, Int32Array, ObjectArray };
    struct Member;

    static Value Boolean(bool value);
    static Value Int32(std::int32_t value);
    static Value Int64(std::int64_t value);
    static Value Single(float value);
    static Value Text(std::optional<std::string> text);
    static Value Enumeration(std::string className, std::int32_t value);
    static Value Object(std::string className, std::vector<Member> members);
    static Value List(const std::vector<std::int32_t>& items);
    static Value List(const std::string& itemClassName, std::vector<Value> items);

    Kind Is = Kind::Primitive;
    std::uint8_t PrimitiveCode = 0;
    /// An object's class, or that of an array's items.
    std::string ClassName;
    /// The encoded primitives, or the text; none for a null text.
    std::optional<std::string> Bytes;
    /// An object's members, or an array's items.
    std::vector<Member> Members;
};

struct Value::Member {
    std::string Name;
    Value Content;
};

std::string Write(const Value& root);

}  // namespace velmora::nrbf
