#include "battle/attributes/AttributeInfo.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "battle/common/StateHasher.h"
#include "foundation/tables/AttribIndex.h"
#include "foundation/tables/FullAttribute.h"
#include "platform/engine/Debug.h"

namespace naval {

// ---------------------------------------------------------------- AttribMap

namespace {
// Bits 0 … end - 1.
uint64_t SlotsBelow(int32_t end) {
    return end >= 64 ? ~uint64_t{0} : (uint64_t{1} << end) - 1;
}
}  // namespace

bool AttribMap::HasOther(int32_t id) const {
    return other_.count(id) != 0;
}

FInt AttribMap::GetOther(int32_t id) const {
    const auto it = other_.find(id);
    return it == other_.end() ? FInt::Zero : it->second;
}

void AttribMap::SetOther(int32_t id, FInt value) {
    other_[id] = value;
}

void AttribMap::Erase(int32_t id) {
    Count();
    if (InSlot(id)) {
        present_[static_cast<size_t>(id)] = false;
        values_[static_cast<size_t>(id)] = FInt::Zero;
        return;
    }
    other_.erase(id);
}

void AttribMap::ClearHeld() {
    Count();
    if (present_.any()) {
        present_.reset();
        // One block write: a slot-by-slot fill of the finals cleared at every refresh was most of it.
        static_assert(std::is_trivially_copyable_v<FInt> && sizeof(FInt) == sizeof(int64_t));
        std::memset(static_cast<void*>(values_.data()), 0, sizeof(values_));
    }
    other_.clear();
}

void AttribMap::AssignSlots(const AttribMap& o, int32_t end) {
    Count();
    // A slot not held is 0 (Erase and Clear see to it): the values are copied as they are.
    std::copy_n(o.values_.begin(), end, values_.begin());
    present_ |= std::bitset<kSlots>(SlotsBelow(end));
}

void AttribMap::AssignSlots(const FInt* values, int32_t end) {
    Count();
    std::copy_n(values, end, values_.begin());
    present_ |= std::bitset<kSlots>(SlotsBelow(end));
}

bool AttribMap::operator==(const AttribMap& o) const {
    return present_ == o.present_ && values_ == o.values_ && other_ == o.other_;
}

namespace {

// The untapped walk of a map: which slots hold a value (one mask) and how many ids lie outside
// them, then each slot's value in id order and each outside id with its value.
[[gnu::always_inline]] inline void MixMap(StateHasher::Run& run, const AttribMap& m) {
    run.Add(m.SlotMask());
    run.Add(static_cast<uint64_t>(m.OutsideCount()));
    m.ForEachSlot([&run](int32_t, FInt v) { run.Add(v); });
    m.ForEachOutside([&run](int32_t id, FInt v) {
        run.Add(id);
        run.Add(v);
    });
}

}  // namespace

void AttribMap::Hash(StateHasher& h, std::string_view name) const {
    if (!h.Tapped()) {
        StateHasher::Run run(h);
        MixMap(run, *this);
        return;
    }
    h.Label(name);
    h.Add(SlotMask());
    h.Add(static_cast<uint64_t>(OutsideCount()));
    ForEachSlot([&h, name](int32_t id, FInt v) {
        h.Label(std::string(name) + '[' + std::to_string(id) + ']');
        h.Add(v);
    });
    ForEachOutside([&h, name](int32_t id, FInt v) {
        h.Label(std::string(name) + '[' + std::to_string(id) + ']');
        h.Add(id);
        h.Add(v);
    });
}

// ---------------------------------------------------------------- AttributeInfo

namespace {
const AttribMap& NoEntries() {
    static const AttribMap none;
    return none;
}
}  // namespace

// The maps are made as copies, not zeroed and then assigned: skills and items make such sets by
// the hundred as roles spawn. The cap stays the default, as SetValue leaves it.
AttributeInfo::AttributeInfo(const AttributeInfo* target)
    : _baseValue(target != nullptr ? target->_baseValue : NoEntries()),
      _percent(target != nullptr ? target->_percent : NoEntries()),
      _finalValue(target != nullptr ? target->_finalValue : NoEntries()) {
    Bind();
}

AttributeInfo::AttributeInfo(const AttribMap* value, const AttribMap* percent) {
    Bind();
    if (value != nullptr) _baseValue = *value;
    if (percent != nullptr) _percent = *percent;
}

AttributeInfo::AttributeInfo(const AttributeInfo& o)
    : _baseValue(o._baseValue),
      _percent(o._percent),
      _finalValue(o._finalValue),
      reductionMax_(o.reductionMax_) {
    Bind();
}

AttributeInfo::AttributeInfo(AttributeInfo&& o) noexcept
    : _baseValue(std::move(o._baseValue)),
      _percent(std::move(o._percent)),
      _finalValue(std::move(o._finalValue)),
      reductionMax_(o.reductionMax_) {
    Bind();
}

AttributeInfo& AttributeInfo::operator=(const AttributeInfo& o) {
    if (&o == this) return *this;
    _baseValue = o._baseValue;
    _percent = o._percent;
    _finalValue = o._finalValue;
    SetReductionMax(o.reductionMax_);
    return *this;
}

AttributeInfo& AttributeInfo::operator=(AttributeInfo&& o) noexcept {
    if (&o == this) return *this;
    _baseValue = std::move(o._baseValue);
    _percent = std::move(o._percent);
    _finalValue = std::move(o._finalValue);
    SetReductionMax(o.reductionMax_);
    return *this;
}

void AttributeInfo::SetValue(const AttributeInfo* target) {
    if (target == nullptr || target == this) return;
    _baseValue = target->_baseValue;
    _percent = target->_percent;
    _finalValue = target->_finalValue;
}

void AttributeInfo::SetValue(const AttribMap* value, const AttribMap* percent) {
    if (value != nullptr && value != &_baseValue) _baseValue = *value;
    if (percent != nullptr && percent != &_percent) _percent = *percent;
    _finalValue.Clear();
}

void AttributeInfo::Clear() {
    _baseValue.Clear();
    _percent.Clear();
    _finalValue.Clear();
}

FInt AttributeInfo::CacheFinal(int32_t at) const {
    const FInt final = ComputeFinal(at, true);
    _finalValue.Set(at, final);
    return final;
}

namespace {

// Out of line: the hash computes the finals of such ids on every frame, and the text's
// registers would be saved and restored around each.
[[gnu::noinline, gnu::cold]] void ReportNoFinal(int32_t at, bool noRow) {
    Debug::LogError("attribute " + std::to_string(at) +
                    (noRow ? " has no AttribIndex row" : " has an unknown AttribIndex Type") +
                    ": its final value is 0");
}

// The index rows' rules of the slot ids, read once: the table's rows are the process's. A final
// is computed for every id of a refresh, and the row lookups were most of its cost.
constexpr int8_t kNoRow = -1;
constexpr int8_t kUnknownRule = -2;

int8_t RuleOfRow(int32_t at) {
    const AttribIndex* row = AttribIndexManager::Instance().GetItem(at);
    if (row == nullptr) return kNoRow;
    return row->Type == 0 || row->Type == 1 ? static_cast<int8_t>(row->Type) : kUnknownRule;
}

[[gnu::always_inline]] inline int8_t RuleOf(int32_t at) {
    static const std::array<int8_t, AttribMap::kSlots> slots = [] {
        std::array<int8_t, AttribMap::kSlots> rules{};
        for (int32_t id = 0; id < AttribMap::kSlots; ++id) rules[static_cast<size_t>(id)] = RuleOfRow(id);
        return rules;
    }();
    return at >= 0 && at < AttribMap::kSlots ? slots[static_cast<size_t>(at)] : RuleOfRow(at);
}

}  // namespace

namespace {
bool IsReduction(int32_t at) {
    const auto id = static_cast<AttributeTarget>(at);
    return id == AttributeTarget::WeaponAttackReduction || id == AttributeTarget::WeaponArmorBreakReduction ||
           id == AttributeTarget::SkillAttackReduction || id == AttributeTarget::SkillArmorBreakReduction;
}

uint64_t ReductionIds() {
    static const uint64_t mask = [] {
        uint64_t m = 0;
        for (int32_t at = 0; at < AttribMap::kSlots; ++at)
            if (IsReduction(at)) m |= uint64_t{1} << at;
        return m;
    }();
    return mask;
}

// The slot ids whose final is not simply 0 without a base and a percent: the four reduction ids
// (their percent is capped, and a cap below 0 gives a final) and the ids without a rule (each
// such final is reported when computed).
uint64_t ComputedAlways() {
    static const uint64_t mask = [] {
        uint64_t m = 0;
        for (int32_t at = 0; at < AttribMap::kSlots; ++at)
            if (IsReduction(at) || RuleOf(at) < 0) m |= uint64_t{1} << at;
        return m;
    }();
    return mask;
}
}  // namespace

// A role's layers hold a few of the forty ids: the finals of the others are 0, cached in one
// write, and only the held ones are computed, in id order as before.
void AttributeInfo::CacheFinals(int32_t end) const {
    const uint64_t want = SlotsBelow(end) & ~_finalValue.SlotMask();
    if (want == 0) return;
    const uint64_t computed = want & (_baseValue.SlotMask() | _percent.SlotMask() | ComputedAlways());
    _finalValue.HoldZeros(want & ~computed);
    for (uint64_t m = computed; m != 0; m &= m - 1) {
        const int32_t at = std::countr_zero(m);
        _finalValue.Set(at, ComputeFinal(at, true));
    }
}

namespace {

// The finals a thread computed last for a fresh set's bases, percents and cap, a few sets at a
// time: roles of one kind spawn with the same maximum layer, and its finals were computed again
// for each. An entry is found by its inputs, compared whole, so a match gives what computing gives.
struct FreshFinals {
    bool used = false;
    uint64_t baseMask = 0;
    uint64_t percentMask = 0;
    FInt cap;
    int32_t end = 0;
    std::array<FInt, AttribMap::kSlots> base{};
    std::array<FInt, AttribMap::kSlots> percent{};
    std::array<FInt, AttribMap::kSlots> finals{};
};
constexpr size_t kFreshFinals = 16;  // the key's top four bits pick one
thread_local std::array<FreshFinals, kFreshFinals> freshFinals;

}  // namespace

void AttributeInfo::CacheFreshFinals(int32_t end) const {
    const uint64_t below = SlotsBelow(end);
    // Ids without a rule are reported at each computation; a set that has cached some finals
    // already caches only the others.
    if (end <= 0 || (ComputedAlways() & ~ReductionIds() & below) != 0 ||
        (_finalValue.SlotMask() & below) != 0)
        return CacheFinals(end);
    const uint64_t baseMask = _baseValue.SlotMask() & below;
    const uint64_t percentMask = _percent.SlotMask() & below;
    const auto bytes = static_cast<size_t>(end) * sizeof(FInt);
    // The entry is picked by the masks and the first base; its inputs are compared whole.
    uint64_t key = baseMask ^ (percentMask * 0xC2B2AE3D27D4EB4Full);
    if (baseMask != 0)
        key ^= static_cast<uint64_t>(_baseValue.SlotValue(std::countr_zero(baseMask)).RawValue()) *
               0x165667B19E3779F9ull;
    FreshFinals& entry = freshFinals[(key * 0x9E3779B97F4A7C15ull) >> 60];
    // A slot not held is 0 (Erase and Clear see to it), so the values below end are the inputs.
    if (entry.used && entry.end == end && entry.cap == reductionMax_ && entry.baseMask == baseMask &&
        entry.percentMask == percentMask &&
        std::memcmp(entry.base.data(), _baseValue.values_.data(), bytes) == 0 &&
        std::memcmp(entry.percent.data(), _percent.values_.data(), bytes) == 0) {
        _finalValue.AssignSlots(entry.finals.data(), end);
        return;
    }
    CacheFinals(end);
    entry.used = true;
    entry.end = end;
    entry.cap = reductionMax_;
    entry.baseMask = baseMask;
    entry.percentMask = percentMask;
    std::memcpy(entry.base.data(), _baseValue.values_.data(), bytes);
    std::memcpy(entry.percent.data(), _percent.values_.data(), bytes);
    std::memcpy(entry.finals.data(), _finalValue.values_.data(), bytes);
}

void AttributeInfo::CacheFinals(int32_t end, const AttributeInfo& like) const {
    const uint64_t want = SlotsBelow(end) & ~_finalValue.SlotMask();
    if (want == 0) return;
    const uint64_t known = like._finalValue.SlotMask();
    const uint64_t always = ComputedAlways();
    const uint64_t held = _baseValue.SlotMask() | _percent.SlotMask();
    const uint64_t looked = want & (held | always);
    // An id this set holds no base or percent of has the final 0, or like's where like caches one
    // for a base and a percent of 0 too.
    const uint64_t bare = want & ~looked;
    _finalValue.HoldZeros(bare);
    // A slot that is not held reads 0, so the slots' values answer for the maps' entries.
    uint64_t taken = 0;
    for (uint64_t m = bare & known; m != 0; m &= m - 1) {
        const int32_t at = std::countr_zero(m);
        if (like._finalValue.SlotValue(at) != FInt::Zero && like._baseValue.SlotValue(at) == FInt::Zero &&
            like._percent.SlotValue(at) == FInt::Zero)
            taken |= uint64_t{1} << at;
    }
    // A computed final reads only the set's own bases and percents (and the cap, for the four
    // reduction ids), so the ids that keep like's final go in as one write and the others are
    // computed after, still in id order.
    const uint64_t comparable = reductionMax_ == like.reductionMax_ ? ~uint64_t{0} : ~ReductionIds();
    for (uint64_t m = looked & known & comparable; m != 0; m &= m - 1) {
        const int32_t at = std::countr_zero(m);
        if (_baseValue.SlotValue(at) == like._baseValue.SlotValue(at) &&
            _percent.SlotValue(at) == like._percent.SlotValue(at))
            taken |= uint64_t{1} << at;
    }
    if (taken != 0) _finalValue.CopySlots(like._finalValue, taken);
    for (uint64_t m = looked & ~taken; m != 0; m &= m - 1) {
        const int32_t at = std::countr_zero(m);
        _finalValue.Set(at, ComputeFinal(at, true));
    }
}

FInt AttributeInfo::ComputeFinal(int32_t at, bool report) const {
    const FInt b = _baseValue.Get(at);
    FInt p = _percent.Get(at);
    const auto id = static_cast<AttributeTarget>(at);
    if ((id == AttributeTarget::WeaponAttackReduction || id == AttributeTarget::WeaponArmorBreakReduction ||
         id == AttributeTarget::SkillAttackReduction || id == AttributeTarget::SkillArmorBreakReduction) &&
        p > reductionMax_)
        p = reductionMax_;
    const int8_t rule = RuleOf(at);
    if (rule < 0) {
        // No rule defines a final here; the 0 is cached by the caller, so a set reports it once.
        if (report) ReportNoFinal(at, rule == kNoRow);
        return FInt::Zero;
    }
    if (rule == 1) return b == FInt::Zero ? p : b + p;
    // Without a percent the final is the base (0 / 100 is 0 and b * One is b, exactly): most ids
    // of a role's layers have none, and the division is the dear part of a refresh.
    if (p == FInt::Zero) return b;
    return b == FInt::Zero ? p / FInt(100) : b * (FInt::One + p / FInt(100));
}

AttributeInfo operator+(const AttributeInfo& one, const AttributeInfo& other) {
    AttributeInfo result;
    result._baseValue = one._baseValue;
    result._percent = one._percent;
    other._baseValue.ForEach([&](int32_t k, FInt v) {
        result._baseValue.Set(k, one._baseValue.Has(k) ? one._baseValue.Get(k) + v : v);
    });
    other._percent.ForEach([&](int32_t k, FInt v) {
        result._percent.Set(k, one._percent.Has(k) ? one._percent.Get(k) + v : v);
    });
    return result;
}

void AttributeInfo::AddValues(const AttributeInfo& other) {
    if (&other == this) {
        const AttributeInfo copy(&other);
        AddValues(copy);
        return;
    }
    // Each id is visited once, so reading this set while writing it reads what operator+ reads.
    other._baseValue.ForEach(
        [&](int32_t k, FInt v) { _baseValue.Set(k, _baseValue.Has(k) ? _baseValue.Get(k) + v : v); });
    other._percent.ForEach(
        [&](int32_t k, FInt v) { _percent.Set(k, _percent.Has(k) ? _percent.Get(k) + v : v); });
    _finalValue.Clear();
    SetReductionMax(FInt(99));
}

void AttributeInfo::AddInfo(const AttributeInfo& other) {
    other._finalValue.ForEach(
        [&](int32_t k, FInt v) { _finalValue.Set(k, _finalValue.Has(k) ? _finalValue.Get(k) + v : v); });
}

namespace {

// Full-attribute id to level to its parsed set, for the whole process.
std::map<int32_t, std::map<int32_t, std::unique_ptr<AttributeInfo>>>& FullData() {
    static std::map<int32_t, std::map<int32_t, std::unique_ptr<AttributeInfo>>> data;
    return data;
}

// Moves when the parsed sets are forgotten (from 1), so that no thread's front below answers
// with a set that is gone.
std::atomic<uint64_t>& FullDataSerial() {
    static std::atomic<uint64_t> serial{1};
    return serial;
}

// The sets this thread found last, by id and level: a spawn looks up its unit's, items' and
// skills' rows again and again, and the two map walks cost more than the rest of a look-up.
// Per thread, so that a look-up that finds its set writes nothing shared.
struct FrontEntry {
    uint64_t key = 0;
    uint64_t serial = 0;  // 0: empty; no serial is 0
    const AttributeInfo* set = nullptr;
};
constexpr size_t kFrontEntries = 64;
thread_local std::array<FrontEntry, kFrontEntries> front;

uint64_t FrontKey(int32_t fullAttribId, int32_t level) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(fullAttribId)) << 32) | static_cast<uint32_t>(level);
}

