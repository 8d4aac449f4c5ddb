// The sample battle with its monster camps and drop boxes: two runs of one room agree frame by
// frame, and the camps and boxes take part.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct Seen {
    std::set<int32_t> monsterUnits;
    size_t mostBoxes = 0;
    size_t camps = 0;
};

HeadlessBattleResult RunSampleBattle(uint32_t frames, Seen& seen) {
    ScriptedInput input(ScriptedInput::Wander());
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = frames;
    o.input = &input;
    o.onFrame = [&](uint32_t frame) {
        // Nothing fires in the sample battle yet: a hero and a camp's first monster are sunk by
        // hand, the same way in every run, so that their death shows end in drops.
        if (frame == 1000) {
            WarRoleMgr& registry = WarRoleMgr::GetInstance();
            if (WarRole* hero = registry.GetWarRole(registry.GetHeroList().at(1))) hero->GetUnit()->OnDead();
            const auto& camps = WildMonsterAreaMgr::GetInstance().MonsterAreas();
            if (!camps.empty() && !camps[0]->m_RoleList.empty())
                if (WarRole* monster = registry.GetWarRole(camps[0]->m_RoleList[0]))
                    monster->GetUnit()->OnDead();
        }
        if (const WildMonsterAreaMgr* areas = WildMonsterAreaMgr::CurrentInstance()) {
            seen.camps = areas->MonsterAreas().size();
            for (const auto& area : areas->MonsterAreas())
                for (const int32_t index : area->m_RoleList)
                    if (const WarRole* role = WarRoleMgr::GetInstance().GetWarRole(index))
                        seen.monsterUnits.insert(role->GetRoleId());
        }
        if (const DropBoxManager* boxes = DropBoxManager::CurrentInstance())
            seen.mostBoxes = std::max(seen.mostBoxes, boxes->LiveBoxes().size());
    };
    return RunHeadlessBattle(o);
}

TEST(MonsterBattleTest, TwoRunsOfOneRoomAgreeOnEveryFrameWithCampsAndBoxes) {
    testing::LogCapture log;
    // The role tests before this one leave skill handles and buffs in the process-wide skill and
    // buff managers (a battle's end empties them, a role world's does not).
    SkillManager::Instance().Clear();
    BuffManager::Instance().Clear();
    HitDefinitionManager::Instance().Clear();
    Seen first, second;
    const HeadlessBattleResult a = RunSampleBattle(1500, first);
    const HeadlessBattleResult b = RunSampleBattle(1500, second);
    ASSERT_TRUE(a.started);
    ASSERT_EQ(a.hashes.size(), 1500u);
    EXPECT_FALSE(a.diverged);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i)
        ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << a.frameNumbers[i];
    // The four camps of the sea map spawn their small monsters at 30 s.
    EXPECT_EQ(first.camps, 4u);
    EXPECT_EQ(first.monsterUnits, (std::set<int32_t>{300, 301}));
    EXPECT_EQ(first.monsterUnits, second.monsterUnits);
    // The hero's death dropped a box.
    EXPECT_GT(first.mostBoxes, 0u);
    EXPECT_EQ(first.mostBoxes, second.mostBoxes);
    // The battle's end drops the managers.
    EXPECT_EQ(WildMonsterAreaMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(DropBoxManager::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace naval
