#include "battle/common/StateHasher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/testing/CollectingTap.h"

namespace naval {
namespace {

// A run mixes what one Add per value mixes, each type widened to the 64 bits written out here:
// a negative 32-bit value by its sign (not as 32 bits), a flag as 0 or 1, a fixed-point number
// as its raw value.
TEST(StateHasherTest, RunsMixWhatSingleAddsMix) {
    const std::vector<int32_t> ints = {0, 1, -1, 255, 256, INT32_MIN, INT32_MAX};
    const std::vector<int64_t> longs = {0, -2, int64_t{1} << 40, INT64_MIN};
    const std::vector<uint32_t> unsigneds = {0, 7, UINT32_MAX};
    const std::vector<bool> flags = {true, false, true};
    const std::vector<FInt> fixeds = {FInt::Zero, FInt(3), FInt(-5), FInt(1) / FInt(3)};

    statemix::Mix m;
    for (const int32_t v : ints) m.Add(static_cast<uint64_t>(int64_t{v}));
    for (const int64_t v : longs) m.Add(static_cast<uint64_t>(v));
    for (const uint32_t v : unsigneds) m.Add(uint64_t{v});
    for (const bool v : flags) m.Add(v ? 1 : 0);
    for (const FInt v : fixeds) m.Add(static_cast<uint64_t>(v.RawValue()));
    const uint64_t expected = m.Value();

    StateHasher single;
    for (const int32_t v : ints) single.Add(v);
    for (const int64_t v : longs) single.Add(v);
    for (const uint32_t v : unsigneds) single.Add(v);
    for (const bool v : flags) single.Add(v);
    for (const FInt v : fixeds) single.Add(v);
    EXPECT_EQ(single.Value(), expected);

    StateHasher run;
    {
        StateHasher::Run r(run);
        for (const int32_t v : ints) r.Add(v);
        for (const int64_t v : longs) r.Add(v);
        for (const uint32_t v : unsigneds) r.Add(v);
        for (const bool v : flags) r.Add(v);
        for (const FInt v : fixeds) r.Add(v);
    }
    EXPECT_EQ(run.Value(), expected);
}

// The product at the heart of the mix gives the same bits from the machine's multiplication at
// run time as from the compiler's arithmetic (the table's own folds are worked out while
// compiling), and the bits written out here, where either half alone or a carry lost would show.
TEST(StateHasherTest, AFoldAtRunTimeIsTheFoldWorkedOutWhileCompiling) {
    using statemix::Fold;
    struct Case {
        uint64_t a, b, compiled, written;
    };
    static constexpr Case cases[] = {
        {0, 0, Fold(0, 0), 0},
        {1, UINT64_MAX, Fold(1, UINT64_MAX), UINT64_MAX},
        {UINT64_MAX, UINT64_MAX, Fold(UINT64_MAX, UINT64_MAX), UINT64_MAX},
        {1ULL << 63, 2, Fold(1ULL << 63, 2), 1},
        {statemix::Step, statemix::Multiplier, Fold(statemix::Step, statemix::Multiplier),
         0xa035e2cc637f5704ULL},
        {statemix::Seed, statemix::Seed, Fold(statemix::Seed, statemix::Seed), 0xf3050e837be325dbULL},
    };
    for (const Case& c : cases) {
        // Read through volatile, so that the fold below is worked out at run time.
        volatile uint64_t a = c.a, b = c.b;
        const uint64_t folded = Fold(a, b);
        EXPECT_EQ(folded, c.compiled) << std::hex << c.a << " * " << c.b;
        EXPECT_EQ(folded, c.written) << std::hex << c.a << " * " << c.b;
        EXPECT_EQ(Fold(b, a), folded) << std::hex << c.a << " * " << c.b;
    }
}

uint64_t HashOf(const std::vector<uint64_t>& values) {
    StateHasher h;
    for (const uint64_t v : values) h.Add(v);
    return h.Value();
}

// The hash tells apart what a walk can get wrong: two values swapped, a value more or less at
// either end (zeros too), a value moved from one place to another, one bit anywhere; and
// texts cut at another place. Its bits are the same in every build (the literal).
TEST(StateHasherTest, OrderCountAndEveryBitChangeTheHash) {
    const std::vector<uint64_t> base = {1, 0, 0, 7, UINT64_MAX, 1ULL << 63, 42, 0};
    const uint64_t h = HashOf(base);
    EXPECT_EQ(h, 0xd17ae156a4f13965ULL) << std::hex << h;
    std::vector<std::vector<uint64_t>> others;
    for (size_t i = 0; i + 1 < base.size(); ++i) {
        std::vector<uint64_t> swapped = base;
        std::swap(swapped[i], swapped[i + 1]);
        if (swapped != base) others.push_back(swapped);
    }
    std::vector<uint64_t> more = base;
    more.push_back(0);
    others.push_back(more);
    more = base;
    more.insert(more.begin(), 0);
    others.push_back(more);
    others.emplace_back(base.begin(), base.end() - 1);
    others.emplace_back(base.begin() + 1, base.end());
    for (size_t i = 0; i < base.size(); ++i)
        for (int bit = 0; bit < 64; bit += 9) {
            std::vector<uint64_t> flipped = base;
            flipped[i] ^= 1ULL << bit;
            others.push_back(flipped);
        }
    others.push_back({});
    std::vector<uint64_t> seen = {h};
    for (const auto& o : others) seen.push_back(HashOf(o));
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "two walks hash alike";

    const auto texts = [](std::initializer_list<std::string_view> parts) {
        StateHasher t;
        for (const std::string_view p : parts) t.Add(p);
        return t.Value();
    };
    EXPECT_NE(texts({"ab", "c"}), texts({"a", "bc"}));
    EXPECT_NE(texts({"abcdefgh", ""}), texts({"abcdefgh"}));
    EXPECT_NE(texts({"abcdefghi"}), texts({"abcdefghj"}));
    EXPECT_EQ(texts({"abcdefghi"}), texts({"abcdefghi"}));
}

// A text adds its length, then eight bytes a value, the first byte lowest, the last value filled
// up with zeros: for every length around the word's edges, read from inside a longer buffer at
// every alignment (so that a read past the text's end would show in the value).
TEST(StateHasherTest, ATextAddsItsBytesEightAValue) {
    std::string buffer;
    for (int i = 0; i < 64; ++i) buffer.push_back(static_cast<char>(0x81 + 37 * i));
    for (size_t offset = 0; offset < 8; ++offset)
        for (size_t length = 0; length <= 25; ++length) {
            SCOPED_TRACE("offset " + std::to_string(offset) + ", length " + std::to_string(length));
            const std::string_view text(buffer.data() + offset, length);
            statemix::Mix expected;
            expected.Add(length);
            for (size_t at = 0; at < length; at += 8) {
                uint64_t v = 0;
                for (size_t i = 0; i < 8 && at + i < length; ++i)
                    v |= uint64_t{static_cast<unsigned char>(text[at + i])} << (8 * i);
                expected.Add(v);
            }
            StateHasher h;
            h.Add(text);
            EXPECT_EQ(h.Value(), expected.Value());
        }
}

// A tap sees every value and text the hash adds, and leaves the hash as it was.
TEST(StateHasherTest, ATappedWalkHashesAsAnUntappedOne) {
    struct Tap final : StateHashTap {
        void Scope(std::string_view) override {}
        void Label(std::string_view) override {}
        void BeginPart(std::string_view) override {}
        void EndPart() override {}
        void Value(uint64_t v) override { values.push_back(v); }
        void Text(std::string_view s) override { texts.emplace_back(s); }
        std::vector<uint64_t> values;
        std::vector<std::string> texts;
    } tap;
    const auto walk = [](StateHasher& h) {
        h.Scope("role 1");
        h.Label("a");
        h.Add(int32_t{-3});
        {
            StateHasher::Part part(h, "unit", 2);
            h.Label("b");
            h.Add(FInt(5));
            h.Add(std::string_view("name"));
        }
        h.Add(true);
    };
    StateHasher plain, tapped(&tap);
    walk(plain);
    walk(tapped);
    EXPECT_EQ(tapped.Value(), plain.Value());
    // The part's values, then the part's own hash as the one value its parent adds.
    statemix::Mix unit;
    unit.Add(static_cast<uint64_t>(FInt(5).RawValue()));
    StateHasher::TextValues("name", [&unit](uint64_t v) { unit.Add(v); });
    EXPECT_EQ(tap.values, (std::vector<uint64_t>{static_cast<uint64_t>(-3), static_cast<uint64_t>(FInt(5).RawValue()),
                                                 unit.PartValue(), 1}));
    EXPECT_EQ(tap.texts, std::vector<std::string>{"name"});
}

// A part mixes into a hash of its own and its parent adds that one value: the same part gives the
// same value wherever it stands, and its values' order and count still move the parent's hash.
TEST(StateHasherTest, APartAddsTheHashOfItsOwnValues) {
    const auto withPart = [](std::vector<uint64_t> before, std::vector<uint64_t> inside) {
        StateHasher h;
        for (const uint64_t v : before) h.Add(v);
        {
            StateHasher::Part part(h, "p");
            for (const uint64_t v : inside) h.Add(v);
        }
        h.Add(uint64_t{99});
        return h.Value();
    };
    const auto flat = [](std::vector<uint64_t> values) {
        StateHasher h;
        for (const uint64_t v : values) h.Add(v);
        return h.Value();
    };
    statemix::Mix own;
    own.Add(1);
    own.Add(2);
    const uint64_t part12 = own.PartValue();
    EXPECT_EQ(withPart({}, {1, 2}), flat({part12, 99}));
    EXPECT_EQ(withPart({7, 8}, {1, 2}), flat({7, 8, part12, 99}));
    const uint64_t base = withPart({7}, {1, 2});
    for (const uint64_t other : {withPart({7}, {2, 1}), withPart({7}, {1, 2, 0}), withPart({7}, {1}),
                                 withPart({7, 1}, {2}), withPart({}, {7, 1, 2}), withPart({7}, {1, 3})})
        EXPECT_NE(other, base);
    // An empty part still adds a value.
    EXPECT_NE(withPart({7}, {}), flat({7, 99}));
    // A name alone (around a part that adds one value of its own) leaves its values in the parent.
    StateHasher named;
    named.Add(uint64_t{7});
    {
        const StateHasher::Named name(named, "skills", 3);
        named.Add(part12);
    }
    named.Add(uint64_t{99});
    EXPECT_EQ(named.Value(), flat({7, part12, 99}));
}

// A folded part adds its kept value alone; a tapped walk lists the part's values apart, gives the
// same hash, and counts a kept value that the part's values no longer give.
TEST(StateHasherTest, AFoldedPartAddsItsKeptValue) {
    const auto part = [](StateHasher& h) {
        h.Label("x");
        h.Add(int32_t{7});
        h.Add(FInt(2));
    };
    StateHasher walked;
    part(walked);
    const uint64_t current = walked.Value();
    struct Case {
        uint64_t kept;
        int stale;
    } cases[] = {{current, 0}, {current ^ 1, 1}};
    for (const Case& c : cases) {
        const auto walk = [&](StateHasher& h) {
            h.Add(uint64_t{1});
            h.AddFolded(c.kept, part);
            h.Add(uint64_t{2});
        };
        StateHasher plain, expected;
        walk(plain);
        for (const uint64_t v : {uint64_t{1}, c.kept, uint64_t{2}}) expected.Add(v);
        EXPECT_EQ(plain.Value(), expected.Value());
        testing::CollectingTap tap;
        StateHasher tapped(&tap);
        walk(tapped);
        EXPECT_EQ(tapped.Value(), plain.Value());
        EXPECT_EQ(tap.values, (std::vector<uint64_t>{1, c.kept, 2}));
        EXPECT_EQ(tap.folded, (std::vector<uint64_t>{7, static_cast<uint64_t>(FInt(2).RawValue())}));
        EXPECT_EQ(tap.folds, 1);
        EXPECT_EQ(tap.staleFolds, c.stale);
    }
}

// An owner of runs of members: a, b and c in one run, d alone, the text between them not read.
struct RunOwner {
    int32_t a = 1;
    bool b = false;
    FInt c = FInt(3);
    int32_t notRead = 0;
    std::string text = "between";
    int64_t d = -4;
    BytesKeptHash<64> kept;
    mutable int walks = 0;

