/*
 * Checks the rectangle and capsule builders against hand-worked corners, vertex counts and
 * extents, passing each capsule through Shape to measure its bounds.
 */
#include "platform/physics/PolygonTools.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

#include "platform/physics/Pose.h"
#include "platform/physics/Shape.h"

namespace naval::physics {
namespace {

Vector2d V(int x, int y) {
    return {FInt(x), FInt(y)};
}

// Collinear triples pass, since Orient gives 0 for them; only a right turn fails.
bool IsConvexCounterClockwise(const std::vector<Vector2d>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        if (Orient(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    }
    return true;
}

TEST(PolygonTools, RectanglesPlainAndTurned) {
    const std::vector<Vector2d> plain = {V(-2, -1), V(2, -1), V(2, 1), V(-2, 1)};
    EXPECT_EQ(PolygonTools::Rectangle(FInt(2), FInt(1)), plain);
    // A quarter turn about the centre, then moved to (10, 0).
    const auto turned = PolygonTools::Rectangle(FInt(2), FInt(1), V(10, 0), FInt::PiOver2);
    // A quarter turn maps (x, y) to (-y, x), so (-2, -1) becomes (1, -2) and, after the move, (11,
    // -2).
    const std::vector<Vector2d> expected = {V(11, -2), V(11, 2), V(9, 2), V(9, -2)};
    ASSERT_EQ(turned.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LE(FInt::Abs(turned[i].x - expected[i].x), FInt::EN6);
        EXPECT_LE(FInt::Abs(turned[i].y - expected[i].y), FInt::EN6);
    }
}

TEST(PolygonTools, CapsulesRunAlongYWithRoundCaps) {
    struct Case {
        FInt length, radius;
        int edges;
        size_t vertices;
        FInt halfLength;
    };
    // Two caps of edges + 1 points give 2 * (8 + 1) = 18 vertices; without a straight part two
    // doubled points go, leaving 16.
    const Case cases[] = {
        {FInt(6), FInt(1), 8, 18, FInt(3)},  // straight part of 4
        {FInt(2), FInt(1), 8, 16, FInt(1)},  // no straight part: the cap ends meet
        {FInt(1), FInt(2), 4, 8, FInt(2)},   // radius beyond half the length
        {FInt(6), FInt(1), 0, 4, FInt(2)},   // edges taken as 1: flat caps
    };
    for (const Case& c : cases) {
        const auto points = PolygonTools::Capsule(c.length, c.radius, c.edges);
        EXPECT_EQ(points.size(), c.vertices);
        EXPECT_TRUE(IsConvexCounterClockwise(points));
        Shape s;
        ASSERT_TRUE(Shape::Polygon(points, s));
        const Aabb box = s.ComputeAabb(Pose{});
        // The even edge counts put a vertex at the top of the cap, so the box reaches halfLength.
        // With one flat edge it stops at the straight part: 6 / 2 - 1 = 2.
        EXPECT_LE(FInt::Abs(box.upper.y - c.halfLength), FInt::EN6);
        EXPECT_LE(FInt::Abs(box.lower.y + c.halfLength), FInt::EN6);
        EXPECT_LE(FInt::Abs(box.upper.x - c.radius), FInt::EN6);
    }
}

}  // namespace
}  // namespace naval::physics
