/*
 * Pins the verdicts of MathUtility's flat hit tests for rectangles, circles, rings and fans, along
 * with the constants and distance helpers next to them. Tables of hand-placed cases run through a
 * loop that prints the case's text on a mismatch, and many targets sit exactly on a limit or one
 * raw unit past it, since touching counts as a miss for rectangles but as a hit for circles and
 * rings. The rectangle test is also compared with a sampled model in double precision over random
 * boxes. Bearings are degrees clockwise from +y, so 90 faces +x. The tests share no mutable state
 * and do not depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "math/MathUtility.h"
#include "math/testing/Printers.h"

namespace naval {
namespace {

// Raw values count steps of 2^-32: R(4294967296) is 1 and R(1) is the smallest positive step.
FInt R(int64_t raw) {
    return FInt::FromRaw(raw);
}
FInt D(double v) {
    return FInt::FromDouble(v);
}
// Whole numbers convert exactly, while a decimal such as 0.1 does not, so the cases that sit
// exactly on a limit use whole coordinates or Plus.
Vector2d V(double x, double y) {
    return {D(x), D(y)};
}
// Moves v by a few raw steps to land just beside a limit: Plus(FInt(2), 1) has the raw value
// 8589934593. The sum is plain int64_t arithmetic, so v must stay clear of the ends of the range.
FInt Plus(FInt v, int64_t raw) {
    return R(v.RawValue() + raw);
}

TEST(MathUtilityHitShapes, ConstantsAreTheConvertedLiterals) {
    EXPECT_EQ(FInt::FromFloat(0.5f), MathUtility::half);
    EXPECT_EQ(MathUtility::half.RawValue(), 2147483648LL);
    // The float suffix matters: rounded to single precision first, the literal gives raw 74961320,
    // whereas the same digits taken as a double would give about 74961318.
    EXPECT_EQ(FInt::FromFloat(0.017453292f), MathUtility::FanDegToRad);
    EXPECT_EQ(MathUtility::FanDegToRad.RawValue(), 74961320LL);
    EXPECT_EQ(FInt::FromDouble(28.647890090942383), MathUtility::FanHalfRadToDeg);
    EXPECT_EQ(MathUtility::FanHalfRadToDeg.RawValue(), 123041751040LL);
}

// ---- Rectangle -------------------------------------------------------------

struct RectCase {
    const char* what;
    // The centre of the box; half of the width and half of the length lie on either side of it.
    Vector2d hitPos;
    // In degrees; a fraction is dropped toward negative infinity before the box is turned.
    FInt hitBearing;
    Vector2d hitSize;  // width, length
    Vector2d targetPos;
    FInt targetBearing;
    Vector2d targetSize;
    bool hit;
};

// Runs one case through both rectangle overloads, which must give the same verdict.
void ExpectRectangle(const RectCase& c) {
    EXPECT_EQ(MathUtility::RectangleHitDefineCollision2d(c.hitPos, c.hitBearing, c.hitSize, c.targetPos,
                                                         c.targetBearing, c.targetSize),
              c.hit)
        << c.what;
    // The variant with height reads width and length from x and z.
    const Vector3d hitSize(c.hitSize.x, FInt(7), c.hitSize.y);
    // The heights 7 and -3 are unlike the widths and lengths in the cases, and one is negative, so
    // a height that slipped into the flat test would be likely to flip a verdict.
    const Vector3d targetSize(c.targetSize.x, FInt(-3), c.targetSize.y);
    EXPECT_EQ(MathUtility::RectangleHitDefineCollision(c.hitPos, c.hitBearing, hitSize, c.targetPos,
                                                       c.targetBearing, targetSize),
              c.hit)
        << c.what << " (with height)";
}

// Touching is a miss: two 2x2 boxes at bearing 0 reach 1 from their centres, so centres 2 apart
// share an edge and give false, while 2 minus one raw unit gives true. A target without area still
// hits when it lies strictly inside the box.
TEST(MathUtilityHitShapes, RectangleCases) {
    const Vector2d origin = V(0, 0);
    const Vector2d two = V(2, 2);
    // For the diamond at (2.2, 2.2) the centre distance is about 3.11, and the hit corner (1.41)
    // plus the target's half side (1) reach 2.41, so it is apart although its left corner is at x
    // 0.79. At (1.5, 1.5) the distance is 2.12 and the boxes overlap. For bearing -0.5, the target
    // spans x -0.21 to -0.11 and misses the unturned box, which ends at -0.1; turning by -1 moves
    // the far end about 0.03 to the left, enough to hit. Truncation toward zero would therefore
    // fail this case.
    const RectCase cases[] = {
        {"point hit box, bearing 0", origin, FInt(0), V(0, 0), origin, FInt(0), two, false},
        {"point hit box, bearing 30", origin, FInt(30), V(0, 0), origin, FInt(0), two, false},
        {"point hit box, bearing 137", origin, FInt(137), V(0, 0), V(0.3, 0.1), FInt(45), two, false},
        {"same boxes", origin, FInt(0), two, origin, FInt(0), two, true},
        {"corners on the hit edge's line", origin, FInt(0), two, V(2, 0.5), FInt(0), two, false},
        {"corners on the line, target turned 90", origin, FInt(0), two, V(2, 0.5), FInt(90), two, false},
        {"corners on the line, target turned 180", origin, FInt(0), two, V(-2, 0.5), FInt(180), two, false},
        {"overlap by a strip", origin, FInt(0), two, V(1.9, 0.5), FInt(0), two, true},
        {"overlap by one raw unit", origin, FInt(0), two, Vector2d(Plus(FInt(2), -1), FInt(0)), FInt(0), two,
         true},
        {"touching at the coarse bound", origin, FInt(0), two, V(2, 0), FInt(0), two, false},
        {"one raw unit past the coarse bound", origin, FInt(0), two, Vector2d(Plus(FInt(2), 1), FInt(0)),
         FInt(0), two, false},
        // Apart across one of the target's edges only: every hit edge has a
        // target corner on its inner side, yet the boxes do not meet.
        {"apart across a target edge", origin, FInt(0), two, V(2.2, 2.2), FInt(45), two, false},
        {"diamond over the hit corner", origin, FInt(0), two, V(1.5, 1.5), FInt(45), two, true},
        {"zero-size target inside", origin, FInt(0), two, V(0.5, 0.3), FInt(0), V(0, 0), true},
        {"zero-size target inside a turned box", origin, FInt(30), two, V(0.5, -0.3), FInt(77), V(0, 0),
         true},
        {"zero-size target on the edge", origin, FInt(0), two, V(1, 0.3), FInt(0), V(0, 0), false},
        {"zero-width target across the box", origin, FInt(0), two, V(0.2, 0), FInt(0), V(0, 5), true},
        {"zero-width target beside the box", origin, FInt(0), two, V(1.2, 0), FInt(0), V(0, 5), false},
        // Width across, length along the facing.
        {"long box reaches ahead", origin, FInt(0), V(1, 4), V(0, 2.4), FInt(0), V(1, 1), true},
        {"long box is narrow", origin, FInt(0), V(1, 4), V(1.1, 0), FInt(0), V(1, 1), false},
        {"long box turned 90 reaches along x", origin, FInt(90), V(1, 4), V(2.4, 0), FInt(0), V(1, 1), true},
        {"long box turned 90 is narrow along y", origin, FInt(90), V(1, 4), V(0, 1.1), FInt(0), V(1, 1),
         false},
        // Only the whole part of a bearing counts (toward negative infinity).
        {"bearing -0.5 acts as -1", origin, D(-0.5), V(0.2, 4), V(-0.16, 1.9), FInt(0), V(0.1, 0.1), true},
        {"bearing 0.5 acts as 0", origin, D(0.5), V(0.2, 4), V(-0.16, 1.9), FInt(0), V(0.1, 0.1), false},
    };
    for (const RectCase& c : cases) ExpectRectangle(c);
}

// Independent check of the rectangle test: sample the target box densely and
// measure each sample's signed distance to the hit box, in double precision
// over the same table sines. Where the overlap is clearly empty or clearly
// non-empty by a margin, the verdict must agree.
struct BoxD {
    double cx, cy, width, length;
    // Whole degrees, since the sine table is looked up by integer; the fractions are added only
    // when the tested function is called.
    int bearing;
};

struct Axes {
    double rx, ry, fx, fy;  // right and forward
};

// Bearing 0 gives right (1, 0) and forward (0, 1); bearing 90 gives right (0, -1) and forward (1,
// 0). Using the table's sines keeps the model from differing from the tested code merely through a
// more exact sine.
Axes AxesOf(int bearing) {
    const double s = MathUtility::GetSinValue(bearing).ToDouble();
    const double c = MathUtility::GetCosValue(bearing).ToDouble();
    return {c, -s, s, c};
}

// Negative inside the box, zero on its border and positive outside. Beyond a corner it is the
// larger of the two excesses, not the straight distance: for a 2x2 box at the origin, the point
// (2, 3) gives 2 rather than 2.24. It never changes by more than the distance the point moves,
// which is what the bound on the sampling gap below relies on.
double SignedDistance(const BoxD& box, double px, double py) {
    const Axes a = AxesOf(box.bearing);
    const double dx = px - box.cx, dy = py - box.cy;
    const double across = dx * a.rx + dy * a.ry;
    const double along = dx * a.fx + dy * a.fy;
    return std::max(std::abs(across) - box.width / 2, std::abs(along) - box.length / 2);
}

TEST(MathUtilityHitShapes, RectangleAgreesWithSampledOverlap) {
    // A fixed seed repeats the same cases on each run with the same standard library. Every draw
    // shifts the ones after it, so adding or reordering a draw changes all later cases.
    std::mt19937 random(20240611u);
    std::uniform_real_distribution<double> position(-4.0, 4.0);
    std::uniform_real_distribution<double> size(0.05, 4.0);
    std::uniform_int_distribution<int> bearing(-400, 400);
    std::uniform_int_distribution<int> kind(0, 9);
    // Samples along each side of the target, so 625 points in all with 24 gaps a side.
    constexpr int kSamples = 25;
    // Leaves room for the rounding of the fixed-point inputs and products; a case closer to
    // touching than this is not judged.
    constexpr double kMargin = 1e-3;
    int clearlyApart = 0, clearlyOverlapping = 0;
    for (int n = 0; n < 20000; ++n) {
        // Scaling by 0.3 keeps the hit centre within 1.2 of the origin on each axis, so that many
        // of the pairs overlap. The braces fix the order of the draws from left to right.
        const BoxD hit{position(random) * 0.3, position(random) * 0.3, size(random), size(random),
                       bearing(random)};
        BoxD target{position(random), position(random), size(random), size(random), bearing(random)};
        if (kind(random) == 0) target.width = 0;                  // a segment
        // Drawn separately from the line above, so a point arises in about one case in ten whether
        // or not the width was already zero.
        if (kind(random) == 0) target.length = target.width = 0;  // a point

        // Starts far above any distance these positions and sizes can give, so the first sample
        // replaces it.
        double nearest = 1e9;
        const Axes a = AxesOf(target.bearing);
        for (int i = 0; i < kSamples; ++i) {
            for (int j = 0; j < kSamples; ++j) {
                // Runs from minus half to plus half of the width with both ends included, so the
                // target's corners are sampled too. The cast keeps the division from being an
                // integer one, which would give 0 for every i but the last.
                const double across = (i / double(kSamples - 1) - 0.5) * target.width;
                const double along = (j / double(kSamples - 1) - 0.5) * target.length;
                const double px = target.cx + across * a.rx + along * a.fx;
                const double py = target.cy + across * a.ry + along * a.fy;
                nearest = std::min(nearest, SignedDistance(hit, px, py));
            }
        }
        // Every point of the target lies within half a grid cell's diagonal of a sample.
        const double cell = 0.5 * std::hypot(target.width, target.length) / (kSamples - 1);
        // If even the nearest sample is farther out than a gap could hide, no point between the
        // samples can reach the hit box.
        const bool apart = nearest > cell + kMargin;
        // One sample inside the hit box by the margin already proves an overlap, so the sampling
        // gap plays no part here.
        const bool overlapping = nearest < -kMargin;
        // Near-touching pairs are skipped, because the samples cannot tell which side they fall
        // on.
        if (!apart && !overlapping) continue;
        clearlyApart += apart;
        clearlyOverlapping += overlapping;

        // A fraction below one degree must not change anything.
        const bool verdict = MathUtility::RectangleHitDefineCollision2d(
            V(hit.cx, hit.cy), D(hit.bearing + 0.25), V(hit.width, hit.length), V(target.cx, target.cy),
            D(target.bearing + 0.75), V(target.width, target.length));
        // Exactly one of the two flags is set here, so comparing with overlapping also checks the
        // pairs that are apart. The fractions test the floor for negative bearings as well: -10 +
        // 0.25 is -9.75, which must act as -10, where truncation would give -9.
        ASSERT_EQ(verdict, overlapping)
            << "case " << n << ": hit (" << hit.cx << ", " << hit.cy << ") " << hit.width << "x" << hit.length
            << " @" << hit.bearing << ", target (" << target.cx << ", " << target.cy << ") " << target.width
            << "x" << target.length << " @" << target.bearing << ", nearest " << nearest;
    }
    // Both kinds must be well represented for the check to mean anything.
    EXPECT_GT(clearlyApart, 3000);
    // Without these two counts, a change to the ranges above could leave nearly every case skipped
    // or one-sided, and the test would still pass.
    EXPECT_GT(clearlyOverlapping, 3000);
}

// ---- Cylinder --------------------------------------------------------------

TEST(MathUtilityHitShapes, CylinderCases) {
    // The target reaches 1 to each side and 3 ahead and behind; widened by this radius, the limits
    // are 2 across and 4 along, both inclusive.
    const FInt radius = FInt(1);
    const Vector2d size = V(2, 6);  // width 2, length 6
    // At 45 degrees a point (d * s45, d * s45) lies d straight ahead, because twice s45 squared is
    // 1 up to rounding. So 3.9 is within the limit of 4 and 4.1 is not.
    const double s45 = MathUtility::GetSinValue(45).ToDouble();
    // The widened shape keeps square corners. At (1.9, 3.9) the circle's centre is 0.9 past the
    // target's corner on both axes, about 1.27 away and more than the radius, yet the expected
    // verdict is a hit.
    const struct {
        const char* what;
        Vector2d circle;
        FInt bearing;
        bool hit;
    } cases[] = {
        {"centre inside", V(0.5, 1), FInt(0), true},
        {"6.5 to the right and 2.5 ahead", V(6.5, 2.5), FInt(0), false},
        {"touching the side at radius + half width", V(2, 0), FInt(0), true},
        {"touching the other side", V(-2, 1), FInt(0), true},
        {"one raw unit beyond the side", Vector2d(Plus(FInt(2), 1), FInt(0)), FInt(0), false},
        {"touching the front at radius + half length", V(0, 4), FInt(0), true},
        {"touching the back", V(0, -4), FInt(0), true},
        {"one raw unit beyond the front", Vector2d(FInt(0), Plus(FInt(4), 1)), FInt(0), false},
        {"across the widened corner", V(1.9, 3.9), FInt(0), true},
        {"3.5 ahead, within radius + half length", V(0, 3.5), FInt(0), true},
        // Facing +x: ahead is +x, the right side is -y.
        {"turned 90, ahead", V(3.9, 0), FInt(90), true},
        {"turned 90, beyond the front", V(4.1, 0), FInt(90), false},
        {"turned 90, right side", V(0, -1.9), FInt(90), true},
        {"turned 90, beyond the left side", V(0, 2.1), FInt(90), false},
        {"turned 45, ahead", V(3.9 * s45, 3.9 * s45), FInt(45), true},
        {"turned 45, beyond the front", V(4.1 * s45, 4.1 * s45), FInt(45), false},
        // Just beyond the side at 90 and -90; at 91 or -89 these would hit.
        {"bearing 90.9 acts as 90", Vector2d(FInt(0), -Plus(FInt(2), 1)), D(90.9), false},
        {"bearing -89.5 acts as -90", Vector2d(FInt(0), Plus(FInt(2), 1)), D(-89.5), false},
    };
    for (const auto& c : cases) {
        // The 33 after the circle's position must have no effect: the expected verdicts depend on
        // the target's bearing alone.
        EXPECT_EQ(
            MathUtility::CylinderHitDefineCollision2d(c.circle, FInt(33), radius, V(0, 0), c.bearing, size),
            c.hit)
            << c.what;
        // The extra 5 and the size's y of 99 are far from the flat sizes and must leave the
        // verdict unchanged.
        EXPECT_EQ(MathUtility::CylinderHitDefineCollision(c.circle, FInt(33), radius, FInt(5), V(0, 0),
                                                          c.bearing, Vector3d(size.x, FInt(99), size.y)),
                  c.hit)
            << c.what << " (with height)";
    }
    // The offset is measured from the target's position.
    EXPECT_TRUE(
        MathUtility::CylinderHitDefineCollision2d(V(12, -8), FInt(0), radius, V(10, -8), FInt(0), size));
    // The offset is 2.1 across, past the limit of 2, although both positions are far from the
    // origin.
    EXPECT_FALSE(
        MathUtility::CylinderHitDefineCollision2d(V(12.1, -8), FInt(0), radius, V(10, -8), FInt(0), size));
}

// ---- Ring ------------------------------------------------------------------

TEST(MathUtilityHitShapes, RingCases) {
    // Inner radius 3, outer 5; the target's smaller size (1) is compared whole.
    const Vector3d bounding(FInt(1), FInt(8), FInt(2));
    // With r the distance between the centres and m = 1, a hit needs r + m >= 3 and r - m <= 5, so
    // r runs from 2 to 6 with both ends included. At 1.99 the sum is 2.99 and misses; at 6 the
    // difference is exactly 5 and hits. The y of 8 in the bounding size takes no part in choosing
    // m.
    const struct {
        const char* what;
        Vector2d target;
        bool hit;
    } cases[] = {
        {"inside the hole", V(1.5, 0), false},
        {"r + m just below the inner radius", V(1.99, 0), false},
        {"r + m equal to the inner radius", V(2, 0), true},
        {"in the ring", V(0, -4), true},
        {"r - m equal to the outer radius", V(6, 0), true},
        {"r - m just beyond the outer radius", V(0, 6.01), false},
        {"3-4-5 diagonal", V(3, 4), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtility::RingHitDefineCollision(V(0, 0), FInt(0), FInt(3), FInt(1), FInt(5), c.target,
                                                      FInt(0), bounding),
                  c.hit)
            << c.what;
    }
    // Only the offset between the positions counts: (10, 14) is 4 from (10, 10), well within the
    // ring.
    EXPECT_TRUE(MathUtility::RingHitDefineCollision(V(10, 10), FInt(0), FInt(3), FInt(1), FInt(5), V(10, 14),
                                                    FInt(77), bounding));
}

// ---- Fan -------------------------------------------------------------------

TEST(MathUtilityHitShapes, FanCentreDegree) {
    // The results are floored, so 30..-31 with its middle at -0.5 gives -1. The -46 for -90..0 is
    // no slip: FanDegToRad times FanHalfRadToDeg is about 0.500000002, so -90 scaled by it falls
    // just under -45 and floors to -46, whereas 90 falls just over 45 and floors to 45. Replacing
    // the two constants by a plain half would break this.
    const struct {
        int start, end, centre;
    } cases[] = {{-90, 0, -46}, {0, 90, 45}, {-30, 30, 0}, {-180, 180, 0}, {30, -31, -1}, {10, 50, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtility::FanCentreDegree(FInt(c.start), FInt(c.end)), c.centre)
            << c.start << ".." << c.end;
    }
}

TEST(MathUtilityHitShapes, FanCases) {
    // A bearing b measured from +y has the direction (sin b, cos b), so the targets below take the
    // sine as x and the cosine as y.
    const double c35 = std::cos(35 * M_PI / 180), s35 = std::sin(35 * M_PI / 180);
    const double c45 = std::cos(45 * M_PI / 180);
    // Near an edge the target's size widens the fan. At distance 3 and 5 degrees outside, the
    // target is 3 * sin 5, about 0.26, from the edge line, less than m = 0.5, so it hits; at 15
    // degrees outside it is 0.78 away and misses. Within m of the apex the direction does not
    // matter. The far limit is inclusive: 5.5 hits and 5.6 does not.
    const struct {
        const char* what;
        FInt bearing;
        int start, end;
        Vector2d target;  // apex at the origin
        bool hit;
    } cases[] = {
        // Radius 5, target size 0.5 (m). Facing +y: ahead is +y, right is +x.
        {"within m of the apex, behind", FInt(0), -30, 30, V(0, -0.4), true},
        {"ahead", FInt(0), -30, 30, V(0, 4), true},
        {"behind", FInt(0), -30, 30, V(0, -3), false},
        {"beyond R + m", FInt(0), -30, 30, V(0, 5.6), false},
        {"exactly R + m ahead", FInt(0), -30, 30, V(0, 5.5), true},
        {"5 degrees outside, near the edge", FInt(0), -30, 30, V(3 * s35, 3 * c35), true},
        {"5 degrees outside on the left", FInt(0), -30, 30, V(-3 * s35, 3 * c35), true},
        {"15 degrees outside", FInt(0), -30, 30, V(3 * c45, 3 * c45), false},
        {"turned 90, ahead", FInt(90), -30, 30, V(4, 0), true},
        {"turned 90, old ahead", FInt(90), -30, 30, V(0, 4), false},
        {"right half only, target on the right", FInt(0), 0, 90, V(3, 0.5), true},
        {"right half only, target on the left", FInt(0), 0, 90, V(-3, 0.5), false},
        {"full circle, behind", FInt(0), -180, 180, V(0, -4), true},
        {"full circle, beside", FInt(0), -180, 180, V(-4, 0.2), true},
        {"full circle, beyond R + m", FInt(0), -180, 180, V(0, -5.6), false},
        // End below start: the half opening is the floor of -30.5 (-31).
        {"reversed bounds, ahead", FInt(0), 30, -31, V(0, 4), true},
        {"reversed bounds, far outside", FInt(0), 30, -31, V(3 * c45 * 1.2, 3 * c45 * 0.8), false},
    };
    // Here m comes from x; the calls after the loop put the 0.5 in z instead, with a height of 0
    // that must not be taken as the smaller size.
    const Vector3d bounding(D(0.5), FInt(3), FInt(2));
    for (const auto& c : cases) {
        EXPECT_EQ(MathUtility::FanDefineCollision(V(0, 0), c.bearing, FInt(5), FInt(1), FInt(c.start),
                                                  FInt(c.end), c.target, FInt(12), bounding),
                  c.hit)
            << c.what;
    }
    // m is the smaller of width and length, whichever holds it.
    EXPECT_TRUE(MathUtility::FanDefineCollision(V(1, 1), FInt(0), FInt(5), FInt(1), FInt(-30), FInt(30),
                                                V(1, 0.6), FInt(0), Vector3d(FInt(3), FInt(0), D(0.5))));
    // The target is 0.6 behind the apex, just outside m = 0.5. Had m been taken as the width of 3,
    // this would hit, so this call is the one that shows the smaller size is used.
    EXPECT_FALSE(MathUtility::FanDefineCollision(V(1, 1), FInt(0), FInt(5), FInt(1), FInt(-30), FInt(30),
                                                 V(1, 0.4), FInt(0), Vector3d(FInt(3), FInt(0), D(0.5))));
}

// ---- Distances -------------------------------------------------------------

TEST(MathUtilityHitShapes, Distances) {
    // Positive when the second vector lies counter-clockwise from the first; swapping the two
    // flips the sign, and parallel vectors such as (2, 3) and (4, 6) give 0.
    EXPECT_EQ(MathUtility::CrossProduct(FInt(1), FInt(0), FInt(0), FInt(1)), FInt(1));
    EXPECT_EQ(MathUtility::CrossProduct(FInt(0), FInt(1), FInt(1), FInt(0)), FInt(-1));
    EXPECT_EQ(MathUtility::CrossProduct(FInt(2), FInt(3), FInt(4), FInt(6)), FInt(0));
    EXPECT_EQ(MathUtility::Distance(FInt(0), FInt(0), FInt(3), FInt(4)), FInt(5));
    EXPECT_EQ(MathUtility::Distance(FInt(4), FInt(6), FInt(1), FInt(2)), FInt(5));
    EXPECT_EQ(MathUtility::DistanceSqr(V(1, 1), V(4, 5)), FInt(25));
    // The largest difference on a single axis, taken without sign: 3 in x and 6 in y give 6.
    EXPECT_EQ(MathUtility::DistanceMax(V(1, 1), V(4, -5)), FInt(6));
    EXPECT_EQ(MathUtility::DistanceMax(Vector3d(1, 1, 1), Vector3d(2, -1, 8)), FInt(7));

    // Past an end the distance is to that end, not to the endless line: (-3, 4) is 4 from the line
    // but 5 from (0, 0). When both ends coincide the expected result is 0, even for a point away
    // from them, so a caller cannot take 0 to mean that the point is on the segment.
    const struct {
        const char* what;
        int x, y, x1, y1, x2, y2;
        int distance;
    } segments[] = {
        {"above the middle", 5, 3, 0, 0, 10, 0, 3},        {"before the first end", -3, 4, 0, 0, 10, 0, 5},
        {"beyond the second end", 13, 4, 0, 0, 10, 0, 5},  {"on the segment", 4, 0, 0, 0, 10, 0, 0},
        {"ends given in reverse", 13, -4, 10, 0, 0, 0, 5}, {"both ends equal", 3, 4, 1, 1, 1, 1, 0},
    };
    for (const auto& s : segments) {
        EXPECT_EQ(MathUtility::PointToLineSegmentDistance(FInt(s.x), FInt(s.y), FInt(s.x1), FInt(s.y1),
                                                          FInt(s.x2), FInt(s.y2)),
                  FInt(s.distance))
            << s.what;
    }
}

}  // namespace
}  // namespace naval