    void Walk(StateHasher& h) const {
        ++walks;
        h.Add(a);
        h.Add(b);
        h.Add(c);
        h.Add(d);
    }
    uint64_t Fresh() const {
        StateHasher h;
        Walk(h);
        return h.Value();
    }
    uint64_t Kept() const {
        return kept.Get([this](StateHasher& h) { Walk(h); }, MemberRun(a, c), MemberRun(d, d));
    }
};

// A kept run is walked again exactly when its bytes changed, and then gives what a fresh walk
// gives; a member between the runs changes neither; a copy keeps a sound hash.
TEST(StateHasherTest, AKeptRunIsWalkedAgainWhenItsBytesChange) {
    RunOwner o;
    const uint64_t h0 = o.Kept();
    EXPECT_EQ(h0, o.Fresh());
    o.walks = 0;
    EXPECT_EQ(o.Kept(), h0);
    EXPECT_EQ(o.walks, 0);
    o.notRead = 7;
    o.text = "a text long enough to live on the heap, not in the string";
    EXPECT_EQ(o.Kept(), h0);
    EXPECT_EQ(o.walks, 0);
    struct Case {
        const char* what;
        std::function<void(RunOwner&)> change;
    } cases[] = {
        {"first member", [](RunOwner& x) { x.a = 2; }},
        {"flag", [](RunOwner& x) { x.b = true; }},
        {"last of a run", [](RunOwner& x) { x.c = FInt(-3); }},
        {"lowest bit of the run alone", [](RunOwner& x) { x.d ^= 1; }},
        {"highest bit of the run alone", [](RunOwner& x) { x.d ^= int64_t{1} << 63; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOwner changed;
        EXPECT_EQ(changed.Kept(), h0);
        c.change(changed);
        const uint64_t h1 = changed.Kept();
        EXPECT_NE(h1, h0);
        EXPECT_EQ(h1, changed.Fresh());
        // Back to the old values: the old hash.
        RunOwner copy = changed;
        EXPECT_EQ(copy.Kept(), h1);
        copy.a = 1, copy.b = false, copy.c = FInt(3), copy.d = -4;
        EXPECT_EQ(copy.Kept(), h0);
    }
}

// A run of any length is walked again when any one of its bytes changes, and not when a byte just
// before or after it does: the comparison covers the run's every byte and nothing more.
TEST(StateHasherTest, EveryByteOfAKeptRunOfAnyLengthIsCompared) {
    struct Bytes {
        unsigned char b[112] = {};
        BytesKeptHash<96> kept;
    };
    for (size_t length = 1; length <= 96; ++length) {
        SCOPED_TRACE("length " + std::to_string(length));
        const size_t first = 8, last = first + length - 1;
        Bytes o;
        for (size_t i = 0; i < sizeof(o.b); ++i) o.b[i] = static_cast<unsigned char>(3 * i + 1);
        const auto walk = [&o, first, last](StateHasher& h) {
            for (size_t i = first; i <= last; ++i) h.Add(uint32_t{o.b[i]});
        };
        const auto kept = [&] { return o.kept.Get(walk, MemberRun(o.b[first], o.b[last])); };
        const auto fresh = [&] {
            StateHasher h;
            walk(h);
            return h.Value();
        };
        const uint64_t h0 = kept();
        EXPECT_EQ(h0, fresh());
        for (const size_t outside : {first - 1, last + 1}) {
            o.b[outside] ^= 0x40;
            EXPECT_EQ(kept(), h0) << "byte " << outside;
        }
        for (size_t i = first; i <= last; ++i) {
            o.b[i] ^= 0x80;
            const uint64_t h1 = kept();
            EXPECT_NE(h1, h0) << "byte " << i;
            EXPECT_EQ(h1, fresh()) << "byte " << i;
            o.b[i] ^= 0x80;
            EXPECT_EQ(kept(), h0) << "byte " << i;
        }
    }
}

// A run longer than the kept copy is walked every time, and still gives the fresh hash.
TEST(StateHasherTest, AKeptRunLongerThanItsCopyIsWalkedEveryTime) {
    struct Wide {
        int64_t v[4] = {1, 2, 3, 4};
        BytesKeptHash<16> kept;
    } w;
    int walks = 0;
    const auto get = [&] {
        return w.kept.Get(
            [&](StateHasher& h) {
                ++walks;
                for (const int64_t x : w.v) h.Add(x);
            },
            MemberRun(w.v[0], w.v[3]));
    };
    const uint64_t h0 = get();
    EXPECT_EQ(get(), h0);
    EXPECT_EQ(walks, 2);
    w.v[3] = 5;
    EXPECT_NE(get(), h0);
}

// A tapped walk of a kept run lists the run's values as a folded part and adds the kept hash.
TEST(StateHasherTest, ATappedKeptRunListsItsValues) {
    RunOwner o;
    testing::CollectingTap tap;
    StateHasher tapped(&tap);
    tapped.AddKeptRuns(
        o.kept, [&o](StateHasher& h) { o.Walk(h); }, MemberRun(o.a, o.c), MemberRun(o.d, o.d));
    StateHasher plain;
    plain.Add(o.Fresh());
    EXPECT_EQ(tapped.Value(), plain.Value());
    EXPECT_EQ(tap.folded, (std::vector<uint64_t>{1, 0, static_cast<uint64_t>(FInt(3).RawValue()),
                                                 static_cast<uint64_t>(int64_t{-4})}));
    EXPECT_EQ(tap.staleFolds, 0);
}


// An owner of a part kept under a mark: a number, a text and a folded part, under a mark it
// moves on writes.
struct KeptOwner {
    int32_t n = 5;
    std::string text = "a longer name";
    uint64_t folded = 77;
    int mark = 0;
    MarkedHash<int> kept;
    mutable int walks = 0;

    void Walk(StateHasher& h) const {
        ++walks;
        h.Label("n");
        h.Add(n);
        {
            StateHasher::Part part(h, "text", 1);
            h.Add(std::string_view(text));
        }
        h.AddFolded(folded, [](StateHasher& inner) { inner.Add(uint64_t{9}); });
    }
    void Add(StateHasher& h) const {
        h.AddKept(kept, mark, [this](StateHasher& f) { Walk(f); });
    }
};

// A part kept under a mark adds the hash of its walk in a hasher of its own, wherever it stands (a prefix
// of 0 to 2 values moves it) and after each marked write; the walk runs only when the mark moved.
TEST(StateHasherTest, AMarkedPartHashesAsItsWalkAtAnyPosition) {
    KeptOwner o;
    struct Step {
        int prefix;
        std::function<void(KeptOwner&)> write;  // marked, or none
        int walks;                              // the walks it takes
    };
    const Step steps[] = {
        {0, nullptr, 1},
        {0, nullptr, 0},
        {2, nullptr, 0},
        {1, nullptr, 0},
        {1, [](KeptOwner& k) { k.n = -6; }, 1},
        {1, [](KeptOwner& k) { k.text = "short"; }, 1},
        {2, nullptr, 0},
        {0, [](KeptOwner& k) { k.folded = 78; }, 1},
        {0, nullptr, 0},
        {2, nullptr, 0},
    };
    uint64_t last = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.prefix);
        if (step.write) {
            step.write(o);
            ++o.mark;
        }
        const auto walk = [&](StateHasher& h, bool kept) {
            for (int i = 0; i < step.prefix; ++i) h.Add(uint64_t{100} + static_cast<uint64_t>(i));
            if (kept) {
                o.Add(h);
            } else {
                StateHasher own;
                o.Walk(own);
                h.Add(own.Value());
            }
            h.Add(uint64_t{3});
        };
        StateHasher plain, viaKept;
        walk(plain, false);
        const int before = o.walks;
        walk(viaKept, true);
        EXPECT_EQ(o.walks - before, step.walks);
        EXPECT_EQ(viaKept.Value(), plain.Value());
        if (step.write) {
            EXPECT_NE(viaKept.Value(), last);
        }
        last = viaKept.Value();
    }
}

// A write that does not move the mark leaves the untapped hash on the kept one; a tapped walk
// adds what the untapped one adds, lists the part's values, and tells the tap the kept hash is
// stale.
TEST(StateHasherTest, AMarkedPartWrittenWithoutItsMarkIsToldToTheTap) {
    KeptOwner o;
    StateHasher first;
    o.Add(first);
    struct Case {
        bool moveMark;
        int stale;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveMark);
        o.n += 1;
        if (c.moveMark) ++o.mark;
        // The owner's folded part is stale on its own: counted in both walks.
        testing::CollectingTap walkedTap, keptTap;
        StateHasher walked, walkedTapped(&walkedTap), tapped(&keptTap), untapped;
        o.Walk(walkedTapped);
        {
            StateHasher own;
            o.Walk(own);
            walked.Add(own.Value());
        }
        o.Add(tapped);
        o.Add(untapped);
        EXPECT_EQ(tapped.Value(), untapped.Value());
        EXPECT_EQ(untapped.Value() == walked.Value(), c.moveMark);
        EXPECT_EQ(keptTap.staleFolds - walkedTap.staleFolds, c.stale);
        ASSERT_FALSE(keptTap.folded.empty());
        EXPECT_EQ(keptTap.folded.front(), static_cast<uint64_t>(o.n));
    }
}

// A kept run adds what its values add one by one wherever it starts; it walks again when its mark
// moves or it starts at another place (one value more before it), and a value written without
// its mark keeps the old terms untapped and is told to the tap as stale. An owner that asks for
// the held run first (walking out of line only when it does not hold) hashes the same.
TEST(StateHasherTest, AKeptRunAddsItsValuesAtTheirPlaces) {
    struct Owner {
        std::vector<int32_t> list = {4, -5, 6};
        uint64_t mark = 1;
        bool heldFirst = false;
        KeptRun<uint64_t> kept;
        mutable int walks = 0;
        void Walk(StateHasher& h) const {
            ++walks;
            h.Label("list");
            h.Add(static_cast<uint64_t>(list.size()));
            for (const int32_t v : list) h.Add(v);
        }
        void Hash(StateHasher& h, size_t before) const {
            for (size_t i = 0; i < before; ++i) h.Add(uint64_t{i});
            if (!heldFirst || !h.AddHeldRun(kept, mark))
                h.AddKeptRun(kept, mark, [this](StateHasher& f) { Walk(f); });
            h.Add(uint64_t{77});
        }
    };
    const auto flat = [](const Owner& o, size_t before) {
        StateHasher h;
        for (size_t i = 0; i < before; ++i) h.Add(uint64_t{i});
        h.Add(static_cast<uint64_t>(o.list.size()));
        for (const int32_t v : o.list) h.Add(v);
        h.Add(uint64_t{77});
        return h.Value();
    };
    struct Case {
        const char* what;
        std::function<void(Owner&)> change;
        size_t before;  // values ahead of the run after the change
        int walks;      // walks of the second hash
        bool stale;
    } cases[] = {
        {"nothing", [](Owner&) {}, 2, 0, false},
        {"a write with its mark",
         [](Owner& o) {
             o.list.push_back(9);
             ++o.mark;
         },
         2, 1, false},
        {"another place", [](Owner&) {}, 3, 1, false},
        {"a first place", [](Owner&) {}, 0, 1, false},
        {"a write without its mark", [](Owner& o) { o.list[1] = 8; }, 2, 0, true},
    };
    for (const bool heldFirst : {false, true})
        for (const Case& c : cases) {
            Owner o;
            o.heldFirst = heldFirst;
            StateHasher first;
            o.Hash(first, 2);
            EXPECT_EQ(first.Value(), flat(o, 2)) << c.what << (heldFirst ? " (held first)" : "");
            const Owner before = o;
            c.change(o);
            o.walks = 0;
            StateHasher second;
            o.Hash(second, c.before);
            EXPECT_EQ(o.walks, c.walks) << c.what << (heldFirst ? " (held first)" : "");
            EXPECT_EQ(second.Value(), c.stale ? flat(before, c.before) : flat(o, c.before))
                << c.what << (heldFirst ? " (held first)" : "");
            // The tapped walk gives the values' own hash and keeps nothing.
            testing::CollectingTap tap;
            StateHasher tapped(&tap);
            o.Hash(tapped, c.before);
            EXPECT_EQ(tapped.Value(), flat(o, c.before)) << c.what << (heldFirst ? " (held first)" : "");
            EXPECT_EQ(tap.staleFolds, c.stale ? 1 : 0) << c.what << (heldFirst ? " (held first)" : "");
            o.walks = 0;
            StateHasher again;
            o.Hash(again, c.before);
            EXPECT_EQ(o.walks, 0) << c.what << (heldFirst ? " (held first)" : "");
        }
}

// Zeros kept for their place add what as many zeros add there, wherever the run puts them from
// one hash to the next (back at an earlier place too); a copy adds the same.
TEST(StateHasherTest, KeptZerosAddWhatZerosAddAtEveryPlace) {
    const auto hash = [](size_t before, const std::function<void(StateHasher::Run&)>& zeros) {
        StateHasher h;
        {
            StateHasher::Run r(h);
            for (size_t i = 0; i < before; ++i) r.Add(uint64_t{i + 1});
            zeros(r);
            r.Add(uint64_t{99});
        }
        return h.Value();
    };
    const auto flat = [](StateHasher::Run& r) {
        for (int i = 0; i < 3; ++i) r.Add(uint64_t{0});
    };
    KeptZeros<3> kept;
    for (const size_t before : {0, 0, 5, 5, 1, 0, 40, 1}) {
        EXPECT_EQ(hash(before, [&](StateHasher::Run& r) { r.AddZeros(kept); }), hash(before, flat)) << before;
        const KeptZeros<3> copy = kept;
        EXPECT_EQ(hash(before, [&](StateHasher::Run& r) { r.AddZeros(copy); }), hash(before, flat)) << before;
    }
    // As many values as the zeros, whatever they are, at the same place give another hash.
    EXPECT_NE(hash(2, [&](StateHasher::Run& r) { r.AddZeros(kept); }), hash(2, [](StateHasher::Run& r) {
                  for (int i = 0; i < 3; ++i) r.Add(uint64_t{1});
              }));
}

}  // namespace
}  // namespace naval
