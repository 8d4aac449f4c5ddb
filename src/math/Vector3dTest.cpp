/*
 * Checks Vector3d against small whole-number results that can be worked out by hand, and pins raw
 * values where rounding shows. It also fixes points where the type differs from Vector2d, such as
 * division per component and a Lerp that runs past its end.
 */
#include "math/Vector3d.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

namespace naval {
namespace {

FInt R(int64_t raw) { return FInt::FromRaw(raw); }

TEST(Vector3d, ArithmeticAndProducts) {
    const Vector3d a(1, 2, 3), b(4, -5, 6);
    EXPECT_EQ(a + b, Vector3d(5, -3, 9));
    EXPECT_EQ(a - b, Vector3d(-3, 7, -3));
    EXPECT_EQ(a * b, FInt(12));
    // The first component is 2 * 6 - 3 * -5 = 27; the dot product above is 4 - 10 + 18 = 12.
    EXPECT_EQ(a % b, Vector3d(27, 6, -13));
    EXPECT_EQ(Vector3d::Cross(Vector3d::right, Vector3d::up), Vector3d::forward);
    EXPECT_EQ(Vector3d::Scale(a, b), Vector3d(4, -10, 18));
    EXPECT_EQ(Vector3d::Min(a, b), Vector3d(1, -5, 3));
    EXPECT_EQ(Vector3d::Max(a, b), Vector3d(4, 2, 6));
    // Three divisions, not a reciprocal.
    EXPECT_EQ(Vector3d(2, 2, 2) / FInt(3), Vector3d(R(2863311531LL)));
    EXPECT_EQ(Vector3d::Lerp(Vector3d(0, 0, 0), Vector3d(2, 4, 6), FInt(2)), Vector3d(4, 8, 12));
    Vector3d s(1, 2, 3), t(7, 8, 9);
    Vector3d::Swap(s, t);
    EXPECT_EQ(s, Vector3d(7, 8, 9));
}

TEST(Vector3d, LengthNormalisationAndAngle) {
    EXPECT_EQ(Vector3d(2, 3, 6).magnitude(), FInt(7));
    EXPECT_EQ(Vector3d::Distance(Vector3d(1, 1, 1), Vector3d(3, 4, 7)), FInt(7));
    EXPECT_EQ(Vector3d(0, 0, 4).normalized(), Vector3d::forward);
    EXPECT_EQ(Vector3d(0, 0, 5).normalized(), Vector3d(R(0), R(0), R(4294967295LL)));  // 1/5 rounded, times 5
    EXPECT_EQ(Vector3d::zero.normalized(), Vector3d::zero);
    EXPECT_TRUE(Vector3d::zero.IsZero());
    // 70000 squared is 4900000000, just over 2^32, so the squared length is one raw unit and not
    // zero.
    EXPECT_FALSE(Vector3d(R(70000), R(0), R(0)).IsZero());
    // All three squares truncate to zero, so this vector takes the path through NormalizeShort.
    const Vector3d tiny(R(-2), R(1), R(3));
    const Vector3d n = tiny.normalized();
    EXPECT_GT(Vector3d::Dot(n, tiny).RawValue(), 0);
    EXPECT_NEAR(n.magnitude().ToDouble(), 1.0, 1e-4);
    EXPECT_EQ(Vector3d::Angle(Vector3d::right, Vector3d::forward).RawValue(), 386547056639LL);
}

TEST(Vector3d, TextHashAndSharedValues) {
    // 1.25 lies exactly between 1.2 and 1.3, and printf rounds such a tie to the even digit.
    EXPECT_EQ(Vector3d(FInt::FromDouble(1.25), FInt(-2), FInt(0)).ToString(), "(1.2, -2.0, 0.0)");
    EXPECT_EQ(Vector3d(1, 2, 3).GetHashCode(), 1 ^ 2 ^ 3);
    EXPECT_EQ(Vector3d::back, Vector3d(0, 0, -1));
    EXPECT_EQ(Vector3d::MaxValue.y, FInt::MaxValue);
    EXPECT_EQ(Vector3d::ZeroEpsilonSq, FInt::MaxValue);
    Vector3d v(1, 2, 3);
    v.Negate();
    EXPECT_EQ(v, Vector3d(-1, -2, -3));
    v.MakeZero();
    EXPECT_EQ(v, Vector3d::zero);
}

}  // namespace
}  // namespace naval