FrontEntry& FrontSlot(int32_t fullAttribId, int32_t level) {
    const auto mix = static_cast<uint32_t>(fullAttribId) * 31u + static_cast<uint32_t>(level);
    return front[mix % kFrontEntries];
}

bool ReadInt(std::string_view s, int32_t& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "id:value|id:value": a piece with fewer than two parts is skipped; one whose parts are not
// integers is logged (cut to a readable length) and skipped.
void ParsePairs(std::string_view text, AttribMap& out) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        const size_t colon = piece.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view key = piece.substr(0, colon);
            std::string_view value = piece.substr(colon + 1);
            value = value.substr(0, value.find(':'));
            int32_t k = 0, v = 0;
            if (ReadInt(key, k) && ReadInt(value, v)) {
                out.Set(k, FInt(v));
            } else {
                Debug::LogError(std::string(piece.substr(0, 80)));
            }
        }
        start = end + 1;
    }
}

}  // namespace

AttribMap AttributeInfo::AnalysisValue(std::string_view baseValue, std::string_view plusValue,
                                       int32_t level) {
    AttribMap result;
    ParsePairs(baseValue, result);
    AttribMap increase;
    ParsePairs(plusValue, increase);
    if (level > 0 && !increase.empty()) {
        const FInt steps = FInt(level - 1);
        increase.ForEach([&](int32_t k, FInt inc) { result.Set(k, result.Get(k) + inc * steps); });
    }
    return result;
}

