#pragma once

// The one hasher of battle state (the mix of math/StateMix.h over 64-bit
// values). Every module adds its fields in a fixed order, so equal states give
// equal hashes on every machine and build. A part (a role, a skill, a unit's
// module, a projectile) mixes its values into a hash of its own, and its parent
// adds that one value: so a part whose owner knows it unchanged adds its kept
// hash wherever it stands, without a walk. With a tap attached the same walk
// also yields the full state dump: every value with the scope and label last
// named (labels cost nothing without a tap).

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "math/FInt.h"
#include "math/StateMix.h"
#include "math/Vector2d.h"

namespace naval {

// Receives every value a hash adds (the state dump).
class StateHashTap {
  public:
    virtual ~StateHashTap() = default;
    // The owner of the values that follow ("role 3").
    virtual void Scope(std::string_view scope) = 0;
    // The field the values that follow belong to.
    virtual void Label(std::string_view label) = 0;
    // A nested part (a role's unit, its attributes): the labels until its end are the part's own.
    virtual void BeginPart(std::string_view part) = 0;
    virtual void EndPart() = 0;
    virtual void Value(uint64_t v) = 0;
    virtual void Text(std::string_view s) = 0;
    // A part whose owner keeps its hash (StateHasher::AddFolded, AddKept): its values follow,
    // then EndFold with the hash they give now and the one kept, which the walk adds next.
    virtual void BeginFold() {}
    virtual void EndFold(uint64_t /*fresh*/, uint64_t /*kept*/) {}
    // A run of values whose owner keeps what they add (StateHasher::AddKeptRun): its values were
    // listed already; stale when the kept sum is not what they give now.
    virtual void EndKeptRun(bool /*stale*/) {}
};

// The bytes of an object's members from the start of `first` to the end of `last`, in
// declaration order.
struct MemberBytes {
    const unsigned char* begin;
    size_t size;
};
template <class First, class Last>
[[gnu::always_inline]] inline MemberBytes MemberRun(const First& first, const Last& last) {
    // As integers, so that the length folds to a constant where the call is inlined.
    const auto begin = reinterpret_cast<uintptr_t>(&first);
    const auto end = reinterpret_cast<uintptr_t>(&last) + sizeof(Last);
    assert(begin <= end);
    return {reinterpret_cast<const unsigned char*>(&first), static_cast<size_t>(end - begin)};
}

// MemberRun(owner.*First, owner.*Last) with the members named at compile time: the length then
// folds to a constant before the comparisons are laid out (the difference of two addresses taken
// through references folds only late, leaving a test of the length at every word and run).
template <auto First, auto Last, class Owner>
[[gnu::always_inline]] inline MemberBytes MemberRunOf(const Owner& owner) {
    const auto* begin = reinterpret_cast<const unsigned char*>(&(owner.*First));
    const auto* last = reinterpret_cast<const unsigned char*>(&(owner.*Last));
    assert(begin <= last);
    return {begin, static_cast<size_t>(last - begin) + sizeof(owner.*Last)};
}

// A walk asks for the lines it reads next (math/StateMix.h).
using statemix::PrefetchLines;
using statemix::PrefetchObject;

template <class Mark>
class MarkedHash;
template <class Mark>
class KeptRun;

// What a run of N zero values adds to a hasher's sum at the place it starts at, kept for the last
// place asked: a part whose values are zeros at the same place hash after hash (empty lists, a
// timer at rest) adds their terms without a product. The place and the terms always agree: they
// start as those of Seed and are made again together.
template <size_t N>
class KeptZeros {
  public:
    // As N values of 0 added to m.
    [[gnu::always_inline]] void AddTo(statemix::Mix& m) const {
        if (from_ != m.key_) [[unlikely]]
            Refill(m.key_);
        m.key_ += N * statemix::Step;
        m.sum_ += sum_;
    }

  private:
    static constexpr uint64_t Terms(uint64_t from) {
        uint64_t sum = 0;
        for (size_t i = 1; i <= N; ++i) sum += statemix::Term(0, from + i * statemix::Step);
        return sum;
    }
    [[gnu::noinline]] void Refill(uint64_t from) const {
        from_ = from;
        sum_ = Terms(from);
    }

    mutable uint64_t from_ = statemix::Seed;
    mutable uint64_t sum_ = Terms(statemix::Seed);
};

// Step's inverse modulo 2^64: a key's move over a run, times it, is the run's count of values.
inline constexpr uint64_t kStepInverse = 0xf1de83e19937733dULL;
static_assert(statemix::Step * kStepInverse == 1);

class StateHasher {
  public:
    static constexpr uint64_t Seed = statemix::Seed;

