#include "battle/space/AStarRoutePlanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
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


// The planner's search in its first plain form: nodes in creation order, a binary heap of
// (F, creation order) with stale entries skipped, a node reopened only while open. Kept to
// check that a faster search finds the same routes with the same expansions.
class ReferencePlanner {
  public:
    ReferencePlanner(int lines, int columns, std::unique_ptr<ICostGetter> cost)
        : lines_(lines), columns_(columns), cost_(std::move(cost)),
          obstacles_(static_cast<std::size_t>(lines * columns), 0) {}

    void Initialize(const std::vector<Point>& obstacles) {
        for (const Point& p : obstacles)
            if (Inside(p)) obstacles_[Index(p)] = 1;
    }
    void SetAllowCornerSqueeze(bool allow) { squeeze_ = allow; }
    PlanStop LastStop() const { return stop_; }
    int LastExpansions() const { return expansions_; }

    std::vector<Point> Plan(Point start, Point destination, Point& temp) {
        Point goal = destination;
        if (Inside(goal) && obstacles_[Index(goal)] != 0)
            goal = spiral_.Search(destination, start, 5,
                                  [&](Point p) { return Inside(p) && obstacles_[Index(p)] == 0; });
        temp = goal;
        std::vector<Point> route;
        expansions_ = 0;
        if (start == goal) {
            stop_ = PlanStop::SameCell;
            return route;
        }
        stop_ = PlanStop::NoRoute;
        if (!Inside(start)) return route;
        struct Node {
            Point at;
            int previous, g, h;
            bool closed;
        };
        std::vector<Node> nodes{{start, -1, 0, 0, false}};
        std::vector<int> nodeOf(obstacles_.size(), -1);
        nodeOf[Index(start)] = 0;
        using Entry = std::pair<int, int>;  // (F, node)
        std::vector<Entry> heap;
        const auto push = [&](int n) {
            heap.emplace_back(nodes[n].g + nodes[n].h, n);
            std::push_heap(heap.begin(), heap.end(), std::greater<>());
        };
        int current = 0;
        bool over = false, found = false;
        for (int step = 0; step < Constant::nAStarMaxCount && !over; ++step) {
            ++expansions_;
            const Point at = nodes[current].at;
            for (CompassDirections d : CompassDirectionsHelper::AllCompassDirections) {
                const Point n = GeometryHelper::GetAdjacentPoint(at, d);
                if (!Inside(n) || obstacles_[Index(n)] != 0) continue;
                if (!squeeze_ && GeometryHelper::IsDiagonal(d) && obstacles_[Index({n.X, at.Y})] != 0 &&
                    obstacles_[Index({at.X, n.Y})] != 0)
                    continue;
                if (n == goal) {
                    for (int k = current; k >= 0; k = nodes[k].previous) route.insert(route.begin(), nodes[k].at);
                    route.push_back(goal);
                    over = found = true;
                    break;
                }
                const int g = nodes[current].g + cost_->GetCost(at, d);
                const int known = nodeOf[Index(n)];
                if (known < 0) {
                    nodes.push_back({n, current, g, std::abs(n.X - goal.X) + std::abs(n.Y - goal.Y), false});
                    nodeOf[Index(n)] = static_cast<int>(nodes.size()) - 1;
                    push(static_cast<int>(nodes.size()) - 1);
                } else if (g < nodes[known].g) {
                    nodes[known].previous = current;
                    nodes[known].g = g;
                    if (!nodes[known].closed) push(known);
                }
            }
            if (over) break;
            nodes[current].closed = true;
            current = -1;
            while (!heap.empty()) {
                std::pop_heap(heap.begin(), heap.end(), std::greater<>());
                const Entry top = heap.back();
                heap.pop_back();
                const Node& n = nodes[top.second];
                if (!n.closed && n.g + n.h == top.first) {
                    current = top.second;
                    break;
                }
            }
            if (current < 0) over = true;
        }
        stop_ = found ? PlanStop::Found : (over ? PlanStop::NoRoute : PlanStop::LimitReached);
        return route;
    }

