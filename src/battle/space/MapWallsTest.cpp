#include "battle/space/MapWalls.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

// The cast as first written: every wall and body on the mask in order, both divisions on every
// edge. The index of boxes and the division-free rejection must give the very same hits.
std::optional<MapWalls::Hit> DividingEveryEdge(const MapWalls& walls, Vector2d a, Vector2d b,
                                               std::uint32_t mask) {
    const auto cross = [](Vector2d p, Vector2d q) { return p.x * q.y - p.y * q.x; };
    const auto inside = [](const MapWalls::Wall& w, Vector2d p) {
        if (p.x < w.min.x || p.x > w.max.x || p.y < w.min.y || p.y > w.max.y) return false;
        bool in = false;
        const std::size_t n = w.corners.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const Vector2d c = w.corners[i], d = w.corners[j];
            if ((c.y > p.y) != (d.y > p.y) && p.x < c.x + (p.y - c.y) * (d.x - c.x) / (d.y - c.y)) in = !in;
        }
        return in;
    };
    const Vector2d r = b - a;
    const Vector2d lo = Vector2d::Min(a, b), hi = Vector2d::Max(a, b);
    std::optional<MapWalls::Hit> best;
    const auto one = [&](const MapWalls::Wall& w, int wi, int body) -> std::optional<MapWalls::Hit> {
        if ((w.layer & mask) == 0) return std::nullopt;
        if (hi.x < w.min.x || lo.x > w.max.x || hi.y < w.min.y || lo.y > w.max.y) return std::nullopt;
        if (inside(w, a))
            return MapWalls::Hit{a, r == Vector2d() ? Vector2d() : Vector2d::Negate(r.normalized()),
                                 FInt::Zero, wi, body};
        const std::size_t n = w.corners.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2d p = w.corners[i], s = w.corners[(i + 1) % n] - p;
            const FInt denom = cross(r, s);
            if (denom == FInt::Zero) continue;
            const FInt t = cross(p - a, s) / denom, u = cross(p - a, r) / denom;
            if (t < FInt::Zero || t > FInt::One || u < FInt::Zero || u > FInt::One) continue;
            if (best && t >= best->fraction) continue;
            Vector2d normal = Vector2d(s.y, -s.x).normalized();
            if (Vector2d::Dot(normal, r) > FInt::Zero) normal = Vector2d::Negate(normal);
            best = MapWalls::Hit{a + r * t, normal, t, wi, body};
        }
        return std::nullopt;
    };
    for (std::size_t i = 0; i < walls.Walls().size(); ++i)
        if (auto in = one(walls.Walls()[i], static_cast<int>(i), -1)) return in;
    for (const auto& [key, body] : walls.Bodies())
        if (auto in = one(body.placed, -1, key)) return in;
    return best;
}

// Casts from a grid of whole and half units, some nudged by one raw unit, so that many of them
// end, start or graze exactly on an edge or a corner (quotients of exactly 0 and 1, and one unit
// either side), run along edges, start inside walls and bodies, or reach far out of the map.
TEST(MapWallsTest, CastsGiveTheHitsOfDividingEveryEdge) {
    auto walls = MapWalls::Parse(std::string(kText) + "RaycastMap2D\tslant\t22,22 27,23 25,28\n", "test");
    ASSERT_TRUE(walls);
    const std::vector<Vector2d> box = {V(-0.5, -5), V(0.5, -5), V(0.5, 5), V(-0.5, 5)};
    const int gate = walls->AddBody(MapWalls::LayerMap, "gate", box, V(5, 15));
    walls->AddBody(MapWalls::LayerShallow, "buoy", {V(-1, -1), V(1, -1), V(0, 1)}, V(26, 8));
    uint64_t seed = 0x9e3779b97f4a7c15ULL;
    const auto next = [&](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<uint64_t>(range));
    };
    const auto point = [&] {
        Vector2d p(FInt(next(100) - 25) / FInt(2), FInt(next(100) - 25) / FInt(2));
        const int nudge = next(5);
        if (nudge == 1) p.x = p.x + FInt::FromRaw(next(2) == 0 ? 1 : -1);
        if (nudge == 2) p.y = p.y + FInt::FromRaw(next(2) == 0 ? 1 : -1);
        if (nudge == 3) p = p * FInt(100);  // far out of the map
        return p;
    };
    const std::uint32_t masks[] = {MapWalls::RaycastMapAndShallow2D, MapWalls::RaycastMap2D,
                                   MapWalls::RaycastMap2D_NoAttack, MapWalls::LayerMap};
    int hits = 0;
    for (int i = 0; i < 20000; ++i) {
        if (i == 10000) {
            ASSERT_TRUE(walls->MoveBody(gate, V(35, 20)));
        }
        if (i == 15000) {
            ASSERT_TRUE(walls->RemoveBody(gate));
        }
        const Vector2d a = point();
        const Vector2d b = next(4) == 0 ? Vector2d(a.x, point().y) : point();  // some straight along an axis
        const std::uint32_t mask = masks[next(4)];
        const auto want = DividingEveryEdge(*walls, a, b, mask);
        const auto got = walls->Linecast(a, b, mask);
        ASSERT_EQ(got.has_value(), want.has_value()) << i << ": " << a.ToString() << " to " << b.ToString();
        if (!want) continue;
        ++hits;
        EXPECT_EQ(got->point, want->point) << i;
        EXPECT_EQ(got->normal, want->normal) << i;
        EXPECT_EQ(got->fraction, want->fraction) << i;
        EXPECT_EQ(got->wall, want->wall) << i;
        EXPECT_EQ(got->body, want->body) << i;
    }
    EXPECT_GT(hits, 2000);  // the casts do meet walls
}