    explicit StateHasher(StateHashTap* tap = nullptr) : tap_(tap) {}

    // A running hash kept one value at a time (statemix::Chain), from Seed.
    [[gnu::always_inline]] static constexpr uint64_t Mix(uint64_t hash, uint64_t v) {
        return statemix::Chain(hash, v);
    }

    // The bits a value adds: integers widened with their sign, a flag as 0 or 1, a fixed-point
    // number as its raw value.
    static constexpr uint64_t Bits(uint64_t v) { return v; }
    static constexpr uint64_t Bits(int64_t v) { return static_cast<uint64_t>(v); }
    static constexpr uint64_t Bits(int32_t v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); }
    static constexpr uint64_t Bits(uint32_t v) { return v; }
    static constexpr uint64_t Bits(bool v) { return v ? 1 : 0; }
    static constexpr uint64_t Bits(FInt v) { return static_cast<uint64_t>(v.RawValue()); }

    // Inline everywhere with the dump's call kept out of line: the untapped walk then pays the
    // mix and one test per value, and a hash function's registers stay free for its own walk.
    // The hash is put back after the tap's call (which leaves it as it was): so the next value
    // mixes it from the registers, not from the hasher, on either path.
    [[gnu::always_inline]] void Add(uint64_t v) {
        m_.Add(v);
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapValue(v);
            m_ = m;
        }
    }
    [[gnu::always_inline]] void Add(int64_t v) { Add(Bits(v)); }
    [[gnu::always_inline]] void Add(int32_t v) { Add(Bits(v)); }
    [[gnu::always_inline]] void Add(uint32_t v) { Add(Bits(v)); }
    [[gnu::always_inline]] void Add(bool v) { Add(Bits(v)); }
    [[gnu::always_inline]] void Add(FInt v) { Add(Bits(v)); }
    [[gnu::always_inline]] void Add(const Vector2d& v) {
        Add(v.x);
        Add(v.y);
    }
    // Length first, so that ("ab", "c") and ("a", "bc") differ; then eight bytes a value, the
    // first byte lowest, the last value filled up with zero bytes.
    void Add(std::string_view s) {
        TextValues(s, [this](uint64_t v) { m_.Add(v); });
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapText(s);
            m_ = m;
        }
    }

    // f(v) for each value a text adds, as Add(text) adds them.
    template <class F>
    [[gnu::always_inline]] static void TextValues(std::string_view s, F&& f) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const size_t n = s.size();
        f(static_cast<uint64_t>(n));
        size_t at = 0;
        for (; at + 8 <= n; at += 8) f(LoadLow<uint64_t>(p + at));
        if (at < n) f(TextTail(p, at, n));
    }

    // A part's hash kept under a mark its owner moves with every write that may change a value
    // the part's walk adds: while `mark` is the one the hash was kept under, an untapped walk adds
    // the kept hash without walking; else walk(inner) mixes a hasher of its own, whose hash is kept
    // and added. A tapped walk is an AddFolded of the hash an untapped one would add: a write that
    // did not move the mark shows as a stale fold.
    template <class Mark, class Walk>
    [[gnu::always_inline]] void AddKept(const MarkedHash<Mark>& kept, const Mark& mark, Walk&& walk);

    // A part's hash kept up to date by its owner, so that an untapped walk adds one value for the
    // whole part. A tapped walk still lists the part's values (walk(inner) adds them to a hasher of
    // their own) and tells the tap the hash they give beside the kept one: a write that did not
    // reach the kept hash shows there.
    template <class Walk>
    [[gnu::always_inline]] void AddFolded(uint64_t kept, Walk&& walk) {
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            tap_->BeginFold();
            StateHasher inner(tap_);
            walk(inner);
            tap_->EndFold(inner.Value(), kept);
            m_ = m;
        }
        Add(kept);
    }

    // Values added in the hasher's own sequence, not as a part of their own, kept under a mark
    // their owner moves with every write that may change one of them: while `mark` and the place
    // the run starts at are those it was kept under, an untapped walk adds the run's kept terms
    // and steps past its values without reading them, else walk(*this) adds them and they are
    // kept. The hash is the one the values give one by one. A tapped walk adds the values and
    // tells the tap whether the kept terms were stale.
    template <class Mark, class Walk>
    [[gnu::always_inline]] void AddKeptRun(const KeptRun<Mark>& kept, const Mark& mark, Walk&& walk);
    // What an untapped AddKeptRun adds while its run holds (the kept terms), for an owner that
    // walks out of line: true if added; false, adding nothing, when tapped or to be walked.
    template <class Mark>
    [[gnu::always_inline]] bool AddHeldRun(const KeptRun<Mark>& kept, const Mark& mark) {
        if (tap_ != nullptr || !kept.Holds(mark, m_.key_)) return false;
        m_.key_ += uint64_t{kept.values_} * statemix::Step;
        m_.sum_ += kept.sum_;
        return true;
    }

    // Runs of an object's members folded under the hash `kept` keeps of them (BytesKeptHash).
    template <class Kept, class Walk, class... Runs>
    [[gnu::always_inline]] void AddKeptRuns(const Kept& kept, Walk&& walk, Runs... runs) {
        AddFolded(kept.Get(walk, runs...), walk);
    }

    // The place of one value an untapped walk learns only further on (which parts it found on
    // its way): the walk moves past the place now and AddAt adds the value's term there later,
    // so the hash is the one the values give in order (a term depends on its value and place
    // alone, and the sum on no order). A tapped walk adds its values in order instead.
    [[gnu::always_inline]] uint64_t SkipPlace() {
        assert(tap_ == nullptr);
        m_.key_ += statemix::Step;
        return m_.key_;
    }
    [[gnu::always_inline]] void AddAt(uint64_t place, uint64_t v) { m_.sum_ += statemix::Term(v, place); }

    // Names for the dump; nothing without a tap. Build a scope text only when Tapped().
    bool Tapped() const { return tap_ != nullptr; }
    // As with a value, the hash is put back after the tap's call.
    void Scope(std::string_view scope) {
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapScope(scope);
            m_ = m;
        }
    }
    void Label(std::string_view label) {
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapLabel(label);
            m_ = m;
        }
    }
    // A name from a table of fields: its length is only measured for a tap.
    void Label(const char* label) {
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapLabel(label);
            m_ = m;
        }
    }

    class Named;

    // A part of its own: the values added until it goes out of scope mix into a hash of their
    // own, which the hasher then adds as one value. Labels inside read "part.label" in the dump
    // and the part's hash follows them under the part's name.
    class Part {
      public:
        [[gnu::always_inline]] Part(StateHasher& h, std::string_view name) : h_(h), outer_(h.m_) {
            if (h_.tap_ != nullptr) [[unlikely]]
                Begin(h_.tap_, name);
            h_.m_ = statemix::Mix{};
        }
        // One of a list: "name[index]".
        [[gnu::always_inline]] Part(StateHasher& h, std::string_view name, size_t index)
            : h_(h), outer_(h.m_) {
            if (h_.tap_ != nullptr) [[unlikely]]
                BeginIndexed(h_.tap_, name, index);
            h_.m_ = statemix::Mix{};
        }
        [[gnu::always_inline]] ~Part() {
            const uint64_t own = h_.m_.PartValue();
            h_.m_ = outer_;
            if (h_.tap_ != nullptr) [[unlikely]] {
                End(h_.tap_, own);
                return;
            }
            h_.m_.Add(own);
        }
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

      private:
        friend class Named;
        // Out of line, so that an untapped walk's parts cost a test.
        [[gnu::noinline, gnu::cold]] static void Begin(StateHashTap* tap, std::string_view name) {
            tap->BeginPart(name);
        }
        [[gnu::noinline, gnu::cold]] static void BeginIndexed(StateHashTap* tap, std::string_view name,
                                                              size_t index) {
            tap->BeginPart(std::string(name) + '[' + std::to_string(index) + ']');
        }
        [[gnu::noinline, gnu::cold]] void End(StateHashTap* tap, uint64_t own) {
            tap->EndPart();
            h_.Add(own);
        }
        StateHasher& h_;
        const statemix::Mix outer_;
    };

    // A name for the dump alone, as Part gives, around what already adds one value of its own (a
    // folded or kept part): no hash of its own around that one value.
    class Named {
      public:
        [[gnu::always_inline]] Named(StateHasher& h, std::string_view name, size_t index) : h_(h) {
            if (h_.tap_ != nullptr) [[unlikely]]
                Part::BeginIndexed(h_.tap_, name, index);
        }
        [[gnu::always_inline]] Named(StateHasher& h, std::string_view name) : h_(h) {
            if (h_.tap_ != nullptr) [[unlikely]]
                Part::Begin(h_.tap_, name);
        }
        [[gnu::always_inline]] ~Named() {
            if (h_.tap_ != nullptr) [[unlikely]]
                h_.tap_->EndPart();
        }
        Named(const Named&) = delete;
        Named& operator=(const Named&) = delete;

      private:
        StateHasher& h_;
    };

    // A part of its own under the scope named last (a role, a projectile): as Part, its hash
    // added at its end under `label`, without a name for the labels inside.
    class Whole {
      public:
        [[gnu::always_inline]] Whole(StateHasher& h, const char* label) : h_(h), outer_(h.m_), label_(label) {
            h_.m_ = statemix::Mix{};
        }
        [[gnu::always_inline]] ~Whole() {
            const uint64_t own = h_.m_.PartValue();
            h_.m_ = outer_;
            h_.Label(label_);
            h_.Add(own);
        }
        Whole(const Whole&) = delete;
        Whole& operator=(const Whole&) = delete;

      private:
        StateHasher& h_;
        const statemix::Mix outer_;
        const char* label_;
    };

    // The untapped walk of a long run of values (check Tapped() first): the hash is mixed in a
    // local and written back at the run's end, so that it stays in a register through the run
    // rather than going to the hasher, behind a tap test, at every value.
    class Run {
      public:
        explicit Run(StateHasher& h) : owner_(h), m_(h.m_) {}
        ~Run() { owner_.m_ = m_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        template <class T>
        [[gnu::always_inline]] void Add(T v) {
            m_.Add(Bits(v));
        }
        [[gnu::always_inline]] void Add(const Vector2d& v) {
            m_.Add(Bits(v.x));
            m_.Add(Bits(v.y));
        }
        // N values of 0, their terms kept by `zeros` for the place they start at.
        template <size_t N>
        [[gnu::always_inline]] void AddZeros(const KeptZeros<N>& zeros) {
            zeros.AddTo(m_);
        }
        // N values, then Zeros values of 0, their terms kept by `terms` with the values and place.
        template <size_t N, size_t Zeros>
        [[gnu::always_inline]] void AddTerms(const statemix::KeptTerms<N, Zeros>& terms,
                                             const std::array<uint64_t, N>& values) {
            terms.AddTo(m_, values);
        }
        // A text as the hasher adds it.
        [[gnu::always_inline]] void Add(std::string_view s) {
            TextValues(s, [this](uint64_t v) { m_.Add(v); });
        }
        // As the hasher's, so that one walk serves both (a label costs nothing without a tap).
        void Label(const char*) {}

      private:
        StateHasher& owner_;
        statemix::Mix m_;
    };

    // One walk for the dump and the hash: walk(h) with its labels when tapped, else walk(run)
    // mixed in a register.
    template <class F>
    [[gnu::always_inline]] static void OneWalk(StateHasher& h, F&& walk) {
        if (h.Tapped()) {
            walk(h);
        } else {
            Run run(h);
            walk(run);
        }
    }

    uint64_t Value() const { return m_.Value(); }

  private:
    // The bytes at p as a number whose lowest byte is the first, on any machine.
    template <class T>
    [[gnu::always_inline]] static uint64_t LoadLow(const unsigned char* p) {
        T v;
        std::memcpy(&v, p, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) {
            if constexpr (sizeof(T) == 8) v = __builtin_bswap64(v);
            if constexpr (sizeof(T) == 4) v = __builtin_bswap32(v);
            if constexpr (sizeof(T) == 2) v = __builtin_bswap16(v);
        }
        return v;
    }
    // The last 1 to 7 bytes of a text, from `at` to `n`, zero-filled above: read by wide loads that
    // may overlap inside the text (never outside it), the overlapping bytes being equal.
    [[gnu::always_inline]] static uint64_t TextTail(const unsigned char* p, size_t at, size_t n) {
        const size_t r = n - at;
        if (n >= 8) return LoadLow<uint64_t>(p + n - 8) >> (8 * (8 - r));
        if (r >= 4) return LoadLow<uint32_t>(p) | LoadLow<uint32_t>(p + r - 4) << (8 * (r - 4));
        if (r >= 2) return LoadLow<uint16_t>(p) | LoadLow<uint16_t>(p + r - 2) << (8 * (r - 2));
        return p[0];
    }

    [[gnu::noinline, gnu::cold]] void TapValue(uint64_t v) const { tap_->Value(v); }
    [[gnu::noinline, gnu::cold]] void TapText(std::string_view s) const { tap_->Text(s); }
    [[gnu::noinline, gnu::cold]] void TapScope(std::string_view scope) const { tap_->Scope(scope); }
    [[gnu::noinline, gnu::cold]] void TapLabel(std::string_view label) const { tap_->Label(label); }
    [[gnu::noinline, gnu::cold]] void TapLabel(const char* label) const { tap_->Label(label); }

    statemix::Mix m_;
    StateHashTap* tap_ = nullptr;
};

