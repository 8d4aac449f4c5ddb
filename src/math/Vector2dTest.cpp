/*
 * Pins the arithmetic of Vector2d to exact raw results, and uses tolerances only where short
 * vectors are rescaled. The exact values also record which formula is in use, since a reciprocal
 * and a true division can differ in the last place.
 */
#include "math/Vector2d.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

#include "math/Vector3d.h"

namespace naval {
namespace {

// R counts in raw units of 2^-32 and V below in whole units, so V(1, 0) holds raw 4294967296 in x.
FInt R(int64_t raw) { return FInt::FromRaw(raw); }
Vector2d V(int x, int y) { return Vector2d(FInt(x), FInt(y)); }

TEST(Vector2d, NormalisationVectors) {
    // The length is 5 and 1/5 is stored as raw 858993459; three and four times that are the values
    // expected.
    EXPECT_EQ(Vector2d::Normalize(V(3, 4)), Vector2d(R(2576980377LL), R(3435973836LL)));
    EXPECT_EQ(V(1, 0).normalized(), V(1, 0));
    EXPECT_EQ(V(0, 0).normalized(), V(0, 0));
    Vector2d v = V(0, -4);
    v.Normalize();
    EXPECT_EQ(v, V(0, -1));
    Vector2d out;
    Vector2d::Normalize(V(3, 4), out);
    EXPECT_EQ(out, Vector2d::Normalize(V(3, 4)));
}

TEST(Vector2d, ShortVectorsNormaliseToTheirOwnDirection) {
    // Squared lengths below one raw unit: without rescaling the reciprocal of
    // the zero length (-1.0) would turn these around.
    const Vector2d cases[] = {
        {R(1), R(0)}, {R(-3), R(4)}, {R(65535), R(-65535)}, {R(0), R(-7)}, {R(40000), R(30000)},
    };
    // 65535 is the largest magnitude whose square, 4294836225, is still below 2^32 and so
    // truncates to zero. A positive dot product rules out a reversed vector, and the sign checks
    // also require a zero component to stay zero.
    for (const Vector2d& v : cases) {
        const Vector2d n = v.normalized();
        EXPECT_GT(Vector2d::Dot(n, v).RawValue(), 0) << v.ToString();
        EXPECT_NEAR(n.magnitude().ToDouble(), 1.0, 1e-4) << v.ToString();
        EXPECT_EQ(FInt::Sign(n.x), FInt::Sign(v.x));
        EXPECT_EQ(FInt::Sign(n.y), FInt::Sign(v.y));
    }
    EXPECT_NEAR(Vector2d::Normalize(Vector2d(R(-3), R(4))).x.ToDouble(), -0.6, 1e-6);
}

TEST(Vector2d, DistanceDivisionAndProducts) {
    EXPECT_EQ(Vector2d::Distance(V(0, 0), V(3, 4)), FInt(5));
    EXPECT_EQ(Vector2d::DistanceSquared(V(1, 1), V(4, 5)), FInt(25));
    EXPECT_EQ(V(3, 4).magnitude(), FInt(5));
    // Division by a scalar multiplies by the reciprocal: one raw unit below 2/3.
    EXPECT_EQ(V(2, 2) / FInt(3), Vector2d(R(2863311530LL), R(2863311530LL)));
    EXPECT_EQ(V(6, 8) / V(2, 4), V(3, 2));
    EXPECT_EQ(V(2, 3) * V(4, 5), FInt(23));
    EXPECT_EQ(Vector2d::Multiply(V(2, 3), V(4, 5)), V(8, 15));
    EXPECT_EQ(FInt(2) * V(2, 3), V(4, 6));
    Vector2d s = V(2, 3);
    s.Scale(V(-1, 2));
    EXPECT_EQ(s, V(-2, 6));
}

TEST(Vector2d, Angles) {
    // Exactly 90 degrees would be raw 386547056640; the result is one unit less. 180 degrees is
    // also one unit short, and 45 degrees about 2600 units, or 6e-7 of a degree.
    EXPECT_EQ(Vector2d::Angle(V(1, 0), V(0, 1)).RawValue(), 386547056639LL);
    EXPECT_EQ(Vector2d::Angle(V(1, 0), V(1, 0)).RawValue(), 0);
    EXPECT_EQ(Vector2d::Angle(V(1, 0), V(-1, 0)).RawValue(), 773094113279LL);
    EXPECT_EQ(Vector2d::Angle(V(1, 0), V(1, 1)).RawValue(), 193273525741LL);
}

TEST(Vector2d, InterpolationLimitsAmount) {
    const FInt minusHalf = R(-FInt::HALF);
    EXPECT_EQ(Vector2d::Lerp(V(0, 0), V(10, 20), minusHalf), V(0, 0));
    EXPECT_EQ(Vector2d::Lerp(V(0, 0), V(10, 20), FInt(2)), V(10, 20));
    EXPECT_EQ(Vector2d::Lerp(V(0, 0), V(10, 20), FInt::Half), V(5, 10));
    EXPECT_EQ(Vector2d::LerpUnclamped(V(0, 0), V(10, 20), FInt(2)), V(20, 40));
    EXPECT_EQ(Vector2d::Clamp(V(5, -5), V(0, 0), V(3, 3)), V(3, 0));
}

TEST(Vector2d, IdentityConversionsAndSharedValues) {
    // The sum is -0.75, which rounds down to -1; truncation toward zero would give 0.
    EXPECT_EQ(Vector2d(FInt::FromDouble(1.5), FInt::FromDouble(-2.25)).GetHashCode(), -1);
    EXPECT_EQ(V(2, 7).ToVector3d(), Vector3d(2, 0, 7));
    EXPECT_EQ(V(2, 7).ToVector3d(FInt(3)), Vector3d(2, 3, 7));
    EXPECT_EQ(Vector3d(2, 3, 7).ToVector2d(), V(2, 7));
    EXPECT_EQ(Vector2d::up(), V(0, 1));
    EXPECT_EQ(Vector2d::left(), V(-1, 0));
    EXPECT_EQ(Vector2d::one(), V(1, 1));
    EXPECT_EQ(Vector2d(Vector2{1.5f, -2.0f}), Vector2d(FInt::FromDouble(1.5), FInt(-2)));
    EXPECT_EQ(V(1, -2).ToString(), "(1, -2)");
    EXPECT_NE(V(1, 2), V(2, 1));
}

}  // namespace
}  // namespace naval
