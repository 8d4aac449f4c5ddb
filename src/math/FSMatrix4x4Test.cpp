/*
 * Pins the behaviour of the 4x4 matrix: layout, index checks, transforms, inverse, projections,
 * hash and text. Exact equality is used where the inputs are whole numbers or powers of two that
 * fixed point holds without loss, and ExpectNear where sines, roots or general divisions round.
 * Several cases compare against FSMatrix and FSQuaternion, so a change of convention in those
 * types shows up here as well. Each test builds its own matrices and shares only the half-turn
 * constant.
 */
#include "math/FSMatrix4x4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

#include "math/FSMatrix.h"
#include "math/FSQuaternion.h"
#include "math/testing/Printers.h"

namespace naval {
namespace {

FInt F(double v) {
    return FInt::FromDouble(v);
}

// Walks the linear index, so a reported index is row + 4 * column: index 9 means M23.
void ExpectNear(const FSMatrix4x4& actual, const FSMatrix4x4& expected, double tolerance) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i].ToDouble(), expected[i].ToDouble(), tolerance) << "index " << i;
}

void ExpectNear(const Vector3d& actual, const Vector3d& expected, double tolerance) {
    EXPECT_NEAR(actual.x.ToDouble(), expected.x.ToDouble(), tolerance);
    EXPECT_NEAR(actual.y.ToDouble(), expected.y.ToDouble(), tolerance);
    EXPECT_NEAR(actual.z.ToDouble(), expected.z.ToDouble(), tolerance);
}

// A turn by 180 degrees about y, with sin 90 = 1 in y and cos 90 = 0 in w. Its components are
// whole numbers, so the tests using it can ask for exact results.
const FSQuaternion kHalfTurnY{0, 1, 0, 0};

TEST(FSMatrix4x4, TRS) {
    const Vector3d pos(3, -4, 5);
    EXPECT_EQ(FSMatrix4x4::TRS(pos, FSQuaternion::identity, Vector3d::one), FSMatrix4x4::Translate(pos));
    EXPECT_EQ(FSMatrix4x4::TRS(Vector3d::zero, FSQuaternion::identity, Vector3d::one), FSMatrix4x4::identity);

    const FSMatrix4x4 half = FSMatrix4x4::TRS(Vector3d::zero, kHalfTurnY, Vector3d::one);
    EXPECT_EQ(half.MultiplyPoint3x4(Vector3d::right), Vector3d::left);
    EXPECT_EQ(half.MultiplyPoint3x4(Vector3d::forward), Vector3d::back);

    // An angle on each axis fills the whole rotation part, so a swapped term or sign cannot hide
    // behind a zero as it could with the half turn.
    const FSQuaternion q = FSQuaternion::Euler(10, 20, 30);
    const FSMatrix4x4 unscaled = FSMatrix4x4::TRS(pos, q, Vector3d::one);
    const FSMatrix4x4 scaled = FSMatrix4x4::TRS(pos, q, Vector3d(2, 1, 1));
    // Scale x belongs to the first column alone. The loop after it checks that the other rotation
    // columns and the translation are untouched.
    EXPECT_EQ(scaled.GetColumn(0),
              Vector4d(unscaled.M11 * FInt(2), unscaled.M21 * FInt(2), unscaled.M31 * FInt(2), FInt::Zero));
    for (int column = 1; column < 4; ++column)
        EXPECT_EQ(scaled.GetColumn(column), unscaled.GetColumn(column));

    // Column-vector layout: the rotation part is the transpose of FSMatrix's.
    const FSMatrix rows = FSMatrix::CreateFromQuaternion(q);
    // Compared with a tolerance because the two types may round their products differently. The
    // indices are crossed on purpose: M12 here against M21 there.
    EXPECT_NEAR(unscaled.M12.ToDouble(), rows.M21.ToDouble(), 1e-8);
    EXPECT_NEAR(unscaled.M31.ToDouble(), rows.M13.ToDouble(), 1e-8);
    // Ties the matrix to the quaternion's own rotation of a vector, with the translation added
    // last.
    ExpectNear(unscaled.MultiplyPoint3x4(Vector3d(1, 2, 3)), q * Vector3d(1, 2, 3) + pos, 1e-6);

    FSMatrix4x4 set;
    set.SetTRS(pos, q, Vector3d(2, 1, 1));
    EXPECT_EQ(set, scaled);
}

