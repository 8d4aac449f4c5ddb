/*
 * Pins the 3x3 matrix: look-at frames, both ways of inverting, arithmetic, rotation builders,
 * Euler angles, hash and text. Vectors are rows multiplied from the left here, which decides the
 * sign of the sines and the order of products. Where a function also has an overload that writes
 * to an out parameter, several tests run both forms and expect the same value. Exact comparison is
 * the default; ExpectNear is kept for results that pass through roots, trigonometry or long chains
 * of products.
 */
#include "math/FSMatrix.h"

#include <gtest/gtest.h>

#include "math/FSMath.h"
#include "math/FSQuaternion.h"
#include "math/testing/Printers.h"

namespace naval {
namespace {

// Makes a value from raw units, of which 4294967296 make up 1. It reaches single-bit differences
// that are awkward to write as decimals.
FInt R(int64_t raw) {
    return FInt::FromRaw(raw);
}
FInt F(double v) {
    return FInt::FromDouble(v);
}

// Lets the cases be written as three row vectors, in the order the nine-value constructor takes
// them.
FSMatrix Rows(const Vector3d& r1, const Vector3d& r2, const Vector3d& r3) {
    return {r1.x, r1.y, r1.z, r2.x, r2.y, r2.z, r3.x, r3.y, r3.z};
}

FSMatrix Diag(FInt a, FInt b, FInt c) {
    return {a, 0, 0, 0, b, 0, 0, 0, c};
}

// Copies the fields into arrays row by row, so a reported element 5 means M23.
void ExpectNear(const FSMatrix& actual, const FSMatrix& expected, double tolerance) {
    const FInt a[] = {actual.M11, actual.M12, actual.M13, actual.M21, actual.M22,
                      actual.M23, actual.M31, actual.M32, actual.M33};
    const FInt e[] = {expected.M11, expected.M12, expected.M13, expected.M21, expected.M22,
                      expected.M23, expected.M31, expected.M32, expected.M33};
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i].ToDouble(), e[i].ToDouble(), tolerance) << "element " << i;
}

void ExpectNear(const Vector3d& actual, const Vector3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x.ToDouble(), expected.x.ToDouble(), tolerance);
    EXPECT_NEAR(actual.y.ToDouble(), expected.y.ToDouble(), tolerance);
    EXPECT_NEAR(actual.z.ToDouble(), expected.z.ToDouble(), tolerance);
}

// The rows of each expected frame are right, up and forward. The cases cover a plain direction,
// one parallel to upwards, a zero direction and one that is not unit length.
TEST(FSMatrix, LookAtFrames) {
    struct Case {
        Vector3d forward;
        FSMatrix expected;
    };
    const Case cases[] = {
        {{0, 0, 1}, FSMatrix::Identity},
        {{1, 0, 0}, Rows({0, 0, -1}, {0, 1, 0}, {1, 0, 0})},
        // Forward along upwards: no right vector, hence no up either.
        {{0, 1, 0}, Rows({0, 0, 0}, {0, 0, 0}, {0, 1, 0})},
        {{0, 0, 0}, FSMatrix::Zero},
        {{0, 0, 4}, FSMatrix::Identity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString());
        EXPECT_EQ(FSMatrix::LookAt(c.forward, Vector3d::up), c.expected);
        FSMatrix out;
        // The result goes to a separate matrix, so the out form is checked on its own and not
        // through the returned value.
        FSMatrix::LookAt(c.forward, Vector3d::up, out);
        EXPECT_EQ(out, c.expected);
    }
    // The direction is target minus position: (4, -2, 7) - (1, 2, 3) = (3, -4, 4).
    EXPECT_EQ(FSMatrix::CreateFromLookAt({1, 2, 3}, {4, -2, 7}), FSMatrix::LookAt({3, -4, 4}, Vector3d::up));
    // The frame is orthonormal to the last bits for a general direction.
    const FSMatrix m = FSMatrix::LookAt({3, -4, 4}, Vector3d::up);
    // A product with its own transpose is the identity only if the rows have unit length and are
    // perpendicular to each other.
    ExpectNear(m * FSMatrix::Transpose(m), FSMatrix::Identity, 1e-6);
}

