/*
 * Checks the map grid and its lane look-ups on small grids built in memory, and at the end on
 * sample maps from the data directory. Tests load rows into the shared instance through
 * SetCurrentMap, then query it by position, by cell or through a FakeRole; the fixture clears that
 * instance after each test. Unless a test changes them, built cells are 10 units wide and start at
 * (0, 0), so column 3 has its centre at x = 35 and row 0 at y = 5.
 */
#include "battle/space/MapInfoMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "battle/space/IMarchRole.h"
#include "battle/space/MAStar_Dll.h"
#include "battle/space/RoleMarchPathCheck.h"
#include "battle/space/testing/GridRows.h"
#include "foundation/tables/MapInfoTable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using ::naval::testing::CellDesc;
using ::naval::testing::GridBuilder;

Vector2d V(double x, double y) {
    return Vector2d(FInt::FromDouble(x), FInt::FromDouble(y));
}

class FakeRole : public IMarchRole {
  public:
    Vector2d pos;
    WarRoleOwn own = WarRoleOwn::RedTeam;
    int line = 0;
    RoleMarchPathCheck check;
    // False makes GetMarchPathCheck() return null, to reach the branch that answers with the
    // role's own position.
    bool hasCheck = true;
    FakeRole() { check.Init(this); }
    Vector2d GetPoint2d() const override { return pos; }
    WarRoleOwn GetOwn() const override { return own; }
    int GetMarchLineId() const override { return line; }
    RoleMarchPathCheck* GetMarchPathCheck() override { return hasCheck ? &check : nullptr; }
};

class MapInfoMgrTest : public ::testing::Test {
  protected:
    void TearDown() override { MapInfoMgr::Clear(); }
    static MapInfoMgr& Load(const GridBuilder& b, const std::string& name = "M") {
        // The instance is shared: a second Load in one test refills the same object, and
        // references taken earlier see the new map.
        MapInfoMgr& m = MapInfoMgr::GetInstance();
        m.SetCurrentMap(name, b.Rows());
        return m;
    }
    // Lane 1 with points 1..4 along row 0 at columns 1..4.
    static GridBuilder LaneMap() {
        GridBuilder b("M", 6, 3);
        // Point i stands in column i, centred at x = 10 * i + 5. Columns 0 and 5 stay off the
        // lane, for positions before and after it.
        for (int i = 1; i <= 4; ++i) b.Set({i, 0, GridType::MarchPath, 100, "1_" + std::to_string(i)});
        return b;
    }
};

TEST_F(MapInfoMgrTest, NothingLoadedAnswersForNoMap) {
    MapInfoMgr& m = MapInfoMgr::GetInstance();
    EXPECT_FALSE(m.Isload());
    // GetPoint does not ask whether a map is loaded, unlike the queries below, so its answer
    // without one is pinned separately.
    EXPECT_EQ(m.GetPoint(V(12, 7)), Point(0, 0));
    EXPECT_EQ(m.GetPointType(V(1, 1)), GridType::Null);
    EXPECT_EQ(m.GetGridID(V(1, 1)), -1);
    EXPECT_EQ(m.GetRegionID(V(1, 1)), -1);
    EXPECT_FALSE(m.GetMarchPathID(V(1, 1)).has_value());
    EXPECT_EQ(m.GetVector2dByPoint(Point(0, 0)), Vector2d());
}

