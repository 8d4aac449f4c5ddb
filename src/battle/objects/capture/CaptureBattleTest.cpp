// The sample level's capture points inside whole local battles: two runs
// with the same room and inputs give the same state hash in every frame, and
// the points take part (towers are made, points are built and hashed).

#include <gtest/gtest.h>

#include <optional>

#include "battle/common/HandleClass.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPoint_Tower.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct Seen {
    size_t points = 0;
    int towers = 0;
    int owned = 0;
};

HeadlessBattleResult RunBattle(Seen& seen) {
    ScriptedInput input(ScriptedInput::Wander());
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 900;
    o.input = &input;
    o.onFrame = [&](uint32_t) {
        const OccupyPointMgr* mgr = OccupyPointMgr::CurrentInstance();
        if (mgr == nullptr) return;
        seen.points = mgr->Points().size();
        int towers = 0, owned = 0;
        for (const auto& [index, point] : mgr->Points()) {
            if (const auto* t = dynamic_cast<const OccupyPoint_Tower*>(point.get()); t && t->tTower >= 1)
                ++towers;
            if (point->GetNowOwn() != WarRoleOwn::Neutral) ++owned;
        }
        seen.towers = std::max(seen.towers, towers);
        seen.owned = std::max(seen.owned, owned);
    };
    return RunHeadlessBattle(o);
}

TEST(CaptureBattleTest, TwoRunsOfTheSampleLevelAgreeInEveryFrame) {
    testing::LogCapture log;
    Seen a, b;
    const HeadlessBattleResult ra = RunBattle(a);
    const HeadlessBattleResult rb = RunBattle(b);
    ASSERT_TRUE(ra.started && rb.started);
    EXPECT_FALSE(ra.diverged);
    ASSERT_EQ(ra.hashes.size(), 900u);
    ASSERT_EQ(ra.hashes.size(), rb.hashes.size());
    for (size_t i = 0; i < ra.hashes.size(); ++i)
        ASSERT_EQ(ra.hashes[i], rb.hashes[i]) << "first difference in frame " << ra.frameNumbers[i];
    // War level 1: two progress points and two tower points, whose towers stand after 8 s.
    EXPECT_EQ(a.points, 4u);
    EXPECT_EQ(a.towers, 2);
    EXPECT_EQ(a.owned, b.owned);
    // The manager goes with its battle.
    EXPECT_EQ(OccupyPointMgr::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace naval
