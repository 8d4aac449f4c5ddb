// The minimap, fog and range-tip views change nothing in the battle: the same
// local battle with them installed and without gives the same state hash in
// every frame, while the views do their work (revealers, fog passes, minimap
// elements).

#include <gtest/gtest.h>

#include <vector>

#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/tips/RangeTipManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/fog/FogCore.h"

namespace naval {
namespace {

struct BattleRun {
    std::vector<uint64_t> hashes;
    size_t revealers = 0;
    uint64_t passes = 0;
    int elements = 0;
};

BattleRun RunBattle(bool views, int frames) {
    BattleRun run;
    if (views) BattleViewParts::Install();
    {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        if (views) BattleViewParts::AddToScene();
        for (int i = 0; i < frames; ++i) {
            world.engine->FixedStep();
            // Rendered frames with time passing, so the fog's worker runs its passes.
            world.engine->Tick(1.0f / 30.0f);
        }
        run.hashes = world.hashes;
        if (FogCore* core = FogCore::Instance()) {
            core->WaitIdle();
            run.revealers = core->RevealerCount();
            run.passes = core->Passes();
        }
        if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance())
            for (const int32_t index : registry->GetRoleList())
                if (WarRole* role = registry->GetWarRole(index);
                    role && role->gameObject() && role->gameObject()->GetComponent<MiniMapElement>())
                    ++run.elements;
    }
    if (views) BattleViewParts::Uninstall();
    return run;
}

TEST(BattleViewPartsTest, TheViewsLeaveEveryFrameHashOfALocalBattleUnchanged) {
    testing::LogCapture log;
    const BattleRun plain = RunBattle(false, 600);
    const BattleRun viewed = RunBattle(true, 600);
    ASSERT_GT(plain.hashes.size(), 500u);
    ASSERT_EQ(plain.hashes.size(), viewed.hashes.size());
    for (size_t i = 0; i < plain.hashes.size(); ++i)
        ASSERT_EQ(plain.hashes[i], viewed.hashes[i]) << "first difference in frame " << i;
    // The views were at work: own roles reveal, the worker published passes, roles carry icons.
    EXPECT_GT(viewed.revealers, 0u);
    EXPECT_GT(viewed.passes, 10u);
    EXPECT_GT(viewed.elements, 0);
    EXPECT_EQ(plain.elements, 0);
    // The scene's end took the fog (its worker joined) and the tips with it.
    EXPECT_EQ(FogCore::Instance(), nullptr);
    EXPECT_EQ(TAction::RangeTipManager::CurrentInstance(), nullptr);
    EXPECT_FALSE(BattleViewParts::Installed());
}

}  // namespace
}  // namespace naval