// The kept hash of runs of an object's members (MemberRun): made again only when the runs'
// bytes differ from the copy it was made from, so that runs no write reached cost a comparison
// of their bytes. The walk must read nothing but the runs' members by value (numbers, flags,
// fixed-point values, enums; never a container's elements, a text or a pointee), so that equal
// bytes give equal values; a change to a member the walk does not read, or to padding, only
// costs a walk. Runs longer than Capacity bytes together are walked every time. Copying the owner
// copies the kept hash with the bytes it came from, which stays sound for the copy.
// The runs are given one by one (not as a list), so that each run's length is a constant where
// the call is inlined and its comparison is a few word loads, not a loop.
template <size_t Capacity>
class BytesKeptHash {
  public:
    template <class Walk, class... Runs>
    [[gnu::always_inline]] uint64_t Get(Walk&& walk, Runs... runs) const {
        static_assert(sizeof...(Runs) > 0 && (std::is_same_v<Runs, MemberBytes> && ...));
        size_t n = 0;
        bool same = valid_;
        bool fits = true;
        (Keep(runs, n, same, fits), ...);
        if (same) return value_;
        return Walked(walk, fits);
    }

  private:
    [[gnu::always_inline]] void Keep(MemberBytes run, size_t& n, bool& same, bool& fits) const {
        const unsigned char* from = run.begin;
        const size_t size = run.size;
        if (!fits || n + size > Capacity) {
            fits = false;
            same = false;
            return;
        }
        if (same && !Equal(bytes_ + n, from, size)) same = false;
        if (!same) std::memcpy(bytes_ + n, from, size);
        n += size;
    }