TEST_F(MapInfoMgrTest, CornerCentresAndCellsOfPositions) {
    MapInfoMgr& m = Load(GridBuilder("M", 3, 2));
    ASSERT_TRUE(m.Isload());
    EXPECT_EQ(m.GetXBlockNum(), 3);
    EXPECT_EQ(m.GetZBlockNum(), 2);
    EXPECT_EQ(m.GetStartPos(), Vector2d());
    EXPECT_EQ(m.GetVector2dByPoint(Point(0, 0)), V(5, 5));
    EXPECT_EQ(m.GetVector2dByPoint(Point(2, 1)), V(25, 15));
    for (Point outside : {Point(-1, 0), Point(3, 0), Point(0, 2), Point(0, -1)})
        EXPECT_EQ(m.GetVector2dByPoint(outside), Vector2d()) << outside.ToString();
    struct Case {
        double x, y;
        Point cell;
    };
    // A cell owns its lower edge, so x = 10 is column 1, while 29.99 is still column 2. Each axis
    // clamps on its own: (1000, -1000) gives the last column and the first row.
    for (const Case& c : std::vector<Case>{{10, 3, {1, 0}},
                                           {-0.5, 3, {0, 0}},
                                           {29.99, 19.99, {2, 1}},
                                           {1000, -1000, {2, 0}},
                                           {-1000, 1000, {0, 1}}})
        EXPECT_EQ(m.GetPoint(V(c.x, c.y)), c.cell) << c.x << "," << c.y;
    // Outside the grid answers for the border cell, never Null.
    EXPECT_EQ(m.GetPointType(V(-50, -50)), GridType::Walk);
}

// Cells are found by comparing with each axis's steps instead of dividing: the answer must be the
// division's, clamped to the grid, for every position: around every step, far off the grid in
// both directions and at the ends of the value range, for even and uneven cell sizes.
TEST_F(MapInfoMgrTest, CellsOfPositionsAreTheClampedQuotientsEverywhere) {
    struct Grid {
        int cols, rows;
        std::string size, origin;
    };
    // The grids cover even cells, sizes without an exact binary fraction on a shifted origin, and
    // very thin rows. The last one has a single column, so its X axis has no steps at all and must
    // answer 0 everywhere.
    const Grid grids[] = {{6, 3, "(10.0, 10.0)", ""},
                          {37, 11, "(1.7, 0.3)", "(-3.33, 0.0, 7.77)"},
                          {1, 5, "(2.5, 0.0001)", "(1000.0, 0.0, -1000.0)"}};
    // The fixed seed repeats the same samples on each run, so a failure can be reproduced.
    std::mt19937_64 rng(42);
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.size);
        auto rows = GridBuilder("M", g.cols, g.rows).Rows();
        for (MapInfoTable& r : rows) {
            r.MapInfoTable_GridSize = g.size;
            // The loader takes the origin from the first row alone, so only that row needs the
            // shifted position.
            if (!g.origin.empty() && &r == &rows.front()) r.MapInfoTable_GridPos = g.origin;
        }
        MapInfoMgr& m = MapInfoMgr::GetInstance();
        m.SetCurrentMap("M", rows);
        ASSERT_TRUE(m.Isload());
        const Vector2d start = m.GetStartPos(), size = m.GetGridSize();
        // Works out the cell by plain division and clamping, apart from MapInfoMgr, so that the
        // steps are not checked against themselves.
        const auto expected = [&](Vector2d v) {
            const auto clamp = [](int i, int n) { return i < 0 ? 0 : (i > n - 1 ? n - 1 : i); };
            return Point(clamp(FInt::ToInt((v.x - start.x) / size.x), m.GetXBlockNum()),
                         clamp(FInt::ToInt((v.y - start.y) / size.y), m.GetZBlockNum()));
        };
        std::vector<int64_t> xs, zs;
        const auto around = [](std::vector<int64_t>& out, FInt from, FInt step, int n) {
            // Goes from two cells before the grid to two past its end. Three raw units on either
            // side of an edge catch a step that is off by a single unit.
            for (int k = -2; k <= n + 2; ++k) {
                const int64_t edge = (from + step * FInt(k)).RawValue();
                for (int64_t d = -3; d <= 3; ++d) out.push_back(edge + d);
            }
        };
        around(xs, start.x, size.x, g.cols);
        around(zs, start.y, size.y, g.rows);
        for (int64_t v : {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min() + 1,
                          std::numeric_limits<int64_t>::max(), int64_t{0}, int64_t{-1}}) {
            xs.push_back(v);
            zs.push_back(v);
        }
        for (int i = 0; i < 2000; ++i) {
            // A shift of 0 to 39 bits spreads the samples over many magnitudes, from the whole
            // value range down to much smaller offsets; shifting the signed value keeps negative
            // ones negative.
            xs.push_back(static_cast<int64_t>(rng()) >> (rng() % 40));
            zs.push_back(static_cast<int64_t>(rng()) >> (rng() % 40));
        }
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // Each x meets two z values, one at the same place in the list and one further off.
            // Trying all pairs would mean over four million checks on the first grid alone.
            for (int64_t z : {zs[i % zs.size()], zs[(i * 7 + 3) % zs.size()]}) {
                const Vector2d v(FInt::FromRaw(xs[i]), FInt::FromRaw(z));
                ASSERT_EQ(m.GetPoint(v), expected(v)) << xs[i] << ", " << z;
            }
        }
        // The next grid then starts from a new instance, with nothing left from this one.
        MapInfoMgr::Clear();
    }
}

