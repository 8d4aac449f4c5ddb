#include "battle/space/AStarRoutePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <functional>
#include <typeinfo>

#include "foundation/Constant.h"

namespace naval {

namespace {
// The offset of a step in each of AllCompassDirections, in that order.
constexpr std::array<Point, 8> kStep = [] {
    std::array<Point, 8> steps{};
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] =
            GeometryHelper::GetAdjacentPoint(Point(0, 0), CompassDirectionsHelper::AllCompassDirections[i]);
    return steps;
}();
}  // namespace

AStarRoutePlanner::AStarRoutePlanner(int lineCount, int columnCount)
    : AStarRoutePlanner(lineCount, columnCount, std::make_unique<SimpleCostGetter>()) {}

AStarRoutePlanner::AStarRoutePlanner(int lineCount, int columnCount, std::unique_ptr<ICostGetter> costGetter)
    : lineCount_(std::max(lineCount, 0)),
      columnCount_(std::max(columnCount, 0)),
      costGetter_(std::move(costGetter)),
      map_{columnCount_, lineCount_} {
    const std::size_t cells = static_cast<std::size_t>(columnCount_) * static_cast<std::size_t>(lineCount_);
    obstacles_.assign(cells, 0);
    marks_.assign(cells, CellMark{});
    plainCosts_ = costGetter_ != nullptr && typeid(*costGetter_) == typeid(SimpleCostGetter);
    for (std::size_t i = 0; i < CompassDirectionsHelper::AllCompassDirections.size(); ++i)
        stepCost_[i] =
            plainCosts_ ? costGetter_->GetCost(Point(), CompassDirectionsHelper::AllCompassDirections[i]) : 0;
}

void AStarRoutePlanner::Initialize(const std::vector<Point>& obstacles) {
    for (const Point& p : obstacles)
        if (map_.Contains(p)) obstacles_[Index(p)] = 1;
    // Made here, at the map's load, rather than in the battle's first search.
    RefreshSteps();
}

void AStarRoutePlanner::RefreshSteps() {
    steps_.assign(obstacles_.size(), 0);
    for (int x = 0; x < columnCount_; ++x)
        for (int y = 0; y < lineCount_; ++y) {
            const Point at(x, y);
            std::uint8_t free = 0;
            for (std::size_t i = 0; i < CompassDirectionsHelper::AllCompassDirections.size(); ++i) {
                const CompassDirections d = CompassDirectionsHelper::AllCompassDirections[i];
                if (!Blocked(at, GeometryHelper::GetAdjacentPoint(at, d), d))
                    free = static_cast<std::uint8_t>(free | (1u << i));
            }
            steps_[Index(at)] = free;
        }
    stepsValid_ = true;
}

Point AStarRoutePlanner::CheckEndPoint(Point end, Point start) {
    if (!IsObstacle(end)) return end;
    return pArraySearchGenerator.Search(end, start, 5,
                                        [this](Point p) { return map_.Contains(p) && !IsObstacle(p); });
}

bool AStarRoutePlanner::Blocked(Point from, Point to, CompassDirections d) const {
    if (!map_.Contains(to) || obstacles_[Index(to)] != 0) return true;
    if (allowSqueeze_ || !GeometryHelper::IsDiagonal(d)) return false;
    return obstacles_[Index(Point(to.X, from.Y))] != 0 && obstacles_[Index(Point(from.X, to.Y))] != 0;
}

inline void AStarRoutePlanner::PushOpen(int node) {
    heap_.push_back(Entry(nodes_[node].CostF(), node));
    std::push_heap(heap_.begin(), heap_.end(), std::greater<HeapEntry>());
}

int AStarRoutePlanner::PopOpen() {
    while (!heap_.empty()) {
        const HeapEntry top = heap_.front();
        std::pop_heap(heap_.begin(), heap_.end(), std::greater<HeapEntry>());
        heap_.pop_back();
        const Node& n = nodes_[static_cast<std::size_t>(EntryNode(top))];
        // Stale entries: the node closed, or its F dropped after this entry.
        if (!n.closed && n.CostF() == EntryF(top)) return EntryNode(top);
    }
    return -1;
}

std::vector<Point> AStarRoutePlanner::Plan(Point start, Point destination, Point& tempDestination) {
    std::vector<Point> route;
    Plan(start, destination, tempDestination, route);
    return route;
}

void AStarRoutePlanner::Plan(Point start, Point destination, Point& tempDestination,
                             std::vector<Point>& route) {
    const Point goal = CheckEndPoint(destination, start);
    tempDestination = goal;
    route.clear();
    lastExpansions_ = 0;
    if (start == goal) {
        lastStop_ = PlanStop::SameCell;
        return;
    }
    lastStop_ = PlanStop::NoRoute;
    if (!map_.Contains(start)) return;

    if (!stepsValid_) RefreshSteps();
    if (++search_ == 0) {  // stamp wrapped: forget every old mark
        std::fill(marks_.begin(), marks_.end(), CellMark{});
        search_ = 1;
    }
    nodes_.clear();
    heap_.clear();
    const auto addNode = [this](Point p, int prev, int g, int h) {
        const int id = static_cast<int>(nodes_.size());
        nodes_.push_back({p, prev, g, h, false});
        marks_[Index(p)] = {search_, id};
        return id;
    };

    int current = addNode(start, -1, 0, 0);
    const int limit = Constant::nAStarMaxCount;
    bool over = false;
    bool found = false;
    for (int step = 0; step < limit && !over; ++step) {
        ++lastExpansions_;
        const Point at = nodes_[current].location;
        const int costHere = nodes_[current].costG;
        // The free steps in direction order.
        for (unsigned m = steps_[Index(at)]; m != 0; m &= m - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(m));
            const Point n(at.X + kStep[i].X, at.Y + kStep[i].Y);
            // The goal is the one cell at a distance estimate of 0.
            if (n == goal) {
                route.push_back(goal);
                for (int k = current; k >= 0; k = nodes_[k].previous) route.push_back(nodes_[k].location);
                std::reverse(route.begin(), route.end());
                over = found = true;
                break;
            }
            const int c = plainCosts_
                              ? stepCost_[i]
                              : costGetter_->GetCost(at, CompassDirectionsHelper::AllCompassDirections[i]);
            const int g = costHere + c;
            const CellMark mark = marks_[Index(n)];
            if (mark.stamp != search_) {
                const int h = std::abs(n.X - goal.X) + std::abs(n.Y - goal.Y);
                PushOpen(addNode(n, current, g, h));
            } else if (Node& existing = nodes_[static_cast<std::size_t>(mark.node)]; g < existing.costG) {
                existing.previous = current;
                existing.costG = g;
                if (!existing.closed) PushOpen(mark.node);
            }
        }
        if (over) break;
        nodes_[current].closed = true;
        current = PopOpen();
        if (current < 0) over = true;
    }
    lastStop_ = found ? PlanStop::Found : (over ? PlanStop::NoRoute : PlanStop::LimitReached);
}

}  // namespace naval
