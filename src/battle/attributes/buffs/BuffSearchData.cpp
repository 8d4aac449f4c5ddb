/*
 * Turns the search texts of buff rows into records, but hands back the row's stored record first
 * when there is one. Range and Target each give Parse a function that fills their record type;
 * Parse looks in that type's map, parses on a miss and keeps the outcome, failures included. Clear
 * destroys the records in both maps, so pointers handed out earlier must not be used after it.
 */
#include "battle/attributes/buffs/BuffSearchData.h"

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/actions/records/RecordTypes.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

using nlohmann::json;

// An absent or non-integer member leaves the field at its default: 450 is taken, 450.0 is not.
void Read(const json& j, const char* name, int& out) {
    const auto it = j.find(name);
    if (it != j.end() && it->is_number_integer()) out = it->get<int>();
}

template <class T>
struct Cache {
    // Keyed by the text member of the shared record; an entry without value is a bad text.
    std::map<const NullableString*, std::unique_ptr<T>> parsed;
};

Cache<RangeModeInfo>& Ranges() {
    static Cache<RangeModeInfo> c;
    return c;
}
Cache<TargetInfo>& Targets() {
    static Cache<TargetInfo> c;
    return c;
}

template <class T, class Fill>
const T* Parse(Cache<T>& cache, const NullableString& text, const char* what, Fill fill) {
    if (text.IsNullOrEmpty()) return nullptr;
    // The key is the text's address, so equal texts in two rows give two records, and a text must
    // keep its address while its entry lives.
    const auto it = cache.parsed.find(&text);
    if (it != cache.parsed.end()) return it->second.get();
    // With the last argument false, a malformed text gives a discarded value instead of an
    // exception.
    const json j = json::parse(text.str(), nullptr, false);
    std::unique_ptr<T> record;
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError(std::string("BuffTable: bad JSON text in ") + what + ": " + text.str());
    } else {
        record = std::make_unique<T>();
        fill(j, *record);
    }
    // A null record is kept as well; without it a bad text would be parsed and logged at every
    // search.
    return cache.parsed.emplace(&text, std::move(record)).first->second.get();
}

}  // namespace

const RangeModeInfo* BuffSearchData::Range(const RangeModeInfo* stored, const NullableString& text) {
    if (stored != nullptr) return stored;
    return Parse(Ranges(), text, "rangeInfo", [](const json& j, RangeModeInfo& r) {
        Read(j, "RangeMode", r.RangeMode);
        Read(j, "OffsetPosX", r.OffsetPosX);
        Read(j, "OffsetPosZ", r.OffsetPosZ);
        Read(j, "Width", r.Width);
        Read(j, "Length", r.Length);
        Read(j, "Radiu", r.Radiu);
        Read(j, "OutOwner", r.OutOwner);
        Read(j, "OffsetAngX", r.OffsetAngX);
        Read(j, "OffsetAngY", r.OffsetAngY);
        Read(j, "OffsetAngZ", r.OffsetAngZ);
        Read(j, "OffsetPosY", r.OffsetPosY);
    });
}

const TargetInfo* BuffSearchData::Target(const TargetInfo* stored, const NullableString& text) {
    if (stored != nullptr) return stored;
    return Parse(Targets(), text, "targetInfo", [](const json& j, TargetInfo& r) {
        Read(j, "Camp", r.Camp);
        Read(j, "Type", r.Type);
        Read(j, "Min", r.Min);
        Read(j, "Max", r.Max);
        Read(j, "IncludeSelf", r.IncludeSelf);
        Read(j, "IsUnit", r.IsUnit);
        const auto it = j.find("Order");
        if (it != j.end() && it->is_array())
            for (const json& v : *it)
                if (v.is_number_integer()) r.Order.push_back(v.get<int>());
    });
}

void BuffSearchData::Clear() {
    Ranges().parsed.clear();
    Targets().parsed.clear();
}

}  // namespace naval
