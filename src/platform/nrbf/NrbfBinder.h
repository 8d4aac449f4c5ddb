#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/nrbf/NrbfObject.h"

namespace naval::nrbf {

// Reads members of decoded objects into typed records, matching members by name (Object::Member, so
// plain names also find automatic-property and inherited storage). The first failure is kept with the
// class, object id and member it happened at; after it every call leaves its output untouched, so a
// generated binding reads member after member and checks Ok() once at the end.
class Binder {
  public:
    enum class MissingMembers { Fail, KeepDefault };

    explicit Binder(MissingMembers missing = MissingMembers::Fail) : missing_(missing) {}

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Records a failure (the first one wins). `member` may be empty.
    void Fail(const Object& where, std::string_view member, std::string_view what);

    // The member's value, or null (and a failure unless missing members are allowed) when absent.
    const Value* Find(const Object& object, std::string_view member);

    // Scalars need exactly their primitive type (Int32 for int32_t, Single for float, ...). A string
    // takes a string or null (read as empty); std::optional<std::string> keeps null apart.
    void Read(const Object& o, std::string_view member, bool& out);
    void Read(const Object& o, std::string_view member, int8_t& out);
    void Read(const Object& o, std::string_view member, uint8_t& out);
    void Read(const Object& o, std::string_view member, int16_t& out);
    void Read(const Object& o, std::string_view member, uint16_t& out);
    void Read(const Object& o, std::string_view member, int32_t& out);
    void Read(const Object& o, std::string_view member, uint32_t& out);
    void Read(const Object& o, std::string_view member, int64_t& out);
    void Read(const Object& o, std::string_view member, uint64_t& out);
    void Read(const Object& o, std::string_view member, float& out);
    void Read(const Object& o, std::string_view member, double& out);
    void Read(const Object& o, std::string_view member, std::string& out);
    void Read(const Object& o, std::string_view member, std::optional<std::string>& out);

    // An enumeration, stored raw or as a "value__" record; the value must fit the enum's underlying type.
    template <typename E>
    requires std::is_enum_v<E>
    void Read(const Object& o, std::string_view member, E& out) {
        using U = std::underlying_type_t<E>;
        const Value* v = Find(o, member);
        if (!v) return;
        std::optional<int64_t> n = EnumValue(*v);
        if (!n || !FitsIn<U>(*n)) return Mismatch(o, member, *v, "an enumeration value");
        out = static_cast<E>(static_cast<U>(*n));
    }

    // The raw 64-bit value of an inline fixed-point struct ("_serializedValue").
    void ReadFixedRaw(const Object& o, std::string_view member, int64_t& raw);

    // A member holding a class object or null; anything else is a failure and gives null.
    const Object* Record(const Object& o, std::string_view member);

    // The elements of a generic list member (the first `_size` of `_items`). A null list gives an empty
    // span and sets *isNull when asked; anything that is not a well-formed list is a failure.
    std::span<const Value> List(const Object& o, std::string_view member, bool* isNull = nullptr);

    // Converts every list element with `element(const Value&, T&)`, which reports through this binder.
    template <typename T, typename Fn>
    void ReadList(const Object& o, std::string_view member, std::vector<T>& out, Fn&& element) {
        std::span<const Value> items = List(o, member);
        if (!Ok()) return;
        out.clear();
        out.reserve(items.size());
        for (const Value& item : items) {
            out.emplace_back();
            element(item, out.back());
            if (!Ok()) return;
        }
    }

    // Lists of plain values.
    void ReadList(const Object& o, std::string_view member, std::vector<int32_t>& out);
    void ReadList(const Object& o, std::string_view member, std::vector<std::string>& out);

  private:
    template <typename U>
    static bool FitsIn(int64_t n) {
        if constexpr (std::is_signed_v<U>) {
            return n >= static_cast<int64_t>(std::numeric_limits<U>::min()) &&
                   n <= static_cast<int64_t>(std::numeric_limits<U>::max());
        } else {
            return n >= 0 && static_cast<uint64_t>(n) <= std::numeric_limits<U>::max();
        }
    }
    template <typename T, typename Get>
    void Scalar(const Object& o, std::string_view member, T& out, Get get, std::string_view expected);
    void Mismatch(const Object& o, std::string_view member, const Value& found, std::string_view expected);
    template <typename T>
    void PlainList(const Object& o, std::string_view member, std::vector<T>& out,
                   bool (*convert)(const Value&, T&), std::string_view expected);

    MissingMembers missing_;
    std::string error_;
};

}  // namespace naval::nrbf
