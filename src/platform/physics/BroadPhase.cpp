/*
 * Finds the pairs of fixtures whose bounds meet by sweeping a list sorted by left edge. Adding and
 * removing proxies only queue ids; Refresh, which FindPairs runs first, brings the sorted list up
 * to date and copies current bounds, body ids and flags into its entries. Query reads proxies_
 * directly, so it sees additions and removals at once, before the next sweep.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

#include "platform/physics/Body.h"
#include "platform/physics/Fixture.h"

namespace naval::physics {

namespace {

constexpr uint32_t kDynamic = 1;
constexpr uint32_t kPoint = 2;

}  // namespace

int32_t BroadPhase::AddProxy(Fixture* fixture) {
    int32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
        proxies_[id] = fixture;
    } else {
        id = static_cast<int32_t>(proxies_.size());
        proxies_.push_back(fixture);
    }
    added_.push_back(id);
    return id;
}

void BroadPhase::RemoveProxy(int32_t proxy) {
    // The null check keeps a repeated removal from queueing the same id twice, which would later
    // hand one slot to two fixtures.
    if (proxy < 0 || proxy >= static_cast<int32_t>(proxies_.size()) || proxies_[proxy] == nullptr) return;
    proxies_[proxy] = nullptr;
    pendingFree_.push_back(proxy);
}

bool BroadPhase::Overlaps(const Fixture* fixture, const Aabb& box) {
    return fixture->Bounds().Overlaps(box);
}

void BroadPhase::Refresh() {
    size_t kept = 0;
    for (size_t i = 0; i < sorted_.size(); ++i) {
        if (proxies_[sorted_[i].proxy] != nullptr) sorted_[kept++] = sorted_[i];
    }
    sorted_.resize(kept);
    // Ids become free only after their old entries have left sorted_. Reused sooner, an id would
    // make the stale entry look live while it still pointed at the old fixture.
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    for (int32_t id : added_) {
        // A proxy removed before its first refresh is still listed in added_, but its slot is
        // null.
        if (proxies_[id] != nullptr) sorted_.push_back(Entry{0, 0, 0, 0, proxies_[id], 0, 0, id});
    }
    added_.clear();

    for (Entry& e : sorted_) {
        const Fixture* f = e.fixture;
        const Aabb& box = f->Bounds();
        e.minX = box.lower.x.RawValue();
        e.maxX = box.upper.x.RawValue();
        e.minY = box.lower.y.RawValue();
        e.maxY = box.upper.y.RawValue();
        const Body* body = f->GetBody();
        e.body = body->Id();
        e.flags = (body->Type() == BodyType::Dynamic ? kDynamic : 0) | (f->GetShape().IsPoint() ? kPoint : 0);
    }
    // Insertion sort: the list is nearly in order from the last step.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        if (sorted_[i - 1].minX <= sorted_[i].minX) continue;
        const Entry e = sorted_[i];
        size_t j = i;
        while (j > 0 && sorted_[j - 1].minX > e.minX) {
            sorted_[j] = sorted_[j - 1];
            --j;
        }
        sorted_[j] = e;
    }
}

void BroadPhase::FindPairs(std::vector<Pair>& out) {
    out.clear();
    Refresh();
    const size_t n = sorted_.size();
    for (size_t i = 0; i < n; ++i) {
        const Entry& a = sorted_[i];
        // Later entries start no further left, so the first one past a.maxX ends the scan: if a
        // spans 0 to 2, an entry starting at 2 is still tested and one starting at 3 stops the
        // loop.
        for (size_t j = i + 1; j < n && sorted_[j].minX <= a.maxX; ++j) {
            const Entry& b = sorted_[j];
            if (b.minY > a.maxY || a.minY > b.maxY) continue;
            if (((a.flags | b.flags) & kDynamic) == 0) continue;
            if ((a.flags & b.flags & kPoint) != 0) continue;
            if (a.body == b.body) continue;
            const uint64_t ka = a.fixture->Key();
            const uint64_t kb = b.fixture->Key();
            if (ka < kb) {
                out.push_back(Pair{ka, kb, a.fixture, b.fixture});
            } else {
                out.push_back(Pair{kb, ka, b.fixture, a.fixture});
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) {
        return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
}

}  // namespace naval::physics
