#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfTypes.h"

namespace naval::nrbf {

class Object;

// One member or array element: null, a primitive stored raw, or a reference to an object of the
// graph (a class instance, a string or an array; shared objects are one Object). Typed accessors are
// strict: they answer only for exactly their type, so a binding sees every type mismatch.
class Value {
  public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    Value() = default;
    static Value Null() { return Value(); }
    static Value Primitive(PrimitiveType type, uint64_t bits);
    static Value DecimalText(const std::string* text);  // text owned by the graph
    static Value Reference(const Object* object);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsObject() const { return kind_ == Kind::Object; }
    PrimitiveType primitive() const { return primitive_; }
    const Object* object() const { return kind_ == Kind::Object ? object_ : nullptr; }

    std::optional<bool> AsBool() const;
    std::optional<uint8_t> AsByte() const;
    std::optional<int8_t> AsSByte() const;
    std::optional<int16_t> AsInt16() const;
    std::optional<uint16_t> AsUInt16() const;
    std::optional<int32_t> AsInt32() const;
    std::optional<uint32_t> AsUInt32() const;
    std::optional<int64_t> AsInt64() const;
    std::optional<uint64_t> AsUInt64() const;
    std::optional<float> AsSingle() const;
    std::optional<double> AsDouble() const;
    std::optional<char32_t> AsChar() const;             // a Unicode code point
    std::optional<std::string_view> AsDecimal() const;  // invariant-culture text, e.g. "-12.5"
    std::optional<int64_t> AsTimeSpanTicks() const;     // 100 ns ticks
    std::optional<uint64_t> AsDateTimeRaw() const;      // ticks in the low 62 bits, kind in the top 2
    // Any of the eight integer kinds whose value fits into int64 (enumerations of any width).
    std::optional<int64_t> AsInteger() const;
    // The text of a string object; nullopt for null and for anything else.
    const std::string* AsString() const;

    // Short description for error messages: "Int32", "null", "string", "class 'X'", "array".
    std::string Describe() const;

  private:
    friend class GraphBuilder;

    Kind kind_ = Kind::Null;
    PrimitiveType primitive_ = PrimitiveType::Null;
    uint64_t bits_ = 0;
    union {
        const Object* object_ = nullptr;
        const std::string* text_;
    };
};

}  // namespace naval::nrbf
