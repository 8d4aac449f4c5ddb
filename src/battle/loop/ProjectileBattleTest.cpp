// Projectiles in a local battle: stepped in their slot of the frame, part of
// the whole-battle hash, the same in two runs, and gone with their battle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/economy/IBulletLauncher.h"
#include "battle/economy/ItemBase.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct BattleRun {
    std::vector<uint64_t> hashes;
    int32_t madeBefore = -1;
    int32_t madeAfter = -1;
};

// A wandering local battle of 120 frames; with `volley`, the local hero fires shells and
// missiles at every enemy role at frames 5 and 40.
BattleRun Battle(bool volley) {
    ScriptedInput input(ScriptedInput::Wander());
    testing::LoopWorld world({.noServer = true, .input = &input});
    world.Start();
    BattleRun run;
    EXPECT_FALSE(world.scene->StartFailed());
    BulletManager* bullets = BulletManager::Instance();
    EXPECT_NE(bullets, nullptr);
    if (bullets == nullptr) return run;
    EXPECT_EQ(IBulletLauncher::Current(), bullets);
    run.madeBefore = bullets->InstancesMade();
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    EXPECT_NE(hero, nullptr);
    if (hero == nullptr) return run;
    AttributeInfo fire(AttributeInfo::GetFullAttrib(7001, 0));
    fire.FinalValue().Set(static_cast<int32_t>(AttributeTarget::MoveSpeed), FInt(1500));
    EquipItem shell, missile;
    for (EquipItem* item : {&shell, &missile}) {
        item->Self = hero;
        item->ItemID = 5001;
        item->ParabolaHeight = 2;
        item->MyAttributeForFire2 = fire;
    }
    missile.ModleID = "Missile_Rocket";
    for (int f = 0; f < 120; ++f) {
        if (volley && (f == 5 || f == 40)) {
            WarRoleMgr& registry = WarRoleMgr::GetInstance();
            registry.ForEachRoleIndex([&](int32_t index) {
                WarRole* r = registry.GetWarRole(index);
                if (r == nullptr || r->Own() == hero->Own() || r->GetUnit() == nullptr) return;
                bullets->CreateBullet(f == 5 ? shell : missile, r->GetUnit(), &fire, nullptr, false);
            });
        }
        world.Step(1);
    }
    run.madeAfter = bullets->InstancesMade();
    run.hashes = world.hashes;
    return run;
}

TEST(ProjectileBattleTest, AVolleyEntersTheBattleHashTheSameInTwoRunsAndEndsWithItsBattle) {
    testing::LogCapture log;
    const BattleRun quiet = Battle(false);
    const BattleRun a = Battle(true);
    const BattleRun b = Battle(true);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    ASSERT_FALSE(a.hashes.empty());
    for (size_t f = 0; f < a.hashes.size(); ++f) ASSERT_EQ(a.hashes[f], b.hashes[f]) << "frame " << f;
    // Each battle numbers its own projectiles from the start.
    EXPECT_EQ(a.madeBefore, quiet.madeBefore);
    EXPECT_EQ(b.madeBefore, a.madeBefore);
    EXPECT_GT(a.madeAfter, a.madeBefore);
    EXPECT_EQ(b.madeAfter, a.madeAfter);
    // The volley changes the battle from the frame it flies in.
    ASSERT_EQ(quiet.hashes.size(), a.hashes.size());
    EXPECT_EQ(quiet.hashes[2], a.hashes[2]);
    EXPECT_NE(quiet.hashes[10], a.hashes[10]);
    // No manager outlives its battle.
    EXPECT_EQ(BulletManager::Instance(), nullptr);
    EXPECT_EQ(IBulletLauncher::Current(), nullptr);
}

}  // namespace
}  // namespace naval
