/*
 * Gives names to the codes that stand in the stream. The values are part of the stored format and
 * most follow from position, so inserting or reordering an enumerator would misread existing
 * files.
 */
#pragma once

#include <bit>
#include <cstdint>

/// The format's own enumerations, shared by its reader and its writer.
namespace velmora::nrbf {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

// The order also serves comparisons: the reader accepts the range from ArraySinglePrimitive to
// ArraySingleString as simple arrays.
enum class RecordType : std::uint8_t {
    Header,
    ClassWithId,
    SystemClassWithMembers,
    ClassWithMembers,
    SystemClassWithMembersAndTypes,
    ClassWithMembersAndTypes,
    ObjectString,
    Array,
    MemberPrimitiveTyped,
    MemberReference,
    ObjectNull,
    MessageEnd,
    Library,
    ObjectNullMultiple256,
    ObjectNullMultiple,
    ArraySinglePrimitive,
    ArraySingleObject,
    ArraySingleString,
};

enum class BinaryType : std::uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray,
};

// The value 4 is skipped: Char is 3 and Decimal is set to 5.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte,
    Char,
    Decimal = 5,
    Double,
    Int16,
    Int32,
    Int64,
    SByte,
    Single,
    TimeSpan,
    DateTime,
    UInt16,
    UInt32,
    UInt64,
};

// The shapes from SingleOffset on carry a lower bound, which the reader detects with one
// comparison.
enum class ArrayShape : std::uint8_t { Single, Jagged, Rectangular, SingleOffset, JaggedOffset, RectangularOffset };

}  // namespace velmora::nrbf
