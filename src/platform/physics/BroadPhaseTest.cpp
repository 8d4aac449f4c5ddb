/*
 * Checks the sweep against a plain test of all pairs while bodies move, arrive and lose proxies.
 * The vectors live and proxies run in parallel, so index i names a fixture and its proxy id, and
 * both must be changed together. Each round moves the bodies that are not static, sometimes swaps
 * a proxy for a new body, then compares the sweep's keys with BruteForce over live.
 */
#include "platform/physics/BroadPhase.h"

#include <gtest/gtest.h>

#include <tuple>

#include "platform/physics/World.h"

namespace naval::physics {
namespace {

using Keys = std::vector<std::pair<uint64_t, uint64_t>>;

// Every pair the sweep must find, by testing all of them.
Keys BruteForce(const std::vector<Fixture*>& live) {
    Keys keys;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            const Fixture* a = live[i];
            const Fixture* b = live[j];
            if (a->GetBody() == b->GetBody() || !a->Bounds().Overlaps(b->Bounds())) continue;
            if (a->GetBody()->Type() != BodyType::Dynamic && b->GetBody()->Type() != BodyType::Dynamic)
                continue;
            if (a->GetShape().IsPoint() && b->GetShape().IsPoint()) continue;
            // The lower key goes first, as in BroadPhase::Pair, so the two lists can be compared
            // directly.
            keys.emplace_back(std::min(a->Key(), b->Key()), std::max(a->Key(), b->Key()));
        }
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(BroadPhase, SweepFindsExactlyTheOverlappingPairsAsBodiesMoveComeAndGo) {
    World world(Vector2d::zeroVector);
    BroadPhase broadPhase;
    uint64_t seed = 7;
    const auto next = [&seed](int range) {
        // The fixed seed and the wrapping 64-bit arithmetic repeat the same sequence on each run.
        // The shift drops the low bits, which vary least in a generator of this kind.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<uint64_t>(range));
    };
    std::vector<Body*> bodies;
    std::vector<Fixture*> live;
    std::vector<int32_t> proxies;
    const auto add = [&] {
        const BodyType types[] = {BodyType::Static, BodyType::Kinematic, BodyType::Dynamic};
        Body* b = world.CreateBody(types[next(3)]);
        // Points, circles, and now and then a second fixture on the same body.
        b->CreateFixture(Shape::Circle(FInt(next(3))));
        if (next(4) == 0) b->CreateFixture(Shape::Circle(FInt::One, {FInt(1), FInt(0)}));
        // Whole coordinates from 0 to 39 make equal edges common, so ties in the sort order come
        // up too.
        b->SetPosition({FInt(next(40)), FInt(next(40))});
        for (size_t i = 0; i < b->FixtureCount(); ++i) {
            proxies.push_back(broadPhase.AddProxy(b->GetFixture(i)));
            live.push_back(b->GetFixture(i));
        }
        bodies.push_back(b);
    };
    for (int i = 0; i < 60; ++i) add();

    std::vector<BroadPhase::Pair> pairs;
    for (int round = 0; round < 25; ++round) {
        for (Body* b : bodies) {
            if (b->Type() != BodyType::Static) b->SetPosition({FInt(next(40)), FInt(next(40))});
        }
        // Drop one proxy and add a body: ids are reused only after a sweep.
        if (round % 3 == 1 && !live.empty()) {
            const size_t victim = static_cast<size_t>(next(static_cast<int>(live.size())));
            // Only the proxy goes; the body stays in the world and keeps moving. Since add() runs
            // before the next sweep, it must not be given the id just removed.
            broadPhase.RemoveProxy(proxies[victim]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(victim));
            proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(victim));
            add();
        }
        broadPhase.FindPairs(pairs);
        Keys found;
        for (const auto& p : pairs) {
            EXPECT_LT(p.keyA, p.keyB);
            EXPECT_EQ(p.a->Key(), p.keyA);
            found.emplace_back(p.keyA, p.keyB);
        }
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        // Both lists are sorted, so equality also catches a pair reported twice, not just a
        // missing or extra one.
        EXPECT_EQ(found, BruteForce(live)) << "round " << round;
        EXPECT_EQ(broadPhase.ProxyCount(), live.size());
    }
}

}  // namespace
}  // namespace naval::physics
