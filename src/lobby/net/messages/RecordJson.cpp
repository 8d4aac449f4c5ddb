/*
 * Converts records to JSON and back through protobuf reflection, so a new field needs no code here
 * unless its kind is new. Both directions sort a field into the same four shapes in the same
 * order: map, key-to-numbers list, other repeated field, single value. ScalarToJson and SetScalar
 * treat one value and call ToJson and FromJson again for nested records. Unsupported kinds and
 * mismatched values throw, and a record being filled then keeps what was set before.
 */
#include "lobby/net/messages/RecordJson.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <cctype>
#include <limits>
#include <stdexcept>
#include <string>

#include "lobby/net/messages/LobbyMessages.pb.h"

namespace naval::lobby {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using Json = nlohmann::ordered_json;

// Compares descriptor addresses, which suits generated types because each has one descriptor. The
// casts to Int32ListEntry below rely on this test.
bool IsInt32List(const FieldDescriptor& f) {
    return f.is_repeated() && f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
           f.message_type() == Int32ListEntry::descriptor();
}

// Being noreturn, it can end a switch branch of a function that must return a value.
[[noreturn]] void Fail(const Message& record, const FieldDescriptor& f, const std::string& why) {
    throw std::runtime_error("JSON member " + f.name() + " of " + record.GetTypeName() + ": " + why);
}

// An index from 0 up picks an element of a repeated field, and -1 means a single field. Reflection
// has separate getters for the two and aborts when the wrong one is used.
Json ScalarToJson(const Message& m, const Reflection& r, const FieldDescriptor& f, int index) {
    const bool rep = index >= 0;
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            return rep ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f);
        case FieldDescriptor::CPPTYPE_UINT32:
            return rep ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f);
        case FieldDescriptor::CPPTYPE_BOOL:
            return rep ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f);
        case FieldDescriptor::CPPTYPE_STRING:
            if (f.type() == FieldDescriptor::TYPE_BYTES) Fail(m, f, "byte fields have no JSON form");
            return rep ? r.GetRepeatedString(m, &f, index) : r.GetString(m, &f);
        case FieldDescriptor::CPPTYPE_MESSAGE:
            // An unset nested record reads as its default instance, so it is written as an object
            // of defaults, not as null.
            return RecordJson::ToJson(rep ? r.GetRepeatedMessage(m, &f, index) : r.GetMessage(m, &f));
        default:
            Fail(m, f, "type not used by lobby records");
    }
}

// Both bounds must stay below 2^62, the cap applied to large unsigned values.
std::int64_t Integer(const Message& m, const FieldDescriptor& f, const nlohmann::json& v, std::int64_t lo,
                     std::int64_t hi) {
    // A number such as 5.0 is floating-point to the parser and is refused here too.
    if (!v.is_number_integer()) Fail(m, f, "not an integer");
    // Cast directly, 2^64 - 1 would become -1 and pass as an int32. Capped at 2^62 it stays
    // positive and above hi, so it is out of range.
    const std::int64_t x = v.is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                        v.get<std::uint64_t>(), std::uint64_t{1} << 62))
                                                  : v.get<std::int64_t>();
    if (x < lo || x > hi) Fail(m, f, "out of range");
    return x;
}

// Appends one element to a repeated field but overwrites a single one. The value's kind is checked
// before the field is touched.
void SetScalar(Message& m, const Reflection& r, const FieldDescriptor& f, const nlohmann::json& v) {
    const bool rep = f.is_repeated();
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            const auto x = static_cast<std::int32_t>(Integer(
                m, f, v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            rep ? r.AddInt32(&m, &f, x) : r.SetInt32(&m, &f, x);
            return;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const auto x =
                static_cast<std::uint32_t>(Integer(m, f, v, 0, std::numeric_limits<std::uint32_t>::max()));
            rep ? r.AddUInt32(&m, &f, x) : r.SetUInt32(&m, &f, x);
            return;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
            if (!v.is_boolean()) Fail(m, f, "not a boolean");
            rep ? r.AddBool(&m, &f, v.get<bool>()) : r.SetBool(&m, &f, v.get<bool>());
            return;
        case FieldDescriptor::CPPTYPE_STRING:
            if (f.type() == FieldDescriptor::TYPE_BYTES) Fail(m, f, "byte fields have no JSON form");
            if (!v.is_string()) Fail(m, f, "not a string");
            rep ? r.AddString(&m, &f, v.get<std::string>()) : r.SetString(&m, &f, v.get<std::string>());
            return;
        case FieldDescriptor::CPPTYPE_MESSAGE:
            if (!v.is_object()) Fail(m, f, "not an object");
            RecordJson::FromJson(v, rep ? *r.AddMessage(&m, &f) : *r.MutableMessage(&m, &f));
            return;
        default:
            Fail(m, f, "type not used by lobby records");
    }
}

// The exact lookup comes first so that fields differing only in case each stay reachable by their
// own name. Otherwise the first match in declaration order wins: "deviceid" finds DeviceId.
const FieldDescriptor* FindField(const google::protobuf::Descriptor& d, const std::string& name) {
    if (const FieldDescriptor* f = d.FindFieldByName(name)) return f;
    for (int i = 0; i < d.field_count(); ++i) {
        const std::string& n = d.field(i)->name();
        if (n.size() != name.size()) continue;
        bool same = true;
        // The casts matter because tolower is undefined for negative char values, which bytes of
        // non-ASCII names can be.
        for (std::size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) ==
                   std::tolower(static_cast<unsigned char>(name[k]));
        if (same) return d.field(i);
    }
    return nullptr;
}

}  // namespace

