/*
 * Checks the whole-degree sine table of MathUtility and the functions built on it: sine and cosine
 * of any integer degree, rotation, quadrants, nearest-element search and the angle of a direction.
 * The table is verified first, against known raw values and the standard library's sine, and later
 * tests use its values as exact expected results. Comparisons are almost all exact, because
 * fixed-point results must match to the last raw unit. Raw values count steps of 2^-32, so
 * 2147483648 is one half.
 */
#include "math/MathUtility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

#include "math/testing/Printers.h"

namespace naval {
namespace {

FInt R(int64_t raw) {
    return FInt::FromRaw(raw);
}
FInt D(double v) {
    return FInt::FromDouble(v);
}

TEST(MathUtilityTrig, TableHoldsTheAuthoredSines) {
    const auto& values = MathUtility::SinValues();
    // The index is the degree itself, from 0 to 90; 30 and 90 hold exactly one half and one.
    const struct {
        int degree;
        int64_t raw;
    } samples[] = {{0, 0},           {1, 74957530},    {30, 2147483648}, {45, 3037000580},
                   {60, 3719550770}, {89, 4294313172}, {90, 4294967296}};
    for (const auto& s : samples) EXPECT_EQ(values[s.degree], R(s.raw)) << s.degree;

    // Strictly rising entries let a nearest-value search find one degree for each sine; two equal
    // neighbours would make the higher degree unreachable.
    for (int degree = 0; degree < 90; ++degree) EXPECT_LT(values[degree], values[degree + 1]) << degree;

    // The authored decimals are single-precision sines: they differ from the
    // nearest 7-digit decimals of the exact sines at these degrees only. This
    // catches a mistyped entry anywhere in the table.
    const std::set<int> differing = {13, 19, 26, 33, 35, 36, 48, 49, 51, 52, 55, 56, 64, 67, 73, 80, 81, 83};
    for (int degree = 1; degree < 90; ++degree) {
        char text[32];
        // Rounding to seven digits and parsing back rebuilds the decimal an entry would have if
        // taken from the exact sine; at 30 degrees the text is 0.5.
        std::snprintf(text, sizeof text, "%.7g", std::sin(degree * 3.141592653589793 / 180.0));
        const bool same = values[degree] == FInt::FromDouble(std::strtod(text, nullptr));
        // Works both ways: a listed degree that suddenly matches fails just like an unlisted one
        // that differs.
        EXPECT_EQ(same, differing.count(degree) == 0) << degree;
        // Bounds the listed degrees too, which the comparison above only requires to be different.
        EXPECT_NEAR(values[degree].ToDouble(), std::sin(degree * 3.141592653589793 / 180.0), 1.5e-7)
            << degree;
    }

    const auto& dic = MathUtility::SinDic();
    ASSERT_EQ(dic.size(), 91u);
    int expectedKey = 0;
    // Also checks that the walk visits the keys 0 to 90 in rising order without a gap.
    for (const auto& [degree, value] : dic) {
        EXPECT_EQ(degree, expectedKey++);
        EXPECT_EQ(value, values[degree]);
    }
}

TEST(MathUtilityTrig, FoldsAnyDegree) {
    const FInt one = FInt::One;
    const FInt halfValue = R(2147483648);
    // Covers each quadrant and its borders, negative degrees and more than one turn. The cosine of
    // 30 is the table's entry for 60, 3719550770.
    const struct {
        int deg;
        FInt sin, cos;
    } cases[] = {
        {0, FInt::Zero, one},
        {90, one, FInt::Zero},
        {180, FInt::Zero, -one},
        {270, -one, FInt::Zero},
        {-90, -one, FInt::Zero},
        {450, one, FInt::Zero},
        {-360, FInt::Zero, one},
        {30, halfValue, R(3719550770)},
        {150, halfValue, -R(3719550770)},
        {210, -halfValue, -R(3719550770)},
        {330, -halfValue, R(3719550770)},
        {-30, -halfValue, R(3719550770)},
        {120, R(3719550770), -halfValue},
        {300, -R(3719550770), halfValue},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtility::GetSinValue(c.deg), c.sin) << c.deg;
        EXPECT_EQ(MathUtility::GetCosValue(c.deg), c.cos) << c.deg;
    }
    // INT_MIN % 360 is -128, folded to 232.
    EXPECT_EQ(MathUtility::GetSinValue(INT_MIN), MathUtility::GetSinValue(232));
    // Folding has to come before any shift by 90, since 90 - INT_MIN does not fit in an int.
    EXPECT_EQ(MathUtility::GetCosValue(INT_MIN), MathUtility::GetCosValue(232));
    // INT_MAX % 360 is 127.
    EXPECT_EQ(MathUtility::GetSinValue(INT_MAX), MathUtility::GetSinValue(INT_MAX % 360));