TEST_F(MapInfoMgrTest, CellValuesOwnersAndIdLists) {
    GridBuilder b("M", 4, 3);
    // The tower cell (0, 2) has grid id 3, tower id 5 with owner 0, and region 9 with owner 1, so
    // a single row has to register owners under both Tower and Region.
    b.Set({1, 0, GridType::NotWalk, -1})
        .Set({2, 1, GridType::Grass, 7, "Null", -1, 1})
        .Set({3, 1, GridType::Grass, 7, "Null", -1, 0})  // a later owner of id 7 is ignored
        .Set({0, 2, GridType::Tower, 3, "Null", 5, 0, 9, 1})
        .Set({3, 2, GridType::NotWalk, -1});
    MapInfoMgr& m = Load(b);
    EXPECT_EQ(m.GetPointType(V(25, 15)), GridType::Grass);
    EXPECT_EQ(m.GetGridID(V(25, 15)), 7);
    EXPECT_EQ(m.GetRegionID(V(5, 25)), 9);
    EXPECT_EQ(m.GetOwn(GridType::Grass, 7), WarRoleOwn::BlueTeam);
    EXPECT_EQ(m.GetOwn(GridType::Tower, 5), WarRoleOwn::RedTeam);
    EXPECT_EQ(m.GetOwn(GridType::Region, 9), WarRoleOwn::BlueTeam);
    EXPECT_EQ(m.GetOwn(GridType::Grass, 8), WarRoleOwn::Neutral);
    EXPECT_EQ(m.GetOwn(GridType::Null, 8), WarRoleOwn::Neutral);
    EXPECT_EQ(m.GetObstaclePoints(), (std::vector<Point>{{1, 0}, {3, 2}}));
    // The other cells hold negative tower and region ids, which the lists drop.
    EXPECT_EQ(m.GetTowerIdList(), std::vector<int>{5});
    EXPECT_EQ(m.GetRegionIdList(), std::vector<int>{9});
    const auto& dic = m.GetTypeIDDic();
    EXPECT_EQ(dic.at(GridType::Walk), std::vector<int>{0});
    EXPECT_EQ(dic.at(GridType::NotWalk), std::vector<int>{-1});
    EXPECT_EQ(dic.at(GridType::Grass), std::vector<int>{7});
    // A type that no row uses gets no key at all, rather than an empty list.
    EXPECT_EQ(dic.count(GridType::Shoal), 0u);
}

