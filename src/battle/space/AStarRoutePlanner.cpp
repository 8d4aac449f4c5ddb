#include "battle/space/AStarRoutePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <type_traits>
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
    cells_.assign(cells, CellState{});
    plainCosts_ = costGetter_ != nullptr && typeid(*costGetter_) == typeid(SimpleCostGetter);
    int least = 0, most = 0;
    for (std::size_t i = 0; i < CompassDirectionsHelper::AllCompassDirections.size(); ++i) {
        stepCost_[i] =
            plainCosts_ ? costGetter_->GetCost(Point(), CompassDirectionsHelper::AllCompassDirections[i]) : 0;
        stepOffset_[i] = kStep[i].X * lineCount_ + kStep[i].Y;
        least = i == 0 ? stepCost_[i] : std::min(least, stepCost_[i]);
        most = std::max(most, stepCost_[i]);
    }
    // A step changes the distance estimate by 2 at most.
    if (plainCosts_ && least >= 2 && most < (1 << 24)) {
        buckets_.Configure(most + 3);
        // Room for a search of the present limit, taken at the map's load.
        buckets_.Reset(SearchCapacity());
    }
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

int AStarRoutePlanner::SearchCapacity() {
    // An expansion pushes at most one entry a step.
    return 8 * std::max(Constant::nAStarMaxCount, 0);
}

void AStarRoutePlanner::BucketQueue::Configure(int width) {
    const int ring = static_cast<int>(std::bit_ceil(static_cast<unsigned>(std::max(width, 64))));
    mask_ = ring - 1;
    busy_.assign(static_cast<std::size_t>(ring / 64), 0);
    ends_.assign(static_cast<std::size_t>(ring), Ends{});
}

void AStarRoutePlanner::BucketQueue::Reset(int capacity) {
    f_ = 0;
    size_ = 0;
    used_ = 0;
    std::fill(busy_.begin(), busy_.end(), 0);
    if (capacity > capacity_) {
        items_ = std::make_unique_for_overwrite<OpenItem[]>(static_cast<std::size_t>(capacity));
        capacity_ = capacity;
    }
}

