#include "battle/space/AStarRoutePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
        buckets_.Reserve(SearchCapacity());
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

void AStarRoutePlanner::BucketQueue::Reserve(int capacity) {
    if (capacity <= capacity_) return;
    items_ = std::make_unique_for_overwrite<OpenItem[]>(static_cast<std::size_t>(capacity));
    capacity_ = capacity;
}

AStarRoutePlanner::BucketQueue::Pass::Pass(BucketQueue& q)
    : mask_(q.mask_),
      lastWord_(q.busy_.size() - 1),
      busy_(q.busy_.data()),
      ends_(q.ends_.data()),
      items_(q.items_.get()) {
    std::fill(q.busy_.begin(), q.busy_.end(), 0);
}

inline void AStarRoutePlanner::BucketQueue::Pass::Push(int f, const OpenItem& item, int) {
    const int idx = used_++;
    OpenItem& slot = items_[idx];
    slot = item;
    slot.next = -1;
    const int b = f & mask_;
    std::uint64_t& word = busy_[static_cast<std::size_t>(b >> 6)];
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    Ends& e = ends_[b];
    if ((word & bit) == 0) {
        word |= bit;
        e.head = idx;
    } else {
        items_[e.tail].next = idx;
    }
    e.tail = idx;
}

namespace {
// Links entry `idx` into a bucket list before its first entry created no earlier than `order`;
// the caller has seen that the tail is one, so the walk stops there at last.
template <class Item, class Cell>
[[gnu::noinline]] void LinkByOrder(Item* items, int& head, int idx, int order, const Cell* cells) {
    int prev = -1;
    int k = head;
    while (cells[items[k].cell].order < order) {
        prev = k;
        k = items[k].next;
    }
    items[idx].next = k;
    if (prev < 0)
        head = idx;
    else
        items[prev].next = idx;
}
}  // namespace

inline void AStarRoutePlanner::BucketQueue::Pass::Insert(int f, const OpenItem& item, int order,
                                                         const CellState* cells) {
    const int b = f & mask_;
    const std::uint64_t bit = std::uint64_t{1} << (b & 63);
    Ends& e = ends_[b];
    if ((busy_[static_cast<std::size_t>(b >> 6)] & bit) == 0 || cells[items_[e.tail].cell].order < order) {
        Push(f, item, order);
        return;
    }
    const int idx = used_++;
    items_[idx] = item;
    LinkByOrder(items_, e.head, idx, order, cells);
}

inline const AStarRoutePlanner::OpenItem* AStarRoutePlanner::BucketQueue::Pass::Pop(const CellState* cells,
                                                                                     std::uint32_t closedStamp) {
    for (;;) {
        const int b = drain_;
        std::size_t w = static_cast<std::size_t>(b >> 6);
        std::uint64_t m = busy_[w] & (~std::uint64_t{0} << (b & 63));
        // Round the ring from b: the first busy bucket is the least F. Back at b's word, the
        // whole word is read; nothing there either means nothing is queued.
        for (std::size_t k = 0; m == 0; ++k) {
            if (k > lastWord_) return nullptr;
            w = (w + 1) & lastWord_;
            m = busy_[w];
        }
        const int at = static_cast<int>(w * 64) + std::countr_zero(m);
        drain_ = at;
        Ends& e = ends_[at];
        const OpenItem* item = &items_[e.head];
        e.head = item->next;
        if (e.head < 0) busy_[w] &= ~(std::uint64_t{1} << (at & 63));
        const CellState& c = cells[item->cell];
        if (c.stamp != closedStamp && c.costG == item->costG) return item;
    }
}

void AStarRoutePlanner::HeapQueue::Pass::Push(int f, const OpenItem& item, int order) {
    // F in the high half (its sign bit flipped, so that the unsigned order is F's) and the creation
    // order in the low half: one comparison orders by both.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(f) ^ 0x80000000u) << 32) |
                              static_cast<std::uint32_t>(order);
    heap_.push_back({key, item});
    std::push_heap(heap_.begin(), heap_.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
}

const AStarRoutePlanner::OpenItem* AStarRoutePlanner::HeapQueue::Pass::Pop(const CellState* cells,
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
        Search<false>(heap_, start, goal, route);
    } else if (buckets_.Usable()) {
        buckets_.Reserve(SearchCapacity());
        Search<true>(buckets_, start, goal, route);
    } else {
        Search<true>(heap_, start, goal, route);
    }
}

template <bool Plain, class Queue>
void AStarRoutePlanner::Search(Queue& queue, Point start, Point goal, std::vector<Point>& route) {
    typename Queue::Pass open(queue);
    // With the bucket queue the step costs are at least the change of the distance estimate
    // they make, so that estimate is consistent: a closed cell's G is already the least and
    // another step into it never lowers it.
    constexpr bool kClosedFinal = std::is_same_v<Queue, BucketQueue>;
    const std::uint32_t base = stampBase_;
    const std::uint32_t closed = base + 1;
    CellState* const cells = cells_.data();
    const std::uint8_t* const steps = steps_.data();
    // An off-map goal (kept when no spiral cell was free) is no cell's.
    const CellState* const goalCell = map_.Contains(goal) ? cells + Index(goal) : nullptr;
    int order = 0;
    const int startCell = static_cast<int>(Index(start));
    cells[startCell] = {base, 0, -1, order++};
    const OpenItem first{startCell, 0, -1, start.X - goal.X, start.Y - goal.Y};
    // The entry being expanded; the queue keeps it in place until the next pop.
    const OpenItem* current = &first;
    const int limit = Constant::nAStarMaxCount;
    int expansions = 0;
    bool found = false;
    bool empty = false;
    while (expansions < limit) {
        ++expansions;
        const int here = current->cell;
        const int costHere = current->costG;
        CellState* const hereCell = cells + here;
        const unsigned free = steps[here];
        // One step, the I-th of the directions, when it is free; true when it reaches the goal.
        const auto visit = [&]<std::size_t I>() -> bool {
            if ((free & (1u << I)) == 0) return false;
            CellState& s = hereCell[stepOffset_[I]];
            if (s.stamp < base) {
                // The goal is the one cell at a distance estimate of 0; it never becomes a node,
                // so it is always fresh.
                if (&s == goalCell) return true;
                const int g = costHere + StepCost<Plain>(*current, I, goal);
                const int nx = current->dx + kStep[I].X;
                const int ny = current->dy + kStep[I].Y;
                const int h = std::abs(nx) + std::abs(ny);
                s = {base, g, here, order};
                open.Push(g + h, OpenItem{static_cast<int>(&s - cells), g, -1, nx, ny}, order);
                ++order;
                return false;
            }
            if (kClosedFinal && s.stamp != base) return false;
            const int g = costHere + StepCost<Plain>(*current, I, goal);
            if (g >= s.costG) return false;
            s.costG = g;
            s.previous = here;
            if (s.stamp == base) {
                const int nx = current->dx + kStep[I].X;
                const int ny = current->dy + kStep[I].Y;
                const int h = std::abs(nx) + std::abs(ny);
                open.Insert(g + h, OpenItem{static_cast<int>(&s - cells), g, -1, nx, ny}, s.order, cells);
            }
            return false;
        };
        // The steps in direction order, up to the one that reaches the goal.
        found = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (visit.template operator()<I>() || ...);
        }(std::make_index_sequence<kStep.size()>{});
        if (found) {
            BuildRoute(here, goal, route);
            break;
        }
        hereCell->stamp = closed;
        current = open.Pop(cells, closed);
        if (current == nullptr) {
            empty = true;
            break;
        }
    }
    lastExpansions_ = expansions;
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