TEST(FSMatrix4x4, PointsAndVectors) {
    FSMatrix4x4 m = FSMatrix4x4::TRS(Vector3d(1, 2, 3), kHalfTurnY, Vector3d::one);
    // The half turn sends (1, 0, 0) to (-1, 0, 0), and adding (1, 2, 3) gives (0, 2, 3).
    // MultiplyVector on the next line leaves that addition out.
    EXPECT_EQ(m.MultiplyPoint3x4(Vector3d::right), Vector3d(0, 2, 3));
    EXPECT_EQ(m.MultiplyVector(Vector3d::right), Vector3d::left);
    EXPECT_EQ(m.MultiplyPoint(Vector3d::right), Vector3d(0, 2, 3));
    // Projective division by the reciprocal of w.
    m.M44 = FInt(4);
    // The undivided point is (0, 2, 3) and w is 4, so the factor 0.25 gives (0, 0.5, 0.75).
    EXPECT_EQ(m.MultiplyPoint(Vector3d::right), Vector3d(FInt::Zero, FInt::Half, F(0.75)));
    m.M44 = FInt::Zero;  // w = 0: 1/0 is -1
    EXPECT_EQ(m.MultiplyPoint(Vector3d::right), Vector3d(0, -2, -3));
    EXPECT_EQ(FSMatrix4x4::identity * Vector4d(1, 2, 3, 4), Vector4d(1, 2, 3, 4));
    EXPECT_EQ(FSMatrix4x4::Translate(Vector3d(1, 2, 3)) * Vector4d(1, 1, 1, 1), Vector4d(2, 3, 4, 1));
}

