#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace naval::nrbf {

// Record kinds of an MS-NRBF stream (the first byte of every record).
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed in class metadata.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// The declared type of a member or of an array's elements. `className` is set for SystemClass and
// Class, `primitive` for Primitive and PrimitiveArray.
struct TypeSpec {
    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;
    std::string className;
    int32_t libraryId = 0;
};

// Fixed bounds a stream must stay inside; going beyond any of them ends the load. The defaults are
// far above what configuration files need and keep a hostile stream's memory to a few hundred MB.
struct Limits {
    size_t maxObjects = 1u << 20;      // class, string and array records together
    size_t maxArrayLength = 1u << 20;  // elements of one array (all dimensions)
    size_t maxValues = 1u << 22;       // member and element slots over the whole stream
    size_t maxMembers = 1u << 16;      // members of one class
    size_t maxDepth = 64;              // records nested inline inside one another
    size_t maxArrayRank = 32;
};

std::string_view ToString(RecordType type);
std::string_view ToString(BinaryType type);
std::string_view ToString(PrimitiveType type);

// Size in bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and invalid kinds.
size_t PrimitiveSize(PrimitiveType type);
// True for the kinds that may be stored raw (everything but Null, String and unused codes).
bool IsStorablePrimitive(PrimitiveType type);

// True when a type name names an array ("X[]", "X[,]"), as opposed to a generic type "X`1[[...]]".
bool IsArrayTypeName(std::string_view name);

}  // namespace naval::nrbf
