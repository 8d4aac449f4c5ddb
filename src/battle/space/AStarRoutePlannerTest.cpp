#include "battle/space/AStarRoutePlanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/space/testing/ListRoutePlanner.h"
#include "foundation/Constant.h"

namespace naval {
namespace {

// Grid from text rows ('#' obstacle), row index = Y.
struct TextGrid {
    int cols = 0, rows = 0;
    std::vector<Point> obstacles;
    explicit TextGrid(const std::vector<std::string>& lines) {
        rows = static_cast<int>(lines.size());
        cols = static_cast<int>(lines.front().size());
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < cols; ++x)
                if (lines[y][x] == '#') obstacles.emplace_back(x, y);
    }
    AStarRoutePlanner Planner() const {
        AStarRoutePlanner p(rows, cols);
        p.Initialize(obstacles);
        return p;
    }
};

TEST(AStarRoutePlannerTest, OpenGridRoutes) {
    AStarRoutePlanner p(20, 20);
    Point temp;
    EXPECT_EQ(p.Plan({5, 5}, {8, 5}, temp), (std::vector<Point>{{5, 5}, {6, 5}, {7, 5}, {8, 5}}));
    EXPECT_EQ(p.LastStop(), PlanStop::Found);
    EXPECT_EQ(p.Plan({5, 5}, {6, 6}, temp), (std::vector<Point>{{5, 5}, {6, 6}}));
    EXPECT_EQ(p.LastExpansions(), 1);
    EXPECT_TRUE(p.Plan({5, 5}, {5, 5}, temp).empty());
    EXPECT_EQ(p.LastStop(), PlanStop::SameCell);
}

TEST(AStarRoutePlannerTest, BlockedGoalIsReplacedBySpiral) {
    // Goal (4,2) blocked, only its east (5,2) and west (3,2) free, start west.
    {
        TextGrid g({"..........", "...###....", "....#.....", "...###....", ".........."});
        AStarRoutePlanner p = g.Planner();
        Point temp;
        const auto r = p.Plan({0, 2}, {4, 2}, temp);
        EXPECT_EQ(temp, Point(3, 2));
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.back(), Point(3, 2));
    }
    // Only the east neighbour free.
    {
        TextGrid g({"..........", "...###....", "...##.....", "...###....", ".........."});
        AStarRoutePlanner p = g.Planner();
        Point temp;
        p.Plan({0, 2}, {4, 2}, temp);
        EXPECT_EQ(temp, Point(5, 2));
    }
    // Walled in within five rings: no route, the goal stays the blocked cell.
    {
        std::vector<std::string> rows(13, std::string(13, '#'));
        rows[0] = std::string(13, '.');
        TextGrid g(rows);
        AStarRoutePlanner p = g.Planner();
        Point temp;
        EXPECT_TRUE(p.Plan({0, 0}, {6, 6}, temp).empty());
        EXPECT_EQ(temp, Point(6, 6));
        EXPECT_EQ(p.LastStop(), PlanStop::NoRoute);
    }
}