    template <class Walk>
    uint64_t Walked(Walk& walk, bool fits) const {
        StateHasher h;
        walk(h);
        value_ = h.Value();
        valid_ = fits;
        return value_;
    }

    template <class T>
    [[gnu::always_inline]] static T Load(const unsigned char* p) {
        T v;
        std::memcpy(&v, p, sizeof(T));
        return v;
    }

    // Runs of 16 bytes or more: sixteen bytes at a time, xored and or-ed into one difference with
    // no branch until the end (the last block overlapping the one before it), in vector registers
    // where the machine has them. Nearly every check finds its runs unchanged, so stopping at the
    // first difference saves nothing, while a test and a branch at each word cost more than the
    // loads. Shorter runs by the widest loads that fit.
    using Block = uint64_t __attribute__((vector_size(16)));
    [[gnu::always_inline]] static bool Equal(const unsigned char* a, const unsigned char* b, size_t n) {
        if (n >= 16) {
            Block diff = Load<Block>(a) ^ Load<Block>(b);
            for (size_t i = 16; i + 16 <= n; i += 16) diff |= Load<Block>(a + i) ^ Load<Block>(b + i);
            if (n % 16 != 0) diff |= Load<Block>(a + n - 16) ^ Load<Block>(b + n - 16);
            return (diff[0] | diff[1]) == 0;
        }
        if (n >= 8)
            return Load<uint64_t>(a) == Load<uint64_t>(b) &&
                   Load<uint64_t>(a + n - 8) == Load<uint64_t>(b + n - 8);
        if (n >= 4)
            return Load<uint32_t>(a) == Load<uint32_t>(b) &&
                   Load<uint32_t>(a + n - 4) == Load<uint32_t>(b + n - 4);
        if (n >= 2)
            return Load<uint16_t>(a) == Load<uint16_t>(b) &&
                   Load<uint16_t>(a + n - 2) == Load<uint16_t>(b + n - 2);
        return n == 0 || a[0] == b[0];
    }