// A ray skips the walls whose boxes are out of its reach before it normalizes its direction; it must still
// hit exactly what the line to its end hits. The rays end on, or a raw unit either side of, box edges and
// corners, along the axes and slanted, with directions from one raw unit to 2^14 units (their squares round
// apart), before and after a body moves, and over a wall reaching the end of the fixed-point range.
void ExpectRaysHitWhatTheLineToTheirEndHits(const MapWalls& walls, uint64_t seed) {
    const auto reference = [&](Vector2d o, Vector2d dir, FInt distance, std::uint32_t mask) {
        return walls.Linecast(o, o + dir.normalized() * distance, mask);
    };
    const auto next = [&](int range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<uint64_t>(range));
    };
    const std::int64_t scales[] = {1, 1000, 92681, 300007, std::int64_t{1} << 32, std::int64_t{1} << 44};
    const std::uint32_t masks[] = {MapWalls::RaycastMapAndShallow2D, MapWalls::RaycastMap2D,
                                   MapWalls::RaycastMap2D_NoAttack, MapWalls::LayerShallow};
    std::vector<Vector2d> targets;  // box corners, and points on box edges
    const auto aim = [&](Vector2d min, Vector2d max) {
        const FInt far(1000);
        if (FInt::Abs(min.x) > far || FInt::Abs(min.y) > far || FInt::Abs(max.x) > far ||
            FInt::Abs(max.y) > far)
            return;  // the ends of a wall out of the map are no targets
        targets.push_back(min);
        targets.push_back(max);
        targets.emplace_back(min.x, (min.y + max.y) / FInt(2));
        targets.emplace_back((min.x + max.x) / FInt(2), max.y);
    };
    for (const auto& w : walls.Walls()) aim(w.min, w.max);
    for (const auto& [key, body] : walls.Bodies()) aim(body.placed.min, body.placed.max);
    int hits = 0, misses = 0;
    for (int i = 0; i < 10000; ++i) {
        Vector2d end = targets[static_cast<std::size_t>(next(static_cast<int>(targets.size())))];
        end.x = end.x + FInt::FromRaw(next(3) - 1);
        end.y = end.y + FInt::FromRaw(next(3) - 1);
        const FInt distance = FInt(next(8) + 1) / FInt(next(3) + 1);
        const int heading = next(9);  // the eight axes and diagonals, or any slant
        Vector2d unit = heading < 8 ? Vector2d(FInt((heading % 3) - 1), FInt((heading / 3 % 3) - 1))
                                    : Vector2d(FInt(next(200) - 100), FInt(next(200) - 100));
        if (unit == Vector2d()) unit = Vector2d(FInt::One, FInt::Zero);
        // Some a third further back: only a direction that normalizes long (its square rounded
        // well down) reaches the target from there.
        const FInt back = next(3) == 0 ? distance * FInt(4) / FInt(3) : distance;
        const Vector2d origin = end - unit.normalized() * back;
        const std::int64_t scale = scales[next(6)];
        const Vector2d dir(FInt::FromRaw(FInt::Sign(unit.x) * scale * (next(4) + 1)),
                           FInt::FromRaw(FInt::Sign(unit.y) * scale * (next(4) + 1)));
        const std::uint32_t mask = masks[next(4)];
        const auto want = reference(origin, dir, distance, mask);
        const auto got = walls.Raycast(origin, dir, distance, mask);
        ASSERT_EQ(got.has_value(), want.has_value())
            << i << ": " << origin.ToString() << " along " << dir.ToString();
        if (!want) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_EQ(got->point, want->point) << i;
        EXPECT_EQ(got->fraction, want->fraction) << i;
        EXPECT_EQ(got->wall, want->wall) << i;
        EXPECT_EQ(got->body, want->body) << i;
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(misses, 1000);
    // Backwards, a raw unit long, and from far outside the fixed-point map.
    const struct {
        Vector2d origin, dir;
        FInt distance;
    } edges[] = {
        {V(5, 15), V(-1, 0), FInt(-5)},
        {V(4, 15), V(-1, 0), FInt(-6)},
        {V(10, 15) - Vector2d(FInt::FromRaw(1), FInt::Zero), V(1, 0), FInt::FromRaw(1)},
        {V(10, 15) - Vector2d(FInt::FromRaw(2), FInt::Zero), V(1, 0), FInt::FromRaw(1)},
        {Vector2d(FInt::FromRaw(std::int64_t{1} << 62), FInt(15)), V(-1, 0), FInt::MaxValue},
        {V(0, 15), V(1, 0), FInt::FromRaw(std::int64_t{1} << 53)},
        {V(-500, -500), V(1, 1), FInt(3)},
        {V(500, 500), V(1, 1), FInt(3)},
    };
    for (const auto& e : edges)
        for (const std::uint32_t mask : masks)
            EXPECT_EQ(walls.Raycast(e.origin, e.dir, e.distance, mask).has_value(),
                      reference(e.origin, e.dir, e.distance, mask).has_value())
                << e.origin.ToString() << " " << e.distance.ToString();
}