  private:
    bool Inside(Point p) const { return p.X >= 0 && p.X < columns_ && p.Y >= 0 && p.Y < lines_; }
    std::size_t Index(Point p) const { return static_cast<std::size_t>(p.X * lines_ + p.Y); }

    int lines_, columns_;
    std::unique_ptr<ICostGetter> cost_;
    std::vector<std::uint8_t> obstacles_;
    ArraySearchGenerator spiral_;
    bool squeeze_ = false;
    PlanStop stop_ = PlanStop::NoRoute;
    int expansions_ = 0;
};

// Costs from 0 up that vary by cell and direction, so that G drops often and the
// search cannot lean on the plain costs' shape.
class PatchyCost : public ICostGetter {
  public:
    int GetCost(Point at, CompassDirections d) const override {
        const int v = static_cast<int>(d);
        return (at.X * 7 + at.Y * 3 + v * 5) % 9 + (v % 2 == 0 ? 3 : 0);
    }
};

enum class Costs { Plain, Patchy };

std::unique_ptr<ICostGetter> MakeCost(Costs c) {
    if (c == Costs::Plain) return std::make_unique<SimpleCostGetter>();
    return std::make_unique<PatchyCost>();
}

// Runs one query on both planners and compares everything a caller sees.
void ExpectSameSearch(AStarRoutePlanner& fast, ReferencePlanner& ref, Point s, Point e, const std::string& what) {
    Point t1(-9, -9), t2(-9, -9);
    std::vector<Point> kept = {{1, 1}, {2, 2}};  // a reused route is emptied first
    fast.Plan(s, e, t1, kept);
    const std::vector<Point> want = ref.Plan(s, e, t2);
    const std::string at = what + " " + s.ToString() + "->" + e.ToString();
    ASSERT_EQ(kept, want) << at;
    ASSERT_EQ(t1, t2) << at;
    ASSERT_EQ(fast.LastStop(), ref.LastStop()) << at;
    ASSERT_EQ(fast.LastExpansions(), ref.LastExpansions()) << at;
}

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

// Differential: the planner against the plain list search on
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

// The planner against the reference search on grids drawn for one trait each, with both cost
// kinds and both corner rules; every query reuses the same two planners.
TEST(AStarRoutePlannerTest, MatchesReferenceSearchOnDrawnGrids) {
    struct Query {
        Point start, goal;
    };
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<Query> queries;
    };
    const std::vector<Case> cases = {
        {"open field",
         {"............", "............", "............", "............", "............", "............"},
         {{{0, 0}, {11, 5}}, {{11, 5}, {0, 0}}, {{3, 2}, {4, 3}}, {{5, 5}, {5, 0}}, {{0, 3}, {11, 3}}}},
        {"walls with gaps",
         {"...#.....#..", "...#..#..#..", "...#..#.....", "......#..#..", "...#..#..#..", "...#.....#.."},
         {{{0, 0}, {11, 5}}, {{0, 5}, {11, 0}}, {{11, 2}, {1, 3}}, {{4, 0}, {8, 5}}}},
        {"corner squeezes",
         {"..#.#.....", ".#...#.#..", "..#.#...#.", ".....#.#..", "..........", ".#.#.#.#.#"},
         {{{0, 0}, {2, 1}}, {{3, 1}, {6, 2}}, {{0, 4}, {9, 0}}, {{9, 4}, {4, 0}}}},
        {"unreachable goal",
         {"..........", "......###.", "......#.#.", "......###.", ".........."},
         {{{0, 0}, {7, 2}}, {{7, 2}, {0, 0}}}},
        {"goal in an obstacle",
         {"..........", "...###....", "...###....", "...###....", ".........."},
         {{{0, 2}, {4, 2}}, {{9, 0}, {4, 2}}, {{4, 4}, {4, 1}}}},
        {"goal off the grid", {"......", "..##..", "......"}, {{{0, 0}, {9, 1}}, {{5, 2}, {-1, -1}}}},
        {"start on an obstacle or off the grid", {"......", "..##..", "......"},
         {{{2, 1}, {5, 2}}, {{-1, 0}, {5, 2}}, {{6, 0}, {0, 0}}}},
        // A cell reached again with a lower G ties on F with cells created after it.
        {"a reopened cell ties with younger ones",
         {".##......", "..#....##", "........#", "...#.#.#.", "...##..##", "....#....", "#.#..#.#.", "..#...#..",
          "#.#...###", "........."},
         {{{0, 2}, {8, 7}}, {{8, 7}, {0, 2}}}},
        {"start is the goal", {"......", "..##..", "......"}, {{{0, 0}, {0, 0}}, {{3, 1}, {2, 0}}}},
    };
    for (const Case& c : cases) {
        const TextGrid grid(c.rows);
        for (Costs costs : {Costs::Plain, Costs::Patchy})
            for (bool squeeze : {false, true}) {
                AStarRoutePlanner fast(grid.rows, grid.cols, MakeCost(costs));
                ReferencePlanner ref(grid.rows, grid.cols, MakeCost(costs));
                fast.Initialize(grid.obstacles);
                ref.Initialize(grid.obstacles);
                fast.SetAllowCornerSqueeze(squeeze);
                ref.SetAllowCornerSqueeze(squeeze);
                const std::string what = std::string(c.name) + (costs == Costs::Plain ? " plain" : " patchy") +
                                         (squeeze ? " squeeze" : "");
                for (const Query& q : c.queries) ExpectSameSearch(fast, ref, q.start, q.goal, what);
            }
    }
}

