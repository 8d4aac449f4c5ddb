#include "math/ExactTrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "math/FInt.h"

namespace naval {
namespace {

using Fixed = ExactTrig::Fixed;
constexpr int kF = ExactTrig::FRACTION_BITS;

// A positive double below 4 as fixed point, exactly (all the arguments here are above 2^-126).
Fixed FixedOf(double x) {
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int shift = exponent - 53 + kF;
    return shift >= 0 ? static_cast<Fixed>(significand) << shift : static_cast<Fixed>(significand) >> -shift;
}

double DoubleOf(Fixed x) {
    return std::ldexp(static_cast<double>(x), -kF);
}

Fixed Distance(Fixed a, Fixed b) {
    return a > b ? a - b : b - a;
}

constexpr Fixed Units(int bitsBelowOne) {
    return static_cast<Fixed>(1) << (kF - bitsBelowOne);
}

// The integer emulation of the table arguments against the processor's own IEEE arithmetic, which
// rounds basic operations correctly everywhere; every argument of the three tables.
TEST(ExactTrig, ArgumentsEqualIeeeArithmetic) {
    for (int i = 1; i < FInt::LUT_SIZE; ++i) {
        const double angle = ((static_cast<double>(i) * 3.141592653589793) * 0.5) / 205886.0;
        ASSERT_EQ(ExactTrig::LutAngle(i), FixedOf(angle)) << "angle " << i;
        const float q = static_cast<float>(i) / static_cast<float>(FInt::LUT_SIZE - 1);
        ASSERT_EQ(ExactTrig::LutCosine(i), FixedOf(static_cast<double>(q))) << "cosine " << i;
    }
}

// Rounding to a double and truncating to raw: against the compiler's integer-to-double conversion
// (round to nearest even) for random values, and the tie and carry cases by hand.
TEST(ExactTrig, TruncatedDoubleRawRoundsToNearestEven) {
    std::mt19937_64 random(7);
    for (int n = 0; n < 20000; ++n) {
        const int width = 1 + static_cast<int>(random() % 127);
        Fixed value = (static_cast<Fixed>(random()) << 64) | random();
        value >>= 128 - width;
        value |= static_cast<Fixed>(1) << (width - 1);
        const int exponent = -kF + static_cast<int>(random() % 40);
        const double asDouble = std::ldexp(static_cast<double>(value), exponent);
        if (asDouble >= 2147483648.0) continue;  // beyond the raw range
        ASSERT_EQ(ExactTrig::TruncatedDoubleRaw(value, exponent),
                  static_cast<int64_t>(asDouble * 4294967296.0))
            << "width " << width << " exponent " << exponent;
    }
    const Fixed top = static_cast<Fixed>(1) << 52;  // a 53-bit significand, then 11 dropped bits
    struct Case {
        const char* what;
        Fixed value;
        int64_t raw;  // with exponent -43: raw = double(value) / 2^11
    };
    const Case cases[] = {
        {"tie rounds to even (down)", ((top | 2) << 11) | 1024, static_cast<int64_t>(top | 2)},
        {"tie rounds to even (up)", ((top | 1) << 11) | 1024, static_cast<int64_t>(top | 2)},
        {"above the tie rounds up", ((top | 2) << 11) | 1025, static_cast<int64_t>(top | 3)},
        {"below the tie rounds down", ((top | 3) << 11) | 1023, static_cast<int64_t>(top | 3)},
        {"carry into a new bit", (((top << 1) - 1) << 11) | 1024, static_cast<int64_t>(top << 1)},
    };
    for (const Case& c : cases) EXPECT_EQ(ExactTrig::TruncatedDoubleRaw(c.value, -43), c.raw) << c.what;
    EXPECT_EQ(ExactTrig::TruncatedDoubleRaw(0, -kF), 0);
    // Just below 1.0 by less than half a double's step: the double is 1.0, the raw 2^32.
    EXPECT_EQ(ExactTrig::TruncatedDoubleRaw(ExactTrig::ONE - 1, -kF), FInt::ONE);
}

TEST(ExactTrig, SineAndCosineAreAccurate) {
    const ExactTrig::SinCosResult zero = ExactTrig::SinCos(0);
    EXPECT_EQ(zero.sin, 0u);
    EXPECT_LE(Distance(zero.cos, ExactTrig::ONE), Units(120));
    const ExactTrig::SinCosResult right = ExactTrig::SinCos(ExactTrig::HALF_PI);
    EXPECT_LE(right.cos, Units(120)) << "π/2's digits";
    EXPECT_LE(Distance(right.sin, ExactTrig::ONE), Units(120));

    std::mt19937_64 random(11);
    for (int n = 0; n < 3000; ++n) {
        // Angles over the quarter turn, grid points and the ends among them.
        Fixed angle = ((static_cast<Fixed>(random()) << 64) | random()) % ExactTrig::HALF_PI;
        if (n % 3 == 1) angle = static_cast<Fixed>(n) << (kF - 11);
        if (n % 3 == 2) angle = ExactTrig::HALF_PI - (static_cast<Fixed>(n) << (kF - 40));
        if (angle > ExactTrig::HALF_PI) continue;
        const ExactTrig::SinCosResult sc = ExactTrig::SinCos(angle);
        const Fixed norm = ExactTrig::Mul(sc.sin, sc.sin) + ExactTrig::Mul(sc.cos, sc.cos);
        ASSERT_LE(Distance(norm, ExactTrig::ONE), Units(118)) << DoubleOf(angle);
        // Doubling: sin 2a = 2 sin a cos a and cos 2a = cos² a − sin² a.
        if (angle <= ExactTrig::HALF_PI / 2) {
            const ExactTrig::SinCosResult twice = ExactTrig::SinCos(2 * angle);
            ASSERT_LE(Distance(twice.sin, 2 * ExactTrig::Mul(sc.sin, sc.cos)), Units(118)) << DoubleOf(angle);
            ASSERT_LE(Distance(twice.cos, ExactTrig::Mul(sc.cos, sc.cos) - ExactTrig::Mul(sc.sin, sc.sin)),
                      Units(118))
                << DoubleOf(angle);
        }
        ASSERT_NEAR(DoubleOf(sc.sin), std::sin(DoubleOf(angle)), 1e-15);
    }
}

TEST(ExactTrig, AcosInvertsCosine) {
    EXPECT_EQ(ExactTrig::Acos(ExactTrig::ONE), 0u);
    EXPECT_LE(Distance(ExactTrig::Acos(0), ExactTrig::HALF_PI), Units(120));
    std::mt19937_64 random(13);
    for (int n = 0; n < 400; ++n) {
        const Fixed angle =
            Units(9) + ((static_cast<Fixed>(random()) << 64) | random()) % (ExactTrig::HALF_PI - Units(9));
        const Fixed back = ExactTrig::Acos(ExactTrig::SinCos(angle).cos);
        ASSERT_LE(Distance(back, angle), Units(104)) << DoubleOf(angle);
    }
}

// Every entry of the three tables is decided with room to spare at the working precision (their
// values against the pinned hashes are FIntTables' test).
TEST(ExactTrig, EveryTableEntryIsSettled) {
    auto sinLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto acosLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto tanLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    EXPECT_EQ(ExactTrig::BuildLuts(sinLut.get(), acosLut.get(), tanLut.get()), 0);
}

// The quick 64-bit path against the 126-bit one: a spread of entries and every entry near both
// ends, where the tangent grows and the arc cosine's sine shrinks and the quick path falls back.
TEST(ExactTrig, TablesEqualTheExactPath) {
    auto sinLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto acosLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto tanLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    ExactTrig::BuildLuts(sinLut.get(), acosLut.get(), tanLut.get());
    const int last = FInt::LUT_SIZE - 2;
    for (int i = 1; i <= last; i = i < 400 || i > last - 400 ? i + 1 : i + 97) {
        const ExactTrig::Entries e = ExactTrig::ExactEntries(i);
        ASSERT_EQ(sinLut[i], e.sin) << "sin " << i;
        ASSERT_EQ(acosLut[i], e.acos) << "acos " << i;
        ASSERT_EQ(tanLut[i], e.tan) << "tan " << i;
    }
}

}  // namespace
}  // namespace naval
