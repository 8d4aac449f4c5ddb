#pragma once

// An attribute set: per attribute id a base value and a percent, and the
// final values computed from them by the rule of each id's index row and
// cached in the set. Sets stack by addition and come from the battle's pool.

#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "battle/common/StateHasher.h"
#include "foundation/tables/AttributeTarget.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

// Attribute id to value, ordered by id. Ids 0 to 56 live in fixed slots
// (no allocation); any other id a text names goes to a small map.
class AttribMap {
  public:
    static constexpr int kSlots = 57;

    AttribMap() = default;
    // A copy starts its own count of changes; an assignment is a change of the map assigned to
    // (and a move one of the map moved from too). Neither carries the count's place: a map in a
    // set counts into its set however it was filled.
    AttribMap(const AttribMap& o) : present_(o.present_), values_(o.values_), other_(o.other_) {}
    AttribMap(AttribMap&& o) noexcept
        : present_(o.present_), values_(o.values_), other_(std::move(o.other_)) {
        o.Count();
    }
    AttribMap& operator=(const AttribMap& o) {
        Count();
        present_ = o.present_;
        values_ = o.values_;
        // Ids outside the slots are rare: most copies skip the empty map's assignment.
        if (!other_.empty() || !o.other_.empty()) other_ = o.other_;
        return *this;
    }
    AttribMap& operator=(AttribMap&& o) noexcept {
        Count();
        o.Count();
        present_ = o.present_;
        values_ = o.values_;
        other_ = std::move(o.other_);
        return *this;
    }

    // The slot paths are inline: a role's creation reads and writes them some thousands of times.
    [[gnu::always_inline]] bool Has(int32_t id) const {
        return InSlot(id) ? present_[static_cast<size_t>(id)] : HasOther(id);
    }
    // 0 when absent.
    [[gnu::always_inline]] FInt Get(int32_t id) const {
        if (!InSlot(id)) return GetOther(id);
        return present_[static_cast<size_t>(id)] ? values_[static_cast<size_t>(id)] : FInt::Zero;
    }
    void Set(int32_t id, FInt value) {
        Count();
        if (!InSlot(id)) return SetOther(id, value);
        values_[static_cast<size_t>(id)] = value;
        present_[static_cast<size_t>(id)] = true;
    }
    void Erase(int32_t id);
    // A map that holds nothing stays as it is and counts no change: a refresh clears layers and
    // finals that are mostly clear already.
    [[gnu::always_inline]] void Clear() {
        if (present_.none() && other_.empty()) return;
        ClearHeld();
    }
    // Slots 0 … end - 1 (end at most kSlots) take o's values, 0 where o holds none; every one of
    // them is held afterwards. One change.
    void AssignSlots(const AttribMap& o, int32_t end);
    // Slots 0 … end - 1 (end at most kSlots) take values[0 … end - 1]; every one of them is held
    // afterwards. One change.
    void AssignSlots(const FInt* values, int32_t end);
    // Slots of mask (bit i: slot id i) take o's values; every one of them is held afterwards.
    // One change.
    void CopySlots(const AttribMap& o, uint64_t mask) {
        Count();
        for (uint64_t m = mask; m != 0; m &= m - 1) {
            const auto id = static_cast<size_t>(std::countr_zero(m));
            values_[id] = o.values_[id];
        }
        present_ |= std::bitset<kSlots>(mask);
    }
    // The value in slot id (0 <= id < kSlots): what Get gives, 0 where none is held.
    [[gnu::always_inline]] FInt SlotValue(int32_t id) const { return values_[static_cast<size_t>(id)]; }
    // Every slot of mask (bit i: slot id i) not held yet is held at 0. One change.
    void HoldZeros(uint64_t mask) {
        Count();
        // A slot not held is 0 already (Erase and Clear see to it).
        present_ |= std::bitset<kSlots>(mask);
    }
    bool empty() const { return present_.none() && other_.empty(); }
    size_t size() const { return present_.count() + other_.size(); }

    // Every entry in ascending id order.
    template <class F>
    [[gnu::always_inline]] void ForEach(F&& f) const {
        auto it = other_.begin();
        for (; it != other_.end() && it->first < 0; ++it) f(it->first, it->second);
        for (uint64_t m = SlotMask(); m != 0; m &= m - 1) {
            const int32_t id = std::countr_zero(m);
            f(id, values_[static_cast<size_t>(id)]);
        }
        for (; it != other_.end(); ++it) f(it->first, it->second);
    }

    // The slot entries alone, in id order; then the entries outside the slots, in id order.
    template <class F>
    [[gnu::always_inline]] void ForEachSlot(F&& f) const {
        for (uint64_t m = SlotMask(); m != 0; m &= m - 1) {
            const int32_t id = std::countr_zero(m);
            f(id, values_[static_cast<size_t>(id)]);
        }
    }
    template <class F>
    void ForEachOutside(F&& f) const {
        for (const auto& [id, v] : other_) f(id, v);
    }
    size_t OutsideCount() const { return other_.size(); }

