/*
 * Checks limits and curves by exact equality, with no tolerance, so a change of one raw unit in a
 * covered result fails the test.
 */
#include "math/FSMath.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

namespace naval {
namespace {

FInt F(double v) { return FInt::FromDouble(v); }

TEST(FSMath, LimitsAndLerp) {
    EXPECT_EQ(FSMath::Clamp(FInt(5), FInt(1), FInt(3)), FInt(3));
    EXPECT_EQ(FSMath::Clamp(FInt(0), FInt(1), FInt(3)), FInt(1));
    EXPECT_EQ(FSMath::Clamp(FInt(2), FInt(3), FInt(1)), FInt(3));  // min wins
    EXPECT_EQ(FSMath::Lerp(FInt(0), FInt(10), FInt::Half), FInt(5));
    EXPECT_EQ(FSMath::Lerp(FInt(0), FInt(10), FInt(2)), FInt(20));
    EXPECT_EQ(FSMath::Max(FInt(-1), FInt(2)), FInt(2));
    EXPECT_EQ(FSMath::Min(FInt(-1), FInt(2)), FInt(-1));
    // 1 + (3 - 1) * 1/2 + (5 - 1) * 1/2 = 4.
    EXPECT_EQ(FSMath::Barycentric(FInt(1), FInt(3), FInt(5), FInt::Half, FInt::Half), FInt(4));
}

TEST(FSMath, CurvesHitTheirEndsExactly) {
    // The tangents are nonzero and unequal, so a tangent term left over at either end would show.
    const FInt p1 = F(1.3), t1 = F(-0.7), p2 = F(4.1), t2 = F(2.2);
    EXPECT_EQ(FSMath::Hermite(p1, t1, p2, t2, FInt::Zero), p1);
    EXPECT_EQ(FSMath::Hermite(p1, t1, p2, t2, FInt::One), p2);
    // The cubic is 2 + 12 * 1/4 - 8 * 1/8 = 4.
    EXPECT_EQ(FSMath::SmoothStep(FInt(2), FInt(6), FInt::Half), FInt(4));
    // The amount 3 is clamped to 1, which takes Hermite's early return of its end point.
    EXPECT_EQ(FSMath::SmoothStep(FInt(2), FInt(6), FInt(3)), FInt(6));
    // Catmull-Rom through evenly spaced points is the straight line.
    EXPECT_EQ(FSMath::CatmullRom(FInt(0), FInt(1), FInt(2), FInt(3), FInt::Half), F(1.5));
    EXPECT_EQ(FSMath::CatmullRom(FInt(0), FInt(1), FInt(2), FInt(3), FInt::Zero), FInt(1));
    // The halving is an arithmetic shift: the floor of an odd negative raw sum.
    EXPECT_EQ(FSMath::CatmullRom(FInt::Zero, FInt::FromRaw(-1), FInt::Zero, FInt::Zero, FInt::Zero).RawValue(), -1);
}

}  // namespace
}  // namespace naval
