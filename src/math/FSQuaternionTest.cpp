/*
 * Checks how quaternions are built, converted, blended and combined against known results.
 * Expected values come in two strengths: exact equality on raw fixed-point values, which fails on
 * a change of a single raw unit, and a tolerance per component where two routes to the same result
 * differ in rounding. Table rows run under SCOPED_TRACE, so a failure names its row. The tests
 * share only constants and stateless helpers, so they can run in any order.
 */
#include "math/FSQuaternion.h"

#include <gtest/gtest.h>

#include "math/FSMatrix.h"
#include "math/testing/Printers.h"

namespace naval {
namespace {

// One is raw 4294967296, or 2^32, so a raw unit is about 2.3e-10. Exact expectations use raw
// integers to keep decimal rounding out of the comparison.
FInt R(int64_t raw) {
    return FInt::FromRaw(raw);
}
FInt F(double v) {
    return FInt::FromDouble(v);
}
FSQuaternion Raw(int64_t x, int64_t y, int64_t z, int64_t w) {
    return {R(x), R(y), R(z), R(w)};
}

const FSQuaternion kZero{};
// sin 45 and cos 45 are 0.70710678; times 2^32 that is 3037000499.98, cut to 3037000499. The
// length is therefore slightly below 1, which explains several results below that miss a round
// value by a few raw units.
const FSQuaternion kYaw90 = Raw(0, 3037000499, 0, 3037000499);

void ExpectNear(const Vector3d& actual, const Vector3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x.ToDouble(), expected.x.ToDouble(), tolerance);
    EXPECT_NEAR(actual.y.ToDouble(), expected.y.ToDouble(), tolerance);
    EXPECT_NEAR(actual.z.ToDouble(), expected.z.ToDouble(), tolerance);
}

// Signs count here: -q fails against q although both are the same rotation, so the expected value
// must carry the sign that the function produces.
void ExpectNear(const FSQuaternion& actual, const FSQuaternion& expected, double tolerance) {
    EXPECT_NEAR(actual.x.ToDouble(), expected.x.ToDouble(), tolerance);
    EXPECT_NEAR(actual.y.ToDouble(), expected.y.ToDouble(), tolerance);
    EXPECT_NEAR(actual.z.ToDouble(), expected.z.ToDouble(), tolerance);
    EXPECT_NEAR(actual.w.ToDouble(), expected.w.ToDouble(), tolerance);
}

TEST(FSQuaternion, EulerRawValues) {
    EXPECT_EQ(FSQuaternion::identity, Raw(0, 0, 0, 4294967296));
    struct Case {
        Vector3d angles;
        FSQuaternion expected;
    };
    // One row for each axis alone, so a swapped axis or a wrong half angle shows up directly: 90
    // degrees puts sin 45 in that axis and cos 45 in w.
    const Case cases[] = {
        {{0, 0, 0}, FSQuaternion::identity},
        {{0, 90, 0}, kYaw90},
        {{90, 0, 0}, Raw(3037000499, 0, 0, 3037000499)},
        {{0, 0, 90}, Raw(0, 0, 3037000499, 3037000499)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angles.ToString());
        EXPECT_EQ(FSQuaternion::Euler(c.angles.x, c.angles.y, c.angles.z), c.expected);
        EXPECT_EQ(FSQuaternion::Euler(c.angles), c.expected);
    }
    // Roll, then pitch, then yaw.
    ExpectNear(FSQuaternion::Euler(10, 20, 30),
               FSQuaternion::Euler(0, 20, 0) * FSQuaternion::Euler(10, 0, 0) * FSQuaternion::Euler(0, 0, 30),
               1e-6);
    FSQuaternion out;
    FSQuaternion::CreateFromYawPitchRoll(F(0.3), F(-0.2), F(0.1), out);
    EXPECT_EQ(out, FSQuaternion::CreateFromYawPitchRoll(F(0.3), F(-0.2), F(0.1)));
}

TEST(FSQuaternion, TurningVectors) {
    // The cut components show here: 2 * y * w is raw 4294967293, 3 short of one, and 1 - 2 * y * y
    // leaves those 3 in z.
    EXPECT_EQ(kYaw90 * Vector3d::forward, Vector3d(R(4294967293), R(0), R(3)));
    EXPECT_EQ(kYaw90 * Vector3d::right, Vector3d(R(3), R(0), R(-4294967293)));
    ExpectNear(FSQuaternion::Euler(90, 0, 0) * Vector3d::forward, Vector3d::down, 1e-8);
    ExpectNear(FSQuaternion::Euler(0, 0, 90) * Vector3d::right, Vector3d::up, 1e-8);
    // Turning by a * b turns by b first.
    const FSQuaternion a = FSQuaternion::Euler(0, 90, 0), b = FSQuaternion::Euler(90, 0, 0);
    ExpectNear((a * b) * Vector3d::forward, a * (b * Vector3d::forward), 1e-8);
    // Two quarter turns make a half turn: y is 2 * 0.7071 * 0.7071 = 1 and w is 0.5 - 0.5 = 0.
    ExpectNear(kYaw90 * kYaw90, Raw(0, FInt::ONE, 0, 0), 1e-8);
}

// The yaw beyond +-90 degrees comes back from the arcsine mirrored; it is
// unfolded by the sign of the turned forward axis.
TEST(FSQuaternion, YawUnfoldsBeyondNinetyDegrees) {
    EXPECT_EQ(FSQuaternion::identity.GetAulerAngle(), FInt::Zero);
    // Exactly 90 would be raw 386547056640; the value is about 0.00003 degrees lower, and the raw
    // number pins that error too.
    EXPECT_EQ(FSQuaternion::Euler(0, 90, 0).GetAulerAngle().RawValue(), 386546909963LL);
    // The plain arcsine gives raw 193271649363 (45) for a yaw of 135.
    EXPECT_EQ(FSQuaternion::Euler(0, 135, 0).GetAulerAngle().RawValue(), 773094113280LL - 193271649363LL);
    // The sine of 180 is 0, so the arcsine alone would report 0; the backward-pointing forward
    // axis turns that into 180 - 0.
    EXPECT_EQ(FSQuaternion::Euler(0, 180, 0).GetAulerAngle(), FInt(180));
    struct Case {
        int yaw;
        double expected;
    };
    // Rows on both sides of +-90 cover the plain and the unfolded case for either sign. Yaws of
    // -180 and 180 are the same turn, and it is reported as 180.
    const Case cases[] = {{30, 30},     {-30, -30},   {89, 89},   {-89, -89},   {100, 100}, {135, 135},
                          {-135, -135}, {-150, -150}, {170, 170}, {-170, -170}, {-180, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        const FSQuaternion q = FSQuaternion::Euler(0, c.yaw, 0);
        // The arcsine table is coarsest near +-90.
        EXPECT_NEAR(q.GetAulerAngle().ToDouble(), c.expected, 1.5);
        EXPECT_EQ(q.eulerAngles().y, q.GetAulerAngle());
    }
    // Pitch and roll keep the plain formula: 0 while forward points ahead,
    // about -180 once it points backward.
    EXPECT_EQ(FSQuaternion::Euler(0, 45, 0).eulerAngles().x, FInt::Zero);
    EXPECT_EQ(FSQuaternion::Euler(0, 45, 0).eulerAngles().z, FInt::Zero);
    // One raw unit away from -180, which is raw -773094113280.
    EXPECT_EQ(FSQuaternion::Euler(0, 135, 0).eulerAngles().x.RawValue(), -773094113279LL);
    EXPECT_EQ(FSQuaternion::Euler(0, 135, 0).eulerAngles().z.RawValue(), -773094113279LL);
    // Combined turns do not come back as the angles that went in: 10, 20, 30 reads as about 10.65,
    // 19.68, 26.59. Code that needs the input angles again must keep them itself.
    ExpectNear(FSQuaternion::Euler(10, 20, 30).eulerAngles(), Vector3d(F(10.65), F(19.68), F(26.59)), 0.01);
}

TEST(FSQuaternion, LookRotationRawValues) {
    struct Case {
        Vector3d forward;
        FSQuaternion expected;
    };
    // For (3, 0, 4) the yaw is atan(3 / 4) = 36.87 degrees; half of it has sine 0.3162 and cosine
    // 0.9487, the y and w expected here. Looking along x gives 3037000500, one raw unit above
    // Euler's value for the same turn, so results of the two functions must not be compared
    // exactly. In the last three rows forward is parallel to up or zero, which leaves no sideways
    // axis to build a frame from.
    const Case cases[] = {
        {{0, 0, 1}, FSQuaternion::identity},
        {{1, 0, 0}, Raw(0, 3037000500, 0, 3037000500)},
        {{0, 0, -1}, Raw(0, 4294967296, 0, 0)},
        {{3, 0, 4}, Raw(0, 1358187913, 0, 4074563739)},
        // Degenerate frames: none of these has length 1.
        {{0, 1, 0}, Raw(2147483648, 0, 0, -2147483648)},
        {{0, -1, 0}, Raw(2147483648, 0, 0, 2147483648)},
        {{0, 0, 0}, Raw(2147483648, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString());
        EXPECT_EQ(FSQuaternion::LookRotation(c.forward), c.expected);
        EXPECT_EQ(FSQuaternion::LookRotation(c.forward, Vector3d::up), c.expected);
    }
}

TEST(FSQuaternion, CreateFromMatrixBranches) {
    struct Case {
        FSMatrix matrix;
        FSQuaternion expected;
    };
    // The three diagonal matrices are half turns about x, y and z. Their trace is -1, so w =
    // sqrt(1 + trace) / 2 is 0 and cannot serve as a divisor; the rotation has to be read from the
    // largest diagonal entry, a different one in each row.
    const Case cases[] = {
        {FSMatrix::Identity, FSQuaternion::identity},  {FSMatrix::Zero, {FInt::Half, 0, 0, 0}},
        {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {1, 0, 0, 0}}, {{-1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 1, 0, 0}},
        {{-1, 0, 0, 0, -1, 0, 0, 0, 1}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.matrix.ToString());
        EXPECT_EQ(FSQuaternion::CreateFromMatrix(c.matrix), c.expected);
        FSQuaternion out;
        FSQuaternion::CreateFromMatrix(c.matrix, out);
        EXPECT_EQ(out, c.expected);
    }
    // Round trip through the matrix of a general rotation.
    const FSQuaternion q = FSQuaternion::Euler(10, 120, -30);
    ExpectNear(FSQuaternion::CreateFromMatrix(FSMatrix::CreateFromQuaternion(q)), q, 1e-6);
}

TEST(FSQuaternion, Slerp2RawValues) {
    struct Case {
        double t;
        FSQuaternion expected;
    };
    // t outside 0 .. 1 continues the turn: 1.5 gives a yaw of 135 and -1 a yaw of -90.
    const Case cases[] = {
        {0, FSQuaternion::identity},
        {0.5, Raw(0, 1643597688, 0, 3967995831)},
        {1, kYaw90},
        {1.5, Raw(0, 3968026106, 0, 1643627962)},
        {-1, Raw(0, -3037000500, 0, 3037000502)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(FSQuaternion::Slerp2(FSQuaternion::identity, kYaw90, F(c.t)), c.expected);
    }
    // The opposite sign of the same rotation takes the short way too.
    EXPECT_EQ(
        FSQuaternion::Slerp2(FSQuaternion::identity, FSQuaternion::Multiply(kYaw90, FInt(-1)), FInt::Half),
        Raw(0, 1643597688, 0, 3967995831));
    // Close rotations blend linearly, without normalising.
    EXPECT_EQ(FSQuaternion::Slerp2(FSQuaternion::identity, FSQuaternion::Euler(0, 10, 0), FInt::Half),
              Raw(0, 187163718, 0, 4286795631));
}

TEST(FSQuaternion, Slerp2LinearBelowOneTenthFromOne) {
    // The dot product with identity is just w, so w sets the distance from one directly. At a
    // distance of raw 429496730 the sine weights still apply; one unit closer the blend is linear.
    // A yaw of 10 (distance 0.004) is thus linear and one of 90 (0.29) is not.
    const int64_t edge = 3865470566;  // 1 - edge is exactly raw 429496730
    const auto linearHalf = [](int64_t w) { return FSQuaternion(0, 0, 0, FInt::Half + R(w) * FInt::Half); };
    const FSQuaternion trig = FSQuaternion::Slerp2(FSQuaternion::identity, Raw(0, 0, 0, edge), FInt::Half);
    // The two formulas are far enough apart to tell: at this edge the sine weights give about
    // 0.975 and the linear blend 0.95.
    EXPECT_NE(trig, linearHalf(edge));
    EXPECT_EQ(FSQuaternion::Slerp2(FSQuaternion::identity, Raw(0, 0, 0, edge + 1), FInt::Half),
              linearHalf(edge + 1));
}

TEST(FSQuaternion, SlerpOfEqualRotationsBlendsLinearly) {
    // Equal inputs: the angle is 0 and its sine too; the sine weights would
    // collapse the result to zero.
    EXPECT_EQ(FSQuaternion::Slerp(FSQuaternion::identity, FSQuaternion::identity, FInt::Half),
              FSQuaternion::identity);
    EXPECT_EQ(FSQuaternion::Slerp(FSQuaternion::identity, Raw(0, 0, 0, -FInt::ONE), FInt::Half),
              FSQuaternion::identity);
    // Cut components put the dot product of q with itself a few raw units below one, so this pair
    // is nearly but not exactly at angle 0, hence the wider tolerance.
    const FSQuaternion q = FSQuaternion::Euler(0, 0, 90);
    ExpectNear(FSQuaternion::Slerp(q, q, F(0.3)), q, 1e-3);
    // Distinct inputs keep the sine weights; t is limited to 0 .. 1.
    ExpectNear(FSQuaternion::Slerp(FSQuaternion::identity, kYaw90, FInt::Half), FSQuaternion::Euler(0, 45, 0),
               1e-4);
    EXPECT_EQ(FSQuaternion::Slerp(FSQuaternion::identity, kYaw90, FInt(2)),
              FSQuaternion::Slerp(FSQuaternion::identity, kYaw90, FInt(1)));
    EXPECT_EQ(FSQuaternion::Slerp(FSQuaternion::identity, kYaw90, FInt(-1)),
              FSQuaternion::Slerp(FSQuaternion::identity, kYaw90, FInt(0)));
}

TEST(FSQuaternion, RotateTowards) {
    EXPECT_EQ(FSQuaternion::RotateTowards(FSQuaternion::identity, kYaw90, FInt(45)),
              Raw(0, 1643627963, 0, 3968026106));
    // Angle measures this pair as raw 386547051597, just under 90, so a limit of 90 already
    // reaches the target and returns it exactly. A larger limit must not overshoot.
    EXPECT_EQ(FSQuaternion::RotateTowards(FSQuaternion::identity, kYaw90, FInt(90)), kYaw90);
    EXPECT_EQ(FSQuaternion::RotateTowards(FSQuaternion::identity, kYaw90, FInt(200)), kYaw90);
    EXPECT_EQ(FSQuaternion::RotateTowards(FSQuaternion::identity, kYaw90, FInt(0)), FSQuaternion::identity);
    const FSQuaternion flipped = FSQuaternion::Multiply(kYaw90, FInt(-1));
    // The target is negated to the sign nearer to the start, so the result is kYaw90 and not the
    // flipped value passed in.
    EXPECT_EQ(FSQuaternion::RotateTowards(FSQuaternion::identity, flipped, FInt(90)), kYaw90);
}

TEST(FSQuaternion, AngleBetweenRotations) {
    EXPECT_EQ(FSQuaternion::Angle(FSQuaternion::identity, kYaw90).RawValue(), 386547051597LL);
    EXPECT_EQ(FSQuaternion::Angle(FSQuaternion::identity, FSQuaternion::identity), FInt::Zero);
    // A full turn (w = -1) folds back to about 0 through 360 - g.
    EXPECT_NEAR(FSQuaternion::Angle(FSQuaternion::identity, Raw(0, 0, 0, -FInt::ONE)).ToDouble(), 0.0, 1e-5);
    // Neither input is identity, so this checks the relative angle, 100 - 30, and not just a
    // reading of w.
    EXPECT_NEAR(FSQuaternion::Angle(FSQuaternion::Euler(0, 30, 0), FSQuaternion::Euler(0, 100, 0)).ToDouble(),
                70.0, 1e-3);
}

TEST(FSQuaternion, FromToAndAxisAngle) {
    struct Case {
        Vector3d from, to;
        FSQuaternion expected;
    };
    // Lengths do not matter: (1, 0, 0) to (2, 0, 0) is no turn at all. Opposite vectors have no
    // unique turning axis and a zero vector has no direction; both give the zero quaternion, which
    // is not a rotation, so callers must handle such pairs.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, Raw(0, 0, 3037000500, 3037000500)},
        {{1, 0, 0}, {-1, 0, 0}, kZero},
        {{1, 0, 0}, {2, 0, 0}, FSQuaternion::identity},
        {{0, 0, 0}, {0, 1, 0}, kZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_EQ(FSQuaternion::FromToRotation(c.from, c.to), c.expected);
        FSQuaternion q;
        q.SetFromToRotation(c.from, c.to);
        EXPECT_EQ(q, c.expected);
    }
    ExpectNear(FSQuaternion::AngleAxis(90, Vector3d::up), kYaw90, 1e-5);
    // The axis is scaled to length 1 first; an axis of length 5 gives the same turn.
    ExpectNear(FSQuaternion::AngleAxis(90, Vector3d(0, 5, 0)), kYaw90, 1e-5);
    // A turn about forward takes right towards up, so -60 gives (cos 60, -sin 60).
    ExpectNear(FSQuaternion::AngleAxis(-60, Vector3d::forward) * Vector3d::right,
               Vector3d(FInt::Half, F(-0.8660254), FInt::Zero), 1e-5);
}

TEST(FSQuaternion, LerpNormalises) {
    // The plain average is y 0.3536 and w 0.8536 with length 0.9239; dividing by it gives 0.3827
    // and 0.9239, a yaw of 45.
    EXPECT_EQ(FSQuaternion::Lerp(FSQuaternion::identity, kYaw90, FInt::Half),
              Raw(0, 1643612826, 0, 3968032378));
    // No sign correction: opposite signs of one rotation cancel out.
    EXPECT_EQ(FSQuaternion::Lerp(FSQuaternion::identity, Raw(0, 0, 0, -FInt::ONE), FInt::Half), kZero);
    EXPECT_EQ(FSQuaternion::Lerp(FSQuaternion::identity, kYaw90, FInt(3)),
              FSQuaternion::LerpUnclamped(FSQuaternion::identity, kYaw90, FInt(1)));
    EXPECT_NE(FSQuaternion::LerpUnclamped(FSQuaternion::identity, kYaw90, FInt(3)),
              FSQuaternion::LerpUnclamped(FSQuaternion::identity, kYaw90, FInt(1)));
}

TEST(FSQuaternion, InverseNormalizeAndComponentArithmetic) {
    // The conjugate (0, 0, 0, 2) over the squared length 4 is 0.5.
    EXPECT_EQ(FSQuaternion::Inverse({0, 0, 0, 2}), FSQuaternion(0, 0, 0, FInt::Half));
    EXPECT_EQ(FSQuaternion::Inverse(kZero), kZero);
    ExpectNear(FSQuaternion::Inverse(kYaw90) * kYaw90, FSQuaternion::identity, 1e-8);
    EXPECT_EQ(FSQuaternion::Conjugate({1, -2, 3, 4}), FSQuaternion(-1, 2, -3, 4));

    FSQuaternion q(0, 0, 0, 2);
    q.Normalize();
    EXPECT_EQ(q, FSQuaternion::identity);
    FSQuaternion zero;
    zero.Normalize();
    EXPECT_EQ(zero, kZero);
    // Length 5 gives 0.6 and 0.8; 0.6 * 2^32 is 2576980377.6, and the fraction is cut, not
    // rounded.
    EXPECT_EQ(FSQuaternion::Normalize({0, 3, 0, 4}),
              FSQuaternion(FInt::Zero, R(2576980377), FInt::Zero, R(3435973836)));

    // Small whole numbers are exact in fixed point, and the mixed signs expose a swapped term: Dot
    // is 5 - 12 + 21 - 32 = -18.
    const FSQuaternion a(1, 2, 3, 4), b(5, -6, 7, -8);
    EXPECT_EQ(a + b, FSQuaternion(6, -4, 10, -4));
    EXPECT_EQ(a - b, FSQuaternion(-4, 8, -4, 12));
    EXPECT_EQ(FSQuaternion::Dot(a, b), FInt(-18));
    // Hamilton product (1,2,3,4)(5,-6,7,-8).
    EXPECT_EQ(a * b, FSQuaternion(44, -32, -12, -46));
    FSQuaternion out;
    FSQuaternion::Multiply(a, b, out);
    EXPECT_EQ(out, a * b);
    // out still holds the previous product, so this also shows that the overload overwrites and
    // does not accumulate.
    FSQuaternion::Multiply(a, FInt(2), out);
    EXPECT_EQ(out, FSQuaternion(2, 4, 6, 8));
    FSQuaternion::Add(a, b, out);
    EXPECT_EQ(out, a + b);
    FSQuaternion::Subtract(a, b, out);
    EXPECT_EQ(out, a - b);
    out.Set(9, 8, 7, 6);
    EXPECT_EQ(out, FSQuaternion(9, 8, 7, 6));
}

TEST(FSQuaternion, Text) {
    EXPECT_EQ(FSQuaternion::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(kYaw90.ToString(), "(0.0, 0.7, 0.0, 0.7)");
    EXPECT_EQ(FSQuaternion(F(-1.5), 0, 0, 2).ToString(), "(-1.5, 0.0, 0.0, 2.0)");
}

}  // namespace
}  // namespace naval
