/*
 * Makes the values of the object graph and reads them back under strict type checks. A factory
 * sets the kind and one payload: raw bits, a pointer to decimal text, or a pointer to an object.
 * The accessors test kind and primitive type before touching the payload, since the two pointers
 * share a union and only the tag tells which is live. A mismatch gives an empty result, not a
 * conversion. Values own nothing, so the text and objects they point to must outlive them.
 */
#include "platform/nrbf/NrbfValue.h"

#include <bit>
#include <limits>

#include "platform/nrbf/NrbfObject.h"

namespace naval::nrbf {

// The bits are stored as given, without a check against the type. Decimal must go through
// DecimalText instead, because AsDecimal follows the text pointer.
Value Value::Primitive(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.primitive_ = type;
    v.bits_ = bits;
    return v;
}

Value Value::DecimalText(const std::string* text) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.primitive_ = PrimitiveType::Decimal;
    v.text_ = text;
    return v;
}

// The object must not be null: AsString and Describe follow the pointer on the strength of the
// kind alone. A null reference is expressed by Value::Null().
Value Value::Reference(const Object* object) {
    Value v;
    v.kind_ = Kind::Object;
    v.object_ = object;
    return v;
}

namespace {
// Keeps the low bits that fit T, so an SByte stored as 0xFF reads as -1.
template <typename T>
std::optional<T> Raw(const Value& v, PrimitiveType want, uint64_t bits) {
    if (!v.IsPrimitive() || v.primitive() != want) return std::nullopt;
    return static_cast<T>(bits);
}
}  // namespace

std::optional<bool> Value::AsBool() const {
    if (!IsPrimitive() || primitive_ != PrimitiveType::Boolean) return std::nullopt;
    return bits_ != 0;
}
std::optional<uint8_t> Value::AsByte() const {
    return Raw<uint8_t>(*this, PrimitiveType::Byte, bits_);
}
std::optional<int8_t> Value::AsSByte() const {
    return Raw<int8_t>(*this, PrimitiveType::SByte, bits_);
}
std::optional<int16_t> Value::AsInt16() const {
    return Raw<int16_t>(*this, PrimitiveType::Int16, bits_);
}
std::optional<uint16_t> Value::AsUInt16() const {
    return Raw<uint16_t>(*this, PrimitiveType::UInt16, bits_);
}
std::optional<int32_t> Value::AsInt32() const {
    return Raw<int32_t>(*this, PrimitiveType::Int32, bits_);
}
std::optional<uint32_t> Value::AsUInt32() const {
    return Raw<uint32_t>(*this, PrimitiveType::UInt32, bits_);
}
std::optional<int64_t> Value::AsInt64() const {
    return Raw<int64_t>(*this, PrimitiveType::Int64, bits_);
}
std::optional<uint64_t> Value::AsUInt64() const {
    return Raw<uint64_t>(*this, PrimitiveType::UInt64, bits_);
}
std::optional<char32_t> Value::AsChar() const {
    return Raw<char32_t>(*this, PrimitiveType::Char, bits_);
}
std::optional<int64_t> Value::AsTimeSpanTicks() const {
    return Raw<int64_t>(*this, PrimitiveType::TimeSpan, bits_);
}
std::optional<uint64_t> Value::AsDateTimeRaw() const {
    return Raw<uint64_t>(*this, PrimitiveType::DateTime, bits_);
}

std::optional<float> Value::AsSingle() const {
    if (!IsPrimitive() || primitive_ != PrimitiveType::Single) return std::nullopt;
    // The low 32 bits are reinterpreted, not converted: 0x3F800000 gives 1.0f, where a numeric
    // cast would give 1065353216.
    return std::bit_cast<float>(static_cast<uint32_t>(bits_));
}

std::optional<double> Value::AsDouble() const {
    if (!IsPrimitive() || primitive_ != PrimitiveType::Double) return std::nullopt;
    return std::bit_cast<double>(bits_);
}

std::optional<std::string_view> Value::AsDecimal() const {
    if (!IsPrimitive() || primitive_ != PrimitiveType::Decimal) return std::nullopt;
    return std::string_view(*text_);
}

std::optional<int64_t> Value::AsInteger() const {
    if (!IsPrimitive()) return std::nullopt;
    switch (primitive_) {
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
            // The whole 64-bit field is taken, so these unsigned kinds rely on their upper bits
            // being stored as zero.
            return static_cast<int64_t>(bits_);
        case PrimitiveType::SByte:
            // Narrowing to the signed type first restores the sign: 0xFF becomes -1, where
            // widening the raw bits would give 255.
            return static_cast<int8_t>(bits_);
        case PrimitiveType::Int16:
            return static_cast<int16_t>(bits_);
        case PrimitiveType::Int32:
            return static_cast<int32_t>(bits_);
        case PrimitiveType::Int64:
            return static_cast<int64_t>(bits_);
        case PrimitiveType::UInt64:
            // Values above 2^63 - 1 are refused, as the cast would turn them negative.
            if (bits_ > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
            return static_cast<int64_t>(bits_);
        // Boolean, Char and the time kinds are refused too, although their bits would fit.
        default:
            return std::nullopt;
    }
}

// The kind test must come first, since object_ is meaningful only for objects. The result points
// into the object and is null for every other value.
const std::string* Value::AsString() const {
    if (kind_ != Kind::Object || !object_->IsString()) return nullptr;
    return &object_->Text();
}

std::string Value::Describe() const {
    switch (kind_) {
        case Kind::Null:
            return "null";
        case Kind::Primitive:
            return std::string(ToString(primitive_));
        case Kind::Object:
            return object_->Describe();
    }
    return "value";
}

}  // namespace naval::nrbf