const AttributeInfo* AttributeInfo::GetFullAttrib(int32_t fullAttribId, int32_t level) {
    const uint64_t key = FrontKey(fullAttribId, level);
    const uint64_t serial = FullDataSerial().load(std::memory_order_acquire);
    FrontEntry& slot = FrontSlot(fullAttribId, level);
    if (slot.serial == serial && slot.key == key) return slot.set;
    auto& byId = FullData()[fullAttribId];
    const AttributeInfo* out = nullptr;
    if (const auto it = byId.find(level); it != byId.end()) {
        out = it->second.get();
    } else {
        const FullAttribute* row = FullAttributeManager::Instance().GetItem(fullAttribId);
        if (row == nullptr) {
            // A missing row is looked for again next time, as the table may gain it.
            if (byId.empty()) FullData().erase(fullAttribId);
            return nullptr;
        }
        const AttribMap base = AnalysisValue(row->AttribValue, row->AttribValueIncrease, level);
        const AttribMap percent = AnalysisValue(row->AttribPercent, row->AttribPercentIncrease, level);
        auto set = std::make_unique<AttributeInfo>(&base, &percent);
        out = set.get();
        byId.emplace(level, std::move(set));
    }
    slot = {key, serial, out};
    return out;
}

void AttributeInfo::ParseFullAttribs(int32_t topLevel) {
    for (const FullAttribute& row : FullAttributeManager::Instance().GetAllItem())
        for (int32_t level = 0; level <= topLevel; ++level) (void)GetFullAttrib(row.ID, level);
}

