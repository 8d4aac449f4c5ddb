/*
 * Ties a named table column to one field of a row class, so that code knowing only the column list
 * can fill and print rows. The constructor chosen by the field's type records a member pointer and
 * a matching static setter; Set calls that setter, which hands the cell to TableCell. Enumeration
 * fields instead go through a list of names and two functions that remember the real type. Get
 * finds the recorded pointer and turns the field back into text.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/tables/TableCell.h"
#include "math/FInt.h"

namespace naval {

// Members of an enumeration by their exact names, for enumeration columns.
template <class E>
using EnumNames = std::vector<std::pair<std::string_view, E>>;

// One column field of a row class: its exact name, the name of its type (for
// "Want=" in parse errors) and how a cell is stored into it.
template <class Row>
class TableColumn {
  public:
    // Stores the converted cell; false when the cell does not convert.
    using Setter = bool (*)(Row& row, const TableColumn& column, std::string_view cell);

    // Overload resolution on the member pointer picks the type name and the setter, so a field of
    // an unsupported type, such as a 64-bit integer, does not compile.
    TableColumn(const char* name, std::int32_t Row::*m) : TableColumn(name, "Int32", &SetInt32) {
        int32_ = m;
    }
    TableColumn(const char* name, std::uint8_t Row::*m) : TableColumn(name, "Byte", &SetUInt8) { uint8_ = m; }
    TableColumn(const char* name, float Row::*m) : TableColumn(name, "Single", &SetFloat) { float_ = m; }
    TableColumn(const char* name, double Row::*m) : TableColumn(name, "Double", &SetDouble) { double_ = m; }
    TableColumn(const char* name, FInt Row::*m) : TableColumn(name, "FInt", &SetFInt) { fint_ = m; }
    TableColumn(const char* name, bool Row::*m) : TableColumn(name, "Boolean", &SetFlag) { flag_ = m; }
    TableColumn(const char* name, std::string Row::*m) : TableColumn(name, "String", &SetText) { text_ = m; }
    // An enumeration column: the cell names a member exactly as spelled.
    template <class E>
    requires std::is_enum_v<E> TableColumn(const char* name, E Row::*m, const EnumNames<E>& members,
                                           const char* typeName)
        : TableColumn(name, typeName, nullptr) {
        // Values of every enumeration are held as 64-bit integers, so a column needs no template
        // parameter for E.
        static_assert(sizeof(E) <= sizeof(std::int64_t));
        // The names are kept as views, so their characters must outlive the column; string
        // literals do.
        for (const auto& [n, v] : members) enumMembers_.emplace_back(n, static_cast<std::int64_t>(v));
        // Without captures the lambda converts to a plain function pointer while still knowing E.
        // It takes the member pointer from the column passed in, so a copied column works on its
        // own data.
        enumStore_ = [](Row& row, const TableColumn& c, std::int64_t v) {
            row.*reinterpret_cast<E Row::*>(c.enum_) = static_cast<E>(v);
        };
        enumLoad_ = [](const Row& row, const TableColumn& c) {
            return static_cast<std::int64_t>(row.*reinterpret_cast<E Row::*>(c.enum_));
        };
        enum_ = reinterpret_cast<int Row::*>(m);
        // Set here because the delegated constructor was given a null setter.
        set_ = &SetEnum;
    }

    const char* Name() const { return name_; }
    const char* TypeName() const { return typeName_; }
    // Passes the column itself along, as the setters are static and find their member pointer in
    // it. On false the field keeps its value.
    bool Set(Row& row, std::string_view cell) const { return set_(row, *this, cell); }
    // The field's value as text (numbers in the C locale, FInt as its raw
    // value, enumerations as their number): for dumps and row comparisons.
    std::string Get(const Row& row) const {
        // One constructor ran, so at most one of these tests holds. A pointer to the first member
        // of a row is not null either, as null member pointers are distinct from every real one.
        if (int32_) return std::to_string(row.*int32_);
        // The byte is promoted to int, so 65 prints as "65" and not as a letter.
        if (uint8_) return std::to_string(row.*uint8_);
        if (float_) return FloatText(row.*float_);
        if (double_) return FloatText(row.*double_);
        // The raw value keeps every bit: a field of 0.5 prints as 2147483648.
        if (fint_) return std::to_string((row.*fint_).RawValue());
        if (flag_) return row.*flag_ ? "True" : "False";
        if (text_) return row.*text_;
        if (enumLoad_) return std::to_string(enumLoad_(row, *this));
        return {};
    }

  private:
    TableColumn(const char* name, const char* typeName, Setter set)
        : name_(name), typeName_(typeName), set_(set) {}

    static bool SetInt32(Row& r, const TableColumn& c, std::string_view s) {
        return TableCell::ToInt32(s, r.*c.int32_);
    }
    static bool SetUInt8(Row& r, const TableColumn& c, std::string_view s) {
        return TableCell::ToUInt8(s, r.*c.uint8_);
    }
    static bool SetFloat(Row& r, const TableColumn& c, std::string_view s) {
        return TableCell::ToFloat(s, r.*c.float_);
    }
    static bool SetDouble(Row& r, const TableColumn& c, std::string_view s) {
        return TableCell::ToDouble(s, r.*c.double_);
    }
    static bool SetFInt(Row& r, const TableColumn& c, std::string_view s) {
        return TableCell::ToFInt(s, r.*c.fint_);
    }
    static bool SetFlag(Row& r, const TableColumn& c, std::string_view s) {
        r.*c.flag_ = TableCell::ToFlag(s);
        return true;
    }
    static bool SetText(Row& r, const TableColumn& c, std::string_view s) {
        TableCell::AssignText(r.*c.text_, s);
        return true;
    }
    // Compares the cell as it stands, with no trimming or case folding, so " Name" does not match
    // "Name". When a name is listed twice, the first entry wins.
    static bool SetEnum(Row& r, const TableColumn& c, std::string_view s) {
        for (const auto& [n, v] : c.enumMembers_) {
            if (n == s) {
                c.enumStore_(r, c, v);
                return true;
            }
        }
        return false;
    }

    template <class F>
    static std::string FloatText(F v) {
        char buf[64];
        // Without a format or precision, to_chars writes the shortest text that reads back to the
        // same value: 0.1f gives "0.1". Such a text has at most 24 characters for a double, so the
        // buffer suffices.
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }

    const char* name_;
    const char* typeName_;
    Setter set_;
    // A column sets one of the member pointers from here to enum_; the others stay null, which is
    // how Get tells the field's type.
    std::int32_t Row::*int32_ = nullptr;
    std::uint8_t Row::*uint8_ = nullptr;
    float Row::*float_ = nullptr;
    double Row::*double_ = nullptr;
    FInt Row::*fint_ = nullptr;
    bool Row::*flag_ = nullptr;
    std::string Row::*text_ = nullptr;
    // Not really a pointer to an int: it is cast back to the field's own type before use, since an
    // enumeration may be narrower than int.
    int Row::*enum_ = nullptr;
    void (*enumStore_)(Row&, const TableColumn&, std::int64_t) = nullptr;
    std::int64_t (*enumLoad_)(const Row&, const TableColumn&) = nullptr;
    std::vector<std::pair<std::string_view, std::int64_t>> enumMembers_;
};

// The column fields of a row class in declaration order.
template <class Row>
using TableColumns = std::vector<TableColumn<Row>>;

}  // namespace naval
