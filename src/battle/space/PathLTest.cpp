/*
 * Checks how PathL plans a route between two world positions and then hands it out point by point.
 * A test calls PathL::GetPath with a fake mover that owns the path, then reads the route, the end
 * point and the arrival state back from that path. Planner, walls and route cache are
 * process-wide, so the fixture builds them before a test and clears them after it. The last two
 * tests mostly write to the path directly, to pin down stepping and the change stamp.
 */
#include "battle/space/PathL.h"
#include "battle/space/TRoleMirrorMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "battle/space/MAStar_Dll.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapPathDate.h"
#include "battle/space/MapWalls.h"
#include "battle/space/testing/GridRows.h"
#include "foundation/Constant.h"

namespace naval {
namespace {

using ::naval::testing::GridBuilder;

Vector2d V(double x, double y) {
    return Vector2d(FInt::FromDouble(x), FInt::FromDouble(y));
}

std::vector<Point> Points(std::span<const Point> route) {
    return {route.begin(), route.end()};
}

// Records what GetPath tells the mover. Setting hasPath to false makes GetPathLObj answer null,
// which is the case of a mover without a path.
class FakeControl : public IMoveControl {
  public:
    FInt reach = FInt::One;
    bool moving = true, reached = false;
    int tooSmall = 0;
    PathL path;
    bool hasPath = true;
    FInt endReachedDistance2d() const override { return reach; }
    void setStartMove(bool m) override { moving = m; }
    void setTargetReached(bool r) override { reached = r; }
    void OnDistanceTooSmall() override { ++tooSmall; }
    PathL* GetPathLObj() override { return hasPath ? &path : nullptr; }
};

// 10 x 8 cells of 10 units. A wall polygon over column 4, rows 0..5 (cells
// NotWalk), so orders across it must go round below row 5. Cell (8, 1) is
// an obstacle pocket; column 7 rows 6..7 closes nothing.
class PathLTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GridBuilder b("P", 10, 8);
        for (int z = 0; z <= 5; ++z) b.Set({4, z, GridType::NotWalk, -1});
        b.Set({8, 1, GridType::NotWalk, -1});
        ASSERT_TRUE(MAStar_Dll::MAStarInit("P", b.Rows()));
        // The same obstacles again as polygons in world units: column 4, rows 0 to 5 becomes x 40
        // to 50 and y 0 to 60, and cell (8, 1) becomes 80 to 90 by 10 to 20. Change grid and
        // polygons together, or the two pictures of the map disagree.
        TRoleMirrorMgr::GetInstance().SetWalls(
            MapWalls::Parse("RaycastMap2D\tw\t40.0,0.0 50.0,0.0 50.0,60.0 40.0,60.0\n"
                            "RaycastMap2D\tp\t80.0,10.0 90.0,10.0 90.0,20.0 80.0,20.0\n",
                            "test"));
    }
    void TearDown() override {
        TRoleMirrorMgr::Release();
        MapPathDateMgr::GetInstance().Clear();
        MapInfoMgr::Clear();
        MAStar_Dll::Reset();
    }
    FakeControl control;
};

TEST_F(PathLTest, CloseTargetEndsAtOnce) {
    // The target is 0.5 away and reach is 1, so no route is made: the call succeeds, stops the
    // mover and reports arrival by itself. An empty route counts as arrived.
    EXPECT_TRUE(PathL::GetPath(&control, V(15, 15), V(15.5, 15)));
    EXPECT_FALSE(control.moving);
    EXPECT_TRUE(control.reached);
    EXPECT_EQ(control.tooSmall, 1);
    EXPECT_TRUE(control.path.Route().empty());
    EXPECT_TRUE(control.path.bArrive());
}

TEST_F(PathLTest, InSightSameCellSteersToCentreThenTarget) {
    ASSERT_TRUE(PathL::GetPath(&control, V(11, 11), V(18, 18)));
    // Start and target share cell (1, 1), so the route names it twice. The first point is where
    // the mover stands, so steering begins with the centre of the second, (15, 15), and ends at
    // the exact target (18, 18) instead of a cell centre.
    EXPECT_EQ(Points(control.path.Route()), (std::vector<Point>{{1, 1}, {1, 1}}));
    EXPECT_EQ(control.path.GetNextPosition2d(), V(15, 15));
    EXPECT_FALSE(control.path.bArrive());
    control.path.AddAlreadyGo();
    EXPECT_EQ(control.path.GetNextPosition2d(), V(18, 18));
    control.path.AddAlreadyGo();
    EXPECT_TRUE(control.path.bArrive());
    control.path.AddAlreadyGo();
    EXPECT_EQ(control.path.Reached(), 3);
}

