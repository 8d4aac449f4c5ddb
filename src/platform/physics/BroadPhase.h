#pragma once

// Sort and sweep over the fixtures' bounds along x. The order of the sweep
// list is kept from step to step, so the insertion sort only does the work
// of the bodies that passed each other; the sweep only compares bounds that
// overlap in x. Pairs come out sorted by fixture keys.

#include <cstdint>
#include <vector>

#include "platform/physics/Pose.h"

namespace naval::physics {

class Fixture;

class BroadPhase {
public:
    struct Pair {
        uint64_t keyA;
        uint64_t keyB;
        Fixture* a;  // the lower key
        Fixture* b;
    };

    int32_t AddProxy(Fixture* fixture);
    void RemoveProxy(int32_t proxy);

    // Every pair whose bounds overlap and that may make a contact: of two
    // bodies, one dynamic, not both points. Sorted by (keyA, keyB).
    void FindPairs(std::vector<Pair>& out);

    // Calls f(Fixture*) for every live fixture whose bounds overlap box, in
    // proxy order (callers sort what they keep).
    template <typename F>
    void Query(const Aabb& box, F&& f) const {
        for (Fixture* fixture : proxies_) {
            if (fixture != nullptr && Overlaps(fixture, box)) f(fixture);
        }
    }

    size_t ProxyCount() const { return proxies_.size() - free_.size() - pendingFree_.size(); }

private:
    struct Entry {
        int64_t minX, maxX, minY, maxY;
        Fixture* fixture;
        uint32_t body;
        uint32_t flags;
        int32_t proxy;
    };
    static bool Overlaps(const Fixture* fixture, const Aabb& box);
    void Refresh();

    std::vector<Fixture*> proxies_;
    std::vector<int32_t> free_;
    std::vector<int32_t> pendingFree_;  // reused once the sweep list has dropped them
    std::vector<int32_t> added_;
    std::vector<Entry> sorted_;
};

}  // namespace naval::physics