TEST_F(MapInfoMgrTest, BadRowsAreReportedAndSkipped) {
    GridBuilder b("M", 3, 2);
    std::vector<MapInfoTable> rows = b.Rows();
    MapInfoTable beyond = b.Row({5, 0, GridType::Grass, 4});
    MapInfoTable unknown = b.Row({1, 1, GridType::Grass, 4});
    unknown.MapInfoTable_GridType = 42;
    MapInfoTable badIndex = b.Row({1, 0, GridType::Grass, 4});
    // Not the form of a cell index, so the row cannot be placed and is skipped.
    badIndex.MapInfoTable_GridIndex = "1;0";
    MapInfoTable badLane = b.Row({2, 0, GridType::MarchPath, 4, "x_1"});
    MapInfoTable again = b.Row({0, 0, GridType::Walk, 0});
    // Put after the first row and before the last: the loader takes origin and cell size from the
    // first and the grid size from the last, and a bad row in either place could fail the whole
    // load instead of being skipped.
    rows.insert(rows.begin() + 1, {beyond, unknown, badIndex, badLane, again});
    ::naval::testing::LogCapture log;
    MapInfoMgr& m = Load(GridBuilder("unused", 1, 1));
    m.SetCurrentMap("M", rows);
    ASSERT_TRUE(m.Isload());
    EXPECT_TRUE(log.Has(LogType::Error, "lies beyond the grid"));
    EXPECT_TRUE(log.Has(LogType::Error, "grid type 42 is unknown"));
    EXPECT_TRUE(log.Has(LogType::Error, "x_1"));
    EXPECT_TRUE(log.Has(LogType::Warning, "cell (0, 0) is described again"));
    // Cell (1, 1) keeps its earlier description, because the row of type 42 aimed at it was
    // dropped.
    EXPECT_EQ(m.GetPointType(V(15, 15)), GridType::Walk);
    // Only the lane point of the "x_1" row is refused; the row still describes its cell.
    EXPECT_TRUE(m.GetMarchPathDic().empty());
}

TEST_F(MapInfoMgrTest, FailedLoadsLeaveNoMapAndStopSetUp) {
    ::naval::testing::LogCapture log;
    MapInfoMgr& m = MapInfoMgr::GetInstance();
    m.SetCurrentMap("Absent", GridBuilder("M", 2, 2).Rows());
    EXPECT_FALSE(m.Isload());
    EXPECT_TRUE(log.Has(LogType::Error, "地图表格读入错误"));
    std::vector<MapInfoTable> rows = GridBuilder("M", 2, 2).Rows();
    // The height is valid, so the zero width alone must be enough to refuse the map.
    rows.front().MapInfoTable_GridSize = "(0.0, 10.0)";
    m.SetCurrentMap("M", rows);
    EXPECT_FALSE(m.Isload());
    EXPECT_EQ(m.GetPointType(V(5, 5)), GridType::Null);
}

TEST_F(MapInfoMgrTest, NextLanePointByPosition) {
    MapInfoMgr& m = Load(LaneMap());
    struct Case {
        double x;
        WarRoleOwn own;
        double wantX;
        bool over;
        std::string id;
    };
    // x = 35 is column 3, point "1_3": red goes on to 45, blue back to 25. Points "1_4" and "1_1"
    // have no neighbour in the direction asked, and column 5 has no lane point; there the position
    // itself comes back with over set.
    for (const Case& c : std::vector<Case>{{35, WarRoleOwn::RedTeam, 45, false, "1_3"},
                                           {35, WarRoleOwn::BlueTeam, 25, false, "1_3"},
                                           {45, WarRoleOwn::RedTeam, 45, true, "1_4"},
                                           {15, WarRoleOwn::BlueTeam, 15, true, "1_1"},
                                           {55, WarRoleOwn::RedTeam, 55, true, "Null"}}) {
        std::string id;
        bool over = false;
        const Vector2d r = m.GetNextMarchPathPos(V(c.x, 5), c.own, id, over);
        EXPECT_EQ(r, V(c.wantX, 5)) << c.x;
        EXPECT_EQ(over, c.over) << c.x;
        EXPECT_EQ(id, c.id);
    }
    EXPECT_EQ(m.GetMarchLanes().at(1), (std::vector<int>{1, 2, 3, 4}));
    // Point 3 of lane 1 has the key 1 * 1000 + 3 * 10 = 1030.
    EXPECT_EQ(m.GetMarchPathPointDic().at(1030), Point(3, 0));
}

