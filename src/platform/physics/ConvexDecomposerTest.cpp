#include "platform/physics/ConvexDecomposer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "math/testing/Printers.h"

#include "platform/physics/PolygonTools.h"
#include "platform/physics/Pose.h"

namespace naval::physics {
namespace {

Vector2d V(int x, int y) {
    return {FInt(x), FInt(y)};
}

bool IsConvex(const std::vector<Vector2d>& p) {
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        if (Orient(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
    }
    return PolygonTools::SignedArea2(p) > FInt::Zero;
}

// Inside or on the boundary of a simple outline (either winding).
bool InsideOrOn(const std::vector<Vector2d>& outline, Vector2d p) {
    bool inside = false;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const Vector2d a = outline[i];
        const Vector2d b = outline[(i + 1) % n];
        const bool withinX = (p.x >= a.x && p.x <= b.x) || (p.x >= b.x && p.x <= a.x);
        const bool withinY = (p.y >= a.y && p.y <= b.y) || (p.y >= b.y && p.y <= a.y);
        if (withinX && withinY && Orient(a, b, p) == 0) return true;
        if ((a.y > p.y) != (b.y > p.y) && Orient(a, b, p) == (b.y > a.y ? 1 : -1)) inside = !inside;
    }
    return inside;
}

// Pieces must be convex and tile the outline: they lie in it and their areas
// add up to its area.
void ExpectConvexCover(const std::vector<Vector2d>& outline, size_t minPieces) {
    const auto pieces = ConvexDecomposer::Decompose(outline);
    ASSERT_GE(pieces.size(), minPieces);
    FInt total;
    for (const auto& piece : pieces) {
        EXPECT_TRUE(IsConvex(piece));
        for (const Vector2d& v : piece) EXPECT_TRUE(InsideOrOn(outline, v)) << v.ToString();
        total += PolygonTools::SignedArea2(piece);
    }
    EXPECT_LE(FInt::Abs(total - FInt::Abs(PolygonTools::SignedArea2(outline))), FInt::EN3);
}

TEST(ConvexDecomposer, ConcaveOutlinesBecomeConvexPieces) {
    // L shape of six points, counter-clockwise.
    ExpectConvexCover({V(0, 0), V(4, 0), V(4, 1), V(1, 1), V(1, 4), V(0, 4)}, 2);
    // The same L clockwise.
    ExpectConvexCover({V(0, 4), V(1, 4), V(1, 1), V(4, 1), V(4, 0), V(0, 0)}, 2);
    // U shape: two reflex corners.
    ExpectConvexCover({V(0, 0), V(6, 0), V(6, 5), V(4, 5), V(4, 2), V(2, 2), V(2, 5), V(0, 5)}, 3);
    // Star: four reflex corners.
    ExpectConvexCover({V(0, 3), V(2, 2), V(3, 0), V(4, 2), V(6, 3), V(4, 4), V(3, 6), V(2, 4)}, 2);
    // Comb with three teeth.
    ExpectConvexCover({V(0, 0), V(10, 0), V(10, 3), V(8, 3), V(8, 1), V(6, 1), V(6, 3), V(4, 3), V(4, 1),
                       V(2, 1), V(2, 3), V(0, 3)},
                      4);
    // Arrow whose reflex wedge holds no vertex: the cut needs a new point.
    ExpectConvexCover({V(0, 0), V(10, 0), V(10, 10), V(5, 1), V(0, 10)}, 2);
}

TEST(ConvexDecomposer, ConvexOutlineStaysOnePiece) {
    const auto pieces = ConvexDecomposer::Decompose({V(0, 0), V(2, 0), V(2, 2), V(1, 2), V(0, 2)});
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);  // the collinear (1, 2) is dropped
}

TEST(ConvexDecomposer, OutlinesWithoutAreaGiveNoPiece) {
    EXPECT_TRUE(ConvexDecomposer::Decompose({}).empty());
    EXPECT_TRUE(ConvexDecomposer::Decompose({V(0, 0), V(1, 1)}).empty());
    EXPECT_TRUE(ConvexDecomposer::Decompose({V(0, 0), V(1, 1), V(2, 2), V(0, 0)}).empty());
}

}  // namespace
}  // namespace naval::physics
