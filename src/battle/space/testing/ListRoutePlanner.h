/*
 * Finds a route by expanding one cell at a time from the start, picking the open node with the
 * least cost so far plus distance to the goal. Initialize marks the blocked cells, then Plan may
 * be called repeatedly, since its node lists are local to the call. The outcome is read from the
 * returned route together with LastStop, which tells an empty route's reason.
 */
#pragma once

// The grid search written as plainly as possible: insertion-ordered open and
// closed lists, searched from the front, least F by a front-to-back scan.
// Reference for the planner's tests and benchmarks only.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "battle/space/ArraySearchGenerator.h"
#include "battle/space/CompassDirections.h"
#include "foundation/Constant.h"

namespace naval::testing {

class ListRoutePlanner {
  public:
    ListRoutePlanner(int lineCount, int columnCount)
        : lineCount_(lineCount),
          columnCount_(columnCount),
          obstacles_(static_cast<std::size_t>(columnCount),
                     std::vector<bool>(static_cast<std::size_t>(lineCount))) {}

    // Adds to the cells already blocked; nothing here clears them. Each point must lie inside the
    // grid, as the index is not checked.
    void Initialize(const std::vector<Point>& obstacles) {
        for (const Point& p : obstacles) obstacles_[p.X][p.Y] = true;
    }
    void SetAllowCornerSqueeze(bool allow) { allowSqueeze_ = allow; }
    PlanStop LastStop() const { return lastStop_; }

    std::vector<Point> Plan(Point start, Point destination, Point& tempDestination) {
        const IRectangle map{columnCount_, lineCount_};
        Point goal = destination;
        // A blocked destination is replaced through the spiral search, and the caller learns the
        // cell used through tempDestination. Contains comes first so that the obstacle lookup
        // stays inside the grid.
        if (obstacles_[goal.X][goal.Y])
            goal = spiral_.Search(destination, start, 5,
                                  [&](Point p) { return map.Contains(p) && !obstacles_[p.X][p.Y]; });
        tempDestination = goal;
        std::vector<Point> route;
        if (start == goal) {
            lastStop_ = PlanStop::SameCell;
            return route;
        }
        // Owns the nodes for the whole call. The lists and previous links hold raw pointers, which
        // stay valid while the vector grows because each node is allocated separately.
        std::vector<std::unique_ptr<Node>> owned;
        std::vector<Node*> opened, closed;
        owned.push_back(std::make_unique<Node>(Node{start, nullptr, 0, 0}));
        opened.push_back(owned.back().get());
        Node* current = opened.front();
        bool over = false, found = false;
        SimpleCostGetter cost;
        for (int step = 0; step < Constant::nAStarMaxCount && !over; ++step) {
            for (CompassDirections d : CompassDirectionsHelper::AllCompassDirections) {
                const Point n = GeometryHelper::GetAdjacentPoint(current->location, d);
                if (!map.Contains(n) || obstacles_[n.X][n.Y]) continue;
                // A diagonal step is refused only when both cells beside it are blocked: from (0,
                // 0) to (1, 1) those are (1, 0) and (0, 1).
                if (!allowSqueeze_ && GeometryHelper::IsDiagonal(d) && obstacles_[n.X][current->location.Y] &&
                    obstacles_[current->location.X][n.Y])
                    continue;
                const int c = cost.GetCost(current->location, d);
                const int h = std::abs(n.X - goal.X) + std::abs(n.Y - goal.Y);
                // The goal ends the search as soon as it is next to the current cell, and it never
                // becomes a node. The route then runs from start to goal, both included.
                if (h == 0) {
                    route.push_back(goal);
                    for (Node* k = current; k != nullptr; k = k->previous)
                        route.insert(route.begin(), k->location);
                    over = found = true;
                    break;
                }
                Node* existing = Find(opened, n);
                if (existing == nullptr) existing = Find(closed, n);
                if (existing == nullptr) {
                    owned.push_back(std::make_unique<Node>(Node{n, current, current->costG + c, h}));
                    opened.push_back(owned.back().get());
                } else if (current->costG + c < existing->costG) {
                    existing->previous = current;
                    existing->costG = current->costG + c;
                }
            }
            if (over) break;
            const auto it = std::find(opened.begin(), opened.end(), current);
            if (it != opened.end()) opened.erase(it);
            if (std::find(closed.begin(), closed.end(), current) == closed.end()) closed.push_back(current);
            if (opened.empty()) {
                over = true;
                break;
            }
            current = opened.front();
            // The strict comparison leaves ties to the node opened first: with sums 14, 12 and 12
            // the second is taken.
            for (Node* o : opened)
                if (o->costG + o->costH < current->costG + current->costH) current = o;
        }
        // Reaching the step limit leaves over false, which tells it apart from an open list that
        // ran empty.
        lastStop_ = found ? PlanStop::Found : (over ? PlanStop::NoRoute : PlanStop::LimitReached);
        return route;
    }

  private:
    struct Node {
        Point location;
        Node* previous;
        int costG;
        int costH;
    };
    static Node* Find(const std::vector<Node*>& list, Point p) {
        for (Node* n : list)
            if (n->location == p) return n;
        return nullptr;
    }

    int lineCount_;
    int columnCount_;
    std::vector<std::vector<bool>> obstacles_;
    ArraySearchGenerator spiral_;
    bool allowSqueeze_ = false;
    PlanStop lastStop_ = PlanStop::NoRoute;
};

}  // namespace naval::testing