TEST_F(PathLTest, RouteAroundWallIsSearchedThenCached) {
    // The straight line from x = 15 to x = 71 meets the wall at x = 40, which forces a search. The
    // target is off the centre of its cell (7, 1), so the checks below can tell the centre (75,
    // 15) from the exact target.
    const Vector2d from = V(15, 15), to = V(71, 12);
    ASSERT_TRUE(PathL::GetPath(&control, from, to));
    const std::vector<Point> route = Points(control.path.Route());
    ASSERT_GE(route.size(), 3u);
    for (Point p : route) EXPECT_NE(MapInfoMgr::GetInstance().GetPointType(p), GridType::NotWalk);
    for (std::size_t i = 1; i < route.size(); ++i) {
        EXPECT_LE(std::abs(route[i].X - route[i - 1].X), 1);
        EXPECT_LE(std::abs(route[i].Y - route[i - 1].Y), 1);
    }
    EXPECT_EQ(control.path.EndPoint(), V(75, 15));  // searched: centre of the goal cell
    MapPathDate* cache = MapInfoMgr::GetInstance().pCurrMapPathDate;
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->BHavePath({1, 1}, {7, 1}));
    ASSERT_TRUE(PathL::GetPath(&control, from, to));
    EXPECT_EQ(Points(control.path.Route()), route);
    EXPECT_EQ(control.path.EndPoint(), to);  // cached and reaching the cell: the exact target
}

TEST_F(PathLTest, BlockedTargetEndsAtReplacementBothTimes) {
    // The target lies in the blocked cell (8, 1). The second run meets whatever the first left in
    // the cache and must still end at the centre of the replacement cell, not at the ordered
    // position.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(PathL::GetPath(&control, V(15, 15), V(85, 15))) << run;
        EXPECT_NE(control.path.Route().back(), Point(8, 1));
        EXPECT_EQ(control.path.EndPoint(),
                  MapInfoMgr::GetInstance().GetVector2dByPoint(control.path.Route().back()));
    }
}

TEST_F(PathLTest, NoRouteIsCachedButAnExhaustedSearchIsNot) {
    // Close the gap below the wall: the two halves are apart.
    GridBuilder b("Q", 10, 8);
    for (int z = 0; z <= 7; ++z) b.Set({4, z, GridType::NotWalk, -1});
    ASSERT_TRUE(MAStar_Dll::MAStarInit("Q", b.Rows()));
    TRoleMirrorMgr::GetInstance().SetWalls(
        MapWalls::Parse("RaycastMap2D\tw\t40.0,0.0 50.0,0.0 50.0,80.0 40.0,80.0\n", "test"));
    EXPECT_FALSE(PathL::GetPath(&control, V(15, 15), V(75, 15)));
    MapPathDate* cache = MapInfoMgr::GetInstance().pCurrMapPathDate;
    // BHavePath is also true for a pair known to have no route: it says that an answer is cached,
    // not that a way exists.
    EXPECT_TRUE(cache->BHavePath({1, 1}, {7, 1}));
    EXPECT_FALSE(PathL::GetPath(&control, V(15, 15), V(75, 15)));

    MapPathDateMgr::GetInstance().Clear();
    EXPECT_FALSE(MapPathDateMgr::GetInstance().GetMapPathDate("Q")->BHavePath({1, 1}, {7, 1}));
}

TEST_F(PathLTest, SearchCutOffByTheLimitIsNotCached) {
    const int saved = Constant::nAStarMaxCount;
    // Three is too few for the way round the wall. A search that gave up proves nothing about the
    // map, so its failure must not be cached. The limit is global and has to be put back for later
    // searches.
    Constant::nAStarMaxCount = 3;
    EXPECT_FALSE(PathL::GetPath(&control, V(15, 15), V(71, 12)));
    EXPECT_FALSE(MapInfoMgr::GetInstance().pCurrMapPathDate->BHavePath({1, 1}, {7, 1}));
    Constant::nAStarMaxCount = saved;
    EXPECT_TRUE(PathL::GetPath(&control, V(15, 15), V(71, 12)));
}

