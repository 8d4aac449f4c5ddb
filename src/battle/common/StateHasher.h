#pragma once

// The one hasher of battle state (the mix of math/StateMix.h over 64-bit
// values). Every module adds its fields in a fixed order, so equal states give
// equal hashes on every machine and build. With a tap attached the
// same walk also yields the full state dump: every value with the scope and
// label last named (labels cost nothing without a tap).

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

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
    // A part whose owner keeps its hash up to date (StateHasher::AddFolded): its values follow,
    // then EndFold with the hash they give now and the one kept, which the walk adds next.
    virtual void BeginFold() {}
    virtual void EndFold(uint64_t /*fresh*/, uint64_t /*kept*/) {}
};

// The bytes of an object's members from the start of `first` to the end of `last`, in
// declaration order.
struct MemberBytes {
    const void* begin;
    const void* end;
};
template <class First, class Last>
MemberBytes MemberRun(const First& first, const Last& last) {
    const auto* end = reinterpret_cast<const unsigned char*>(&last) + sizeof(Last);
    assert(static_cast<const void*>(&first) <= static_cast<const void*>(end));
    return {static_cast<const void*>(&first), static_cast<const void*>(end)};
}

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
        m_.Add(static_cast<uint64_t>(s.size()));
        for (size_t at = 0; at < s.size(); at += 8) {
            uint64_t v = 0;
            for (size_t i = 0; i < 8 && at + i < s.size(); ++i)
                v |= uint64_t{static_cast<unsigned char>(s[at + i])} << (8 * i);
            m_.Add(v);
        }
        if (tap_ != nullptr) [[unlikely]] {
            const statemix::Mix m = m_;
            TapText(s);
            m_ = m;
        }
    }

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

    // Runs of an object's members folded under the hash `kept` keeps of them (BytesKeptHash).
    template <class Kept, class Walk>
    [[gnu::always_inline]] void AddKeptRuns(const Kept& kept, std::initializer_list<MemberBytes> runs,
                                           Walk&& walk) {
        AddFolded(kept.Get(runs, walk), walk);
    }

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

    // Labels inside read "part.label" in the dump until the part goes out of scope.
    class Part {
      public:
        Part(StateHasher& h, std::string_view name) : h_(h) {
            if (h_.tap_ != nullptr) [[unlikely]] {
                const statemix::Mix m = h_.m_;
                Begin(h_.tap_, name);
                h_.m_ = m;
            }
        }
        // One of a list: "name[index]".
        Part(StateHasher& h, std::string_view name, size_t index) : h_(h) {
            if (h_.tap_ != nullptr) [[unlikely]] {
                const statemix::Mix m = h_.m_;
                BeginIndexed(h_.tap_, name, index);
                h_.m_ = m;
            }
        }
        ~Part() {
            if (h_.tap_ != nullptr) [[unlikely]] {
                const statemix::Mix m = h_.m_;
                End(h_.tap_);
                h_.m_ = m;
            }
        }
        Part(const Part&) = delete;
        Part& operator=(const Part&) = delete;

      private:
        // Out of line, so that an untapped walk's parts cost a test.
        [[gnu::noinline, gnu::cold]] static void Begin(StateHashTap* tap, std::string_view name) {
            tap->BeginPart(name);
        }
        [[gnu::noinline, gnu::cold]] static void BeginIndexed(StateHashTap* tap, std::string_view name,
                                                              size_t index) {
            tap->BeginPart(std::string(name) + '[' + std::to_string(index) + ']');
        }
        [[gnu::noinline, gnu::cold]] static void End(StateHashTap* tap) { tap->EndPart(); }
        StateHasher& h_;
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

      private:
        StateHasher& owner_;
        statemix::Mix m_;
    };

    uint64_t Value() const { return m_.Value(); }

  private:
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
template <size_t Capacity>
class BytesKeptHash {
  public:
    template <class Walk>
    uint64_t Get(std::initializer_list<MemberBytes> runs, Walk&& walk) const {
        size_t n = 0;
        bool same = valid_;
        for (const MemberBytes& run : runs) {
            const auto* from = static_cast<const unsigned char*>(run.begin);
            const size_t size = static_cast<size_t>(static_cast<const unsigned char*>(run.end) - from);
            if (n + size > Capacity) {
                same = false;
                n = Capacity + 1;
                break;
            }
            if (same && !Equal(bytes_ + n, from, size)) same = false;
            if (!same) std::memcpy(bytes_ + n, from, size);
            n += size;
        }
        if (same) return value_;
        StateHasher h;
        walk(h);
        value_ = h.Value();
        valid_ = n <= Capacity;
        return value_;
    }

  private:
    // Runs are a few words long: compared in place, eight bytes at a time, not by a call.
    [[gnu::always_inline]] static bool Equal(const unsigned char* a, const unsigned char* b, size_t n) {
        uint64_t differ = 0;
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            differ |= x ^ y;
        }
        for (; i < n; ++i) differ |= static_cast<uint64_t>(a[i] ^ b[i]);
        return differ == 0;
    }

    mutable unsigned char bytes_[Capacity];
    mutable uint64_t value_ = 0;
    mutable bool valid_ = false;
};

}  // namespace naval
