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
// route must be the same on every client. The search state lives by cell and
// the open set is ordered by (F, creation order), which picks exactly the node
// a front-to-back scan of an insertion-ordered list would.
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
    // A cell's part in the search whose stamp base it carries: `stamp` is that base while the
    // cell is open and base + 1 once closed, so one comparison tells a fresh cell (stamp below
    // the base) and the same line holds G, the previous cell and the creation order.
    struct CellState {
        std::uint32_t stamp = 0;
        int costG = 0;
        int previous = -1;
        int order = 0;
    };
    // An open entry. `costG` is the cell's G when pushed: a later, lower G leaves it stale.
    // No member initialisers: the bucket queue's pool is taken uninitialised.
    struct OpenItem {
        int cell;
        int costG;
        int next;  // the next entry of its bucket
        int dx;  // the cell's place less the goal's
        int dy;
    };
    // Open entries in rings of buckets by F. The plain step costs lie between 2 and the ring's
    // width less 3, so an expansion pushes F no lower than its own and less than a ring ahead:
    // the buckets are drained in F order, and each bucket's list is kept in creation order
    // (a new cell is always the last created; only a re-push of an older cell is inserted).
    class BucketQueue {
        struct Ends {
            int head = -1;
            int tail = -1;
        };

      public:
        void Configure(int width);
        bool Usable() const { return mask_ > 0; }
        void Reserve(int capacity);

        // One search's use of the storage; its counters live in the search's registers.
        class Pass {
          public:
            explicit Pass(BucketQueue& q);
            // A cell created after every queued one (`order` is the last given).
            void Push(int f, const OpenItem& item, int order);
            // An older cell whose G dropped, placed by its creation order.
            void Insert(int f, const OpenItem& item, int order, const CellState* cells);
            // The next entry in (F, creation order) whose cell is open with the pushed G, or null.
            const OpenItem* Pop(const CellState* cells, std::uint32_t closedStamp);

          private:
            int mask_;
            std::size_t lastWord_;
            std::uint64_t* busy_;
            Ends* ends_;
            OpenItem* items_;
            // The bucket being drained: every queued F lies within a ring from its F.
            int drain_ = 0;
            int used_ = 0;
        };

      private:
        int mask_ = 0;
        std::vector<std::uint64_t> busy_;  // bit per bucket: not empty
        std::vector<Ends> ends_;
        std::unique_ptr<OpenItem[]> items_;
        int capacity_ = 0;
    };
    // The same order for any cost getter: a heap keyed by (F, creation order).
    class HeapQueue {
        struct Entry {
            std::uint64_t key;
            OpenItem item;
        };

      public:
        class Pass {
          public:
            explicit Pass(HeapQueue& q) : heap_(q.heap_) { heap_.clear(); }
            void Push(int f, const OpenItem& item, int order);
            void Insert(int f, const OpenItem& item, int order, const CellState*) { Push(f, item, order); }
            const OpenItem* Pop(const CellState* cells, std::uint32_t closedStamp);

          private:
            std::vector<Entry>& heap_;
            OpenItem top_{};
        };

      private:
        std::vector<Entry> heap_;
    };

    std::size_t Index(Point p) const {
        return static_cast<std::size_t>(p.X) * static_cast<std::size_t>(lineCount_) +
               static_cast<std::size_t>(p.Y);
    }
    bool Blocked(Point from, Point to, CompassDirections d) const;
    static int SearchCapacity();
    // Fills steps_ from the obstacles and the corner rule.
    void RefreshSteps();
    template <bool Plain, class Queue>
    void Search(Queue& queue, Point start, Point goal, std::vector<Point>& route);
    template <bool Plain>
    int StepCost(const OpenItem& from, std::size_t i, Point goal) const {
        if constexpr (Plain)
            return stepCost_[i];
        else
            return costGetter_->GetCost(Point(from.dx + goal.X, from.dy + goal.Y),
                                        CompassDirectionsHelper::AllCompassDirections[i]);
    }
    // start .. last by the previous cells, then the goal.
    void BuildRoute(int last, Point goal, std::vector<Point>& route) const;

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
    // The cell index offset of each step, in that order.
    std::ptrdiff_t stepOffset_[8] = {};

    // Per-search scratch, kept to avoid reallocation.
    std::vector<CellState> cells_;
    std::uint32_t stampBase_ = 0;
    BucketQueue buckets_;
    HeapQueue heap_;
    PlanStop lastStop_ = PlanStop::NoRoute;
    int lastExpansions_ = 0;
};

}  // namespace naval