    // The value and its flag first, in the line of the first bytes: a check reads only as many
    // lines as the runs' bytes fill, however large the capacity.
    mutable uint64_t value_ = 0;
    mutable bool valid_ = false;
    mutable unsigned char bytes_[Capacity];
};

// A part's hash and the mark it was made under (StateHasher::AddKept). Mark is a value the
// owner compares (==).
template <class Mark>
class MarkedHash {
  public:
    MarkedHash() = default;
    // A copy walks again: its owner's mark may start over.
    MarkedHash(const MarkedHash&) {}
    MarkedHash& operator=(const MarkedHash&) {
        valid_ = false;
        return *this;
    }

    // The hash an untapped AddKept adds under `mark`, kept (walked again when the mark moved), for
    // an owner that mixes it on its own; Peek gives it without keeping, as a tapped walk must.
    template <class Walk>
    uint64_t Current(const Mark& mark, Walk&& walk) const {
        return Get(mark, walk);
    }
    template <class Walk>
    uint64_t Peek(const Mark& mark, Walk&& walk) const {
        return Holds(mark) ? hash_ : Walked(walk);
    }

  private:
    friend class StateHasher;

    bool Holds(const Mark& mark) const { return valid_ && mark_ == mark; }

    template <class Walk>
    static uint64_t Walked(Walk& walk) {
        StateHasher inner;
        walk(inner);
        return inner.Value();
    }

