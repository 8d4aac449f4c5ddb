#include "battle/space/MapWalls.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

Vector2d V(double x, double y) {
    return Vector2d(FInt::FromDouble(x), FInt::FromDouble(y));
}

// Normalizing and dividing round in the last bits.
void ExpectNear(Vector2d got, Vector2d want) {
    EXPECT_NEAR(got.x.ToDouble(), want.x.ToDouble(), 1e-6) << got.ToString();
    EXPECT_NEAR(got.y.ToDouble(), want.y.ToDouble(), 1e-6) << got.ToString();
}

const char* kText =
    "# comment\n"
    "RaycastMap2D\tisland\t10.0,10.0 20.0,10.0 20.0,20.0 10.0,20.0\n"
    "RaycastShallow2D\treef\t30.0,0.0 32.0,0.0 32.0,40.0 30.0,40.0\r\n"
    "RaycastShallow2D_wall\tbank\t40.0,0.0 42.0,0.0 42.0,40.0 40.0,40.0\n";

TEST(MapWallsTest, CastsAndPointTestsByLayerMask) {
    auto walls = MapWalls::Parse(kText, "test");
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->Walls().size(), 3u);
    const auto hit = walls->Linecast(V(0, 15), V(50, 15), MapWalls::RaycastMapAndShallow2D);
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, V(10, 15));
    ExpectNear(hit->normal, V(-1, 0));
    EXPECT_NEAR(hit->fraction.ToDouble(), 0.2, 1e-6);
    EXPECT_EQ(walls->Walls()[hit->wall].id, "island");
    struct Case {
        Vector2d a, b;
        std::uint32_t mask;
        const char* wall;  // null: no hit
    };
    const Case cases[] = {
        {V(25, 5), V(45, 5), MapWalls::RaycastMap2D, "reef"},
        {V(25, 5), V(45, 5), MapWalls::RaycastMap2D_NoAttack, "bank"},
        {V(35, 5), V(38, 5), MapWalls::RaycastMapAndShallow2D, nullptr},
        {V(0, 0), V(9, 30), MapWalls::RaycastMap2D, nullptr},
        {V(15, 15), V(15, 16), MapWalls::LayerMap, "island"},  // start inside
        {V(50, 15), V(0, 15), MapWalls::LayerMap, "island"},
    };
    for (const Case& c : cases) {
        const auto h = walls->Linecast(c.a, c.b, c.mask);
        if (c.wall == nullptr) {
            EXPECT_FALSE(h) << c.a.ToString();
        } else {
            ASSERT_TRUE(h) << c.a.ToString();
            EXPECT_EQ(walls->Walls()[h->wall].id, c.wall);
        }
    }
    const auto back = walls->Linecast(V(50, 15), V(0, 15), MapWalls::LayerMap);
    ExpectNear(back->point, V(20, 15));
    ExpectNear(back->normal, V(1, 0));
    const auto ray = walls->Raycast(V(15, 0), V(0, 3), FInt(5), MapWalls::LayerMap);
    EXPECT_FALSE(ray);
    EXPECT_TRUE(walls->Raycast(V(15, 0), V(0, 3), FInt(11), MapWalls::LayerMap));
    EXPECT_TRUE(walls->OverlapPoint(V(31, 20), MapWalls::RaycastMap2D));
    EXPECT_FALSE(walls->OverlapPoint(V(41, 20), MapWalls::RaycastMap2D));
    EXPECT_TRUE(walls->OverlapPoint(V(41, 20), MapWalls::RaycastMap2D_NoAttack));
    EXPECT_FALSE(walls->OverlapPoint(V(25, 25), MapWalls::RaycastMapAndShallow2D));
}