TEST(MapWallsTest, RaysHitWhatTheLineToTheirEndHits) {
    auto walls = MapWalls::Parse(std::string(kText) + "RaycastMap2D\tslant\t22,22 27,23 25,28\n", "test");
    ASSERT_TRUE(walls);
    const int buoy = walls->AddBody(MapWalls::LayerShallow, "buoy", {V(-1, -1), V(1, -1), V(0, 1)}, V(26, 8));
    ExpectRaysHitWhatTheLineToTheirEndHits(*walls, 0x2545f4914f6cdd1dULL);
    ASSERT_TRUE(walls->MoveBody(buoy, V(50, 47)));
    ExpectRaysHitWhatTheLineToTheirEndHits(*walls, 0x9e3779b97f4a7c15ULL);
    // A sparse map as the game's: most casts are in open water.
    auto sea = MapWalls::Parse(
        "RaycastMap2D\tborder\t0,0 256,0 256,2 0,2\nRaycastMap2D\tisle\t68,92 92,88 100,108 76,116\n"
        "RaycastShallow2D\treef\t80,12 92,12 92,16 80,16\nRaycastShallow2D_wall\tbank\t140,56 148,56 148,60 "
        "140,60\n"
        "RaycastMap2D\ttop\t0,158 256,158 256,160 0,160\n",
        "sea");
    ASSERT_TRUE(sea);
    ExpectRaysHitWhatTheLineToTheirEndHits(*sea, 0xda3e39cb94b95bdbULL);
    auto far =
        MapWalls::Parse(std::string(kText) + "RaycastMap2D\tfar\t60,0 70,0 70,-2147483649 60,5\n", "test");
    ASSERT_TRUE(far);
    ExpectRaysHitWhatTheLineToTheirEndHits(*far, 0x853c49e6748fea9bULL);
}

