/*
 * Checks that conversions between engine floats and fixed-point values put components in the right
 * slots, and where a round trip loses bits. The inputs are mostly binary fractions such as 1.5 or
 * 0.25 that both formats hold exactly, so the tests can demand equality instead of a tolerance.
 */
#include "math/VantrelExtensions.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

namespace naval {
namespace {

using VE = VantrelExtensions;

// Takes a double, so expected values do not pass through FromFloat, which the conversions use.
FInt F(double v) {
    return FInt::FromDouble(v);
}

TEST(VantrelExtensions, PlaneMapsToWorldWithHeight) {
    // The height 7 must vanish here, and world z, not y, must become the plane's y.
    const Vector2d plane = VE::ToVector2d(Vector3(1.5f, 7.0f, -2.0f));
    EXPECT_EQ(plane, Vector2d(F(1.5), F(-2)));
    EXPECT_EQ(VE::ToVector3(plane), Vector3(1.5f, 0.0f, -2.0f));
    EXPECT_EQ(VE::ToVector3(plane, 7.0f), Vector3(1.5f, 7.0f, -2.0f));
    EXPECT_EQ(VE::ToVector3d(Vector2(3.0f, 4.0f)), Vector3d(3, 0, 4));
    EXPECT_EQ(VE::ToVector2d(Vector2(3.0f, 4.0f)), Vector2d(FInt(3), FInt(4)));
    EXPECT_EQ(VE::ToVector3d(Vector3(1.5f, 7.0f, -2.0f)), Vector3d(F(1.5), F(7), F(-2)));
    EXPECT_EQ(VE::ToVector3(Vector3d(F(0.25), F(-8), F(3))), Vector3(0.25f, -8.0f, 3.0f));
    EXPECT_EQ(VE::ToVector2(Vector2d(F(0.25), F(-8))), Vector2(0.25f, -8.0f));
    EXPECT_EQ(VE::Abs(Vector3(-1.5f, 0.0f, 2.0f)), Vector3(1.5f, 0.0f, 2.0f));
}

TEST(VantrelExtensions, FloatPrecisionSurvivesOnlyIn24Bits) {
    // The float is scaled in single precision, so 0.1f keeps its own error.
    EXPECT_EQ(VE::ToVector2d(Vector2(0.1f, 0.0f)).x.RawValue(), 429496736);
    struct Case {
        int64_t raw;
        bool exact;
    };
    // A float keeps 24 significant bits: ONE + 1 loses its last bit and comes back as ONE, while
    // 1024.25 needs only 13.
    const Case cases[] = {
        {F(0.5).RawValue(), true},   {F(1024.25).RawValue(), true},
        {F(-3.75).RawValue(), true}, {FInt::ONE + 1, false},  // 33 significant bits
        {F(0.1).RawValue(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        const Vector2d v(FInt::FromRaw(c.raw), FInt::FromRaw(c.raw));
        EXPECT_EQ(VE::ToVector2d(VE::ToVector2(v)) == v, c.exact);
    }
}

TEST(VantrelExtensions, Rotations) {
    // The length is not 1, so the equality below also shows that the conversion does not
    // normalise.
    const Quaternion engine(0.0f, 0.5f, 0.0f, -0.5f);
    const FSQuaternion fixed = VE::ToFSQuaternion(engine);
    EXPECT_EQ(fixed, FSQuaternion(FInt::Zero, FInt::Half, FInt::Zero, -FInt::Half));
    EXPECT_EQ(VE::ToQuaternion(fixed), engine);
    EXPECT_EQ(VE::ToFSMatrix(Quaternion()), FSMatrix::Identity);
    EXPECT_EQ(VE::ToFSMatrix(engine), FSMatrix::CreateFromQuaternion(fixed));
    EXPECT_EQ(VE::ToQuaternion(FSMatrix::Identity), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    // A half turn about y, where w is 0 and cannot serve as the divisor when the quaternion is
    // read from the matrix.
    EXPECT_EQ(VE::ToQuaternion(FSMatrix::LookAt(Vector3d(0, 0, -1), Vector3d::up)),
              Quaternion(0.0f, 1.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace naval
