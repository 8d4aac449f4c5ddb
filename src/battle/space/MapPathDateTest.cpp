#include "battle/space/MapPathDate.h"

#include <gtest/gtest.h>

#include <vector>

namespace naval {
namespace {

// Routes of 2 .. 13 cells, different for every pair and every fill, and every seventh pair
// without a route.
std::vector<Point> RouteOf(int pair, int fill) {
    if (pair % 7 == 3) return {};
    std::vector<Point> route;
    for (int i = 0; i < 2 + (pair + fill) % 12; ++i) route.push_back({pair + i, fill - i});
    return route;
}

void Fill(MapPathDate& cache, int pairs, int fill) {
    for (int pair = 0; pair < pairs; ++pair) {
        const std::vector<Point> route = RouteOf(pair, fill);
        cache.Add({pair % 37, fill}, {pair / 37, pair}, route);
    }
}

void ExpectAnswers(const MapPathDate& cache, int pairs, int fill) {
    for (int pair = 0; pair < pairs; ++pair) {
        const MapPathDate::StoredRoute* stored = cache.Find({pair % 37, fill}, {pair / 37, pair});
        ASSERT_NE(stored, nullptr) << pair;
        EXPECT_EQ(std::vector<Point>(stored->begin(), stored->end()), RouteOf(pair, fill)) << pair;
        bool have = false;
        EXPECT_EQ(cache.GetPath({pair % 37, fill}, {pair / 37, pair}, have).has_value(),
                  !RouteOf(pair, fill).empty());
        EXPECT_TRUE(have);
    }
}

// Far more pairs than the reserved storage holds: every answer stays as stored, and a cleared
// cache, back on its reserved storage, knows none of the old pairs and keeps the new ones apart.
TEST(MapPathDateTest, EveryPairKeepsItsAnswerPastTheReservedStorageAndAfterAClear) {
    MapPathDate cache;
    const int pairs = static_cast<int>(MapPathDate::kReservedBytes / 64);
    Fill(cache, pairs, 1);
    ExpectAnswers(cache, pairs, 1);
    EXPECT_FALSE(cache.BHavePath({0, 2}, {0, 0}));

    cache.Clear();
    EXPECT_FALSE(cache.BHavePath({0, 1}, {0, 0}));
    Fill(cache, pairs / 3, 2);
    ExpectAnswers(cache, pairs / 3, 2);
    EXPECT_FALSE(cache.BHavePath({0, 1}, {0, 0}));
    Fill(cache, pairs, 3);
    ExpectAnswers(cache, pairs / 3, 2);
    ExpectAnswers(cache, pairs, 3);
}

}  // namespace
}  // namespace naval
