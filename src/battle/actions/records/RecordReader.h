#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "battle/actions/records/RecordTypes.h"
#include "platform/nrbf/NrbfBinder.h"
#include "platform/nrbf/NrbfObject.h"
#include "platform/nrbf/NrbfReader.h"

namespace naval {

template <typename T>
concept PolymorphicRecord = requires {
    RecordTraits<T>::kPolymorphic;
};

// Builds typed configuration records from a decoded NRBF graph. Every member a record declares must be
// present with its declared type; record members must be of their declared class (or, for an
// abstract base, of a class on its closed list). The first failure is kept and ends the build.
//
// A stream may refer to one object from many places; records are built per reference, so the number
// of records built is bounded: a graph of shared references can otherwise expand exponentially.
class RecordReader {
  public:
    explicit RecordReader(size_t recordBudget) : budget_(recordBudget) {}

    bool Ok() const { return binder_.Ok(); }
    const std::string& Error() const { return binder_.Error(); }
    void Fail(const nrbf::Object& where, std::string_view member, std::string_view what) {
        binder_.Fail(where, member, what);
    }

    void Read(const nrbf::Object& o, std::string_view member, int32_t& out) { binder_.Read(o, member, out); }
    void Read(const nrbf::Object& o, std::string_view member, bool& out) { binder_.Read(o, member, out); }
    void Read(const nrbf::Object& o, std::string_view member, NullableString& out);
    void Read(const nrbf::Object& o, std::string_view member, FInt& out);
    void Read(const nrbf::Object& o, std::string_view member, std::vector<int32_t>& out) {
        binder_.ReadList(o, member, out);
    }
    template <typename E>
    requires std::is_enum_v<E>
    void Read(const nrbf::Object& o, std::string_view member, E& out) { binder_.Read(o, member, out); }

    template <typename T>
    void Read(const nrbf::Object& o, std::string_view member, std::unique_ptr<T>& out) {
        const nrbf::Object* record = binder_.Record(o, member);
        if (!Ok()) return;
        out = record ? Build<T>(*record) : nullptr;
    }

    template <typename T>
    void Read(const nrbf::Object& o, std::string_view member, RecordList<T>& out) {
        bool isNull = false;
        std::span<const nrbf::Value> items = binder_.List(o, member, &isNull);
        if (!Ok()) return;
        out.clear();
        out.isNull = isNull;
        out.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const nrbf::Value& item = items[i];
            const nrbf::Object* element = item.object();
            if (!item.IsNull() && (!element || !element->IsClass())) {
                return Fail(o, member,
                            "element " + std::to_string(i) + ": expected a record, found " + item.Describe());
            }
            out.push_back(element ? Build<T>(*element) : nullptr);
            if (!Ok()) return;
        }
    }

    // The record an object stands for: of exactly T's class, or of a class on T's closed list.
    template <typename T>
    std::unique_ptr<T> Build(const nrbf::Object& object) {
        if (!Spend(object)) return nullptr;
        if constexpr (PolymorphicRecord<T>) {
            return RecordTraits<T>::Build(object, *this);
        } else {
            if (object.ClassName() != RecordTraits<T>::kClassName) {
                Fail(object, "", "expected class '" + std::string(RecordTraits<T>::kClassName) + "'");
                return nullptr;
            }
            auto record = std::make_unique<T>();
            RecordTraits<T>::Bind(object, *this, *record);
            return Ok() ? std::move(record) : nullptr;
        }
    }

    // Builder of one class on a closed list (the class name is already matched).
    template <typename Base, typename Derived>
    static std::unique_ptr<Base> BindNew(const nrbf::Object& object, RecordReader& reader) {
        auto record = std::make_unique<Derived>();
        RecordTraits<Derived>::Bind(object, reader, *record);
        return reader.Ok() ? std::move(record) : nullptr;
    }

  private:
    bool Spend(const nrbf::Object& where);

    nrbf::Binder binder_;
    size_t budget_;
};

// True for the classes of `accepted` and for generic lists of them (system classes carry no library).
bool IsAcceptedStreamClass(std::string_view className, const StreamClassSet& accepted);

// Decodes one configuration stream whose root object is a `Root` record, accepting only the classes of
// `accepted`. Never throws; on any failure the result is null and `error` says what and where.
template <typename Root>
std::unique_ptr<Root> DecodeRecordStream(std::span<const uint8_t> bytes, const StreamClassSet& accepted,
                                         std::string& error) {
    nrbf::ReadOptions options;
    options.allowClass = [&accepted](std::string_view className, std::string_view) {
        return IsAcceptedStreamClass(className, accepted);
    };
    nrbf::ReadResult read = nrbf::NrbfReader::Read(bytes, options);
    if (!read.ok()) {
        error = read.error;
        return nullptr;
    }
    const nrbf::Object* root = read.root();
    if (!root || !root->IsClass() || root->ClassName() != RecordTraits<Root>::kClassName) {
        error = "root object is " + (root ? root->Describe() : std::string("missing")) +
                ", expected class '" + std::string(RecordTraits<Root>::kClassName) + "'";
        return nullptr;
    }
    // Without shared references every record stands for one object of the graph.
    RecordReader reader(std::max<size_t>(4096, 4 * read.graph->ObjectCount()));
    std::unique_ptr<Root> result = reader.Build<Root>(*root);
    if (!reader.Ok()) {
        error = reader.Error();
        return nullptr;
    }
    return result;
}

}  // namespace naval