void AttributeInfo::GetFullAttrib(int32_t fullAttribId, AttributeInfo& finalAttrib, int32_t level) {
    if (const AttributeInfo* set = GetFullAttrib(fullAttribId, level)) finalAttrib.SetValue(set);
}

bool AttributeInfo::ReadFullAttrib(int32_t fullAttribId, int32_t level, AttributeInfo& finalAttrib) {
    const auto& data = FullData();
    if (const auto id = data.find(fullAttribId); id != data.end())
        if (const auto it = id->second.find(level); it != id->second.end()) {
            finalAttrib.SetValue(it->second.get());
            return true;
        }
    const FullAttribute* row = FullAttributeManager::Instance().GetItem(fullAttribId);
    if (row == nullptr) return false;
    const AttribMap base = AnalysisValue(row->AttribValue, row->AttribValueIncrease, level);
    const AttribMap percent = AnalysisValue(row->AttribPercent, row->AttribPercentIncrease, level);
    finalAttrib.SetValue(&base, &percent);
    return true;
}

void AttributeInfo::ClearFullData() {
    FullData().clear();
    FullDataSerial().fetch_add(1, std::memory_order_release);
}

// The effective finals, not the cache's fill: a read (by the view, say) that caches a computed
// final must not change the hash. A final that is 0 for an id with neither base nor percent is
// what an uncached read gives too, so it is left out.
// With every id in a slot (the usual case) the finals go as plain values: the final of each id
// with a base or percent in id order (their masks are hashed already), then the mask of the other
// cached ids that are not 0 (id -1 to `value`) and their finals. Otherwise each hashed final
// goes with its id (`pair`).
template <class Value, class Pair>
[[gnu::always_inline]] inline void AttributeInfo::ForEachHashedFinal(Value&& value, Pair&& pair) const {
    if (!_finalValue.HasOutsideSlots() && !_baseValue.HasOutsideSlots() && !_percent.HasOutsideSlots()) {
        const uint64_t keyed = _baseValue.SlotMask() | _percent.SlotMask();
        for (uint64_t m = keyed; m != 0; m &= m - 1) {
            const int32_t k = std::countr_zero(m);
            const FInt v = _finalValue.Has(k) ? _finalValue.Get(k) : ComputeFinal(k, false);
            value(k, static_cast<uint64_t>(v.RawValue()));
        }
        uint64_t cachedOnly = 0;
        for (uint64_t m = _finalValue.SlotMask() & ~keyed; m != 0; m &= m - 1)
            if (_finalValue.Get(std::countr_zero(m)) != FInt::Zero) cachedOnly |= m & (~m + 1);
        value(-1, cachedOnly);
        for (uint64_t m = cachedOnly; m != 0; m &= m - 1) {
            const int32_t k = std::countr_zero(m);
            value(k, static_cast<uint64_t>(_finalValue.Get(k).RawValue()));
        }
        return;
    }
    AttribMap keys = _finalValue;
    _baseValue.ForEach([&](int32_t k, FInt) { keys.Set(k, FInt::Zero); });
    _percent.ForEach([&](int32_t k, FInt) { keys.Set(k, FInt::Zero); });
    keys.ForEach([&](int32_t k, FInt) {
        const FInt v = _finalValue.Has(k) ? _finalValue.Get(k) : ComputeFinal(k, false);
        if (v == FInt::Zero && !_baseValue.Has(k) && !_percent.Has(k)) return;
        pair(k, v);
    });
}

uint64_t AttributeInfo::Refold() const {
    // The finals the hash adds follow from the maps, ReductionMax and the index rows' rules (read
    // once in a process, never changed).
    const uint64_t changes = Changes();
    StateHasher fresh;
    {
        StateHasher::Run run(fresh);
        MixMap(run, _baseValue);
        MixMap(run, _percent);
        ForEachHashedFinal([&run](int32_t, uint64_t v) { run.Add(v); },
                           [&run](int32_t k, FInt v) {
                               run.Add(k);
                               run.Add(v);
                           });
    }
    fold_.changes = changes;
    fold_.value = fresh.Value();
    return fold_.value;
}

void AttributeInfo::HashLabelled(StateHasher& h) const {
    _baseValue.Hash(h, "_baseValue");
    _percent.Hash(h, "_percent");
    ForEachHashedFinal(
        [&h](int32_t k, uint64_t v) {
            if (k < 0)
                h.Label("final.cached");
            else
                h.Label("final[" + std::to_string(k) + ']');
            h.Add(v);
        },
        [&h](int32_t k, FInt v) {
            h.Label("final[" + std::to_string(k) + ']');
            h.Add(k);
            h.Add(v);
        });
}

}  // namespace naval