TEST(FSMatrix4x4, ElementIndexMapping) {
    FSMatrix4x4 m;
    // Stores index + 1 in each element, so every field has a different value and a wrong mapping
    // cannot pass by chance.
    for (int i = 0; i < 16; ++i) m[i] = FInt(i + 1);
    struct Case {
        int row, column;
        FInt FSMatrix4x4::*field;
        int index;
    };
    const Case cases[] = {
        {0, 0, &FSMatrix4x4::M11, 0},
        {3, 0, &FSMatrix4x4::M41, 3},
        {0, 1, &FSMatrix4x4::M12, 4},
        {1, 2, &FSMatrix4x4::M23, 9},
        {0, 3, &FSMatrix4x4::M14, 12},
        {3, 3, &FSMatrix4x4::M44, 15},
        // Only the combined index is checked.
        {4, 0, &FSMatrix4x4::M12, 4},
        {-1, 1, &FSMatrix4x4::M41, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Reads one element in three ways: by row and column, by linear index and by field. Row 4,
        // column 0 and row -1, column 1 are accepted because they combine to 4 and 3.
        EXPECT_EQ(m(c.row, c.column), m.*c.field);
        EXPECT_EQ(m[c.index], m.*c.field);
        EXPECT_EQ(m[c.index], FInt(c.index + 1));
    }
    m(1, 2) = FInt(99);
    EXPECT_EQ(m.M23, FInt(99));

    const int badIndices[] = {16, -1, 100};
    for (const int index : badIndices) {
        SCOPED_TRACE(index);
        EXPECT_THROW(m[index], std::out_of_range);
        // The cast selects the const overload, which would otherwise go untested on a non-const
        // matrix.
        EXPECT_THROW(static_cast<const FSMatrix4x4&>(m)[index], std::out_of_range);
    }
    EXPECT_THROW(m(0, 4), std::out_of_range);
    // Summed in 64 bits this index is 10737418235, far out of range. In 32 bits the sum would
    // overflow before it could be checked.
    EXPECT_THROW(m(INT32_MAX, INT32_MAX), std::out_of_range);
    EXPECT_THROW(m(INT32_MIN, 0), std::out_of_range);
    // EXPECT_THROW looks only at the type, so the message needs a catch of its own. FAIL covers
    // the case where nothing is thrown.
    try {
        m[16] = FInt::One;
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Invalid matrix index!");
    }
}

TEST(FSMatrix4x4, RowsColumnsAndProducts) {
    FSMatrix4x4 m;
    m.SetRow(1, Vector4d(1, 2, 3, 4));
    m.SetColumn(3, Vector4d(5, 6, 7, 8));
    // Row 1 and column 3 meet at M24. The column is written second, so its 6 replaces the row's 4.
    EXPECT_EQ(m.GetRow(1), Vector4d(1, 2, 3, 6));
    EXPECT_EQ(m.GetColumn(3), Vector4d(5, 6, 7, 8));
    EXPECT_EQ(m.M21, FInt(1));
    EXPECT_EQ(m.M14, FInt(5));
    EXPECT_EQ(FSMatrix4x4::Transpose(m).GetColumn(1), m.GetRow(1));
    EXPECT_EQ(m.transpose().transpose(), m);

    // Translate * Scale scales first, then moves.
    const FSMatrix4x4 ts = FSMatrix4x4::Translate(Vector3d(1, 2, 3)) * FSMatrix4x4::Scale(Vector3d(2, 3, 4));
    // (1, 1, 1) is scaled to (2, 3, 4) and then moved to (3, 5, 7). The other order would scale
    // the translation too.
    EXPECT_EQ(ts.MultiplyPoint3x4(Vector3d::one), Vector3d(3, 5, 7));
    EXPECT_EQ(ts, FSMatrix4x4::TRS(Vector3d(1, 2, 3), FSQuaternion::identity, Vector3d(2, 3, 4)));
    EXPECT_EQ(FSMatrix4x4::identity * ts, ts);
}

TEST(FSMatrix4x4, DeterminantAndInverse) {
    EXPECT_EQ(FSMatrix4x4::identity.determinant(), FInt(1));
    EXPECT_EQ(FSMatrix4x4::Determinant(FSMatrix4x4::Scale(Vector3d(2, 3, 4))), FInt(24));
    EXPECT_EQ(FSMatrix4x4::zero.determinant(), FInt::Zero);

    const FSMatrix4x4 ts = FSMatrix4x4::TRS(Vector3d(1, 2, 3), FSQuaternion::identity, Vector3d(2, 4, 8));
    // Inverting reverses the order: undo the translation, then the scale. The determinant is 2 * 4
    // * 8 = 64, a power of two, so the divisions are exact and M14 is -32 / 64 = -0.5.
    EXPECT_EQ(ts.inverse(), FSMatrix4x4::Scale(Vector3d(FInt::Half, F(0.25), F(0.125))) *
                                FSMatrix4x4::Translate(Vector3d(-1, -2, -3)));
    const FSMatrix4x4 general =
        FSMatrix4x4::TRS(Vector3d(5, -1, 2), FSQuaternion::Euler(10, 20, 30), Vector3d(1, 2, 3));
    ExpectNear(general * FSMatrix4x4::Inverse(general), FSMatrix4x4::identity, 1e-6);

    FSMatrix4x4 result = FSMatrix4x4::identity;
    EXPECT_TRUE(FSMatrix4x4::Invert(FSMatrix4x4::identity, result));
    EXPECT_EQ(result, FSMatrix4x4::identity);
    // A zero scale on y makes the determinant zero. The identity left in result by the previous
    // call must be replaced by zero, not kept.
    EXPECT_FALSE(FSMatrix4x4::Invert(FSMatrix4x4::Scale(Vector3d(1, 0, 1)), result));
    EXPECT_EQ(result, FSMatrix4x4::zero);
    EXPECT_EQ(FSMatrix4x4::zero.inverse(), FSMatrix4x4::zero);
}

TEST(FSMatrix4x4, LookAtAndProjections) {
    const Vector3d from(1, 2, 3);
    const FSMatrix4x4 look = FSMatrix4x4::LookAt(from, from + Vector3d(4, 0, 0), Vector3d::up);
    // Local forward becomes world +x, so the point one unit ahead of (1, 2, 3) is (2, 2, 3).
    EXPECT_EQ(look.MultiplyPoint3x4(Vector3d::forward), Vector3d(2, 2, 3));
    EXPECT_EQ(look.MultiplyVector(Vector3d::right), Vector3d::back);
    // Its columns are the rows of the 3x3 frame.
    const FSMatrix frame = FSMatrix::LookAt(Vector3d(3, -4, 4), Vector3d::up);
    // Starts at the origin, so the target is also the viewing direction given to FSMatrix::LookAt.
    const FSMatrix4x4 general = FSMatrix4x4::LookAt(Vector3d::zero, Vector3d(3, -4, 4), Vector3d::up);
    EXPECT_EQ(general.GetColumn(0), Vector4d(frame.M11, frame.M12, frame.M13, FInt::Zero));
    EXPECT_EQ(general.GetColumn(2), Vector4d(frame.M31, frame.M32, frame.M33, FInt::Zero));

    const FSMatrix4x4 ortho = FSMatrix4x4::Ortho(FInt(-2), FInt(2), FInt(-1), FInt(1), FInt(1), FInt(3));
    // The corner at right, top and far must reach (1, 1, 1), and the opposite corner on the next
    // line (-1, -1, -1).
    EXPECT_EQ(ortho.MultiplyPoint(Vector3d(2, 1, -3)), Vector3d(1, 1, 1));
    EXPECT_EQ(ortho.MultiplyPoint(Vector3d(-2, -1, -1)), Vector3d(-1, -1, -1));

    // Near and far planes land on -1 and 1.
    const FSMatrix4x4 perspective = FSMatrix4x4::Perspective(FInt(90), FInt(2), FInt(1), FInt(3));
    EXPECT_EQ(perspective.M43, FInt(-1));
    EXPECT_EQ(perspective.M44, FInt::Zero);
    ExpectNear(perspective.MultiplyPoint(Vector3d(0, 0, -1)), Vector3d(0, 0, -1), 1e-6);
    ExpectNear(perspective.MultiplyPoint(Vector3d(0, 0, -3)), Vector3d(0, 0, 1), 1e-6);
    // At 90 degrees the cotangent is about 1 and aspect 2 halves x, so (2, 1) lands on (1, 1). The
    // looser tolerance leaves room for the error of FInt::Tan.
    ExpectNear(perspective.MultiplyPoint(Vector3d(2, 1, -1)), Vector3d(1, 1, -1), 1e-4);
}

TEST(FSMatrix4x4, EqualityHashAndText) {
    EXPECT_TRUE(FSMatrix4x4::identity.Equals(FSMatrix4x4::Scale(Vector3d::one)));
    EXPECT_NE(FSMatrix4x4::identity, FSMatrix4x4::zero);
    EXPECT_EQ(FSMatrix4x4::identity.GetHashCode(), 0);  // four equal hashes cancel
    // The three diagonal ones besides M11 and M11 itself cancel, leaving only the hash of the 2 in
    // M14.
    EXPECT_EQ(FSMatrix4x4::Translate(Vector3d(2, 0, 0)).GetHashCode(), 2);
    EXPECT_EQ(FSMatrix4x4::Translate(Vector3d(F(1.5), 0, 0)).ToString(),
              "1.00000\t0.00000\t0.00000\t1.50000\n"
              "0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n"
              "0.00000\t0.00000\t0.00000\t1.00000\n");
}

}  // namespace
}  // namespace naval
