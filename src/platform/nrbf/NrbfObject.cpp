/*
 * Answers questions about one decoded object by matching member names against its class
 * description and reading the value at the same index. The builder sizes values_ to the member
 * list, so the two run in parallel. The list, enumeration and fixed-point readers check the
 * object's shape first and return nullopt when it does not match, so callers can probe an object
 * without knowing its class.
 */
#include "platform/nrbf/NrbfObject.h"

namespace naval::nrbf {

namespace {
// The accessors below return references, so the empty answer needs an object that outlives the
// call.
const std::string kEmpty;

constexpr std::string_view kBackingPrefix = "<";
constexpr std::string_view kBackingSuffix = ">k__BackingField";

bool IsBackingFieldOf(std::string_view member, std::string_view name) {
    // The length test comes first, so the prefix and suffix cannot overlap and the middle is
    // exactly the name. For "ID" the member must have 1 + 2 + 16 = 19 characters:
    // "<ID>k__BackingField".
    return member.size() == kBackingPrefix.size() + name.size() + kBackingSuffix.size() &&
           member.starts_with(kBackingPrefix) && member.ends_with(kBackingSuffix) &&
           member.substr(kBackingPrefix.size(), name.size()) == name;
}

// "Base+name" or "Base+<name>k__BackingField": how a base class's private storage is named.
bool IsInheritedOf(std::string_view member, std::string_view name) {
    // The last plus is the separator, because a nested base class has one in its own name:
    // "Outer+Inner+secret" must yield "secret".
    size_t plus = member.rfind('+');
    if (plus == std::string_view::npos) return false;
    std::string_view field = member.substr(plus + 1);
    return field == name || IsBackingFieldOf(field, name);
}
}  // namespace

const std::string& Object::ClassName() const {
    return class_ ? class_->name : kEmpty;
}

const std::string& Object::LibraryName() const {
    return class_ ? class_->library : kEmpty;
}

const std::string& Object::MemberName(size_t index) const {
    return class_ && index < class_->members.size() ? class_->members[index].name : kEmpty;
}

const Value* Object::FindMember(std::string_view exactName) const {
    if (!class_) return nullptr;
    for (size_t i = 0; i < class_->members.size(); ++i) {
        if (class_->members[i].name == exactName) return &values_[i];
    }
    return nullptr;
}

const Value* Object::Member(std::string_view name) const {
    if (!class_) return nullptr;
    const auto& members = class_->members;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == name) return &values_[i];
    }
    // Each form gets a full pass of its own, so an exact name late in the list still beats a
    // backing field or an inherited member that stands earlier.
    for (size_t i = 0; i < members.size(); ++i) {
        if (IsBackingFieldOf(members[i].name, name)) return &values_[i];
    }
    for (size_t i = 0; i < members.size(); ++i) {
        if (IsInheritedOf(members[i].name, name)) return &values_[i];
    }
    return nullptr;
}

bool Object::IsGenericList() const {
    return IsClass() && ClassName().starts_with("System.Collections.Generic.List`1[");
}

std::optional<std::span<const Value>> Object::ListItems() const {
    if (!IsGenericList()) return std::nullopt;
    const Value* items = FindMember("_items");
    const Value* size = FindMember("_size");
    if (!items || !size) return std::nullopt;
    std::optional<int32_t> count = size->AsInt32();
    if (!count || *count < 0) return std::nullopt;
    if (items->IsNull()) {
        // A list without a backing array can only be an empty one.
        if (*count != 0) return std::nullopt;
        return std::span<const Value>();
    }
    const Object* array = items->object();
    if (!array || !array->IsArray() || array->Lengths().size() != 1) return std::nullopt;
    std::span<const Value> all = array->Elements();
    if (static_cast<size_t>(*count) > all.size()) return std::nullopt;
    // The backing array is usually longer than the list: with `_size` 3 and 300 slots, the span
    // covers slots 0 to 2. It points into the array object and copies nothing.
    return all.first(static_cast<size_t>(*count));
}

std::optional<int64_t> Object::EnumValue() const {
    if (!IsClass() || MemberCount() != 1 || MemberName(0) != "value__") return std::nullopt;
    return values_[0].AsInteger();
}

std::optional<int64_t> Object::FixedRaw() const {
    if (!IsClass() || MemberCount() != 1 || MemberName(0) != "_serializedValue") return std::nullopt;
    return values_[0].AsInt64();
}

std::string Object::Describe() const {
    switch (kind_) {
        case Kind::Class:
            return "class '" + ClassName() + "'";
        case Kind::String:
            return "string";
        case Kind::Array: {
            const TypeSpec& e = elementType_;
            switch (e.type) {
                case BinaryType::Primitive: return "array of " + std::string(ToString(e.primitive));
                case BinaryType::PrimitiveArray: return "array of " + std::string(ToString(e.primitive)) + "[]";
                case BinaryType::StringArray: return "array of String[]";
                case BinaryType::ObjectArray: return "array of Object[]";
                case BinaryType::SystemClass:
                case BinaryType::Class: return "array of " + e.className;
                default: return "array of " + std::string(ToString(e.type));
            }
        }
    }
    return "object";
}

// A null value, or a reference to an object of another shape, gives nullopt.
std::optional<int64_t> EnumValue(const Value& value) {
    if (value.IsPrimitive()) return value.AsInteger();
    const Object* object = value.object();
    return object ? object->EnumValue() : std::nullopt;
}

std::optional<int64_t> FixedRaw(const Value& value) {
    const Object* object = value.object();
    return object ? object->FixedRaw() : std::nullopt;
}

}  // namespace naval::nrbf