TEST(AStarRoutePlannerTest, EqualFExpandsFirstCreated) {
    // From (1,1) to (3,1) around nothing: east first, so (2,1)... and the goal
    // is a neighbour of the first node created (east).
    AStarRoutePlanner p(3, 5);
    Point temp;
    EXPECT_EQ(p.Plan({0, 1}, {4, 1}, temp), (std::vector<Point>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // Wall between: the north and south detours tie on F; south (created first) wins.
    TextGrid g({".....", "..#..", "....."});
    AStarRoutePlanner q = g.Planner();
    const auto r = q.Plan({0, 1}, {4, 1}, temp);
    ASSERT_GE(r.size(), 3u);
    bool south = false;
    for (Point c : r) south |= c.Y == 2;
    EXPECT_TRUE(south);
}

TEST(AStarRoutePlannerTest, CornerSqueezeIsRefused) {
    TextGrid g({"..#..", ".#...", "....."});
    AStarRoutePlanner p = g.Planner();
    Point temp;
    auto r = p.Plan({0, 0}, {2, 1}, temp);  // (1,0) -> (2,1) would cut between (2,0) and (1,1)
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_FALSE(r[i - 1] == Point(1, 0) && r[i] == Point(2, 1));
    EXPECT_EQ(r.back(), Point(2, 1));
    EXPECT_GT(r.size(), 3u);
    p.SetAllowCornerSqueeze(true);
    EXPECT_EQ(p.Plan({0, 0}, {2, 1}, temp), (std::vector<Point>{{0, 0}, {1, 0}, {2, 1}}));
}

TEST(AStarRoutePlannerTest, ExhaustedLimitIsNotNoRoute) {
    // The goal sits in a closed box far beyond 3000 expansions of open water.
    const int cols = 120, rows = 120;
    std::vector<Point> obstacles;
    for (int x = 100; x <= 104; ++x)
        for (int y = 100; y <= 104; ++y)
            if (x == 100 || x == 104 || y == 100 || y == 104) obstacles.emplace_back(x, y);
    AStarRoutePlanner p(rows, cols);
    p.Initialize(obstacles);
    Point temp;
    EXPECT_TRUE(p.Plan({0, 0}, {102, 102}, temp).empty());
    EXPECT_EQ(p.LastStop(), PlanStop::LimitReached);
    EXPECT_EQ(p.LastExpansions(), Constant::nAStarMaxCount);
    // A small enclosed start: the open list runs empty first.
    AStarRoutePlanner q(rows, cols);
    q.Initialize(obstacles);
    EXPECT_TRUE(q.Plan({102, 102}, {0, 0}, temp).empty());
    EXPECT_EQ(q.LastStop(), PlanStop::NoRoute);
}

// Differential: the heap-and-index planner against the plain list search on
// many random maps, both corner rules.
TEST(AStarRoutePlannerTest, MatchesListSearchOnRandomMaps) {
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    const auto next = [&seed](int n) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<int>(seed % static_cast<uint64_t>(n));
    };
    int found = 0, limited = 0, none = 0;
    for (int map = 0; map < 160; ++map) {
        const int cols = 8 + next(50), rows = 8 + next(40);
        const int density = 5 + next(40);
        std::vector<Point> obstacles;
        for (int x = 0; x < cols; ++x)
            for (int y = 0; y < rows; ++y)
                if (next(100) < density) obstacles.emplace_back(x, y);
        for (bool squeeze : {false, true}) {
            AStarRoutePlanner fast(rows, cols);
            fast.Initialize(obstacles);
            fast.SetAllowCornerSqueeze(squeeze);
            testing::ListRoutePlanner list(rows, cols);
            list.Initialize(obstacles);
            list.SetAllowCornerSqueeze(squeeze);
            for (int q = 0; q < 6; ++q) {
                const Point s(next(cols), next(rows)), e(next(cols), next(rows));
                Point t1(-9, -9), t2(-9, -9);
                const auto a = fast.Plan(s, e, t1);
                const auto b = list.Plan(s, e, t2);
                ASSERT_EQ(a, b) << "map " << map << " " << s.ToString() << "->" << e.ToString();
                ASSERT_EQ(t1, t2);
                ASSERT_EQ(fast.LastStop(), list.LastStop());
                found += fast.LastStop() == PlanStop::Found;
                limited += fast.LastStop() == PlanStop::LimitReached;
                none += fast.LastStop() == PlanStop::NoRoute;
            }
        }
    }
    // A few maps larger than the expansion limit, so searches also end there.
    for (int map = 0; map < 3; ++map) {
        const int cols = 90, rows = 70;
        std::vector<Point> obstacles;
        for (int x = 0; x < cols; ++x)
            for (int y = 0; y < rows; ++y)
                if (next(100) < 12) obstacles.emplace_back(x, y);
        AStarRoutePlanner fast(rows, cols);
        fast.Initialize(obstacles);
        testing::ListRoutePlanner list(rows, cols);
        list.Initialize(obstacles);
        for (int q = 0; q < 2; ++q) {
            const Point s(next(10), next(10)), e(cols - 1 - next(10), rows - 1 - next(10));
            Point t1, t2;
            ASSERT_EQ(fast.Plan(s, e, t1), list.Plan(s, e, t2)) << "large map " << map;
            ASSERT_EQ(t1, t2);
            ASSERT_EQ(fast.LastStop(), list.LastStop());
            limited += fast.LastStop() == PlanStop::LimitReached;
        }
    }
    EXPECT_GT(found, 100);
    EXPECT_GT(none, 10);
    EXPECT_GT(limited, 0);
}

// A planner keeps what it learnt of the grid between searches: walls added by a later Initialize
// and a corner rule switched after a search must be seen by the next search as by a fresh one.
TEST(AStarRoutePlannerTest, LaterWallsAndCornerRuleReachTheNextSearch) {
    struct Case {
        const char* name;
        std::vector<Point> later;  // walls added after the first search
        bool squeezeAfter;
    };
    // On a 12 x 8 grid from (0, 3) to (11, 3); the first wall leaves a gap at y = 7, the second
    // pair of cells meets only at a corner on the straight route.
    std::vector<Point> wall;
    for (int y = 0; y < 7; ++y) wall.emplace_back(5, y);
    const std::vector<Case> cases = {
        {"a wall across", wall, false},
        {"corner rule on, no new wall", {}, true},
        {"a corner pair and the rule on", {{7, 2}, {8, 3}}, true},
        {"a corner pair, rule kept off", {{7, 2}, {8, 3}}, false},
    };
    const std::vector<Point> first = {{3, 2}, {4, 3}};
    for (const Case& c : cases) {
        AStarRoutePlanner planner(8, 12);
        planner.Initialize(first);
        Point temp;
        planner.Plan({0, 3}, {11, 3}, temp);
        planner.Initialize(c.later);
        planner.SetAllowCornerSqueeze(c.squeezeAfter);
        std::vector<Point> all = first;
        all.insert(all.end(), c.later.begin(), c.later.end());
        AStarRoutePlanner fresh(8, 12);
        fresh.Initialize(all);
        fresh.SetAllowCornerSqueeze(c.squeezeAfter);
        testing::ListRoutePlanner list(8, 12);
        list.Initialize(all);
        list.SetAllowCornerSqueeze(c.squeezeAfter);
        Point t1, t2, t3;
        const std::vector<Point> route = planner.Plan({0, 3}, {11, 3}, t1);
        EXPECT_EQ(route, fresh.Plan({0, 3}, {11, 3}, t2)) << c.name;
        EXPECT_EQ(route, list.Plan({0, 3}, {11, 3}, t3)) << c.name;
        EXPECT_FALSE(route.empty()) << c.name;
        for (const Point& p : route)
            for (const Point& w : all) EXPECT_FALSE(p == w) << c.name << ": the route enters a wall cell";
    }
}

}  // namespace
}  // namespace naval
