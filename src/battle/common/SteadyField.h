#pragma once

// A field that a frame seldom changes, whose every change is logged (SteadyWrites): a part
// keeps the hash of its run of steady fields with the count of changes it checked them at, and
// while no change logged since lies in its run it adds the kept hash without reading the run or
// a copy of it. Reads see the value itself; the only ways to write are the operators below, so
// the compiler finds every writer.

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace naval {

// The count of steady changes and the addresses of the last kLog of them, each under the count
// it moved to, one log for each kind of part (Tag), so that the changes of roles every frame
// leave the units' checks at their first test. One log for every battle of the process: a battle's parts are written and hashed
// on its own thread (or after a hand-off that orders the writes first); changes from battles on
// other threads only make a check more cautious.
template <class Tag>
class SteadyWrites {
  public:
    static constexpr uint64_t kLog = 256;

    // Never 0, so that a part's "checked at" that starts at 0 holds for no count.
    static uint64_t Count() { return count_.load(std::memory_order_acquire); }

    // The field at `at` changed.
    static void Moved(const void* at) {
        const uint64_t c = count_.fetch_add(1, std::memory_order_relaxed) + 1;
        log_[c % kLog].store(reinterpret_cast<uintptr_t>(at), std::memory_order_release);
    }

    // Whether a change after count `since` up to `now` (Count()) lies in the `size` bytes from
    // `begin`; also true when the log no longer reaches back to `since`. The parts of a hash all
    // ask about the same span of the log (the changes since the last hash): its addresses are
    // sorted once, and each part looks for its run among them.
    static bool ChangedSince(uint64_t since, uint64_t now, const void* begin, size_t size) {
        if (now - since >= kLog) return true;
        Span& span = span_;
        if (span.since != since || span.now != now) [[unlikely]]
            Fill(span, since, now);
        const auto from = reinterpret_cast<uintptr_t>(begin);
        // Most parts hold no change: a run of at most one bucket's bytes lies in at most two
        // buckets, and when the span changed neither, no search.
        if (size - 1 < kBucket && (span.buckets & (Bucket(from) | Bucket(from + size - 1))) == 0) [[likely]]
            return count_.load(std::memory_order_relaxed) - since >= kLog;
        const uintptr_t* const end = span.at.data() + span.n;
        const uintptr_t* next = end;
        if (span.n != 0) {
            // The first change at or after `from`, as std::lower_bound finds it, without a branch
            // that follows the addresses: every part asks with its own, while the loop's count is
            // the span's alone, so a hash of many parts mispredicts none of it.
            const uintptr_t* base = span.at.data();
            for (size_t n = span.n; n > 1;) {
                const size_t half = n / 2;
                base = base[half] < from ? base + half : base;
                n -= half;
            }
            next = base + (*base < from ? 1 : 0);
        }
        const bool hit = next != end && *next - from < size;
        // An entry read for the span is overwritten only once the count passed since + kLog.
        return hit || count_.load(std::memory_order_relaxed) - since >= kLog;
    }

  private:
    // The span's changes also as a mask of the buckets of kBucket bytes they lie in (their
    // addresses modulo 64 buckets): a run in buckets none of them is in holds none.
    static constexpr uintptr_t kBucket = 256;
    static uint64_t Bucket(uintptr_t at) { return uint64_t{1} << (at / kBucket % 64); }
    // The sorted addresses of the changes after `since` up to `now`, one span for each thread
    // that hashes.
    struct Span {
        uint64_t since, now;
        size_t n;
        uint64_t buckets;
        std::array<uintptr_t, kLog> at;
    };
    [[gnu::noinline]] static void Fill(Span& span, uint64_t since, uint64_t now) {
        span.n = 0;
        span.buckets = 0;
        for (uint64_t c = since + 1; c <= now; ++c) {
            const uintptr_t at = log_[c % kLog].load(std::memory_order_acquire);
            span.at[span.n++] = at;
            span.buckets |= Bucket(at);
        }
        std::sort(span.at.data(), span.at.data() + span.n);
        span.since = since;
        span.now = now;
    }
    static inline std::atomic<uint64_t> count_{1};
    static inline std::array<std::atomic<uintptr_t>, kLog> log_{};
    static inline thread_local Span span_{};
};

// A part's kept hash of its run of steady fields (of kind Tag) with the count of changes it was
// checked at: while no change logged since lies in the run, the hash is given from here, reading
// neither the run nor a copy of it.
template <class Tag>
class SteadyRunHash {
  public:
    // The run's hash for the walk `h`: the one kept here while no logged change reached `run` (a
    // MemberBytes), else what `runs.Get(walk, run)` gives (a BytesKeptHash, which compares the
    // run's bytes). A tapped walk keeps nothing here, so that the check of folds sees what the
    // last untapped walk kept.
    template <class Hasher, class Runs, class Walk, class Run>
    [[gnu::always_inline]] uint64_t Get(const Hasher& h, const Runs& runs, const Walk& walk, Run run) const {
        // Read before the check: measured, fewer instructions per hash than inside the rare branch.
        const bool keep = !h.Tapped();
        const uint64_t now = SteadyWrites<Tag>::Count();
        uint64_t kept = hash_;
        if (checked_ != now) [[unlikely]] {
            if (checked_ == 0 || SteadyWrites<Tag>::ChangedSince(checked_, now, run.begin, run.size))
                kept = runs.Get(walk, run);
            if (keep) {
                hash_ = kept;
                checked_ = now;
            }
        }
        return kept;
    }

  private:
    mutable uint64_t checked_ = 0;
    mutable uint64_t hash_ = 0;
};

// The `runs` of SteadyRunHash::Get for a run whose log alone decides: walked afresh, with no
// copy of its bytes to compare (the log names its changes exactly).
template <class Hasher>
struct FreshRunHash {
    template <class Walk, class Run>
    uint64_t Get(const Walk& walk, Run) const {
        Hasher h;
        walk(h);
        return h.Value();
    }
};

template <class T, class Tag>
class SteadyField {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    constexpr SteadyField() = default;
    // Explicit, so that a choice between a field and a plain value (c ? field : 0) reads the field.
    constexpr explicit SteadyField(const T& v) : v_(v) {}
    SteadyField(const SteadyField&) = default;
    SteadyField& operator=(const SteadyField& o) { return *this = o.v_; }

    constexpr operator const T&() const { return v_; }
    // What a cast of the value gives (an enumeration's number).
    template <class U>
        requires(!std::is_same_v<U, T> && requires(const T& v) { static_cast<U>(v); })
    constexpr explicit operator U() const {
        return static_cast<U>(v_);
    }
    constexpr const T& get() const { return v_; }
    // The members of a compound value (a vector's x), read only.
    constexpr const T* operator->() const { return &v_; }

    // Compared as bytes: the count moves with every change of what a byte copy would hold.
    SteadyField& operator=(const T& v) {
        if (std::memcmp(&v_, &v, sizeof(T)) != 0) {
            v_ = v;
            SteadyWrites<Tag>::Moved(this);
        }
        return *this;
    }
    template <class U>
    SteadyField& operator+=(const U& u) {
        return *this = static_cast<T>(v_ + u);
    }
    template <class U>
    SteadyField& operator-=(const U& u) {
        return *this = static_cast<T>(v_ - u);
    }
    template <class U>
    SteadyField& operator*=(const U& u) {
        return *this = static_cast<T>(v_ * u);
    }
    template <class U>
    SteadyField& operator/=(const U& u) {
        return *this = static_cast<T>(v_ / u);
    }
    SteadyField& operator++() { return *this = static_cast<T>(v_ + 1); }
    SteadyField& operator--() { return *this = static_cast<T>(v_ - 1); }
    T operator++(int) {
        const T was = v_;
        ++*this;
        return was;
    }
    T operator--(int) {
        const T was = v_;
        --*this;
        return was;
    }

  private:
    T v_{};
};

}  // namespace naval
