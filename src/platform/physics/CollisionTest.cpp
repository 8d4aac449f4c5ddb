/*
 * Pins down what Collision reports for pairs of points, circles and boxes. The first test runs a
 * table of placements through both TestOverlap and Collide, with touching cases beside slightly
 * overlapping ones to fix the strict boundary. The second checks the direction of the normal, the
 * depth and the number of points. Decimal strings become fixed-point values through D, so no
 * floating-point rounding enters the inputs.
 */
#include "platform/physics/Collision.h"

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
Pose At(std::string_view x, std::string_view y) {
    return Pose{V(x, y), {}};
}

Shape Box(FInt hx, FInt hy) {
    Shape s;
    Shape::Polygon(PolygonTools::Rectangle(hx, hy), s);
    return s;
}

TEST(Collision, OverlapIsStrict) {
    const Shape point = Shape::Circle(FInt::Zero);
    const Shape circle = Shape::Circle(FInt(2));
    const Shape big = Shape::Circle(FInt(5));
    const Shape box = Box(FInt::One, FInt::One);
    struct Case {
        const char* what;
        const Shape* a;
        Pose pa;
        const Shape* b;
        Pose pb;
        bool overlaps;
    };
    // The 3-4-5 rows have exact squares: (3, 4) is at squared distance 25 from a circle of radius
    // 5 and so outside, while (3, 3.99) gives about 24.92 and is inside.
    const Case cases[] = {
        {"point inside circle", &point, At("1.9", "0"), &circle, At("0", "0"), true},
        {"point on the rim is outside", &point, At("2", "0"), &circle, At("0", "0"), false},
        {"point on a diagonal rim", &point, At("3", "4"), &big, At("0", "0"), false},
        {"point just inside it", &point, At("3", "3.99"), &big, At("0", "0"), true},
        {"two points never touch", &point, At("0", "0"), &point, At("0", "0"), false},
        {"circles overlapping", &circle, At("0", "0"), &circle, At("3.9", "0"), true},
        {"circles touching", &circle, At("0", "0"), &circle, At("4", "0"), false},
        {"point in box", &point, At("0.5", "-0.5"), &box, At("0", "0"), true},
        {"point on box edge", &point, At("1", "0"), &box, At("0", "0"), false},
        {"circle near box corner", &circle, At("2.5", "2.5"), &box, At("0", "0"), false},
        {"circle over box corner", &circle, At("2.4", "2"), &box, At("0", "0"), true},
        {"box against circle", &box, At("0", "0"), &circle, At("2.9", "0"), true},
        {"boxes overlapping", &box, At("0", "0"), &box, At("1.9", "1.9"), true},
        {"boxes sharing an edge", &box, At("0", "0"), &box, At("2", "0"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Collision::TestOverlap(*c.a, c.pa, *c.b, c.pb), c.overlaps) << c.what;
        Manifold m;
        // TestOverlap has its own shortcuts for two circles and for two polygons, so Collide is
        // checked separately to keep both answers the same.
        Collision::Collide(*c.a, c.pa, *c.b, c.pb, m);
        EXPECT_EQ(m.pointCount > 0, c.overlaps) << c.what;
    }
}

TEST(Collision, ManifoldNormalsPointFromAToB) {
    const Shape circle = Shape::Circle(FInt::One);
    const Shape box = Box(FInt::One, FInt::One);
    Manifold m;
    Collision::Collide(circle, At("0", "0"), circle, At("1.5", "0"), m);
    ASSERT_EQ(m.pointCount, 1);
    EXPECT_EQ(m.normal, V("1", "0"));
    EXPECT_EQ(m.points[0].separation, D("-0.5"));

    // With the circle as shape A, Collide swaps the arguments and negates the normal, so this
    // covers that path. The centre is 0.5 above the top face and the radius is 1, hence -0.5.
    Collision::Collide(circle, At("0", "1.5"), box, At("0", "0"), m);  // circle above the box
    ASSERT_EQ(m.pointCount, 1);
    EXPECT_EQ(m.normal, V("0", "-1"));
    EXPECT_EQ(m.points[0].separation, D("-0.5"));

    // A box resting 0.1 deep on a wide box: two points along the shared face.
    const Shape ground = Box(FInt(10), FInt::One);
    Collision::Collide(ground, At("0", "0"), box, At("3", "1.9"), m);
    ASSERT_EQ(m.pointCount, 2);
    EXPECT_EQ(m.normal, V("0", "1"));
    // The depth passes through several fixed-point products and is compared within a small
    // tolerance. The next check makes sure the two points are not the same end of the edge.
    for (int i = 0; i < 2; ++i) EXPECT_LE(FInt::Abs(m.points[i].separation + D("0.1")), FInt::EN6);
    EXPECT_NE(m.points[0].point.x, m.points[1].point.x);
}

}  // namespace
}  // namespace naval::physics
