#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/space/ArraySearchGenerator.h"
#include "battle/space/CompassDirections.h"
#include "battle/space/GridType.h"

namespace naval {

// A* over the map grid in eight directions with integer step costs. The
// order of directions, the costs, the tie-break (the earliest-created open
// node among those of least F) and the expansion limit are battle rules: the
// route must be the same on every client. Nodes are found through a per-cell
// index and the open set is a heap keyed by (F, creation order), which picks
// exactly the node a front-to-back scan of an insertion-ordered list would.
class AStarRoutePlanner {
  public:
    AStarRoutePlanner(int lineCount, int columnCount);
    AStarRoutePlanner(int lineCount, int columnCount, std::unique_ptr<ICostGetter> costGetter);

    void Initialize(const std::vector<Point>& obstacles);
    bool IsObstacle(Point p) const { return map_.Contains(p) && obstacles_[Index(p)] != 0; }
    int LineCount() const { return lineCount_; }
    int ColumnCount() const { return columnCount_; }

    // Route from start to the goal searched for (both included), empty when
    // there is none; tempDestination receives that goal.
    std::vector<Point> Plan(Point start, Point destination, Point& tempDestination);
    // The same into `route`, which keeps its storage from search to search.
    void Plan(Point start, Point destination, Point& tempDestination, std::vector<Point>& route);
    Point CheckEndPoint(Point end, Point start);
    PlanStop LastStop() const { return lastStop_; }
    int LastExpansions() const { return lastExpansions_; }

    // Diagonal steps between two obstacle cells (through a wall corner) are
    // refused by default.
    void SetAllowCornerSqueeze(bool allow) {
        if (allow != allowSqueeze_) stepsValid_ = false;
        allowSqueeze_ = allow;
    }
    bool AllowCornerSqueeze() const { return allowSqueeze_; }

  private:
    struct Node {
        Point location;
        int previous = -1;
        int costG = 0;
        int costH = 0;
        bool closed = false;
        int CostF() const { return costG + costH; }
    };
    // An open entry: F in the high half (its sign bit flipped, so that the unsigned order is F's)
    // and the node in the low half, so that one comparison orders by (F, creation order).
    using HeapEntry = std::uint64_t;
    static HeapEntry Entry(int f, int node) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f) ^ 0x80000000u) << 32) |
               static_cast<std::uint32_t>(node);
    }
    static int EntryF(HeapEntry e) {
        return static_cast<int>(static_cast<std::uint32_t>(e >> 32) ^ 0x80000000u);
    }
    static int EntryNode(HeapEntry e) { return static_cast<int>(static_cast<std::uint32_t>(e)); }

    std::size_t Index(Point p) const {
        return static_cast<std::size_t>(p.X) * static_cast<std::size_t>(lineCount_) +
               static_cast<std::size_t>(p.Y);
    }
    bool Blocked(Point from, Point to, CompassDirections d) const;
    // Fills steps_ from the obstacles and the corner rule.
    void RefreshSteps();
    void PushOpen(int node);
    int PopOpen();

    int lineCount_;
    int columnCount_;
    std::unique_ptr<ICostGetter> costGetter_;
    std::vector<std::uint8_t> obstacles_;
    IRectangle map_;
    ArraySearchGenerator pArraySearchGenerator;
    bool allowSqueeze_ = false;
    // Per cell, bit i: the step in the i-th of AllCompassDirections from it is not Blocked. Made
    // with the obstacles, and again at the first search after the corner rule changes.
    std::vector<std::uint8_t> steps_;
    bool stepsValid_ = false;
    // The step costs in that order when the cost getter is the plain one, which reads only the
    // direction.
    bool plainCosts_ = false;
    int stepCost_[8] = {};

    // Per-search scratch, kept to avoid reallocation.
    std::vector<Node> nodes_;
    std::vector<HeapEntry> heap_;
    // A cell's node in the search of that stamp (one line for both).
    struct CellMark {
        std::uint32_t stamp = 0;
        int node = -1;
    };
    std::vector<CellMark> marks_;
    std::uint32_t search_ = 0;
    PlanStop lastStop_ = PlanStop::NoRoute;
    int lastExpansions_ = 0;
};

}  // namespace naval
