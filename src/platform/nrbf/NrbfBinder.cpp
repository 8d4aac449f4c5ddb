/*
 * Copies members of decoded objects into C++ variables, checking the stored type on the way. The
 * reads look their member up through Find, which gives null while an error is held, so a run of
 * reads needs no check in between. A value of the wrong type goes to Mismatch, which words the
 * complaint and passes it to Fail; the error text kept there doubles as the failed state.
 */
#include "platform/nrbf/NrbfBinder.h"

namespace naval::nrbf {

namespace {
bool ToInt32(const Value& v, int32_t& out) {
    std::optional<int32_t> n = v.AsInt32();
    if (n) out = *n;
    return n.has_value();
}

// Null is a success here and clears `out`, so that text from before the read does not survive.
// False means neither null nor a string, and `out` then stays as it was.
bool ToText(const Value& v, std::string& out) {
    if (v.IsNull()) {
        out.clear();
        return true;
    }
    const std::string* s = v.AsString();
    if (s) out = *s;
    return s != nullptr;
}
}  // namespace

void Binder::Fail(const Object& where, std::string_view member, std::string_view what) {
    if (!error_.empty()) return;
    // The fixed words make this text non-empty whatever Describe gives, and Ok() relies on that. A
    // full message reads: class 'Sample.Holder' (object 1) member 'ID': expected Int64, found
    // Int32.
    error_ = where.Describe() + " (object " + std::to_string(where.id()) + ")";
    if (!member.empty()) error_ += " member '" + std::string(member) + "'";
    error_ += ": ";
    error_ += what;
}

void Binder::Mismatch(const Object& o, std::string_view member, const Value& found,
                      std::string_view expected) {
    Fail(o, member, "expected " + std::string(expected) + ", found " + found.Describe());
}

const Value* Binder::Find(const Object& object, std::string_view member) {
    if (!Ok()) return nullptr;
    if (!object.IsClass()) {
        Fail(object, member, "not a class object");
        return nullptr;
    }
    const Value* v = object.Member(member);
    // Null without a failure is possible too, under KeepDefault, so callers return on null and
    // leave their output alone. A member that is present but holds null comes back as a Value, not
    // as a null pointer.
    if (!v && missing_ == MissingMembers::Fail) Fail(object, member, "member is missing");
    return v;
}

// `get` points to a Value accessor whose result is empty when the stored type differs, so nothing
// is widened: an Int32 read as int64_t fails. The test on `got` asks for presence, not truth, so a
// stored false is still written.
template <typename T, typename Get>
void Binder::Scalar(const Object& o, std::string_view member, T& out, Get get, std::string_view expected) {
    const Value* v = Find(o, member);
    if (!v) return;
    auto got = (v->*get)();
    if (!got) return Mismatch(o, member, *v, expected);
    out = *got;
}

void Binder::Read(const Object& o, std::string_view m, bool& out) {
    Scalar(o, m, out, &Value::AsBool, "Boolean");
}
void Binder::Read(const Object& o, std::string_view m, int8_t& out) {
    Scalar(o, m, out, &Value::AsSByte, "SByte");
}
void Binder::Read(const Object& o, std::string_view m, uint8_t& out) {
    Scalar(o, m, out, &Value::AsByte, "Byte");
}
void Binder::Read(const Object& o, std::string_view m, int16_t& out) {
    Scalar(o, m, out, &Value::AsInt16, "Int16");
}
void Binder::Read(const Object& o, std::string_view m, uint16_t& out) {
    Scalar(o, m, out, &Value::AsUInt16, "UInt16");
}
void Binder::Read(const Object& o, std::string_view m, int32_t& out) {
    Scalar(o, m, out, &Value::AsInt32, "Int32");
}
void Binder::Read(const Object& o, std::string_view m, uint32_t& out) {
    Scalar(o, m, out, &Value::AsUInt32, "UInt32");
}
void Binder::Read(const Object& o, std::string_view m, int64_t& out) {
    Scalar(o, m, out, &Value::AsInt64, "Int64");
}
void Binder::Read(const Object& o, std::string_view m, uint64_t& out) {
    Scalar(o, m, out, &Value::AsUInt64, "UInt64");
}
void Binder::Read(const Object& o, std::string_view m, float& out) {
    Scalar(o, m, out, &Value::AsSingle, "Single");
}
void Binder::Read(const Object& o, std::string_view m, double& out) {
    Scalar(o, m, out, &Value::AsDouble, "Double");
}

void Binder::Read(const Object& o, std::string_view member, std::string& out) {
    const Value* v = Find(o, member);
    if (v && !ToText(*v, out)) Mismatch(o, member, *v, "a string");
}

void Binder::Read(const Object& o, std::string_view member, std::optional<std::string>& out) {
    const Value* v = Find(o, member);
    if (!v) return;
    if (v->IsNull()) {
        out.reset();
    } else if (const std::string* s = v->AsString()) {
        out = *s;
    } else {
        Mismatch(o, member, *v, "a string");
    }
}

void Binder::ReadFixedRaw(const Object& o, std::string_view member, int64_t& raw) {
    const Value* v = Find(o, member);
    if (!v) return;
    std::optional<int64_t> r = FixedRaw(*v);
    if (!r) return Mismatch(o, member, *v, "a fixed-point struct");
    raw = *r;
}

// A null result can mean an absent member, a stored null or a failure; Ok() tells the failure from
// the other two.
const Object* Binder::Record(const Object& o, std::string_view member) {
    const Value* v = Find(o, member);
    if (!v || v->IsNull()) return nullptr;
    const Object* record = v->object();
    if (!record || !record->IsClass()) {
        Mismatch(o, member, *v, "a record");
        return nullptr;
    }
    return record;
}

std::span<const Value> Binder::List(const Object& o, std::string_view member, bool* isNull) {
    if (isNull) *isNull = false;
    const Value* v = Find(o, member);
    if (!v) return {};
    if (v->IsNull()) {
        if (isNull) *isNull = true;
        return {};
    }
    const Object* list = v->object();
    std::optional<std::span<const Value>> items = list ? list->ListItems() : std::nullopt;
    if (!items) {
        // A list whose inner fields do not add up gets its own message, since "expected a generic
        // list" would mislead there.
        if (list && list->IsGenericList()) {
            Fail(o, member, "malformed list (_size beyond _items, negative, or _items not an array)");
        } else {
            Mismatch(o, member, *v, "a generic list");
        }
        return {};
    }
    return *items;
}

template <typename T>
void Binder::PlainList(const Object& o, std::string_view member, std::vector<T>& out,
                       bool (*convert)(const Value&, T&), std::string_view expected) {
    std::span<const Value> items = List(o, member);
    // List gives an empty span on failure as well; without this check a failed read would empty
    // `out`.
    if (!Ok()) return;
    // Elements are converted in place, so a failure part way leaves `out` resized, with defaults
    // from the bad element on: three strings read as Int32 fail at element 0 and leave three
    // zeros.
    out.assign(items.size(), T{});
    for (size_t i = 0; i < items.size(); ++i) {
        if (!convert(items[i], out[i])) {
            return Fail(o, member,
                        "element " + std::to_string(i) + ": expected " + std::string(expected) + ", found " +
                            items[i].Describe());
        }
    }
}

void Binder::ReadList(const Object& o, std::string_view member, std::vector<int32_t>& out) {
    PlainList<int32_t>(o, member, out, ToInt32, "Int32");
}

void Binder::ReadList(const Object& o, std::string_view member, std::vector<std::string>& out) {
    PlainList<std::string>(o, member, out, ToText, "a string");
}

}  // namespace naval::nrbf