    // The hash under `mark`, walked again when the mark moved.
    template <class Walk>
    [[gnu::always_inline]] uint64_t Get(const Mark& mark, Walk& walk) const {
        if (Holds(mark)) [[likely]]
            return hash_;
        return Rewalk(mark, walk);
    }
    template <class Walk>
    [[gnu::noinline]] uint64_t Rewalk(const Mark& mark, Walk& walk) const {
        hash_ = Walked(walk);
        mark_ = mark;
        valid_ = true;
        return hash_;
    }

    mutable Mark mark_{};
    mutable uint64_t hash_ = 0;
    mutable bool valid_ = false;
};

// What a run of values adds to a hasher's sum (StateHasher::AddKeptRun), with the place it starts
// at and how many values it has: the terms depend on their places, so they hold only where the
// run starts where it started when kept.
template <class Mark>
class KeptRun {
  public:
    KeptRun() = default;
    // A copy walks again: its owner's mark may start over.
    KeptRun(const KeptRun&) {}
    KeptRun& operator=(const KeptRun&) {
        valid_ = false;
        return *this;
    }
    // The next walk adds the values again, whatever its mark.
    void Forget() { valid_ = false; }

  private:
    friend class StateHasher;

    bool Holds(const Mark& mark, uint64_t from) const { return valid_ && mark_ == mark && from_ == from; }

    mutable Mark mark_{};
    mutable uint64_t from_ = 0;    // the key before the run's first value
    mutable uint64_t sum_ = 0;     // its terms, summed
    mutable uint32_t values_ = 0;  // how many values it has
    mutable bool valid_ = false;
};

template <class Mark, class Walk>
[[gnu::always_inline]] inline void StateHasher::AddKeptRun(const KeptRun<Mark>& kept, const Mark& mark,
                                                           Walk&& walk) {
    const bool holds = kept.Holds(mark, m_.key_);
    if (tap_ == nullptr) [[likely]] {
        if (holds) [[likely]] {
            m_.key_ += uint64_t{kept.values_} * statemix::Step;
            m_.sum_ += kept.sum_;
            return;
        }
    }
    const statemix::Mix before = m_;
    walk(*this);
    // The key moves by Step a value (statemix::Mix::Add); Step is odd, so the count comes back.
    const uint64_t values = (m_.key_ - before.key_) * kStepInverse;
    const uint64_t sum = m_.sum_ - before.sum_;
    if (tap_ != nullptr) [[unlikely]] {
        // A tapped walk keeps nothing.
        const statemix::Mix m = m_;
        tap_->EndKeptRun(holds && (kept.values_ != values || kept.sum_ != sum));
        m_ = m;
        return;
    }
    // A run too long to count in 32 bits is never kept (none is near it).
    if (values > UINT32_MAX) return;
    kept.mark_ = mark;
    kept.from_ = before.key_;
    kept.values_ = static_cast<uint32_t>(values);
    kept.sum_ = sum;
    kept.valid_ = true;
}

template <class Mark, class Walk>
[[gnu::always_inline]] inline void StateHasher::AddKept(const MarkedHash<Mark>& kept, const Mark& mark,
                                                        Walk&& walk) {
    if (tap_ == nullptr) [[likely]] {
        m_.Add(kept.Get(mark, walk));
        return;
    }
    // What an untapped walk adds, without keeping it: a tapped walk changes nothing.
    const uint64_t added = kept.Holds(mark) ? kept.hash_ : MarkedHash<Mark>::Walked(walk);
    AddFolded(added, walk);
}

}  // namespace naval
