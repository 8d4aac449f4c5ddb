/*
 * Gives names to the stream's type codes for messages, sizes to the primitive kinds, and tells
 * array type names from others. The functions keep no state and allocate nothing. The names are
 * views of string literals, so they stay valid for the whole run. Codes may come straight from a
 * byte of the stream: a value without an enumerator gets a fallback name, or size 0, instead of an
 * error.
 */
#include "platform/nrbf/NrbfTypes.h"

namespace naval::nrbf {

// The switch has no default, so a compiler that checks enum switches can point out a new record
// kind that lacks a name here.
std::string_view ToString(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    // Reached for a byte cast to the enum that matches no enumerator, such as 18, which lies in
    // the gap between ArraySingleString and MethodCall.
    return "unknown record";
}

std::string_view ToString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    // Any code from 8 up ends here.
    return "unknown binary type";
}

std::string_view ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "Boolean";
        case PrimitiveType::Byte:
            return "Byte";
        case PrimitiveType::Char:
            return "Char";
        case PrimitiveType::Decimal:
            return "Decimal";
        case PrimitiveType::Double:
            return "Double";
        case PrimitiveType::Int16:
            return "Int16";
        case PrimitiveType::Int32:
            return "Int32";
        case PrimitiveType::Int64:
            return "Int64";
        case PrimitiveType::SByte:
            return "SByte";
        case PrimitiveType::Single:
            return "Single";
        case PrimitiveType::TimeSpan:
            return "TimeSpan";
        case PrimitiveType::DateTime:
            return "DateTime";
        case PrimitiveType::UInt16:
            return "UInt16";
        case PrimitiveType::UInt32:
            return "UInt32";
        case PrimitiveType::UInt64:
            return "UInt64";
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
    }
    // Codes 0 and 4 have no enumerator and end here, as does anything above 18.
    return "unknown primitive";
}

// Check the result for 0 before dividing by it or multiplying a count with it: 0 means that no
// fixed size exists, not that the value takes no bytes.
size_t PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        // Both time kinds are held as one 64-bit number, so they count as fixed-size here.
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Char and Decimal share this 0 with Null, String and unknown codes; IsStorablePrimitive
        // tells the two groups apart.
        default:
            return 0;
    }
}

// Char and Decimal are named explicitly because their size of 0 would otherwise reject them along
// with the invalid kinds. A new variable-size kind would have to be added here too.
bool IsStorablePrimitive(PrimitiveType type) {
    return PrimitiveSize(type) != 0 || type == PrimitiveType::Char || type == PrimitiveType::Decimal;
}

bool IsArrayTypeName(std::string_view name) {
    // The last bracket group of an array name holds only commas; a generic's holds type names.
    if (name.size() < 3 || name.back() != ']') return false;
    // Only the last group decides. "X[,]" finds its bracket at 1 and sees just a comma, so it is
    // an array; "X`1[[Y]]" finds the inner bracket at 4, meets 'Y' and is not. A jagged "X[][,]"
    // passes on its final group.
    size_t open = name.find_last_of('[');
    // A bracket at position 0, as in "[,]", leaves no element name in front of it.
    if (open == std::string_view::npos || open == 0) return false;
    // The bound stops before the closing bracket. For "X[]" the loop does not run at all, and the
    // name counts as an array.
    for (size_t i = open + 1; i + 1 < name.size(); ++i) {
        if (name[i] != ',') return false;
    }
    return true;
}

}  // namespace naval::nrbf