// Searches that end at the expansion limit or with the open set run out, and long routes.
TEST(AStarRoutePlannerTest, MatchesReferenceSearchAtTheLimit) {
    const int cols = 120, rows = 100;
    std::vector<Point> obstacles;
    for (int x = 100; x <= 104; ++x)
        for (int y = 80; y <= 84; ++y)
            if (x == 100 || x == 104 || y == 80 || y == 84) obstacles.emplace_back(x, y);
    for (int y = 0; y < 90; ++y) obstacles.emplace_back(50, y);  // a long wall to go round
    for (Costs costs : {Costs::Plain, Costs::Patchy}) {
        AStarRoutePlanner fast(rows, cols, MakeCost(costs));
        ReferencePlanner ref(rows, cols, MakeCost(costs));
        fast.Initialize(obstacles);
        ref.Initialize(obstacles);
        const std::string what = costs == Costs::Plain ? "plain" : "patchy";
        ExpectSameSearch(fast, ref, {0, 0}, {102, 82}, what);
        EXPECT_EQ(fast.LastStop(), PlanStop::LimitReached) << what;
        ExpectSameSearch(fast, ref, {102, 82}, {0, 0}, what);
        ExpectSameSearch(fast, ref, {10, 10}, {119, 0}, what);
        ExpectSameSearch(fast, ref, {49, 0}, {51, 0}, what);
    }
}

// Many seeded grids, from open water to dense obstacles, and random queries, each planner kept
// over all of a grid's queries and both corner rules.
TEST(AStarRoutePlannerTest, MatchesReferenceSearchOnRandomGrids) {
    std::mt19937 rng(20270101u);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    for (int map = 0; map < 120; ++map) {
        const bool large = map % 10 == 0;  // some beyond the expansion limit
        const int cols = large ? 80 + below(40) : 4 + below(40);
        const int rows = large ? 60 + below(30) : 3 + below(30);
        const int density = below(45);
        std::vector<Point> obstacles;
        for (int x = 0; x < cols; ++x)
            for (int y = 0; y < rows; ++y)
                if (below(100) < density) obstacles.emplace_back(x, y);
        const Costs costs = map % 3 == 2 ? Costs::Patchy : Costs::Plain;
        AStarRoutePlanner fast(rows, cols, MakeCost(costs));
        ReferencePlanner ref(rows, cols, MakeCost(costs));
        fast.Initialize(obstacles);
        ref.Initialize(obstacles);
        for (bool squeeze : {false, true}) {
            fast.SetAllowCornerSqueeze(squeeze);
            ref.SetAllowCornerSqueeze(squeeze);
            for (int q = 0; q < 8; ++q) {
                const Point s(below(cols), below(rows)), e(below(cols), below(rows));
                ExpectSameSearch(fast, ref, s, e, "map " + std::to_string(map));
            }
        }
    }
}

}  // namespace
}  // namespace naval