TEST_F(PathLTest, NothingWithoutPlannerOrControl) {
    EXPECT_FALSE(PathL::GetPath(nullptr, V(15, 15), V(75, 15)));
    control.hasPath = false;
    EXPECT_FALSE(PathL::GetPath(&control, V(15, 15), V(25, 15)));
    MAStar_Dll::Reset();
    control.hasPath = true;
    EXPECT_FALSE(PathL::GetPath(&control, V(15, 15), V(25, 15)));
}

// Short routes live inside the path and long ones beside it: whichever came before, a route
// reads back as given and is followed point by point to its end.
TEST_F(PathLTest, EachRouteIsFollowedAsGivenWhateverCameBefore) {
    const std::vector<std::vector<Point>> routes = {
        {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {4, 3}, {5, 3}},
        {{6, 6}, {7, 7}},
        {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}},
        {{5, 5}, {5, 6}, {6, 6}, {7, 6}},
        {{3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {4, 7}, {5, 7}, {6, 7}},
        {{9, 0}},
    };
    PathL& path = control.path;
    for (const std::vector<Point>& route : routes) {
        ASSERT_TRUE(path.SetPath(route));
        // No cell centre of this 10 by 8 map is (99, 99), so reading it back shows that the end
        // point is steered to, not a route point.
        path.SetEndPoint(V(99, 99));
        EXPECT_EQ(Points(path.Route()), route);
        for (std::size_t i = 1; i < route.size(); ++i) {
            EXPECT_EQ(path.GetNextPosition2d(), MapInfoMgr::GetInstance().GetVector2dByPoint(route[i]));
            EXPECT_FALSE(path.bArrive());
            path.AddAlreadyGo();
        }
        EXPECT_EQ(path.GetNextPosition2d(), V(99, 99));
        path.AddAlreadyGo();
        EXPECT_TRUE(path.bArrive());
        path.AddAlreadyGo();
        EXPECT_EQ(path.Reached(), static_cast<int>(route.size()) + 1);
    }
    path.Clear();
    EXPECT_TRUE(path.Route().empty());
    EXPECT_EQ(path.Reached(), 0);
}

// Every write to the route, the points reached or the end point moves the path's stamp, each time
// to a value no path had before; a step that reaches no new point leaves it.
TEST_F(PathLTest, EveryWriteMovesTheStampToAValueNoPathHad) {
    const Point two[] = {{1, 1}, {1, 1}};
    struct Case {
        const char* what;
        std::function<void(PathL&)> write;
    } cases[] = {
        {"SetPath", [&](PathL& p) { p.SetPath(two); }},
        {"Clear", [](PathL& p) { p.Clear(); }},
        {"AddAlreadyGo", [](PathL& p) { p.AddAlreadyGo(); }},
        {"SetEndPoint", [](PathL& p) { p.SetEndPoint(V(3, 4)); }},
        {"GetPath", [this](PathL& p) {
             ASSERT_EQ(&p, control.GetPathLObj());
             ASSERT_TRUE(PathL::GetPath(&control, V(11, 11), V(18, 18)));
         }},
    };
    // insert reports false for a value already present, so a stamp that comes back makes the test
    // fail.
    std::set<uint64_t> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PathL& path = control.path;
        path.SetPath(two);
        EXPECT_TRUE(seen.insert(path.Stamp()).second);
        const uint64_t before = path.Stamp();
        c.write(path);
        EXPECT_NE(path.Stamp(), before);
        EXPECT_TRUE(seen.insert(path.Stamp()).second);
    }
    PathL fresh;
    EXPECT_TRUE(seen.insert(fresh.Stamp()).second) << "a new path";
    // Past the route's end a step reaches nothing new.
    PathL& path = control.path;
    path.SetPath(two);
    // With two points, three steps bring the count to its end at 3, and a fourth has nothing left
    // to reach.
    for (int i = 0; i < 3; ++i) path.AddAlreadyGo();
    const uint64_t ended = path.Stamp();
    path.AddAlreadyGo();
    EXPECT_EQ(path.Stamp(), ended);
}

}  // namespace
}  // namespace naval
