/*
 * Checks the shape factories, mass, bounds and ray casts against values worked out by hand. Each
 * test builds its shapes through the factories, often from PolygonTools::Rectangle, which takes
 * half extents, and reads the results back through the public getters. Results that should come
 * out without rounding are compared with EXPECT_EQ, while mass, inertia and most ray results go
 * through ExpectNear. Tests share no state, so they can run in any order.
 */
#include "platform/physics/Shape.h"

#include <gtest/gtest.h>

#include "math/testing/Printers.h"

#include "platform/physics/PolygonTools.h"

namespace naval::physics {
namespace {

FInt D(std::string_view s) {
    return FInt::FromDecimal(s);
}
Vector2d V(std::string_view x, std::string_view y) {
    return {D(x), D(y)};
}
// Within n raw steps per unit: FInt rounding, not algorithm error.
void ExpectNear(FInt actual, FInt expected, FInt tolerance = FInt::FromRaw(1 << 12)) {
    // The bound is inclusive and counted in raw FInt steps, so it is an absolute error that does
    // not grow with the expected value.
    EXPECT_LE(FInt::Abs(actual - expected), tolerance) << actual.ToDouble() << " vs " << expected.ToDouble();
}

TEST(Shape, CircleRadiusZeroIsAPointAndNegativeRadiusClamps) {
    EXPECT_TRUE(Shape::Circle(FInt::Zero).IsPoint());
    // The factory raises -2 to 0, which makes this shape a point as well.
    EXPECT_TRUE(Shape::Circle(FInt(-2)).IsPoint());
    EXPECT_FALSE(Shape::Circle(FInt::Half).IsPoint());
    const Aabb box = Shape::Circle(FInt::Zero).ComputeAabb(Pose{V("3", "-2"), {}});
    EXPECT_EQ(box.lower, V("3", "-2"));
    EXPECT_EQ(box.upper, V("3", "-2"));
}

TEST(Shape, PolygonIsTheCounterClockwiseHullWithoutCollinearPoints) {
    // Clockwise square with a midpoint on one edge and an inner point.
    const std::vector<Vector2d> points = {V("0", "0"), V("0", "2"), V("2", "2"),
                                          V("2", "1"), V("2", "0"), V("1", "1")};
    Shape s;
    ASSERT_TRUE(Shape::Polygon(points, s));
    // The vectors are compared element by element, so the starting corner (0, 0) is checked along
    // with the winding. The midpoint (2, 1) and the inner point (1, 1) must both be gone.
    const std::vector<Vector2d> expected = {V("0", "0"), V("2", "0"), V("2", "2"), V("0", "2")};
    EXPECT_EQ(s.Vertices(), expected);
    EXPECT_EQ(s.Center(), V("1", "1"));
    EXPECT_GT(PolygonTools::SignedArea2(s.Vertices()), FInt::Zero);
    const std::vector<Vector2d> normals = {V("0", "-1"), V("1", "0"), V("0", "1"), V("-1", "0")};
    EXPECT_EQ(s.Normals(), normals);
}

TEST(Shape, LongEdgesAndLongRaysStayExact) {
    // Squares of these lengths are beyond FInt's range.
    Shape wide;
    // Half extents of 60000 and 1 give a box 120000 wide and 2 high.
    ASSERT_TRUE(Shape::Polygon(PolygonTools::Rectangle(FInt(60000), FInt::One), wide));
    const std::vector<Vector2d> normals = {V("0", "-1"), V("1", "0"), V("0", "1"), V("-1", "0")};
    EXPECT_EQ(wide.Normals(), normals);
    const Shape circle = Shape::Circle(FInt::One);
    RayHit hit;
    ASSERT_TRUE(circle.RayCast(Pose{}, V("-70000", "0"), V("70000", "0"), hit));
    // The ray enters the unit circle at x = -1, which is 69999 of its 140000 units. Scaling the
    // fraction by 140000 scales its rounding error too, hence the wider tolerance.
    EXPECT_LE(FInt::Abs(hit.fraction * FInt(140000) - FInt(69999)), D("0.01"));
    EXPECT_EQ(hit.normal, V("-1", "0"));
    EXPECT_EQ(Length(V("-60000", "80000")), FInt(100000));
}

TEST(Shape, DegeneratePolygonsAreRefused) {
    const std::vector<std::vector<Vector2d>> cases = {
        {},
        {V("1", "1"), V("1", "1"), V("1", "1")},
        {V("0", "0"), V("1", "1"), V("2", "2"), V("3", "3")},
    };
    for (const auto& points : cases) {
        // Radius 7 differs from the default of 1, so both an overwritten and a reset shape would
        // show.
        Shape s = Shape::Circle(FInt(7));
        EXPECT_FALSE(Shape::Polygon(points, s));
        EXPECT_EQ(s.Radius(), FInt(7));  // untouched
    }
}

TEST(Shape, MassAboutTheBodyOrigin) {
    // 2 x 1 box centred on the origin, density 2: mass 4, I = m (w^2 + h^2) / 12.
    Shape box;
    ASSERT_TRUE(Shape::Polygon(PolygonTools::Rectangle(FInt::One, FInt::Half), box, FInt(2)));
    MassData m = box.ComputeMass();
    ExpectNear(m.mass, FInt(4));
    // The box is 2 wide and 1 high, so w^2 + h^2 = 5 and the inertia is 4 * 5 / 12.
    ExpectNear(m.inertia, FInt(4) * FInt(5) / FInt(12));
    // The same box moved by (3, 0): parallel axis adds m * 9.
    Shape moved;
    ASSERT_TRUE(Shape::Polygon(PolygonTools::Rectangle(FInt::One, FInt::Half, V("3", "0"), FInt::Zero), moved,
                               FInt(2)));
    ExpectNear(moved.ComputeMass().inertia, FInt(4) * FInt(5) / FInt(12) + FInt(36));
    // A unit circle: pi r^2, inertia m r^2 / 2.
    m = Shape::Circle(FInt::One).ComputeMass();
    ExpectNear(m.mass, FInt::Pi);
    ExpectNear(m.inertia, FInt::Pi * FInt::Half);
    EXPECT_EQ(Shape::Circle(FInt::Zero).ComputeMass().mass, FInt::Zero);
}

TEST(Shape, RayCastsAgainstCirclesAndPolygons) {
    Shape box;
    ASSERT_TRUE(Shape::Polygon(PolygonTools::Rectangle(FInt::One, FInt::One), box));
    const Shape circle = Shape::Circle(FInt::One);
    const Pose at{V("5", "0"), {}};
    struct Case {
        const Shape* shape;
        Vector2d p1, p2;
        bool hits;
        FInt fraction;
        Vector2d normal;
    };
    // The pose puts each shape at (5, 0), so its near side is at x = 4: 4 of 10 units gives 0.4.
    // The vertical ray runs from y = 5 to the top side at y = 1, again 4 of 10.
    const Case cases[] = {
        {&circle, V("0", "0"), V("10", "0"), true, D("0.4"), V("-1", "0")},
        {&box, V("0", "0"), V("10", "0"), true, D("0.4"), V("-1", "0")},
        {&box, V("5", "5"), V("5", "-5"), true, D("0.4"), V("0", "1")},
        {&circle, V("0", "3"), V("10", "3"), false, {}, {}},  // passes by
        {&box, V("0", "0"), V("3", "0"), false, {}, {}},      // stops short
        {&circle, V("5", "0"), V("10", "0"), false, {}, {}},  // starts inside
        {&box, V("5", "0"), V("10", "0"), false, {}, {}},     // starts inside
        {&circle, V("0", "0"), V("0", "0"), false, {}, {}},   // no length
    };
    for (const Case& c : cases) {
        RayHit hit;
        ASSERT_EQ(c.shape->RayCast(at, c.p1, c.p2, hit), c.hits);
        if (!c.hits) continue;
        ExpectNear(hit.fraction, c.fraction);
        ExpectNear(hit.normal.x, c.normal.x);
        ExpectNear(hit.normal.y, c.normal.y);
    }
}

}  // namespace
}  // namespace naval::physics