    // Two full turns each way. The identities hold exactly, not approximately, because both sides
    // must end at the same table entry.
    for (int deg = -720; deg <= 720; ++deg) {
        ASSERT_EQ(MathUtility::GetCosValue(deg), MathUtility::GetSinValue(90 - deg)) << deg;
        ASSERT_EQ(MathUtility::GetSinValue(deg), -MathUtility::GetSinValue(-deg)) << deg;
        ASSERT_EQ(MathUtility::GetSinValue(deg), MathUtility::GetSinValue(deg + 360)) << deg;
    }
}

TEST(MathUtilityTrig, RotatesClockwiseFromTheOldPair) {
    // The expected pair is x cos + y sin and y cos - x sin. If y were computed from the already
    // changed x, (1, 1) by 45 would give about -0.29 instead of 0.
    const struct {
        FInt x, y;
        int angle;
        FInt ex, ey;
    } cases[] = {
        {FInt(1), FInt(0), 90, FInt(0), FInt(-1)},
        {FInt(0), FInt(1), 90, FInt(1), FInt(0)},
        {FInt(1), FInt(0), -90, FInt(0), FInt(1)},
        {FInt(1), FInt(0), 30, R(3719550770), R(-2147483648)},
        {FInt(2), FInt(3), 180, FInt(-2), FInt(-3)},
        // Both results come from the old values: (1, 1) by 45 is (2 sin 45, 0).
        {FInt(1), FInt(1), 45, R(6074001160), FInt(0)},
        // Products are floored: -1 raw times cos 30 is -1 raw, times sin 30 too.
        {R(-1), FInt(0), 30, R(-1), R(1)},
    };
    for (const auto& c : cases) {
        // Rotate2d writes its results into its arguments, so each case is copied first.
        FInt x = c.x, y = c.y;
        MathUtility::Rotate2d(x, y, c.angle);
        EXPECT_EQ(x, c.ex) << c.angle;
        EXPECT_EQ(y, c.ey) << c.angle;
    }
}

// The axes belong to fixed quadrants: +x, +y and the zero vector to 0, -x to 1 and -y to 2.
// Quadrant 3 needs a positive cosine with a negative sine.
TEST(MathUtilityTrig, Quadrants) {
    const struct {
        int cos, sin, q;
    } cases[] = {{0, 0, 0},  {1, 0, 0},  {0, 1, 0},   {-1, 0, 1},
                 {-1, 1, 1}, {0, -1, 2}, {-1, -1, 2}, {1, -1, 3}};
    for (const auto& c : cases) EXPECT_EQ(MathUtility::GetQuadrant(FInt(c.cos), FInt(c.sin)), c.q);
}

TEST(MathUtilityTrig, BinarySearchFindsTheNearestElement) {
    // The elements must be in ascending order. The value 26 is 4 from 30 and 6 from 20, so index 3
    // is expected, and values beyond either end give the end's index.
    const std::vector<FInt> arr = {FInt(0), FInt(10), FInt(20), FInt(30)};
    const struct {
        FInt value;
        int index;
    } cases[] = {
        {FInt(-5), 0},
        {FInt(0), 0},
        {FInt(4), 0},
        {FInt(5), 0},  // a tie goes to the smaller
        {R(FInt(5).RawValue() + 1), 1},
        {FInt(20), 2},
        {FInt(26), 3},
        {FInt(99), 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathUtility::BinarySearch(arr, c.value), c.index) << c.value.ToDouble();
    // An empty list also gives 0, so a caller must check the size before using the index.
    EXPECT_EQ(MathUtility::BinarySearch({}, FInt(3)), 0);
    const FInt single[] = {FInt(7)};
    EXPECT_EQ(MathUtility::BinarySearch(single, FInt(-100)), 0);
    EXPECT_EQ(MathUtility::BinarySearch(single, FInt(100)), 0);
    // Extreme values do not overflow the distance comparison.
    const FInt wide[] = {FInt::MinValue, FInt::MaxValue};
    EXPECT_EQ(MathUtility::BinarySearch(wide, R(-1000)), 0);
    EXPECT_EQ(MathUtility::BinarySearch(wide, R(1000)), 1);
}

TEST(MathUtilityTrig, AngleOfADirection) {
    // The nearest table degree to the sine's magnitude is placed by quadrant: 0.6 is nearest to
    // 37, which becomes 37, 180 - 37 = 143, 180 + 37 = 217 or 360 - 37 = 323. The result can
    // therefore be 360 as well as 0, and a caller that indexes by degree has to allow for both.
    const struct {
        FInt cos, sin;
        int degrees;
    } cases[] = {
        {FInt(-1), FInt(0), 180},
        {FInt(0), FInt(-1), 270},
        {FInt(0), FInt(1), 90},
        {FInt(0), FInt(0), 0},
        {FInt(1), FInt(0), 0},
        {D(0.8), D(0.6), 37},
        {D(-0.8), D(0.6), 143},
        {D(-0.8), D(-0.6), 217},
        {D(0.8), D(-0.6), 323},
        // Just below +x: quadrant 3, so 360 rather than 0.
        {FInt(1), R(-1), 360},
        // Halfway between the sines of 36 and 37 degrees: the smaller degree.
        {D(0.8), R(2554646977), 36},
        {D(0.8), R(2554646978), 37},
        {D(0.8), R(37478765), 0},
        {D(0.8), R(37478766), 1},
        // Not of unit length: the nearest sine, capped at 90.
        {FInt(2), FInt(2), 90},
        {FInt(-3), FInt(-5), 270},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtility::GetAngle(c.cos, c.sin), FInt(c.degrees))
            << c.cos.ToDouble() << ", " << c.sin.ToDouble();
        // The vector form takes x as the cosine and y as the sine.
        EXPECT_EQ(MathUtility::GetAngle(Vector2d(c.cos, c.sin)), FInt(c.degrees));
    }
    // Every whole degree's table direction maps back to that degree.
    for (int degree = 1; degree < 360; ++degree) {
        // Works because each table sine is its own nearest element. The loop stops at 359, as 360
        // has the same direction as 0 and would come back as 0.
        const FInt angle =
            MathUtility::GetAngle(MathUtility::GetCosValue(degree), MathUtility::GetSinValue(degree));
        EXPECT_EQ(angle, FInt(degree)) << degree;
    }
}

}  // namespace
}  // namespace naval
