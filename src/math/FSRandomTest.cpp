/*
 * Pins FSRandom's exact output: raw words against fixed values and std::mt19937, then the integer,
 * fixed-point and floating-point draws derived from them. Every draw advances its generator, so
 * expected values hold only in the written order and from the stated seed. The static calls share
 * one generator, whose state carries over between calls; tests that check its output call Init
 * first, except where the unseeded start is itself under test.
 */
#include "math/FSRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>

#include "math/testing/Printers.h"

namespace naval {
namespace {

TEST(FSRandom, SeededAndUnseededGiveTheReferenceSequence) {
    FSRandom seeded(5489);
    FSRandom made = FSRandom::New(5489);
    for (uint32_t expected : {3499211612u, 581869302u, 3890346734u}) {
        EXPECT_EQ(seeded.genrand_int32(), expected);
        EXPECT_EQ(made.genrand_int32(), expected);
    }

    // The shared generator before Init has never been seeded (each test runs
    // in its own process under ctest, so nothing has called Init yet).
    FSRandom& shared = FSRandom::Instance();
    EXPECT_EQ(shared.genrand_int32(), 3499211612u);
    // CallNext continues the sequence of the same shared object, so it yields the second word,
    // halved to fit a non-negative int: 581869302 >> 1 = 290934651.
    EXPECT_EQ(FSRandom::CallNext(), static_cast<int>(581869302u >> 1));
    // Init must restart the sequence; otherwise the next word would be the third, 3890346734.
    FSRandom::Init(5489);
    EXPECT_EQ(FSRandom::Instance().genrand_int32(), 3499211612u);
}

TEST(FSRandom, MatchesTheStandardEngineOverSeveralRegenerations) {
    for (int seed : {0, 1, 42, -1, 2147483647}) {
        FSRandom ours(seed);
        std::mt19937 reference(static_cast<uint32_t>(seed));
        // The engine's state holds 624 words, so 2000 draws pass through several refills and would
        // expose an error at a block boundary. Seed -1 stands for the word 4294967295 in both
        // generators.
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours.genrand_int32(), reference()) << "seed " << seed << " draw " << i;
    }
    // The standard's conformance value: the 10000th output for seed 5489.
    FSRandom ours(5489);
    for (int i = 0; i < 9999; ++i) ours.genrand_int32();
    EXPECT_EQ(ours.genrand_int32(), 4123659995u);
}

TEST(FSRandom, InitByArrayGivesThePublishedReferenceOutput) {
    const int key[] = {0x123, 0x234, 0x345, 0x456};
    // The braces matter: with parentheses the line would declare a function taking a parameter
    // called key.
    FSRandom fromKey{std::span<const int>(key)};
    for (uint32_t expected : {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u}) {
        EXPECT_EQ(fromKey.genrand_int32(), expected);
    }
    // Five words are already drawn; 994 more make 999.
    for (int i = 5; i < 999; ++i) fromKey.genrand_int32();
    EXPECT_EQ(fromKey.genrand_int32(), 3460025646u);  // the 1000th

    // Seeding with 7 first shows that Initialize leaves nothing of the earlier state behind.
    FSRandom again(7);
    again.Initialize(std::span<const int>(key));
    EXPECT_EQ(again.genrand_int32(), 1067595299u);
}

TEST(FSRandom, Resolution53MatchesReference) {
    const int key[] = {0x123, 0x234, 0x345, 0x456};
    FSRandom r{std::span<const int>(key)};
    // Two words feed one 53-bit result. The first supplies the leading bits: 1067595299 / 2^32 is
    // already about 0.248569.
    EXPECT_DOUBLE_EQ(r.genrand_res53(), 0.24856890158782508);
}

TEST(FSRandom, IntegerRangeOrdersItsBounds) {
    FSRandom r(5489);
    // (draw >> 1) % 3 + 2 for the first draws of seed 5489.
    for (int expected : {3, 2, 3, 4, 4}) EXPECT_EQ(r.Next(5, 2), expected);
    // Reversed bounds (5, 2) mean the range [2, 5). Comparing the whole set catches both a missing
    // value and the excluded upper bound 5.
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(r.Next(5, 2));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    for (int i = 0; i < 200; ++i) {
        const int v = r.Next(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // The widest bounds stay inside [lo, hi) instead of wrapping.
    for (int i = 0; i < 200; ++i) EXPECT_LT(r.Next(INT_MIN, INT_MAX), INT_MAX);
}

TEST(FSRandom, EqualIntegerBoundsGiveTheBoundAndStillDraw) {
    FSRandom r(5489);
    FSRandom reference(5489);
    EXPECT_EQ(r.Next(7, 7), 7);
    EXPECT_EQ(r.Next(-2, -2), -2);
    // One discard for each equal-bounds call above. If such a call returned without drawing, the
    // two generators would be out of step and later results would shift.
    reference.genrand_int32();
    reference.genrand_int32();
    EXPECT_EQ(r.genrand_int32(), reference.genrand_int32());

    FSRandom::Init(1);
    EXPECT_EQ(FSRandom::Range(3, 3), 3);
}

TEST(FSRandom, FixedPointDrawIsTheScaledHalfWord) {
    // Raw units are 1 / 2^32. Dividing by 2147483647 instead of 2^31 lifts the result slightly:
    // the first draw, 3499211612, becomes 3499211613.63 and rounds to 3499211614.
    FSRandom r(5489);
    // (draw >> 1) / 2147483647, rounded to nearest.
    for (int64_t expected : {3499211614LL, 581869302LL, 3890346736LL})
        EXPECT_EQ(r.NextFP(), FInt::FromRaw(expected));
    FSRandom::Init(5489);
    EXPECT_EQ(FSRandom::value(), FInt::FromRaw(3499211614LL));
    for (int i = 0; i < 1000; ++i) {
        const FInt v = r.NextFP();
        EXPECT_GE(v, FInt::Zero);
        // One is included: a halved word of 2147483647 gives exactly 1.
        EXPECT_LE(v, FInt::One);
    }
}

TEST(FSRandom, FloatBoundedDrawWorksInTruncatedThousandths) {
    struct Case {
        float min, max;
        int64_t first[3];
    };
    // 0.251f * 1000 is 250.99998f in single precision: the bound truncates to 250.
    const Case cases[] = {
        {0.251f, 0.5f, {1949915152LL, 1219770712LL, 2048699400LL}},
        {0.5f, 0.251f, {1949915152LL, 1219770712LL, 2048699400LL}},
        {-0.25f, -1.5f, {-2065879269LL, -5716601471LL, -1576252998LL}},
    };
    for (const Case& c : cases) {
        FSRandom r(5489);
        // The span is the difference in thousandths plus one. For bounds 250 and 500 the first
        // draw gives 0.8147 * 251 = 204.5, cut to 204, so the result is 454 / 1000, raw
        // 1949915152.
        for (int64_t expected : c.first) EXPECT_EQ(r.Next(c.min, c.max), FInt::FromRaw(expected)) << c.min;
    }

    FSRandom r(99);
    const FInt lo = FInt(250) / FInt(1000);
    const FInt top = FInt(501) / FInt(1000);  // reachable only when NextFP is exactly 1
    for (int i = 0; i < 2000; ++i) {
        const FInt v = r.Next(0.251f, 0.5f);
        EXPECT_GE(v, lo);
        EXPECT_LE(v, top);
    }
    FSRandom::Init(5489);
    EXPECT_EQ(FSRandom::Range(0.251f, 0.5f), FInt::FromRaw(1949915152LL));
}

TEST(FSRandom, FloatingPointOutputs) {
    FSRandom r(5489);
    // Three consecutive words, three intervals: dividing by 2^32 excludes 1, dividing by 2^32 - 1
    // can reach it, and adding a half first excludes 0 as well.
    EXPECT_DOUBLE_EQ(r.NextDouble(), 3499211612.0 / 4294967296.0);
    EXPECT_DOUBLE_EQ(r.NextDouble(true), 581869302.0 / 4294967295.0);
    EXPECT_DOUBLE_EQ(r.NextDoublePositive(), 3890346734.5 / 4294967296.0);
    FSRandom f(5489);
    EXPECT_FLOAT_EQ(f.NextFloat(), static_cast<float>(3499211612.0 / 4294967296.0));
    EXPECT_FLOAT_EQ(f.NextFloat(true), static_cast<float>(581869302.0 / 4294967295.0));
    EXPECT_FLOAT_EQ(f.NextFloatPositive(), static_cast<float>(3890346734.5 / 4294967296.0));
    EXPECT_EQ(FSRandom::MaxRandomInt(), 2147483647);
}

TEST(FSRandom, WallClockSeedIsAMillisecondValue) {
    // Seeded from 0 … 999: its first word is one of those seeds' first words.
    FSRandom clock;
    const uint32_t first = clock.genrand_int32();
    bool matched = false;
    // The seed depends on the moment of the run, so all 1000 candidates are tried instead of
    // expecting one value.
    for (int seed = 0; seed < 1000 && !matched; ++seed) matched = FSRandom(seed).genrand_int32() == first;
    EXPECT_TRUE(matched);
}

TEST(FSRandom, EmptyKeySeedsAsTheSingleWordZero) {
    const int zero[] = {0};
    // An empty key has no word to mix in; it must act like the one-element key {0}.
    FSRandom empty{std::span<const int>{}};
    FSRandom single{std::span<const int>(zero)};
    EXPECT_EQ(empty.genrand_int32(), single.genrand_int32());
}

}  // namespace
}  // namespace naval