// A lane is searched from point 1 up to its first gap, whatever follows it; the next lane's points
// (keyed right after) are not its own.
TEST_F(MapInfoMgrTest, TheNearestLanePointIsLookedForUpToTheFirstGap) {
    GridBuilder b("M", 6, 3);
    // Gives lane 3 the keys 3010, 3020 and 3040. Lane 4 begins at 4010, the next key in the map,
    // so a search that ran past the gap would reach it.
    for (int i : {1, 2, 4}) b.Set({i, 0, GridType::MarchPath, 100, "3_" + std::to_string(i)});
    b.Set({5, 1, GridType::MarchPath, 100, "4_1"});
    b.Set({0, 2, GridType::MarchPath, 100, "4_2"});
    Load(b);
    FakeRole role;
    role.pos = V(45, 5);  // column 4: point 4 of lane 3 stands there, after the gap
    // Point 4 would match exactly, but the columns end at the missing point 3. Of columns 1 and 2,
    // the second is nearer to column 4.
    EXPECT_EQ(role.check.GetNearestPath(3), "3_2");
    role.pos = V(55, 15);
    EXPECT_EQ(role.check.GetNearestPath(3), "3_2");
    EXPECT_EQ(role.check.GetNearestPath(4), "4_1");
    // Column 0 lies next to point 1 of lane 3 and right on point 2 of lane 4, so the two lanes
    // must give different point numbers.
    role.pos = V(5, 25);
    EXPECT_EQ(role.check.GetNearestPath(3), "3_1");
    EXPECT_EQ(role.check.GetNearestPath(4), "4_2");
}