// OutOfReach speaks for the cast turned every way and for any shorter one: where it says so, the
// line to the end of each of them meets nothing. Swept over a map with a body, by every mask, with
// directions from a raw unit long (too short to rule anything out) to thousands of units.
TEST(MapWallsTest, OutOfReachRulesOutTheCastTurnedAndShortened) {
    auto walls = MapWalls::Parse(std::string(kText) + "RaycastMap2D\tslant\t22,22 27,23 25,28\n", "test");
    ASSERT_TRUE(walls);
    walls->AddBody(MapWalls::LayerShallow, "buoy", {V(-1, -1), V(1, -1), V(0, 1)}, V(26, 8));
    const std::uint32_t masks[] = {MapWalls::RaycastMapAndShallow2D, MapWalls::RaycastMap2D,
                                   MapWalls::RaycastMap2D_NoAttack, MapWalls::LayerShallow};
    const Vector2d dirs[] = {V(1, 0), V(-0.6, 0.8), V(3000, -4000), Vector2d(FInt::FromRaw(1), FInt::Zero),
                             Vector2d(FInt::FromRaw(92681), FInt::FromRaw(-300007))};
    const FInt distances[] = {FInt::Half, FInt(5), FInt::FromDouble(12.25)};
    int out = 0, near = 0;
    for (int x = -10; x <= 60; x += 2) {
        for (int y = -10; y <= 50; y += 2) {
            const Vector2d o = V(x + 0.25, y - 0.5);
            for (const std::uint32_t mask : masks)
                for (const Vector2d dir : dirs)
                    for (const FInt distance : distances) {
                        if (!walls->OutOfReach(o, dir, distance, mask)) {
                            ++near;
                            continue;
                        }
                        ++out;
                        const Vector2d turns[] = {dir, Vector2d::Negate(dir), Vector2d(-dir.y, dir.x),
                                                  Vector2d(dir.y, -dir.x)};
                        for (const Vector2d turn : turns)
                            for (const FInt d : {distance, distance / FInt(3)})
                                ASSERT_FALSE(walls->Linecast(o, o + turn.normalized() * d, mask))
                                    << o.ToString() << " along " << turn.ToString() << " for "
                                    << d.ToString();
                    }
        }
    }
    EXPECT_GT(out, 10000);
    EXPECT_GT(near, 10000);
}

// A box said clear holds no point inside a wall or body of the mask, a moved body's box included;
// the sweep finds boxes of both answers.
TEST(MapWallsTest, ClearBoxesHoldNoBlockedPoint) {
    auto walls = MapWalls::Parse(std::string(kText) + "RaycastMap2D\tslant\t22,22 27,23 25,28\n", "test");
    ASSERT_TRUE(walls);
    const int buoy = walls->AddBody(MapWalls::LayerShallow, "buoy", {V(-1, -1), V(1, -1), V(0, 1)}, V(26, 8));
    ASSERT_TRUE(walls->MoveBody(buoy, V(6, 30)));
    const std::uint32_t masks[] = {MapWalls::RaycastMapAndShallow2D, MapWalls::RaycastMap2D,
                                   MapWalls::LayerShallow};
    int clear = 0, touched = 0;
    for (int x = -4; x <= 48; x += 3)
        for (int y = -4; y <= 44; y += 3)
            for (const std::uint32_t mask : masks) {
                const Vector2d lo = V(x, y), hi = V(x + 2.5, y + 1.5);
                if (!walls->BoxClear(lo, hi, mask)) {
                    ++touched;
                    continue;
                }
                ++clear;
                for (double dx = 0; dx <= 2.5; dx += 0.25)
                    for (double dy = 0; dy <= 1.5; dy += 0.25)
                        ASSERT_FALSE(walls->OverlapPoint(V(x + dx, y + dy), mask)) << x + dx << "," << y + dy;
            }
    EXPECT_GT(clear, 100);
    EXPECT_GT(touched, 100);
    // The buoy where it stands now, and no longer where it stood.
    EXPECT_TRUE(walls->OverlapPoint(V(6, 30), MapWalls::LayerShallow));
    EXPECT_FALSE(walls->BoxClear(V(5.5, 29.5), V(6.5, 30.5), MapWalls::LayerShallow));
    EXPECT_FALSE(walls->OverlapPoint(V(26, 8), MapWalls::LayerShallow));
    EXPECT_TRUE(walls->BoxClear(V(25.5, 7.5), V(26.5, 8.5), MapWalls::LayerShallow));
}

}  // namespace
}  // namespace naval
