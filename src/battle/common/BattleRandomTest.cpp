/*
 * Pins the generator to fixed sequences and checks its range handling, its hash and its restart
 * with each battle session. Draw builds a new generator per call, so its results depend on the
 * seed and count alone. The session test goes through LockStepTools to the shared generator
 * instead, and ends its session so that none stays behind.
 */
#include "battle/common/BattleRandom.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"

namespace naval {
namespace {

std::vector<int32_t> Draw(int32_t seed, int n) {
    BattleRandom r(seed);
    std::vector<int32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next(0, 100));
    return out;
}

TEST(BattleRandomTest, KnownSequencesForRoomSeeds) {
    EXPECT_EQ(Draw(0, 5), (std::vector<int32_t>{92, 25, 99, 15, 12}));
    EXPECT_EQ(Draw(100000, 5), (std::vector<int32_t>{98, 55, 95, 6, 57}));
    // Negative seeds fold to their magnitude; the most negative one keeps its value and still seeds.
    EXPECT_EQ(Draw(-100000, 5), Draw(100000, 5));
    BattleRandom extreme(INT32_MIN);
    const int32_t v = extreme.Next(0, 1000);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1000);
}

TEST(BattleRandomTest, NarrowRangesDrawNothingAndBadRangesAreRefused) {
    BattleRandom a(7), b(7);
    EXPECT_EQ(a.Next(5, 6), 5);
    EXPECT_EQ(a.Next(5, 5), 5);
    EXPECT_EQ(a.Next(9, 3), 9);  // logged, no draw
    EXPECT_EQ(a.DrawCount(), 0u);
    // b has made no call yet, so an equal result shows that the three calls above left a's
    // sequence where it started.
    EXPECT_EQ(a.Next(0, 100), b.Next(0, 100));
    EXPECT_EQ(a.DrawCount(), 1u);
    // The full signed range is one unsigned span.
    const int32_t wide = a.Next(INT32_MIN, INT32_MAX);
    EXPECT_LT(wide, INT32_MAX);
}

TEST(BattleRandomTest, HashFollowsStateAndDraws) {
    BattleRandom a(3), b(3);
    StateHasher ha, hb;
    a.Hash(ha);
    b.Hash(hb);
    EXPECT_EQ(ha.Value(), hb.Value());
    a.Next(0, 10);
    StateHasher ha2;
    a.Hash(ha2);
    EXPECT_NE(ha2.Value(), ha.Value());
}

TEST(BattleRandomTest, SessionsRestartTheSequence) {
    BattleSession::Begin(100000);
    const int32_t first = LockStepTools::RandomNum_Int(0, 100, 90);
    LockStepTools::RandomNum_Int(0, 100, 90);
    BattleSession::End();
    BattleSession::Begin(100000);
    // The tag changes from 90 to 1 and the result stays the same, because the tag never reaches
    // the generator.
    EXPECT_EQ(LockStepTools::RandomNum_Int(0, 100, 1), first);
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), 1u);
    BattleSession::End();
    EXPECT_FALSE(BattleSession::Active());
}

}  // namespace
}  // namespace naval