Json RecordJson::ToJson(const Message& record) {
    const auto* d = record.GetDescriptor();
    const Reflection* r = record.GetReflection();
    // The ordered type keeps insertion order and so gives field order; plain json would sort
    // members by name.
    Json out = Json::object();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor& f = *d->field(i);
        // A map also counts as repeated, so it has to be tested first or it would come out as an
        // array of entries.
        if (f.is_map()) {
            Json obj = Json::object();
            const FieldDescriptor* key = f.message_type()->map_key();
            const FieldDescriptor* value = f.message_type()->map_value();
            for (int k = 0, n = r->FieldSize(record, &f); k < n; ++k) {
                const Message& entry = r->GetRepeatedMessage(record, &f, k);
                // The key must be a text field, as GetString accepts no other kind. Protobuf
                // defines no order for map entries, so neither do these members have one. The
                // value is a single field of the entry, hence -1.
                obj[entry.GetReflection()->GetString(entry, key)] =
                    ScalarToJson(entry, *entry.GetReflection(), *value, -1);
            }
            out[f.name()] = std::move(obj);
        } else if (IsInt32List(f)) {
            Json obj = Json::object();
            for (int k = 0, n = r->FieldSize(record, &f); k < n; ++k) {
                const auto& entry = static_cast<const Int32ListEntry&>(r->GetRepeatedMessage(record, &f, k));
                Json list = Json::array();
                for (std::int32_t v : entry.value()) list.push_back(v);
                // If two entries share a key, the later list replaces the earlier one.
                obj[entry.key()] = std::move(list);
            }
            out[f.name()] = std::move(obj);
        } else if (f.is_repeated()) {
            Json list = Json::array();
            for (int k = 0, n = r->FieldSize(record, &f); k < n; ++k)
                list.push_back(ScalarToJson(record, *r, f, k));
            out[f.name()] = std::move(list);
        } else {
            out[f.name()] = ScalarToJson(record, *r, f, -1);
        }
    }
    return out;
}

// Adds to what the record already holds: lists grow, single fields are overwritten and fields
// without a member stay as they are. Pass an empty record to get just the object's content.
void RecordJson::FromJson(const nlohmann::json& object, Message& record) {
    if (!object.is_object())
        throw std::runtime_error("JSON body of " + record.GetTypeName() + " is not an object");
    const auto* d = record.GetDescriptor();
    const Reflection* r = record.GetReflection();
    for (const auto& [name, value] : object.items()) {
        const FieldDescriptor* f = FindField(*d, name);
        if (f == nullptr || value.is_null()) continue;
        if (f->is_map()) {
            if (!value.is_object()) Fail(record, *f, "not an object");
            const FieldDescriptor* key = f->message_type()->map_key();
            const FieldDescriptor* val = f->message_type()->map_value();
            for (const auto& [k, v] : value.items()) {
                // Map entries are added through the same repeated view of the map that ToJson
                // reads.
                Message* entry = r->AddMessage(&record, f);
                entry->GetReflection()->SetString(entry, key, k);
                SetScalar(*entry, *entry->GetReflection(), *val, v);
            }
        } else if (IsInt32List(*f)) {
            if (!value.is_object()) Fail(record, *f, "not an object");
            for (const auto& [k, v] : value.items()) {
                auto* entry = static_cast<Int32ListEntry*>(r->AddMessage(&record, f));
                entry->set_key(k);
                if (!v.is_array()) Fail(record, *f, "group " + k + " is not an array");
                // Field 2 is the entry's number list. SetScalar sees a repeated field and appends
                // with the int32 range check, so {"1":[7,300]} gives one entry with key "1" and
                // two values. An empty array still leaves an entry with its key.
                const FieldDescriptor* vf = Int32ListEntry::descriptor()->FindFieldByNumber(2);
                for (const auto& x : v) SetScalar(*entry, *entry->GetReflection(), *vf, x);
            }
        } else if (f->is_repeated()) {
            if (!value.is_array()) Fail(record, *f, "not an array");
            for (const auto& x : value) SetScalar(record, *r, *f, x);
        } else {
            SetScalar(record, *r, *f, value);
        }
    }
}

}  // namespace naval::lobby