TEST(FSMatrix, InverseScalesCofactorsBy1024) {
    const FInt inf = FInt::PositiveInfinity;
    // The expected answer for a singular matrix: Inverse fills all nine elements with positive
    // infinity, even those whose cofactor is zero.
    const FSMatrix allInf{inf, inf, inf, inf, inf, inf, inf, inf, inf};
    struct Case {
        const char* name;
        FSMatrix matrix;
        FSMatrix expected;
    };
    const Case cases[] = {
        {"diagonal", Diag(2, 4, 8), Diag(F(0.5), F(0.25), F(0.125))},
        {"integer", Rows({1, 2, 3}, {0, 1, 4}, {5, 6, 0}), Rows({-24, 18, 5}, {20, -15, -4}, {-5, 4, 1})},
        {"identity", FSMatrix::Identity, FSMatrix::Identity},
        {"zero", FSMatrix::Zero, allInf},
        {"zero row", Rows({1, 2, 3}, {0, 0, 0}, {5, 6, 0}), allInf},
    };
    // The integer case has determinant -24 + 40 - 15 = 1, so its inverse consists of whole numbers
    // and can be compared exactly. The diagonal case divides by powers of two for the same reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FSMatrix::Inverse(c.matrix), c.expected);
        FSMatrix out;
        FSMatrix::Inverse(c.matrix, out);
        EXPECT_EQ(out, c.expected);
    }
    // Fixes the raw value behind PositiveInfinity, the largest int64_t, so it is an ordinary
    // number to later arithmetic.
    EXPECT_EQ(FSMatrix::Inverse(FSMatrix::Zero).M11.RawValue(), 9223372036854775807LL);
}

// Shows how Invert differs from Inverse: the two agree on regular matrices but not on singular
// ones, so callers cannot swap them freely.
TEST(FSMatrix, InvertThroughReciprocalOfDeterminant) {
    EXPECT_EQ(FSMatrix::Invert(Rows({1, 2, 3}, {0, 1, 4}, {5, 6, 0})),
              Rows({-24, 18, 5}, {20, -15, -4}, {-5, 4, 1}));
    EXPECT_EQ(FSMatrix::Invert(Diag(2, 4, 8)), Diag(F(0.5), F(0.25), F(0.125)));
    // Singular: the FInt reciprocal of 0 is -1, so the cofactors come back negated.
    EXPECT_EQ(FSMatrix::Invert(Diag(1, 1, 0)), Diag(0, 0, -1));
    FSMatrix out;
    FSMatrix::Invert(Diag(1, 1, 0), out);
    // The only non-zero cofactor of Diag(1, 1, 0) is 1 * 1 at M33, and the factor -1 turns it into
    // -1.
    EXPECT_EQ(out, Diag(0, 0, -1));
}

