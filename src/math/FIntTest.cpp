/*
 * Checks the arithmetic, conversions, lookup tables and trigonometry of FInt at the level of raw
 * bits, because lockstep play needs equal bits and not merely close values. Small helpers
 * recompute products, quotients and roots by slower methods, and the differential tests compare
 * the operators with them over the pseudo-random inputs of InterestingRaws. Other tests pin
 * literal raw results, so a change in rounding by a single raw unit shows up as a failure. The
 * tests share no mutable state of their own and can run in any order; the table tests and the
 * trigonometry tests both rest on the lookup tables of FInt.
 */
#include "math/FInt.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace naval {
namespace {

// Takes the bits as they are, unlike the integer constructor, which shifts by 32: R(1) is 2^-32
// while FInt(1) is 1.0.
FInt R(int64_t raw) {
    return FInt::FromRaw(raw);
}
// The ends of the raw range are sentinels: kMax is PositiveInfinity, kMin is NaN and kMin + 1 is
// NegativeInfinity. MaxValue is kMax - 1 and MinValue is kMin + 2, so a test that expects
// saturation has to say which of the two limits it means.
constexpr int64_t kMax = FInt::MAX_VALUE;
constexpr int64_t kMin = FInt::MIN_VALUE;

// ---- References written independently of the implementation ---------------

// Multiplication by the four 32x32 partial products.
int64_t MulBySplitWords(int64_t x, int64_t y) {
    // The high words are signed and the low words unsigned, so x = xh * 2^32 + xl holds for
    // negative x as well: -1 splits into xh = -1 and xl = 2^32 - 1.
    const int64_t xh = x >> 32, yh = y >> 32;
    const uint64_t xl = static_cast<uint32_t>(x), yl = static_cast<uint32_t>(y);
    // The sums are unsigned so that they wrap modulo 2^64, as operator* does. Only the low-by-low
    // product has bits below the result, so dropping them there floors the whole product. For -1
    // times HALF the terms are 0, -2^31, 0 and 2^31 - 1, which add up to -1.
    uint64_t r = static_cast<uint64_t>(xh * yh) << 32;
    r += static_cast<uint64_t>(xh) * yl;
    r += xl * static_cast<uint64_t>(yh);
    r += (xl * yl) >> 32;
    return static_cast<int64_t>(r);
}

// Division by the shift-and-subtract loop, step by step.
int64_t DivByLoop(int64_t xl, int64_t yl) {
    if (yl == 0) return -FInt::ONE;
    // Negating in unsigned arithmetic gives kMin its true magnitude 2^63, which a signed negation
    // could not represent.
    uint64_t remainder = xl >= 0 ? static_cast<uint64_t>(xl) : 0 - static_cast<uint64_t>(xl);
    uint64_t divider = yl >= 0 ? static_cast<uint64_t>(yl) : 0 - static_cast<uint64_t>(yl);
    uint64_t quotient = 0;
    // 32 fraction bits plus one extra low bit, which the final step uses for rounding.
    int bitPos = 33;
    // Each factor of 16 taken out of the divider is paid for with four positions of bitPos, so the
    // quotient is unchanged. For R(3) / FInt(2) the divider 2^33 shrinks to 2 and bitPos falls
    // from 33 to 1.
    while ((divider & 0xF) == 0 && bitPos >= 4) {
        divider >>= 4;
        bitPos -= 4;
    }
    const bool sameSign = ((xl ^ yl) & kMin) == 0;
    while (remainder != 0 && bitPos >= 0) {
        // Shifts out the leading zeros at once, so that one division yields many quotient bits,
        // but not past the last position wanted. The remainder is not 0 here, because the loop
        // condition has just tested it.
        int shift = std::countl_zero(remainder);
        if (shift > bitPos) shift = bitPos;
        remainder <<= shift;
        bitPos -= shift;
        const uint64_t div = remainder / divider;
        remainder %= divider;
        // Bits of div that the shift by bitPos would push out of 64 mean the quotient does not
        // fit. The bitPos > 0 test comes first because a shift by 64 would be undefined.
        if (bitPos > 0 && (div >> (64 - bitPos)) != 0) {
            return sameSign ? FInt::MaxValue.RawValue() : FInt::MinValue.RawValue();
        }
        quotient += div << bitPos;
        // The remainder is below the divider, which is at most 2^63, so doubling it cannot lose a
        // bit.
        remainder <<= 1;
        --bitPos;
    }
    // Rounds on the extra bit and applies the sign afterwards, so halves move away from zero. R(3)
    // / FInt(2) reaches here with quotient 3 and gives (3 + 1) >> 1 = 2; R(-1) / FInt(2) has
    // quotient 1 and gives -1.
    const int64_t result = static_cast<int64_t>((quotient + 1) >> 1);
    return sameSign ? result : -result;
}

// Division from its definition: |x| * 2^32 / |y| rounded half away from zero.
int64_t DivByDefinition(int64_t x, int64_t y) {
    if (y == 0) return -FInt::ONE;
    const unsigned __int128 a = x >= 0 ? static_cast<uint64_t>(x) : 0 - static_cast<uint64_t>(x);
    const unsigned __int128 d = y >= 0 ? static_cast<uint64_t>(y) : 0 - static_cast<uint64_t>(y);
    // The magnitude is at most 2^63, so the shifted dividend is at most 2^95 and the 128-bit type
    // holds it exactly.
    const unsigned __int128 n = a << 32;
    unsigned __int128 q = n / d;
    if ((n % d) * 2 >= d) ++q;
    const bool sameSign = (x < 0) == (y < 0);
    // Tested after rounding and before the sign is applied, so a negative quotient of exactly
    // -2^63 also becomes MinValue, although an int64_t could hold it; that bit pattern is NaN.
    if (q >= (static_cast<unsigned __int128>(1) << 63)) {
        return sameSign ? FInt::MaxValue.RawValue() : FInt::MinValue.RawValue();
    }
    return sameSign ? static_cast<int64_t>(q) : -static_cast<int64_t>(q);
}

// The digit-by-digit root in two passes, step by step.
int64_t SqrtByDigitLoop(int64_t raw) {
    // Expects raw >= 0: a negative value would be read as a huge unsigned one. The callers fold
    // negative inputs first.
    uint64_t num = static_cast<uint64_t>(raw);
    uint64_t result = 0;
    // Starts at the highest power of four in range and drops to the largest one not above num. For
    // num = 0 it drops to 0, which ends the search and skips the first pass.
    uint64_t bit = 1ULL << 62;
    while (bit > num) bit >>= 2;
    // The first pass finds the root of the raw value itself, and the second adds 16 more binary
    // digits for the 32 zero bits appended below it. Two passes keep the work within 64 bits,
    // where raw * 2^32 would not fit.
    for (int pass = 0; pass < 2; ++pass) {
        while (bit != 0) {
            // With root r so far and trial digit d, result holds 2 * r * d and bit holds d^2, so
            // their sum is what adding d to the root costs. Halving result moves it on to the next
            // digit, and adding bit records a digit that was taken.
            if (num >= result + bit) {
                num -= result + bit;
                result = (result >> 1) + bit;
            } else {
                result >>= 1;
            }
            bit >>= 2;
        }
        if (pass == 0) {
            // A remainder above 32 bits cannot be shifted by 32 without loss. This branch takes
            // the next digit, one half, before shifting: subtracting result covers the cross term
            // 2 * r * 0.5 and brings num below 2^32, and 0x80000000 is that half in the shifted
            // scale.
            if (num > 0xFFFFFFFFULL) {
                num -= result;
                num = (num << 32) - 0x80000000ULL;
                result = (result << 32) + 0x80000000ULL;
            } else {
                num <<= 32;
                result <<= 32;
            }
            bit = 1ULL << 30;
        }
    }
    // num is now n - r^2, and the nearest root is r + 1 exactly when that exceeds r.
    if (num > result) ++result;
    return static_cast<int64_t>(result);
}

// Nearest integer to sqrt(raw * 2^32).
int64_t SqrtByDefinition(int64_t raw) {
    const unsigned __int128 n = static_cast<unsigned __int128>(static_cast<uint64_t>(raw)) << 32;
    // n is below 2^95 and hi^2 is 2^96, so the upper bound holds from the start and the bisection
    // ends after 48 halvings.
    uint64_t lo = 0, hi = 1ULL << 48;  // floor root by bisection: lo^2 <= n < hi^2
    while (hi - lo > 1) {
        const uint64_t mid = lo + (hi - lo) / 2;
        (static_cast<unsigned __int128>(mid) * mid <= n ? lo : hi) = mid;
    }
    const uint64_t r0 = lo;
    uint64_t r = r0;
    // r <= sqrt(n) < r + 1; round up when n > (r + 0.5)^2 = r^2 + r + 0.25.
    if (n - static_cast<unsigned __int128>(r) * r > r) ++r;
    return static_cast<int64_t>(r);
}

// Random raw values spread over all magnitudes, with the extremes mixed in.
std::vector<int64_t> InterestingRaws(size_t count, uint64_t seed) {
    // The output of this engine is fixed by the C++ standard and is used directly, without a
    // library distribution, so a seed gives the same inputs on every platform and a failing pair
    // can be reproduced.
    std::mt19937_64 rng(seed);
    std::vector<int64_t> v = {0,
                              1,
                              -1,
                              2,
                              -2,
                              FInt::ONE,
                              -FInt::ONE,
                              FInt::HALF,
                              -FInt::HALF,
                              kMax,
                              kMin,
                              kMax - 1,
                              kMin + 1,
                              kMin + 2,
                              1LL << 32,
                              (1LL << 31) - 1,
                              1LL << 62,
                              -(1LL << 62),
                              0xFFFFFFFFLL,
                              -0xFFFFFFFFLL};
    // The twenty fixed values come first and are returned even when count is smaller.
    while (v.size() < count) {
        const uint64_t bits = rng();
        // A random shift makes small and large magnitudes about equally likely; unshifted 64-bit
        // values would nearly all be huge and would rarely exercise small operands.
        const int shift = static_cast<int>(rng() % 64);
        int64_t value = static_cast<int64_t>(bits >> shift);
        // The unsigned negation keeps kMin, which can appear when shift is 0, from overflowing.
        if (rng() & 1) value = static_cast<int64_t>(0 - static_cast<uint64_t>(value));
        v.push_back(value);
    }
    return v;
}

// ---- Shared values ---------------------------------------------------------

TEST(FIntConstants, SharedValuesHaveTheirRawValues) {
    struct Case {
        const char* name;
        FInt value;
        int64_t raw;
    };
    // The quotients are rounded to nearest: 2^32 / 10 is 429496729.6, so EN1 ends in 730, while
    // 2^32 / 1000 is 4294967.296, so EN3 is 4294967. PiTimes2 is one raw unit more than twice Pi,
    // so the two forms are not interchangeable.
    const Case cases[] = {
        {"MaxValue", FInt::MaxValue, 9223372036854775806LL},
        {"MinValue", FInt::MinValue, -9223372036854775806LL},
        {"One", FInt::One, 4294967296LL},
        {"Ten", FInt::Ten, 42949672960LL},
        {"Half", FInt::Half, 2147483648LL},
        {"Zero", FInt::Zero, 0},
        {"PositiveInfinity", FInt::PositiveInfinity, kMax},
        {"NegativeInfinity", FInt::NegativeInfinity, kMin + 1},
        {"NaN", FInt::NaN, kMin},
        {"EN1", FInt::EN1, 429496730},
        {"EN2", FInt::EN2, 42949673},
        {"EN3", FInt::EN3, 4294967},
        {"EN4", FInt::EN4, 429497},
        {"EN5", FInt::EN5, 42950},
        {"EN6", FInt::EN6, 4295},
        {"EN7", FInt::EN7, 429},
        {"EN8", FInt::EN8, 43},
        {"Epsilon", FInt::Epsilon, 4294967},
        {"Pi", FInt::Pi, 13493037704LL},
        {"PiOver2", FInt::PiOver2, 6746518852LL},
        {"PiTimes2", FInt::PiTimes2, 26986075409LL},
        {"PiInv", FInt::PiInv, 1367130551},
        {"PiOver2Inv", FInt::PiOver2Inv, 2734261102LL},
        {"Deg2Rad", FInt::Deg2Rad, 74961321},
        {"Rad2Deg", FInt::Rad2Deg, 246083499217LL},
        {"LutInterval", FInt::LutInterval, 562946081331096LL},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.RawValue(), c.raw) << c.name;
}

TEST(FIntConstants, DecimalConversionGivesThePiInverses) {
    EXPECT_EQ(FInt::FromDecimal("0.3183098861837906715377675267").RawValue(), FInt::PiInv.RawValue());
    EXPECT_EQ(FInt::FromDecimal("0.6366197723675813430755350535").RawValue(), FInt::PiOver2Inv.RawValue());
    EXPECT_EQ(FInt::FromDecimal("-1.5").RawValue(), -3 * FInt::HALF);
    EXPECT_EQ(FInt::FromDecimal("0.5").RawValue(), FInt::HALF);
    EXPECT_EQ(FInt::FromDecimal("2147483647").RawValue(), 2147483647LL * FInt::ONE);
    // Not saturation: the fraction is short of 1 by 1e-11, which is 0.04 raw units, so truncation
    // leaves 2^32 - 1 in the low word and the result is kMax itself rather than MaxValue.
    EXPECT_EQ(FInt::FromDecimal("2147483647.99999999999").RawValue(), FInt::MAX_VALUE);
    // 2^31 and more saturate instead of wrapping to the other sign; -2^31 is exact.
    EXPECT_EQ(FInt::FromDecimal("2147483648"), FInt::MaxValue);
    EXPECT_EQ(FInt::FromDecimal("3000000000.5"), FInt::MaxValue);
    EXPECT_EQ(FInt::FromDecimal("123456789012345678901234567890"), FInt::MaxValue);
    // The expected raw value is kMin + 2, because the bit pattern of -2^31 is kMin, the NaN
    // sentinel.
    EXPECT_EQ(FInt::FromDecimal("-2147483648"), FInt::MinValue);
    EXPECT_EQ(FInt::FromDecimal("-2147483649"), FInt::MinValue);
    FInt out;
    EXPECT_FALSE(FInt::TryFromDecimal("1.2.3", out));
    EXPECT_FALSE(FInt::TryFromDecimal("", out));
    EXPECT_FALSE(FInt::TryFromDecimal("abc", out));
    // -6442450944 is -1.5 * 2^32.
    EXPECT_EQ(FInt::FromRaw(-6442450944LL).ToDecimal(), "-1.5");
    EXPECT_EQ(FInt::FromRaw(1).ToDecimal(), std::string(FInt::Precision));
}

// ---- Conversions -----------------------------------------------------------

TEST(FIntConversion, IntoFInt) {
    EXPECT_EQ(FInt(3).RawValue(), 3 * FInt::ONE);
    EXPECT_EQ(FInt(-1).RawValue(), -FInt::ONE);
    EXPECT_EQ(FInt(int64_t{1} << 32).RawValue(), 0);  // only the low 32 bits survive
    EXPECT_EQ(FInt((int64_t{1} << 32) + 5).RawValue(), 5 * FInt::ONE);
    // The float nearest to 0.1 is slightly larger and scales to exactly 429496736. The double
    // scales to about 429496729.6 and is truncated to 729, one less than EN1, which comes from a
    // rounding division.
    EXPECT_EQ(FInt(0.1f).RawValue(), 429496736);
    EXPECT_EQ(FInt(0.1).RawValue(), 429496729);
    EXPECT_EQ(FInt(-0.1).RawValue(), -429496729);  // truncation toward zero
    EXPECT_EQ(FInt::FromFloat(1024.25f).RawValue(), 1024 * FInt::ONE + FInt::ONE / 4);
}

TEST(FIntConversion, OutOfRangeFloatsSaturate) {
    const float bigF = 2147483648.0f;  // 2^31
    EXPECT_EQ(FInt::FromFloat(bigF), FInt::MaxValue);
    EXPECT_EQ(FInt::FromFloat(-bigF), FInt::MinValue);
    EXPECT_EQ(FInt::FromFloat(1e30f), FInt::MaxValue);
    // An infinite float becomes the largest finite value of its sign and not the infinity
    // sentinel. NaN is the one input here that maps to a sentinel.
    EXPECT_EQ(FInt::FromFloat(-INFINITY), FInt::MinValue);
    EXPECT_EQ(FInt::FromDouble(2147483648.0), FInt::MaxValue);
    EXPECT_EQ(FInt::FromDouble(-1e300), FInt::MinValue);
    EXPECT_EQ(FInt::FromDouble(INFINITY), FInt::MaxValue);
    EXPECT_EQ(FInt::FromDouble(NAN), FInt::NaN);
    // Just inside the range still converts exactly.
    EXPECT_EQ(FInt::FromDouble(2147483647.5).RawValue(), 2147483647LL * FInt::ONE + FInt::HALF);
    EXPECT_EQ(FInt::FromDouble(-2147483647.5).RawValue(), -(2147483647LL * FInt::ONE + FInt::HALF));
}

TEST(FIntConversion, OutOfFInt) {
    const FInt minusHalf = R(-FInt::HALF);
    // The conversion is an arithmetic shift, so it floors: -0.5 gives -1, where a C++ cast from
    // double would give 0.
    EXPECT_EQ(minusHalf.ToInt(), -1);
    EXPECT_EQ(minusHalf.ToLong(), -1);
    EXPECT_EQ(FInt::ToInt(FInt(7)), 7);
    EXPECT_EQ(static_cast<int64_t>(R(5 * FInt::ONE + 1)), 5);
    EXPECT_FLOAT_EQ(R(-3 * FInt::HALF).ToFloat(), -1.5f);
    EXPECT_DOUBLE_EQ(R(1).ToDouble(), std::ldexp(1.0, -32));
    // Survives the round trip because 429496736 is 13421773 * 32, whose significant bits fit the
    // 24 of a float.
    EXPECT_EQ(FInt(0.1f).ToFloat(), 0.1f);
    EXPECT_EQ(R(-3 * FInt::HALF).ToString(), "-1.5");
    EXPECT_EQ(FInt(100).ToString(), "100");
}

// ---- Arithmetic ------------------------------------------------------------

TEST(FIntArithmetic, DivisionVectors) {
    struct Case {
        FInt x, y;
        int64_t raw;
    };
    // 2 / 3 is 2863311530.67 in raw units and rounds to ...531, with the negative case mirrored.
    // R(1) and R(3) over 2 are exact halves and move away from zero. Dividing by Half doubles, so
    // MaxValue leaves the range and saturates. A zero divisor gives -1.0 whatever the dividend is.
    const Case cases[] = {
        {FInt(1), FInt(3), 1431655765},
        {FInt(2), FInt(3), 2863311531LL},
        {FInt(-2), FInt(3), -2863311531LL},
        {FInt(10), FInt(3), 14316557653LL},
        {R(1), FInt(2), 1},
        {R(-1), FInt(2), -1},
        {R(3), FInt(2), 2},
        {FInt(5), FInt(0), -FInt::ONE},
        {FInt(0), FInt(0), -FInt::ONE},
        {FInt(0), FInt(7), 0},
        {FInt::MaxValue, FInt::Half, FInt::MaxValue.RawValue()},
        {-FInt::MaxValue, FInt::Half, FInt::MinValue.RawValue()},
        {FInt::One, FInt::Ten, 429496730},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((c.x / c.y).RawValue(), c.raw) << c.x.RawValue() << " / " << c.y.RawValue();
    }
}

TEST(FIntArithmetic, MultiplicationFloorsAndWraps) {
    // The exact results are -0.5 and +0.5 raw units, and the floor takes them to -1 and 0, so a
    // product is not symmetric in sign the way a quotient is.
    EXPECT_EQ((R(-1) * FInt::Half).RawValue(), -1);
    EXPECT_EQ((R(1) * FInt::Half).RawValue(), 0);
    // The product is 2^32, whose raw form 2^64 wraps to 0.
    EXPECT_EQ((FInt(65536) * FInt(65536)).RawValue(), 0);
    EXPECT_EQ((FInt(3) * FInt(-4)).RawValue(), -12 * FInt::ONE);
    EXPECT_EQ(FInt::FastMul(FInt(6), FInt::Half), FInt(3));
}

TEST(FIntArithmetic, AddSubWrapAndOverflowFormsSaturate) {
    EXPECT_EQ((R(kMax) + R(1)).RawValue(), kMin);
    EXPECT_EQ((R(kMin) - R(1)).RawValue(), kMax);
    // Addition and subtraction saturate to the raw ends kMax and kMin, while OverflowMul below
    // stops at MaxValue and MinValue.
    EXPECT_EQ(FInt::OverflowAdd(R(kMax), R(1)).RawValue(), kMax);
    EXPECT_EQ(FInt::OverflowAdd(R(kMin), R(-1)).RawValue(), kMin);
    EXPECT_EQ(FInt::OverflowAdd(FInt(2), FInt(3)), FInt(5));
    EXPECT_EQ(FInt::OverflowSub(R(kMin), R(1)).RawValue(), kMin);
    EXPECT_EQ(FInt::OverflowSub(R(kMax), R(-1)).RawValue(), kMax);
    EXPECT_EQ(FInt::OverflowSub(FInt(2), FInt(3)), FInt(-1));

    bool overflow = false;
    EXPECT_EQ(FInt::AddOverflowHelper(kMax, 1, overflow), kMin);
    EXPECT_TRUE(overflow);
    // An addition that fits must leave an earlier overflow visible, which lets several additions
    // share one flag; the flag has to be reset before a new series.
    FInt::AddOverflowHelper(1, 1, overflow);
    EXPECT_TRUE(overflow) << "the helper never clears the flag";
}

TEST(FIntArithmetic, OverflowMulSaturatesAndOtherwiseMatchesProduct) {
    EXPECT_EQ(FInt::OverflowMul(FInt(65536), FInt(65536)), FInt::MaxValue);
    EXPECT_EQ(FInt::OverflowMul(FInt(-65536), FInt(65536)), FInt::MinValue);
    EXPECT_EQ(FInt::OverflowMul(FInt(-65536), FInt(-65536)), FInt::MaxValue);
    EXPECT_EQ(FInt::OverflowMul(FInt::MaxValue, FInt(2)), FInt::MaxValue);
    EXPECT_EQ(FInt::OverflowMul(FInt::MinValue, FInt(2)), FInt::MinValue);
    for (int64_t x : InterestingRaws(20000, 7)) {
        for (int64_t y : {int64_t{3}, FInt::HALF, -FInt::ONE, 5 * FInt::ONE + 17, int64_t{-12345}}) {
            const __int128 exact = (static_cast<__int128>(x) * y) >> 32;
            // Near and beyond the limits the result may be a saturated value instead of the floor,
            // so only products from kMin + 2 to kMax - 2 are compared.
            if (exact < kMin + 2 || exact > kMax - 2) continue;  // saturation region
            EXPECT_EQ(FInt::OverflowMul(R(x), R(y)).RawValue(), static_cast<int64_t>(exact))
                << x << " * " << y;
        }
    }
}

TEST(FIntArithmetic, RemainderAndItsTrappingCases) {
    EXPECT_EQ((FInt(7) % FInt(3)), FInt(1));
    EXPECT_EQ((FInt(-7) % FInt(3)), FInt(-1));  // sign of the dividend
    // The true quotient 2^63 does not fit, which makes a plain signed % undefined here; FastMod
    // returns 0 before reaching it.
    EXPECT_EQ((R(kMin) % R(-1)).RawValue(), 0);
    EXPECT_EQ(FInt::FastMod(R(kMin), R(-1)).RawValue(), 0);
    EXPECT_EQ(FInt::FastMod(FInt(5), FInt::Zero).RawValue(), 0);
}

TEST(FIntArithmetic, SignsAbsAndNegation) {
    // 2^63 has no positive counterpart in 64 bits. Negation and Abs answer MaxValue, whereas
    // FastAbs wraps and returns kMin, so its result can still be negative.
    EXPECT_EQ((-R(kMin)), FInt::MaxValue);
    EXPECT_EQ(FInt::Abs(R(kMin)), FInt::MaxValue);
    EXPECT_EQ(FInt::FastAbs(R(kMin)).RawValue(), kMin);
    EXPECT_EQ(FInt::FastAbs(FInt(-3)), FInt(3));
    EXPECT_EQ(FInt::Abs(FInt(-3)), FInt(3));
    EXPECT_EQ(FInt::Sign(FInt(-3)), -1);
    EXPECT_EQ(FInt::Sign(FInt::Zero), 0);
    EXPECT_EQ(FInt::Sign(R(1)), 1);
    EXPECT_TRUE(FInt::IsInfinity(FInt::PositiveInfinity));
    EXPECT_TRUE(FInt::IsInfinity(FInt::NegativeInfinity));
    EXPECT_FALSE(FInt::IsInfinity(FInt::MaxValue));
    EXPECT_TRUE(FInt::IsNaN(FInt::NaN));
}

TEST(FIntArithmetic, RoundingFamily) {
    // The values used are multiples of 1/4, which convert exactly, so the halves below are true
    // ties.
    auto F = [](double v) { return FInt::FromDouble(v); };
    EXPECT_EQ(FInt::Round(F(2.5)), FInt(2));
    EXPECT_EQ(FInt::Round(F(3.5)), FInt(4));
    // Floor gives -3 with a fraction of exactly one half; -3 is odd, so the result moves up to -2.
    // For -2.25 the fraction above -3 is 0.75 and rounds up to the same value.
    EXPECT_EQ(FInt::Round(F(-2.5)), FInt(-2));
    EXPECT_EQ(FInt::Round(F(-2.25)), FInt(-2));
    EXPECT_EQ(FInt::Round(F(2.75)), FInt(3));
    EXPECT_EQ(FInt::Floor(F(-0.5)), FInt(-1));
    EXPECT_EQ(FInt::Ceiling(F(-0.5)), FInt(0));
    EXPECT_EQ(FInt::Ceiling(F(1.25)), FInt(2));
    EXPECT_EQ(FInt::Ceiling(FInt(4)), FInt(4));
}

TEST(FIntArithmetic, SqrtVectorsAndNegativeArgument) {
    EXPECT_EQ(FInt::Sqrt(FInt::One), FInt::One);
    EXPECT_EQ(FInt::Sqrt(R(1)).RawValue(), 65536);
    EXPECT_EQ(FInt::Sqrt(FInt::Zero).RawValue(), 0);
    // The exact root is about 6074000999.95 raw units, so this value tells rounding to nearest
    // apart from truncation.
    EXPECT_EQ(FInt::Sqrt(FInt(2)).RawValue(), 6074001000LL);
    EXPECT_EQ(FInt::Sqrt(R(kMax)).RawValue(), 199032864766430LL);
    EXPECT_EQ(FInt::Sqrt(FInt(25)), FInt(5));
    EXPECT_THROW(FInt::Sqrt(R(-1)), std::out_of_range);
    try {
        FInt::Sqrt(R(-1));
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Negative value passed to Sqrt"), std::string::npos);
    }
}

// The comparison without the root answers exactly what comparing the root does, also at the
// rounding boundaries k^2 + k and one past them.
TEST(FIntArithmetic, SqrtAtMostAgreesWithComparingTheRoot) {
    std::vector<std::pair<int64_t, int64_t>> cases;
    for (int64_t x : InterestingRaws(3000, 7)) {
        // Sqrt throws for negative arguments, so they are mirrored. kMin has no mirror image and
        // is replaced by kMax.
        if (x < 0) x = x == kMin ? kMax : -x;
        const int64_t root = FInt::Sqrt(R(x)).RawValue();
        for (int64_t d : {-2, -1, 0, 1, 2}) cases.emplace_back(x, root + d);
        cases.emplace_back(x, 0);
        // Negative for every root, including 0, so it checks that a limit below zero is answered
        // with false.
        cases.emplace_back(x, -root - 1);
        cases.emplace_back(x, kMax);
    }
    // n = raw * 2^32 lands on k^2 + k and k^2 + k + 1 for k a multiple of 2^16.
    for (int64_t k : {int64_t{1} << 16, int64_t{3} << 20, int64_t{12345} << 16}) {
        const auto kk = static_cast<unsigned __int128>(k);
        const auto raw = static_cast<int64_t>((kk * kk + kk) >> 32);
        for (int64_t x : {raw - 1, raw, raw + 1})
            for (int64_t d : {-1, 0, 1}) cases.emplace_back(x, k + d);
    }
    for (const auto& [x, k] : cases)
        ASSERT_EQ(FInt::SqrtAtMost(R(x), R(k)), FInt::Sqrt(R(x)) <= R(k)) << x << " " << k;
    EXPECT_THROW(FInt::SqrtAtMost(R(-1), FInt::One), std::out_of_range);
}

TEST(FIntArithmetic, ComparisonAndIdentity) {
    EXPECT_LT(FInt(-1), FInt(1));
    EXPECT_GE(FInt(1), FInt(1));
    EXPECT_EQ(FInt(2).CompareTo(FInt(3)), -1);
    EXPECT_EQ(FInt(3).CompareTo(FInt(3)), 0);
    // An integer argument selects the overload that takes a raw value, so the 1.0 on the left is
    // compared with ONE and not with 1.
    EXPECT_TRUE(FInt(1).Equals(FInt::ONE));
    EXPECT_TRUE(FInt(1).More(FInt::ONE - 1));
    EXPECT_TRUE(FInt(1).LessEquals(FInt::ONE));
    // The two 32-bit halves are combined by exclusive or: 5 ^ 3 = 6.
    EXPECT_EQ(R(0x0000000500000003LL).GetHashCode(), 6);
    EXPECT_EQ(FInt::CountLeadingZeroes(1), 63);
    EXPECT_EQ(FInt::CountLeadingZeroes(0x0800000000000000ULL), 4);
}

// ---- Differential tests against the references ----------------------------

TEST(FIntDifferential, MultiplicationMatchesSplitWordsAnd128BitFloor) {
    const auto xs = InterestingRaws(2000, 1);
    const auto ys = InterestingRaws(1000, 2);
    // Crosses two million pairs, among them each pairing of the fixed extremes. ASSERT stops at
    // the first mismatch, which keeps a broken operator from printing a line for every pair.
    for (int64_t x : xs) {
        for (int64_t y : ys) {
            const int64_t got = (R(x) * R(y)).RawValue();
            const int64_t floor128 = static_cast<int64_t>(
                static_cast<uint64_t>(static_cast<unsigned __int128>((static_cast<__int128>(x) * y) >> 32)));
            ASSERT_EQ(got, MulBySplitWords(x, y)) << x << " * " << y;
            ASSERT_EQ(got, floor128) << x << " * " << y;
        }
    }
}

TEST(FIntDifferential, DivisionMatchesLoopAndDefinition) {
    const auto xs = InterestingRaws(2000, 3);
    const auto ys = InterestingRaws(1000, 4);
    for (int64_t x : xs) {
        for (int64_t y : ys) {
            // The fixed inputs contain 0 and kMin on both sides, so the zero divisor, saturation
            // and the 2^63 magnitude are compared as well.
            const int64_t got = (R(x) / R(y)).RawValue();
            ASSERT_EQ(got, DivByLoop(x, y)) << x << " / " << y;
            ASSERT_EQ(got, DivByDefinition(x, y)) << x << " / " << y;
        }
    }
}

TEST(FIntDifferential, SqrtMatchesDigitLoopAndNearestRoot) {
    std::vector<int64_t> xs = InterestingRaws(2000000, 5);
    // Perfect squares and their neighbours, where an estimate is most likely off by one.
    for (uint64_t r : {1ULL, 65535ULL, 65536ULL, 4294967295ULL, 3037000499ULL, 199032864766430ULL}) {
        const unsigned __int128 sq = static_cast<unsigned __int128>(r) * r;
        // The root is taken of raw * 2^32, so the square is shifted down by 32 to find the raw
        // value next to it. The small roots give raws near 0, and the negative neighbours are
        // mirrored in the loop below.
        const int64_t raw = static_cast<int64_t>(sq >> 32);
        for (int64_t d = -2; d <= 2; ++d) xs.push_back(raw + d);
    }
    for (int64_t x : xs) {
        if (x < 0) x = x == kMin ? kMax : -x;
        const int64_t got = FInt::Sqrt(R(x)).RawValue();
        ASSERT_EQ(got, SqrtByDigitLoop(x)) << x;
        ASSERT_EQ(got, SqrtByDefinition(x)) << x;
    }
}

// ---- Tables and trigonometry -----------------------------------------------

uint64_t Fnv1a(const int64_t* data, int n) {
    uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < n; ++i) {
        uint64_t v = static_cast<uint64_t>(data[i]);
        // Feeds the bytes from low to high by shifting the value instead of reading memory, so the
        // hash does not depend on the byte order of the machine. The pinned hashes hold only for
        // this order and these two constants.
        for (int b = 0; b < 8; ++b) {
            h ^= (v >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    }
    return h;
}

TEST(FIntTables, EntriesAndPinnedHashes) {
    const int64_t* sinLut = FInt::SinLut();
    const int64_t* acosLut = FInt::AcosLut();
    const int64_t* tanLut = FInt::TanLut();
    const int last = FInt::LUT_SIZE - 1;
    EXPECT_EQ(sinLut[0], 0);
    // One step is (pi / 2) / 205886, about 32768.2 raw units, and the sine of so small an angle is
    // nearly the angle. Three steps make about 98304.7, stored as 98304.
    EXPECT_EQ(sinLut[1], 32768);
    EXPECT_EQ(sinLut[2], 65536);
    EXPECT_EQ(sinLut[3], 98304);
    EXPECT_EQ(sinLut[last], 4294967296LL);
    EXPECT_EQ(acosLut[0], 6746518852LL);
    // This table is indexed by the cosine from 0 to 1 and not by an angle: a step of 1 / 205886 is
    // about 20861 raw units, which is how far the entry falls below pi / 2.
    EXPECT_EQ(acosLut[1], 6746497991LL);
    EXPECT_EQ(acosLut[2], 6746477130LL);
    EXPECT_EQ(acosLut[last], 0);
    EXPECT_EQ(tanLut[0], 0);
    EXPECT_EQ(tanLut[1], 32768);
    EXPECT_EQ(tanLut[3], 98304);
    EXPECT_EQ(tanLut[last - 1], 562946081303480LL);
    // The tangent has no finite value at pi / 2, so the last entry is the raw maximum, while the
    // one before it is only about 131071.1.
    EXPECT_EQ(tanLut[last], kMax);
    // The tables are built in integers, never by the C library; these pin every entry.
    EXPECT_EQ(Fnv1a(sinLut, FInt::LUT_SIZE), 5812016330618551003ULL) << "SinLut hash";
    EXPECT_EQ(Fnv1a(acosLut, FInt::LUT_SIZE), 3168102037519779055ULL) << "AcosLut hash";
    EXPECT_EQ(Fnv1a(tanLut, FInt::LUT_SIZE), 6041819200558758569ULL) << "TanLut hash";
}

// The tables in use (embedded by the build where it wrote them) are, entry for entry, what the
// defining formulas give in this process.
TEST(FIntTables, TheTablesInUseAreThoseTheFormulasGive) {
    // One heap block for the three tables, about 4.9 MB, which could be too much for a thread's
    // stack.
    const auto built = std::make_unique<int64_t[]>(3 * static_cast<std::size_t>(FInt::LUT_SIZE));
    int64_t* const sinLut = built.get();
    int64_t* const acosLut = sinLut + FInt::LUT_SIZE;
    int64_t* const tanLut = acosLut + FInt::LUT_SIZE;
    FInt::BuildLuts(sinLut, acosLut, tanLut);
    const struct {
        const char* name;
        const int64_t* inUse;
        const int64_t* formulas;
    } tables[] = {
        {"sin", FInt::SinLut(), sinLut}, {"acos", FInt::AcosLut(), acosLut}, {"tan", FInt::TanLut(), tanLut}};
    for (const auto& t : tables) {
        // Counts the differences and remembers the first, so a wrong table yields one message
        // instead of up to 205887.
        int differing = 0, first = -1;
        for (int i = 0; i < FInt::LUT_SIZE; ++i) {
            if (t.inUse[i] == t.formulas[i]) continue;
            if (first < 0) first = i;
            ++differing;
        }
        EXPECT_EQ(differing, 0) << t.name << " first differs at entry " << first;
    }
}

TEST(FIntTrig, SineAndCosine) {
    EXPECT_EQ(FInt::Sin(FInt::Zero).RawValue(), 0);
    EXPECT_EQ(FInt::Sin(FInt::Pi).RawValue(), 0);
    EXPECT_EQ(FInt::Sin(-FInt::Pi).RawValue(), 0);
    EXPECT_EQ(FInt::Sin(FInt::PiOver2), FInt::One);
    EXPECT_EQ(FInt::Sin(-FInt::PiOver2), -FInt::One);
    EXPECT_EQ(FInt::Sin(FInt::One).RawValue(), 3614088617LL);
    EXPECT_EQ(FInt::Sin(-FInt::PiTimes2).RawValue(), 0);
    EXPECT_EQ(FInt::Cos(FInt::Zero), FInt::One);
    EXPECT_EQ(FInt::Cos(FInt::Pi), -FInt::One);
    EXPECT_EQ(FInt::Cos(FInt::PiOver2).RawValue(), 0);
    EXPECT_EQ(FInt::Cos(FInt::One).RawValue(), 2320583448LL);
    // 17704 raw units, about 4.1e-6, away from Sin of the same angle, so swapping one function for
    // the other changes simulation results.
    EXPECT_EQ(FInt::FastSin(FInt::One).RawValue(), 3614106321LL);
    EXPECT_EQ(FInt::FastCos(FInt::Zero), FInt::One);
    bool h = false, v = false;
    // An angle 5 raw units past pi folds to 5 with only the vertical flag set, in line with sin(pi
    // + t) = -sin(t).
    EXPECT_EQ(FInt::ClampSinValue(FInt::PI + 5, h, v), 5);
    EXPECT_TRUE(v);
    EXPECT_FALSE(h);
}

TEST(FIntTrig, Tangent) {
    EXPECT_EQ(FInt::Tan(FInt::Zero).RawValue(), 0);
    // One raw unit short of 1.0, so code must not expect exact equality with One at this angle.
    EXPECT_EQ(FInt::Tan(FInt::Pi / FInt(4)).RawValue(), 4294967295LL);
    EXPECT_EQ(FInt::Tan(FInt::One).RawValue(), 6689015243LL);
    EXPECT_EQ(FInt::Tan(-FInt::One).RawValue(), -6689015243LL);
    const FInt nearQuarter = FInt::Tan(FInt::PiOver2);
    // At pi / 2 the result is huge but stays below kMax, so it is not mistaken for
    // PositiveInfinity.
    EXPECT_GT(nearQuarter.RawValue(), 2147483647LL * FInt::ONE);
    EXPECT_LT(nearQuarter.RawValue(), kMax);
}

TEST(FIntTrig, ArcCosineAndArcSine) {
    EXPECT_EQ(FInt::Acos(FInt::Zero).RawValue(), 6746518852LL);
    EXPECT_EQ(FInt::Acos(FInt::One).RawValue(), 0);
    EXPECT_EQ(FInt::Acos(-FInt::One), FInt::Pi);
    EXPECT_EQ(FInt::Acos(FInt::Half).RawValue(), 4497679234LL);
    // Mirrored as Pi - Acos(Half): 13493037704 - 4497679234 = 8995358470. Asin(Half) below is
    // likewise PI_OVER_2 - 4497679234 = 2248839618.
    EXPECT_EQ(FInt::Acos(-FInt::Half).RawValue(), 8995358470LL);
    EXPECT_EQ(FInt::Acos(FInt(2)).RawValue(), 0);
    EXPECT_EQ(FInt::Acos(FInt(-2)), FInt::Pi);
    EXPECT_EQ(FInt::Asin(FInt::Half).RawValue(), 2248839618LL);
    // Large arguments stay on the table instead of indexing past it.
    for (FInt big :
         {FInt(11000), FInt(-11000), FInt::MaxValue, FInt::MinValue, FInt::NaN, FInt::PositiveInfinity}) {
        const FInt a = FInt::Acos(big);
        // The sentinels are judged by their raw sign like ordinary numbers: NaN is the most
        // negative raw value and therefore gives Pi.
        EXPECT_EQ(a, big > FInt::Zero ? FInt::Zero : FInt::Pi) << big.RawValue();
    }
}

TEST(FIntTrig, ArcTangent) {
    // Atan2 is an approximation: pi / 4 would be 3373259426, so this is about 0.004 radians too
    // large. The pinned value fixes that error, and the sweep in the next test allows 0.006 for
    // it.
    EXPECT_EQ(FInt::Atan2(FInt(1), FInt(1)).RawValue(), 3391075653LL);
    EXPECT_EQ(FInt::Atan2(FInt(2), FInt(1)).RawValue(), 4739524789LL);
    EXPECT_EQ(FInt::Atan2(FInt(0), FInt(-1)), FInt::Pi);
    EXPECT_EQ(FInt::Atan2(FInt(1), FInt(0)), FInt::PiOver2);
    EXPECT_EQ(FInt::Atan2(FInt(-1), FInt(0)), -FInt::PiOver2);
    EXPECT_EQ(FInt::Atan2(FInt(0), FInt(0)), FInt::Zero);
    // The value for (1, 1) minus Pi: 3391075653 - 13493037704.
    EXPECT_EQ(FInt::Atan2(FInt(-1), FInt(-1)).RawValue(), -10101962051LL);
    EXPECT_EQ(FInt::Atan(FInt(1)), FInt::Atan2(FInt(1), FInt::One));
}

TEST(FIntTrig, ArcTangentOfSteepDirectionsStaysInRange) {
    const FInt tiny = FInt::FromDouble(1.5e-5);
    struct Case {
        FInt y, x;
        double expected;
    };
    // In each case y / x, or its square, passes 2^31 and leaves the range of FInt: 1 / 1.5e-5 is
    // about 66667, whose square is 4.4e9.
    const Case cases[] = {
        {FInt(1), tiny, M_PI / 2},        {FInt(1), -tiny, M_PI / 2},   {FInt(-1), tiny, -M_PI / 2},
        {FInt(-1), -tiny, -M_PI / 2},     {FInt(1000), R(1), M_PI / 2}, {FInt(-1000), R(-1), -M_PI / 2},
        {FInt(50000), FInt(1), M_PI / 2},
    };
    for (const Case& c : cases) {
        const double got = FInt::Atan2(c.y, c.x).ToDouble();
        EXPECT_NEAR(got, c.expected, 0.001) << c.y.ToDouble() << ", " << c.x.ToDouble();
    }
    // Sweep every direction: the result is always within -pi..pi and close to atan2.
    for (int i = -1800; i <= 1800; ++i) {
        const double a = i * M_PI / 1800.0;
        const FInt y = FInt::FromDouble(std::sin(a) * 1000.0);
        const FInt x = FInt::FromDouble(std::cos(a) * 1000.0);
        const double got = FInt::Atan2(y, x).ToDouble();
        ASSERT_LE(std::abs(got), M_PI + 1e-6) << i;
        // The reference uses the converted coordinates and not the angle a. At i = -1800 the tiny
        // negative sine truncates to raw 0, so both functions see (0, -1000) and answer +pi, where
        // a itself is -pi.
        ASSERT_NEAR(got, std::atan2(y.ToDouble(), x.ToDouble()), 0.006) << i;
    }
}

}  // namespace
}  // namespace naval