    // Bit i set: slot id i holds a value.
    uint64_t SlotMask() const { return present_.to_ullong(); }
    // Ids outside the slots (negative or from kSlots on) are held apart.
    bool HasOutsideSlots() const { return !other_.empty(); }

    bool operator==(const AttribMap& o) const;
    // Labelled `name` in the dump, each entry by its id.
    void Hash(StateHasher& h, std::string_view name = "values") const;
    // Grows with every write (each one that may change the entries). A map in a set gives the
    // set's count, which its other maps and its cap move too.
    uint64_t Changes() const { return tally_->changes; }

  private:
    friend class AttributeInfo;
    // What a write moves: the count of changes, and the count of a holder that watches (none
    // where null).
    struct Tally {
        uint64_t changes = 0;
        uint64_t* watch = nullptr;
    };
    static bool InSlot(int32_t id) { return id >= 0 && id < kSlots; }
    void ClearHeld();
    bool HasOther(int32_t id) const;
    FInt GetOther(int32_t id) const;
    void SetOther(int32_t id, FInt value);
    [[gnu::always_inline]] void Count() {
        Tally& t = *tally_;
        ++t.changes;
        if (t.watch != nullptr) ++*t.watch;
    }
    // Where every write counts: own_ for a map of its own; in a set, the set's tally, which is
    // the own_ of its first map (the set points the others there), so that a set's check reads
    // one count in its first line, not one in each map. Mutable: a set's final cache is written
    // in read-only sets too.
    Tally* tally_ = &own_;
    mutable Tally own_;
    std::bitset<kSlots> present_;
    std::array<FInt, kSlots> values_{};
    std::map<int32_t, FInt> other_;
};

class AttributeInfo : public RecycledStorage<AttributeInfo> {
  public:
    // The cap on the percent of the four reduction ids (10 to 13).
    FInt ReductionMax() const { return reductionMax_; }
    void SetReductionMax(FInt cap) {
        reductionMax_ = cap;
        _baseValue.Count();
    }
    // Every later write of the set also moves *counter (null: none), so that a holder of several
    // sets checks one count of its own. A copy is watched by none; the holder lets go (null)
    // before it goes, and the pool lets go of a set given back.
    void WatchBy(uint64_t* counter) { _baseValue.own_.watch = counter; }

    AttributeInfo() { Bind(); }
    // A copy of target (empty for none).
    explicit AttributeInfo(const AttributeInfo* target);
    AttributeInfo(const AttribMap* value, const AttribMap* percent);
    // A copy or a move starts its own count and kept hash; the maps count into their new set.
    // An assignment is a write of the set (a move one of the set moved from too).
    AttributeInfo(const AttributeInfo& o);
    AttributeInfo(AttributeInfo&& o) noexcept;
    AttributeInfo& operator=(const AttributeInfo& o);
    AttributeInfo& operator=(AttributeInfo&& o) noexcept;
    ~AttributeInfo() = default;

    AttribMap& Values() { return _baseValue; }
    const AttribMap& Values() const { return _baseValue; }
    AttribMap& Percents() { return _percent; }
    const AttribMap& Percents() const { return _percent; }
    // The final cache; live values (health, armour health, energy) are written here directly.
    AttribMap& FinalValue() { return _finalValue; }
    const AttribMap& FinalValue() const { return _finalValue; }

    // Copies all three maps of target; none changes nothing.
    void SetValue(const AttributeInfo* target);
    void ReSet(const AttributeInfo* target) { SetValue(target); }
    // Copies the maps given and always clears the finals.
    void SetValue(const AttribMap* value, const AttribMap* percent);
    void ReSet(const AttribMap* value, const AttribMap* percent) { SetValue(value, percent); }
    void Clear();

    FInt GetBaseValue(AttributeTarget at) const { return _baseValue.Get(static_cast<int32_t>(at)); }
    FInt GetAttribValue(AttributeTarget at) const { return GetBaseValue(at); }
    FInt GetPercent(AttributeTarget at) const { return _percent.Get(static_cast<int32_t>(at)); }
    // Computed and cached on the first request. The cache is not a change of the set's
    // meaning, so shared read-only sets (the table cache) compute it too.
    FInt GetFinalValue(AttributeTarget at) const { return GetFinalValue(static_cast<int32_t>(at)); }
    FInt GetFinalValue(int32_t at) const {
        if (_finalValue.Has(at)) return _finalValue.Get(at);
        return CacheFinal(at);
    }
    FInt GetFinalAttrib(AttributeTarget at) const { return GetFinalValue(at); }
    // Caches the finals of ids 0 … end - 1 (end at most AttribMap::kSlots) not cached yet, in id
    // order: what GetFinalValue of each does.
    void CacheFinals(int32_t end) const;
    // The same; a set with none of those finals cached takes them from this thread's memory of
    // the last sets of the same bases, percents and cap below end, where it holds one.
    void CacheFreshFinals(int32_t end) const;
    // The same, taking the final of an id from `like` where it holds one cached for the same base
    // and percent (a final reads only those, and ReductionMax for the four reduction ids, which
    // are computed always where the two caps differ). Finals are never written into either set
    // but by caching.
    void CacheFinals(int32_t end, const AttributeInfo& like) const;