inline void AStarRoutePlanner::BucketQueue::Push(int f, const OpenItem& item) {
    const int idx = used_++;
    items_[idx] = item;
    items_[idx].next = -1;
    const int b = f & mask_;
    std::uint64_t& word = busy_[static_cast<std::size_t>(b >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    Ends& e = ends_[static_cast<std::size_t>(b)];
    if ((word & bit) == 0) {
        word |= bit;
        e.head = idx;
    } else {
        items_[e.tail].next = idx;
    }
    e.tail = idx;
    ++size_;
}

void AStarRoutePlanner::BucketQueue::Insert(int f, const OpenItem& item, int order, const CellState* cells) {
    const int b = f & mask_;
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    Ends& e = ends_[static_cast<std::size_t>(b)];
    if ((busy_[static_cast<std::size_t>(b >> 6)] & bit) == 0 || cells[items_[e.tail].cell].order < order) {
        Push(f, item);
        return;
    }
    // Before the first entry created no earlier; the tail is one, so the walk stops there at last.
    const int idx = used_++;
    items_[idx] = item;
    int prev = -1;
    int k = e.head;
    while (cells[items_[k].cell].order < order) {
        prev = k;
        k = items_[k].next;
    }
    items_[idx].next = k;
    if (prev < 0)
        e.head = idx;
    else
        items_[prev].next = idx;
    ++size_;
}

inline const AStarRoutePlanner::OpenItem* AStarRoutePlanner::BucketQueue::Pop(const CellState* cells,
                                                                               std::uint32_t closedStamp) {
    const std::size_t lastWord = busy_.size() - 1;
    while (size_ > 0) {
        const int b = f_ & mask_;
        std::size_t w = static_cast<std::size_t>(b >> 6);
        std::uint64_t m = busy_[w] & (~std::uint64_t{0} << (b & 63));
        // Round the ring from b: the first busy bucket is the least F.
        while (m == 0) {
            w = (w + 1) & lastWord;
            m = busy_[w];
        }
        const int at = static_cast<int>(w * 64) + std::countr_zero(m);
        f_ += (at - b) & mask_;
        Ends& e = ends_[static_cast<std::size_t>(at)];
        const OpenItem* item = &items_[e.head];
        e.head = item->next;
        if (e.head < 0) busy_[w] &= ~(std::uint64_t{1} << (at & 63));
        --size_;
        const CellState& c = cells[item->cell];
        if (c.stamp != closedStamp && c.costG == item->costG) return item;
    }
    return nullptr;
}

inline void AStarRoutePlanner::HeapQueue::Push(int f, const OpenItem& item, int order) {
    // F in the high half (its sign bit flipped, so that the unsigned order is F's) and the creation
    // order in the low half: one comparison orders by both.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f) ^ 0x80000000u) << 32) |
                              static_cast<std::uint32_t>(order);
    heap_.push_back({key, item});
    std::push_heap(heap_.begin(), heap_.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
}

const AStarRoutePlanner::OpenItem* AStarRoutePlanner::HeapQueue::Pop(const CellState* cells,
                                                                     std::uint32_t closedStamp) {
    while (!heap_.empty()) {
        std::pop_heap(heap_.begin(), heap_.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
        top_ = heap_.back().item;
        heap_.pop_back();
        const CellState& c = cells[top_.cell];
        if (c.stamp != closedStamp && c.costG == top_.costG) return &top_;
    }
    return nullptr;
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
    stampBase_ += 2;
    if (stampBase_ == 0) {  // stamps wrapped: forget every old one
        std::fill(cells_.begin(), cells_.end(), CellState{});
        stampBase_ = 2;
    }
    if (!plainCosts_) {
        heap_.Reset();
        Search<false>(heap_, start, goal, route);
    } else if (buckets_.Usable()) {
        buckets_.Reset(SearchCapacity());
        Search<true>(buckets_, start, goal, route);
    } else {
        heap_.Reset();
        Search<true>(heap_, start, goal, route);
    }
}

template <bool Plain, class Queue>
void AStarRoutePlanner::Search(Queue& open, Point start, Point goal, std::vector<Point>& route) {
    const std::uint32_t base = stampBase_;
    const std::uint32_t closed = base + 1;
    CellState* const cells = cells_.data();
    const std::uint8_t* const steps = steps_.data();
    // An off-map goal (kept when no spiral cell was free) is no cell's.
    const int goalCell = map_.Contains(goal) ? static_cast<int>(Index(goal)) : -1;
    int order = 0;
    const int startCell = static_cast<int>(Index(start));
    cells[startCell] = {base, 0, -1, order++};
    OpenItem current{startCell, 0, -1, start.X, start.Y};
    const int limit = Constant::nAStarMaxCount;
    bool found = false;
    bool empty = false;
    for (int step = 0; step < limit; ++step) {
        ++lastExpansions_;
        const int here = current.cell;
        const int costHere = current.costG;
        // The free steps in direction order.
        for (unsigned m = steps[here]; m != 0; m &= m - 1) {
            const int i = std::countr_zero(m);
            const int n = here + stepOffset_[i];
            int c;
            if constexpr (Plain)
                c = stepCost_[i];
            else
                c = costGetter_->GetCost(Point(current.x, current.y), CompassDirectionsHelper::AllCompassDirections[i]);
            const int g = costHere + c;
            CellState& s = cells[n];
            if (s.stamp < base) {
                // The goal is the one cell at a distance estimate of 0; it never becomes a node,
                // so it is always fresh.
                if (n == goalCell) {
                    found = true;
                    break;
                }
                const int nx = current.x + kStep[i].X;
                const int ny = current.y + kStep[i].Y;
                const int h = std::abs(nx - goal.X) + std::abs(ny - goal.Y);
                s = {base, g, here, order};
                if constexpr (std::is_same_v<Queue, BucketQueue>)
                    open.Push(g + h, OpenItem{n, g, -1, nx, ny});
                else
                    open.Push(g + h, OpenItem{n, g, -1, nx, ny}, order);
                ++order;
            } else if (g < s.costG) {
                s.costG = g;
                s.previous = here;
                if (s.stamp == base) {
                    const int nx = current.x + kStep[i].X;
                    const int ny = current.y + kStep[i].Y;
                    const int h = std::abs(nx - goal.X) + std::abs(ny - goal.Y);
                    if constexpr (std::is_same_v<Queue, BucketQueue>)
                        open.Insert(g + h, OpenItem{n, g, -1, nx, ny}, s.order, cells);
                    else
                        open.Push(g + h, OpenItem{n, g, -1, nx, ny}, s.order);
                }
            }
        }
        if (found) {
            BuildRoute(current.cell, goal, route);
            break;
        }
        cells[here].stamp = closed;
        const OpenItem* next = open.Pop(cells, closed);
        if (next == nullptr) {
            empty = true;
            break;
        }
        current = *next;
    }
    lastStop_ = found ? PlanStop::Found : (empty ? PlanStop::NoRoute : PlanStop::LimitReached);
}

void AStarRoutePlanner::BuildRoute(int last, Point goal, std::vector<Point>& route) const {
    std::size_t length = 1;
    for (int k = last; k >= 0; k = cells_[static_cast<std::size_t>(k)].previous) ++length;
    route.resize(length);
    route[length - 1] = goal;
    std::size_t j = length - 1;
    for (int k = last; k >= 0; k = cells_[static_cast<std::size_t>(k)].previous)
        route[--j] = Point(k / lineCount_, k % lineCount_);
}

}  // namespace naval