TEST(FSMatrix, DeterminantTraceAndArithmetic) {
    EXPECT_EQ(FSMatrix::Identity.Trace(), FInt(3));
    EXPECT_EQ(FSMatrix::Identity.Determinant(), FInt(1));
    EXPECT_EQ(Rows({1, 2, 3}, {0, 1, 4}, {5, 6, 0}).Determinant(), FInt(1));
    // Expanded along the first row this is 2 * (6 - 2) + 1 * (1 - 3) = 6. A determinant other than
    // 1 catches a lost factor.
    EXPECT_EQ(Rows({2, 0, 1}, {1, 3, 2}, {1, 1, 2}).Determinant(), FInt(6));

    const FSMatrix a = Rows({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    const FSMatrix b = Rows({1, 0, 2}, {0, 1, 0}, {-1, 0, 1});
    // The first row is (1 - 3, 2, 2 + 3) = (-2, 2, 5). The matrices do not commute, so swapped
    // operands would fail.
    EXPECT_EQ(a * b, Rows({-2, 2, 5}, {-2, 5, 14}, {-2, 8, 23}));
    EXPECT_EQ(FSMatrix::Multiply(a, b), a * b);
    EXPECT_EQ(a + b, Rows({2, 2, 5}, {4, 6, 6}, {6, 8, 10}));
    EXPECT_EQ(a - b, Rows({0, 2, 1}, {4, 4, 6}, {8, 8, 8}));
    // Halves of small whole numbers are exact in fixed point, so no tolerance is needed.
    EXPECT_EQ(FSMatrix::Multiply(a, FInt::Half),
              Rows({F(0.5), 1, F(1.5)}, {2, F(2.5), 3}, {F(3.5), 4, F(4.5)}));
    EXPECT_EQ(FSMatrix::Transpose(a), Rows({1, 4, 7}, {2, 5, 8}, {3, 6, 9}));
    FSMatrix out;
    FSMatrix::Add(a, b, out);
    EXPECT_EQ(out, a + b);
    FSMatrix::Transpose(a, out);
    EXPECT_EQ(out, FSMatrix::Transpose(a));

    // Row vector on the left.
    EXPECT_EQ(Vector3d::Transform({1, 2, 3}, a), Vector3d(30, 36, 42));
    // MinValue is the edge case: its expected magnitude is MaxValue, not a wrapped negative
    // number.
    FSMath::Absolute(Rows({-1, 2, -3}, {4, -5, 6}, {-7, 8, FInt::MinValue}), out);
    EXPECT_EQ(out, Rows({1, 2, 3}, {4, 5, 6}, {7, 8, FInt::MaxValue}));
}

TEST(FSMatrix, RotationBuildersAgreeWithQuaternions) {
    const FInt theta = F(0.6);
    const FInt c = FInt::Cos(theta), s = FInt::Sin(theta);
    const FSMatrix z = FSMatrix::CreateRotationZ(theta);
    // The plus sine stands in the first row because that row is the image of (1, 0, 0) when
    // vectors multiply from the left. In a column-vector matrix the two sines trade places.
    EXPECT_EQ(z, Rows({c, s, 0}, {-s, c, 0}, {0, 0, 1}));
    EXPECT_EQ(Vector3d::Transform(Vector3d::right, z), Vector3d(c, s, 0));
    EXPECT_EQ(FSMatrix::CreateRotationX(theta), Rows({1, 0, 0}, {0, c, s}, {0, -s, c}));
    EXPECT_EQ(FSMatrix::CreateRotationY(theta), Rows({c, 0, -s}, {0, 1, 0}, {s, 0, c}));
    // The axis-angle builder reproduces each single-axis builder bit for bit.
    EXPECT_EQ(FSMatrix::CreateFromAxisAngle(Vector3d::right, theta), FSMatrix::CreateRotationX(theta));
    EXPECT_EQ(FSMatrix::CreateFromAxisAngle(Vector3d::up, theta), FSMatrix::CreateRotationY(theta));
    EXPECT_EQ(FSMatrix::AngleAxis(theta, Vector3d::forward), z);

    // FSQuaternion::AngleAxis takes degrees while the matrix builders take radians, hence the
    // conversion. Going to degrees and back adds rounding, so the comparison has a tolerance.
    const FSQuaternion q = FSQuaternion::AngleAxis(theta * FInt::Rad2Deg, Vector3d::forward);
    ExpectNear(FSMatrix::CreateFromQuaternion(q), z, 1e-5);
    EXPECT_EQ(FSMatrix::CreateFromQuaternion(FSQuaternion::identity), FSMatrix::Identity);

    // v * M(q) turns v like q does; M(a * b) = M(b) * M(a).
    const FSQuaternion a = FSQuaternion::Euler(10, 20, 30), b = FSQuaternion::Euler(-40, 15, 5);
    const Vector3d v(1, -2, 3);
    ExpectNear(Vector3d::Transform(v, FSMatrix::CreateFromQuaternion(a)), a * v, 1e-6);
    // With row vectors, v * M(b) * M(a) applies b first, just as a * b does for quaternions. That
    // is why the factors change places.
    ExpectNear(FSMatrix::CreateFromQuaternion(a * b),
               FSMatrix::CreateFromQuaternion(b) * FSMatrix::CreateFromQuaternion(a), 1e-6);
    // Three different angles make a mix-up of yaw, pitch and roll visible.
    EXPECT_EQ(FSMatrix::CreateFromYawPitchRoll(F(0.2), F(0.3), F(0.4)),
              FSMatrix::CreateFromQuaternion(FSQuaternion::CreateFromYawPitchRoll(F(0.2), F(0.3), F(0.4))));
}

TEST(FSMatrix, EulerAnglesInDegrees) {
    // The arc tangent approximation is good to about 0.3 degrees.
    EXPECT_EQ(FSMatrix::Identity.eulerAngles(), Vector3d::zero);
    // One axis is turned at a time, so the other two angles must stay near zero and a result in
    // the wrong component is caught.
    ExpectNear(FSMatrix::CreateRotationZ(F(30) * FInt::Deg2Rad).eulerAngles(), Vector3d(0, 0, 30), 0.3);
    ExpectNear(FSMatrix::CreateRotationX(F(30) * FInt::Deg2Rad).eulerAngles(), Vector3d(30, 0, 0), 0.3);
    ExpectNear(FSMatrix::CreateRotationY(F(30) * FInt::Deg2Rad).eulerAngles(), Vector3d(0, 30, 0), 0.3);
}

TEST(FSMatrix, EqualityHashAndText) {
    // The text holds raw integers, not decimals, so 1 appears as 4294967296 and no digit is lost.
    EXPECT_EQ(FSMatrix::Identity.ToString(), "4294967296|0|0|0|4294967296|0|0|0|4294967296");
    EXPECT_EQ(Rows({R(-1), 0, 0}, {0, 0, 0}, {0, 0, R(5)}).ToString(), "-1|0|0|0|0|0|0|0|5");
    EXPECT_EQ(FSMatrix::Identity.GetHashCode(), 1);
    // The raw value has 1 in its upper 32 bits and 3 in its lower ones; folded with XOR they give
    // 2.
    EXPECT_EQ(Rows({R(0x100000003LL), 0, 0}, {0, 0, 0}, {0, 0, 0}).GetHashCode(), 2);
    EXPECT_TRUE(FSMatrix::InternalIdentity.Equals(FSMatrix::Identity));
    // One raw unit is enough to make matrices unequal, as equality has no tolerance.
    EXPECT_NE(FSMatrix::Identity, Diag(1, 1, R(FInt::ONE + 1)));
    EXPECT_EQ(FSMatrix(), FSMatrix::Zero);
}

}  // namespace
}  // namespace naval
