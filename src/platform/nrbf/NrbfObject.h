#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"
#include "platform/nrbf/NrbfValue.h"

namespace naval::nrbf {

struct MemberInfo {
    std::string name;
    TypeSpec type;
};

// Class metadata, shared by every object of the class (ClassWithId records reuse it).
struct ClassInfo {
    std::string name;     // e.g. "TAction.Action", "TAction.BuffAdsorbDamage+AdsorbData"
    std::string library;  // assembly name; empty for system classes
    bool systemClass = false;
    std::vector<MemberInfo> members;
};

// One object of the graph: a class instance, a string or an array.
class Object {
  public:
    enum class Kind : uint8_t { Class, String, Array };

    Kind kind() const { return kind_; }
    int32_t id() const { return id_; }
    bool IsClass() const { return kind_ == Kind::Class; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }

    // --- class instances ---
    const std::string& ClassName() const;
    const std::string& LibraryName() const;
    const ClassInfo* classInfo() const { return class_; }
    size_t MemberCount() const { return values_.size(); }
    const std::string& MemberName(size_t index) const;
    const Value& MemberValue(size_t index) const { return values_[index]; }
    // The member stored under exactly this name, or null.
    const Value* FindMember(std::string_view exactName) const;
    // Lookup by the name a program uses: the exact name first, then the backing field of an automatic
    // property ("<Name>k__BackingField"), then the same two as inherited from a base class
    // ("Base+Name", "Base+<Name>k__BackingField"; the nearest base, which is written first, wins).
    const Value* Member(std::string_view name) const;
    // True for "System.Collections.Generic.List`1[[...]]".
    bool IsGenericList() const;
    // The elements of a generic list: the first `_size` entries of `_items`. nullopt when this is not
    // a well-formed list (not a list, `_items` not an array, `_size` negative or beyond the array).
    std::optional<std::span<const Value>> ListItems() const;
    // The value of a boxed or inline enumeration record ("value__").
    std::optional<int64_t> EnumValue() const;
    // The raw value of an inline fixed-point struct (a single Int64 member "_serializedValue").
    std::optional<int64_t> FixedRaw() const;

    // --- strings ---
    const std::string& Text() const { return text_; }

    // --- arrays ---
    const TypeSpec& ElementType() const { return elementType_; }
    BinaryArrayType ArrayType() const { return arrayType_; }
    const std::vector<int32_t>& Lengths() const { return lengths_; }
    const std::vector<int32_t>& LowerBounds() const { return lowerBounds_; }  // empty unless offset
    // All elements in row-major order.
    std::span<const Value> Elements() const { return values_; }

    // "class 'X'", "string", "array of Int32", ... for error messages.
    std::string Describe() const;

  private:
    friend class GraphBuilder;

    Kind kind_ = Kind::Class;
    int32_t id_ = 0;
    const ClassInfo* class_ = nullptr;
    std::vector<Value> values_;  // members of a class, elements of an array
    std::string text_;
    TypeSpec elementType_;
    BinaryArrayType arrayType_ = BinaryArrayType::Single;
    std::vector<int32_t> lengths_;
    std::vector<int32_t> lowerBounds_;
};

// Value helpers that see through the record forms a serialized program value can take.
// Enumeration: a raw integer (a typed member) or a "value__" record (a boxed one).
std::optional<int64_t> EnumValue(const Value& value);
// Fixed-point number: the inline "_serializedValue" struct.
std::optional<int64_t> FixedRaw(const Value& value);

}  // namespace naval::nrbf
