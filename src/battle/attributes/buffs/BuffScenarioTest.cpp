// A scripted battle on the sample buff table, hashed whole after every frame:
// spawn and fountain buffs stacking, chance triggers on hits and hurts, stuns,
// roots and bans, a speed change, shields, a taunt, a blink against a wall and
// the stacking slow. Two runs give one trace, and a battle run after another
// in the same process gives the trace it gives alone.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/testing/SearchingSkillServices.h"
#include "battle/common/BattleSession.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;
using testing::FakeUnitRole;

void Strike(FakeUnitRole& attacker, FakeUnitRole& victim, int attack, DamageSource source) {
    if (attacker.unit->Dead() || victim.unit->Dead()) return;
    BattleData request;
    request.Source = source;
    request.WeaponNum = 1;
    request.Attacker = attacker.unit.get();
    AttributeInfo* set = AttributePool::Instance().GetAttrib(nullptr);
    set->Values().Set(
        static_cast<int32_t>(source == DamageSource::Skill ? AT::SkillAttack : AT::WeaponAttack),
        FInt(attack));
    request.AttackerAttrib = set;
    request.SubAttrib = AttributePool::Instance().GetAttrib(nullptr);
    request.Compute(victim.unit.get(), AttributePool::Instance().GetAttrib(victim.unit->CurrentAttrib()), 0,
                    std::nullopt);
}

struct Trace {
    std::vector<uint64_t> hashes;
    uint64_t draws = 0;
    bool taunted = false;
    bool blinkedShort = false;
    int32_t slowStacks = 0;
    bool counterFired = false;
};

// Variant 0 is the full script; variant 1 another seed and a shorter one.
Trace Play(int variant) {
    testing::LogCapture quiet;  // the sample data has no effect assets: their lookups are logged
    Trace run;
    testing::UnitWorld world(variant == 0 ? 7 : 9);
    testing::SearchingSkillServices search;
    world.services.redSpawn = {FInt(-50), FInt::Zero};
    world.services.blueSpawn = {FInt(50), FInt::Zero};
    FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& enemy = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt(1)});
    FakeUnitRole& fountain =
        world.AddRole(1, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(-40), FInt::Zero});
    FakeUnitRole& blinker =
        world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt::Zero, FInt(6)});
    for (FakeUnitRole* r : {&hero, &enemy, &blinker}) world.AddSkills(*r);
    // The blink's reach is its stage's view radius.
    AttributeInfo* reach = blinker.skill->GetSkillItem(2009)->Process()->OwnStageSet(0);
    AttribMap values = reach->Values(), percents = reach->Percents();
    values.Set(static_cast<int32_t>(AT::ViewRadius), FInt(450));
    reach->SetValue(&values, &percents);
    world.services.seen[WarRoleOwn::RedTeam] = {enemy.index, soldier.index};
    world.services.seen[WarRoleOwn::BlueTeam] = {hero.index, blinker.index};
    world.stepAttributes = true;
    // A reef across the blink's way, 1 world unit short of its goal.
    TRoleMirrorMgr::GetInstance().SetWalls(
        MapWalls::Parse("RaycastMap2D\treef\t3,3 30,3 30,9 3,9\n", "scenario"));
    const int frames = variant == 0 ? 150 : 90;
    for (int f = 0; f < frames; ++f) {
        fountain.unit->Buff->AddBuff(1001);
        if (f == 2) hero.unit->Buff->AddBuff(201313);
        if (f % 5 == 0 && f < 70) Strike(hero, soldier, 4, DamageSource::Weapon);
        if (f % 7 == 0 && f < 90) Strike(enemy, hero, variant == 0 ? 6 : 9, DamageSource::Skill);
        if (f % 10 == 0) soldier.unit->Buff->AddBuff(201802);
        if (f == 20) enemy.unit->Buff->AddBuff(200102);
        if (f == 25) soldier.unit->Buff->AddBuff(200802);
        if (f == 30 && variant == 0) enemy.unit->Buff->AddBuff(200704);
        if (f == 35) hero.unit->Buff->AddBuff(200303);
        if (f == 40 && variant == 0) {
            enemy.unit->SkillPos = enemy.unit->Position;
            enemy.unit->Buff->AddBuff(201101);
        }
        if (f == 50) {
            // (Its skills' own blink took it 6 units up the map at their set-up.)
            blinker.unit->Bounding->SetPosition({FInt::Zero, FInt(6)});
            blinker.unit->Position = blinker.unit->SkillPos = {FInt::Zero, FInt(6)};
            blinker.unit->SkillOrientation = FInt(90);
            blinker.unit->Buff->AddBuff(200901);
        }
        world.Step();
        if (f == 41 && !hero.unit->ForceTargetList.empty())
            run.taunted = hero.unit->ForceTargetList[0] == enemy.unit.get();
        if (f == 50) {
            run.blinkedShort = blinker.unit->Bounding->Position().x < FInt(3) &&
                               blinker.unit->Bounding->Position().x > FInt(2);
        }
        if (const BuffItem* slow = soldier.unit->Buff->GetBuff(201802)) run.slowStacks = slow->count;
        if (const BuffItem* c = hero.unit->Buff->GetBuff(201313); c != nullptr && c->isTrigger)
            run.counterFired = true;
        run.hashes.push_back(world.Hash());
    }
    run.draws = BattleSession::Current().random.DrawCount();
    TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt);
    return run;
}

TEST(BuffScenarioTest, TheScriptedBattleExercisesItsBuffsAndRunsAlikeTwice) {
    const Trace a = Play(0);
    EXPECT_TRUE(a.taunted);
    EXPECT_TRUE(a.blinkedShort);
    EXPECT_GE(a.slowStacks, 2);
    EXPECT_TRUE(a.counterFired);
    EXPECT_GT(std::set<uint64_t>(a.hashes.begin(), a.hashes.end()).size(), a.hashes.size() / 2);
    const Trace again = Play(0);
    ASSERT_EQ(again.hashes.size(), a.hashes.size());
    for (size_t f = 0; f < a.hashes.size(); ++f) ASSERT_EQ(again.hashes[f], a.hashes[f]) << "frame " << f;
    EXPECT_EQ(again.draws, a.draws);
}

TEST(BuffScenarioTest, ABattleAfterAnotherInOneProcessGivesTheTraceItGivesAlone) {
    const Trace first = Play(1);
    const Trace other = Play(0);
    const Trace second = Play(1);
    EXPECT_EQ(second.hashes, first.hashes);
    EXPECT_NE(other.hashes, first.hashes);
    EXPECT_EQ(Play(0).hashes, other.hashes);
}

}  // namespace
}  // namespace naval