// The lanes' columns and next points are kept per load: a reload in the same instance must answer
// for the new map, and only a point id written as the look-up writes it ("3_2", not "3_02") is
// found as a next point.
TEST_F(MapInfoMgrTest, LanePointsAnswerForTheMapLoadedNow) {
    FakeRole role;
    role.pos = V(45, 5);  // column 4
    MapInfoMgr& m = Load(LaneMap());
    EXPECT_EQ(m.LaneColumns(1), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(role.check.GetNearestPath(1), "1_4");
    // Red with sign false goes back from point 4 to point 3, at x = 35.
    EXPECT_EQ(m.GetNextMarchPathPos(&role, false, 1), V(35, 5));

    GridBuilder b("M", 6, 3);
    b.Set({5, 0, GridType::MarchPath, 100, "1_1"});
    // "1_02" parses to point 2 and takes key 1020, so its column counts for the nearest point. Its
    // text is not the "1_2" that the look-up writes, so LanePoint(1, 2) finds nothing.
    b.Set({4, 1, GridType::MarchPath, 100, "1_02"});
    b.Set({3, 2, GridType::MarchPath, 100, "1_3"});
    Load(b);
    EXPECT_EQ(m.LaneColumns(1), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(role.check.GetNearestPath(1), "1_2");
    EXPECT_EQ(role.check.GetNearestPoint(1).point, 2);
    // From point 2 with sign false, blue's two minus signs give point 3, in column 3 and row 2.
    // Red goes down to point 1, in column 5 and row 0.
    role.own = WarRoleOwn::BlueTeam;
    EXPECT_EQ(m.GetNextMarchPathPos(&role, false, 1), V(35, 25));  // "1_3"
    role.own = WarRoleOwn::RedTeam;
    EXPECT_EQ(m.GetNextMarchPathPos(&role, false, 1), V(55, 5));  // "1_1"
    role.pos = V(35, 5);  // column 3: point 3, whose neighbour is written "1_02"
    EXPECT_EQ(m.GetNextMarchPathPos(&role, false, 1), role.pos);
    EXPECT_EQ(m.LaneColumns(2), std::vector<int>{});
}

TEST_F(MapInfoMgrTest, NearestLanePointAndNextPointOfRole) {
    MapInfoMgr& m = Load(LaneMap());
    FakeRole role;
    role.pos = V(25, 25);  // column 2, two rows off the lane: rows are ignored
    EXPECT_EQ(role.check.GetNearestPath(1), "1_2");
    role.pos = V(20, 5);  // on the border of columns 1 and 2: column 2
    EXPECT_EQ(role.check.GetNearestPath(1), "1_2");
    role.pos = V(55, 5);
    EXPECT_EQ(role.check.GetNearestPath(1), "1_4");
    EXPECT_EQ(role.check.GetNearestPath(0), "1_4");  // no lane: keeps the old value
    role.line = 1;
    EXPECT_EQ(role.check.GetNearestPath(0), "1_4");
    EXPECT_EQ(role.check.GetNearestPath(2), "");  // a lane without point 1

    struct Case {
        double x;
        WarRoleOwn own;
        bool sign;
        double wantX;
    };
    // The role stands at y = 25, yet each answer lies on the lane's row at y = 5, so the result
    // comes from the lane point and not from the role. In the last case blue steps from point 1 to
    // 0 and is clamped back to 1.
    for (const Case& c : std::vector<Case>{{25, WarRoleOwn::RedTeam, true, 35},
                                           {25, WarRoleOwn::BlueTeam, true, 15},
                                           {25, WarRoleOwn::RedTeam, false, 15},
                                           {45, WarRoleOwn::RedTeam, true, 45},  // clamped to the last point
                                           {15, WarRoleOwn::BlueTeam, true, 15}}) {
        role.pos = V(c.x, 25);
        role.own = c.own;
        EXPECT_EQ(m.GetNextMarchPathPos(&role, c.sign, 1), V(c.wantX, 5)) << c.x;
    }
    role.hasCheck = false;
    EXPECT_EQ(m.GetNextMarchPathPos(&role, true, 1), role.pos);
    ::naval::testing::LogCapture log;
    EXPECT_EQ(m.GetNextMarchPathPos(nullptr, true, 1), Vector2d());
    EXPECT_TRUE(log.Has(LogType::Error, "pRole == null"));
}

TEST(MapInfoMgrSampleTest, SampleMapsLoadCleanlyWithPlanner) {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    // Without NAVAL_SOURCE_DIR the path is relative, so the test has to run from the directory
    // that holds data.
    Engine engine(EngineConfig{std::filesystem::path(src ? src : ".") / "data", {}, nullptr});
    ::naval::testing::LogCapture log;
    for (const char* name : {"GuideMap", "SeaMap"}) {
        // This overload reads its rows from the table manager, while the tests above pass theirs
        // in. The second map replaces the first in the same instance.
        ASSERT_TRUE(MAStar_Dll::MAStarInit(name)) << name;
        MapInfoMgr& m = MapInfoMgr::GetInstance();
        EXPECT_GT(m.GetXBlockNum(), 0);
        EXPECT_FALSE(m.GetObstaclePoints().empty());
        EXPECT_TRUE(MAStar_Dll::BInit());
    }
    // Counted before the failing load below, which logs errors of its own.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // A map that does not load stops the set-up; the old planner stays.
    EXPECT_FALSE(MAStar_Dll::MAStarInit("NoSuchMap"));
    EXPECT_TRUE(log.Has(LogType::Error, "battle set-up stops"));
    EXPECT_FALSE(MapInfoMgr::GetInstance().Isload());
    // This test has no fixture to clean up after it, so it drops the shared grid and planner
    // itself.
    MapInfoMgr::Clear();
    MAStar_Dll::Reset();
}

}  // namespace
}  // namespace naval