    // A new set: one's maps with its finals cleared, plus other's bases and percents.
    friend AttributeInfo operator+(const AttributeInfo& one, const AttributeInfo& other);
    // In place, what *this = *this + other gives: other's bases and percents added, finals cleared.
    void AddValues(const AttributeInfo& other);
    // Adds other's cached finals into this set's finals.
    void AddInfo(const AttributeInfo& other);

    // The table set of that full-attribute id and level, parsed once per process and shared
    // read-only; null when the table has no such row.
    static const AttributeInfo* GetFullAttrib(int32_t fullAttribId, int32_t level);
    // Parses every row of the table at levels 0 … topLevel into that cache (rows parsed before stay
    // as they are), so that a battle's first spawn of a kind does not parse its sets in its frame.
    static void ParseFullAttribs(int32_t topLevel);
    // Copies the table set into finalAttrib; a missing row leaves it unchanged.
    static void GetFullAttrib(int32_t fullAttribId, AttributeInfo& finalAttrib, int32_t level);
    // The same values into `finalAttrib` without adding to the cache (a level not read before is
    // parsed into it); false, leaving it as it was, when the table has no such row.
    static bool ReadFullAttrib(int32_t fullAttribId, int32_t level, AttributeInfo& finalAttrib);
    // Parses "id:value|id:value" and its increase text; see the cpp.
    static AttribMap AnalysisValue(std::string_view baseValue, std::string_view plusValue, int32_t level);
    // Forgets the parsed table sets (tests that swap the tables).
    static void ClearFullData();

    // The set's values as one kept hash (AddFolded): walked again only after a write to one of
    // its maps or to ReductionMax.
    // Inline, the kept hash's check costs a few loads where the sets are walked; a walk again is
    // out of line.
    void Hash(StateHasher& h) const {
        h.AddFolded(FoldedHash(), [this](StateHasher& inner) { HashLabelled(inner); });
    }
    // Grows with every write to the set's maps or its cap: what its kept hash and the kept
    // values of its owners are made at.
    uint64_t Changes() const { return _baseValue.own_.changes; }
    // That hash alone, brought up to date.
    uint64_t FoldedHash() const {
        if (fold_.changes == _baseValue.own_.changes) [[likely]]
            return fold_.value;
        return Refold();
    }

  private:
    friend class AttributePool;
    // Where the pool keeps the set; copying a set never copies this.
    struct PoolTag {
        enum State : uint8_t { None, Using, Free } state = None;
        uint32_t index = 0;  // position in the pool's in-use list while Using
        PoolTag() = default;
        PoolTag(const PoolTag&) {}
        PoolTag& operator=(const PoolTag&) { return *this; }
    };

    // Points the maps' counts at the set's, which starts at 1 and only grows, so that a fold
    // made at 0 (none yet) is never taken.
    void Bind() {
        _baseValue.own_.changes = 1;
        _percent.tally_ = &_baseValue.own_;
        _finalValue.tally_ = &_baseValue.own_;
    }
    FInt ComputeFinal(int32_t at, bool report) const;
    FInt CacheFinal(int32_t at) const;
    // f(id, final) for each final the hash adds, in ascending id order.
    template <class Value, class Pair>
    void ForEachHashedFinal(Value&& value, Pair&& pair) const;
    // The dump's walk: the same values as Hash's, each under its own label.
    void HashLabelled(StateHasher& h) const;
    uint64_t Refold() const;

    // What the check of the kept hash reads, first: the kept hash and, in _baseValue's head, the
    // set's count of every write to the maps and the cap (with the count of a holder it moves
    // too).
    // The kept hash and the count it was made at; a copy of the set makes its own.
    struct Fold {
        uint64_t changes = 0;
        uint64_t value = 0;
        Fold() = default;
        Fold(const Fold&) {}
        Fold& operator=(const Fold&) { return *this; }
    };
    mutable Fold fold_;
    AttribMap _baseValue;
    AttribMap _percent;
    mutable AttribMap _finalValue;
    PoolTag pool_;
    FInt reductionMax_ = FInt(99);
};

}  // namespace naval