// A movable body blocks every query on its layer where it stands, nowhere once moved or removed,
// and a cast meets the nearer of a body and a map wall.
TEST(MapWallsTest, BodiesBlockWhereTheyStand) {
    auto walls = MapWalls::Parse(kText, "test");
    ASSERT_TRUE(walls);
    const std::vector<Vector2d> box = {V(-0.5, -5), V(0.5, -5), V(0.5, 5), V(-0.5, 5)};
    EXPECT_EQ(walls->AddBody(0, "none", box, V(5, 15)), -1);
    EXPECT_EQ(walls->AddBody(MapWalls::LayerMap, "thin", {V(0, 0), V(1, 0)}, V(5, 15)), -1);
    const int key = walls->AddBody(MapWalls::LayerMap, "gate", box, V(5, 15));
    ASSERT_GE(key, 0);
    auto hit = walls->Linecast(V(0, 15), V(50, 15), MapWalls::RaycastMapAndShallow2D);
    ASSERT_TRUE(hit);
    ExpectNear(hit->point, V(4.5, 15));
    ExpectNear(hit->normal, V(-1, 0));
    EXPECT_EQ(hit->body, key);
    EXPECT_EQ(hit->wall, -1);
    // Sight (no-attack mask) and the straight-path mask see it too; a point inside it is taken.
    EXPECT_TRUE(walls->Linecast(V(0, 12), V(9, 12), MapWalls::RaycastMap2D_NoAttack));
    EXPECT_TRUE(walls->Linecast(V(0, 12), V(9, 12), MapWalls::RaycastMap2D));
    EXPECT_TRUE(walls->OverlapPoint(V(5, 19), MapWalls::RaycastMapAndShallow2D));
    EXPECT_FALSE(walls->Linecast(V(0, 12), V(9, 12), MapWalls::LayerShallow));
    // Beyond the body's ends a line passes.
    EXPECT_FALSE(walls->Linecast(V(0, 21), V(9, 21), MapWalls::RaycastMapAndShallow2D));
    // Moved 500 along x: the map's island is met again, and the body far away.
    ASSERT_TRUE(walls->MoveBody(key, V(505, 15)));
    hit = walls->Linecast(V(0, 15), V(50, 15), MapWalls::RaycastMapAndShallow2D);
    ASSERT_TRUE(hit);
    EXPECT_EQ(walls->Walls()[hit->wall].id, "island");
    EXPECT_TRUE(walls->OverlapPoint(V(505, 15), MapWalls::LayerMap));
    ASSERT_TRUE(walls->MoveBody(key, V(5, 15)));
    EXPECT_EQ(walls->Linecast(V(0, 15), V(50, 15), MapWalls::LayerMap)->body, key);
    EXPECT_TRUE(walls->RemoveBody(key));
    EXPECT_FALSE(walls->RemoveBody(key));
    EXPECT_FALSE(walls->MoveBody(key, V(5, 15)));
    EXPECT_EQ(walls->Linecast(V(0, 15), V(50, 15), MapWalls::LayerMap)->body, -1);
    // Keys are not reused.
    EXPECT_GT(walls->AddBody(MapWalls::LayerMap, "again", box, V(5, 15)), key);
}

TEST(MapWallsTest, BadLinesAreReportedAndSkipped) {
    ::naval::testing::LogCapture log;
    auto walls = MapWalls::Parse(
        "Lava\tx\t0,0 1,0 1,1\nRaycastMap2D\ty\t0,0 1,0\nRaycastMap2D\tz\t0,0 a,0 1,1\nRaycastMap2D\tw 0,0\n"
        "RaycastMap2D\tok\t0,0 1,0 1,1\n",
        "walls");
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->Walls().size(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 4);
    EXPECT_TRUE(log.Has(LogType::Error, "walls line 3"));
}

// A corner beyond the fixed-point range saturates: a wall far out keeps its side of the map
// instead of wrapping to the other sign, where it would hide everything in its way.
TEST(MapWallsTest, CornersFromTwoToTheThirtyOneSaturate) {
    auto walls =
        MapWalls::Parse("RaycastMap2D	far	10,0 3000000000,0 3000000000,-2147483649 10,5\n", "walls");
    ASSERT_TRUE(walls);
    ASSERT_EQ(walls->Walls().size(), 1u);
    const MapWalls::Wall& w = walls->Walls()[0];
    EXPECT_EQ(w.max.x, FInt::MaxValue);
    EXPECT_EQ(w.min.x, FInt(10));
    EXPECT_EQ(w.min.y, FInt::MinValue);
    EXPECT_FALSE(walls->OverlapPoint(V(-50, 1), MapWalls::RaycastMap2D));
}

}  // namespace
}  // namespace naval
