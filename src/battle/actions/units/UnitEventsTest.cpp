// The unit's battle events: death with its payouts, broadcast and show, a
// base's death, revival, hit and hurt triggers, chain shots, the reaction to a
// hit record, and the sea man's gold.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/hits/HitData.h"
#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;

// Each test gets a fresh world with a red hero and a blue soldier. Roles are numbered in the order
// they are added, so the hero is 1 and the soldier 2 in the expected call strings, and a role
// added by a test starts at 3. The member order matters: the log capture exists before the world,
// and the world before the two roles it hands out by reference.
class UnitEventsTest : public ::testing::Test {
  protected:
    // The two spawns differ in x, so a check against blueSpawn also shows that the unit's own side
    // was picked.
    void SetUp() override {
        world.services.redSpawn = {FInt(-50), FInt::Zero};
        world.services.blueSpawn = {FInt(50), FInt::Zero};
        world.Step();  // past every unit's initial 1 ms hit stop
    }
    // A skill hit of `attack` from attacker on victim.
    BattleData::Result Strike(testing::FakeUnitRole& attacker, testing::FakeUnitRole& victim, int attack,
                              DamageSource source = DamageSource::Skill) {
        // The request lends the attacker a single attribute, filed under skill or weapon attack to
        // match the source, and an empty second set. The hit therefore depends on the number
        // passed in and not on the attacker's own stats.
        BattleData request;
        request.Source = source;
        request.WeaponNum = 1;
        request.Attacker = attacker.unit.get();
        request.AttackerAttrib =
            testing::Lend({{source == DamageSource::Skill ? AT::SkillAttack : AT::WeaponAttack, attack}});
        request.SubAttrib = testing::Lend({});
        return request.Compute(victim.unit.get(),
                               AttributePool::Instance().GetAttrib(victim.unit->CurrentAttrib()), 0,
                               std::nullopt);
    }

    testing::LogCapture log;
    testing::UnitWorld world{7};
    testing::FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    testing::FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::Zero, FInt(3)});
};

TEST_F(UnitEventsTest, ASoldiersDeathPaysOutStopsTheUnitBroadcastsAndEndsItsShowParked) {
    testing::DeathListener deaths;
    // The buff must really be on the soldier before the blow, or the zero count checked after the
    // death would prove nothing.
    ASSERT_EQ(soldier.unit->Buff->AddBuff(200702), BuffModule::AddResult::Added);
    Strike(hero, soldier, 1000);
    Unit& u = *soldier.unit;
    EXPECT_TRUE(u.Dead());
    EXPECT_EQ(u.State(), UnitState::Dead);
    EXPECT_EQ(u.GetActionStatus()->ActiveAction()->id, "H1000");
    // deadPos keeps the place of death while prePosition already names the blue spawn. The box at
    // the end of the show needs the former, since the body has been moved away by then.
    EXPECT_EQ(u.deadPos, Vector2d(FInt::Zero, FInt(3)));
    EXPECT_EQ(u.prePosition, world.services.blueSpawn);
    EXPECT_EQ(u.Buff->Count(), 0u);  // the death ended its buffs
    EXPECT_TRUE(u.CanMove);
    EXPECT_EQ(soldier.deadNumber, 1);
    EXPECT_EQ(u.Killrole, nullptr);
    // No kill note for a soldier; the killer's side is paid, the skills and objects are stopped.
    EXPECT_EQ(world.services.calls,
              (std::vector<std::string>{"AddCoin 1>2", "AddExp 1>2", "StopProtucts", "RoleOnDead 2"}));
    EXPECT_EQ(soldier.calls, (std::vector<std::string>{"ResetEquip", "StopSkill 0"}));
    EXPECT_EQ(deaths.deaths, std::vector<std::string>{"2<1"});

    // The death action's OnDead event (key 100 of 1500 ms) ends the show in the 46th 33 ms tick.
    int steps = 0;
    // 45 ticks make 1485 ms, just short of the key at 1500, and the 46th reaches 1518. The cap of
    // 100 ends the loop when the show never finishes, so the test fails on the count and does not
    // hang.
    while (!u.DeadEnd() && steps < 100) {
        world.Step();
        ++steps;
    }
    EXPECT_EQ(steps, 46);
    EXPECT_EQ(u.Bounding->Position(), Vector2d(FInt(1000), FInt::Zero));
    EXPECT_EQ(u.Orientation, FInt(90));  // shown facing +z (body angle 0)
    EXPECT_EQ(soldier.object->layer(), 8);
    // Four calls came from the death itself and two come from the end of the show: the box at the
    // place of death (0,3), not at the parked position, and then the handover of the role.
    EXPECT_EQ(world.services.calls.size(), 6u);
    EXPECT_EQ(world.services.calls[4], "ShowBox 0,3 2 0");
    EXPECT_EQ(world.services.calls[5], "OneRoleDie 2");
    // A second blow on the dead unit changes nothing.
    EXPECT_EQ(Strike(hero, soldier, 1000), BattleData::Result::CannotHurt);
    EXPECT_EQ(deaths.deaths.size(), 1u);
}

// Compares the full ordered call list of a hero's death for two kinds of killer. The rows differ
// only in the leading KillEvent and the indices; in both, OneRoleDie comes straight from the blow,
// with no world step in between, unlike the soldier whose show has to end first.
TEST_F(UnitEventsTest, HeroesAreNotedOnlyWhenKilledByHeroesAndHandedOverAtOnce) {
    struct Row {
        const char* name;
        bool heroKiller;
        std::vector<std::string> calls;
    };
    const Row rows[] = {
        {"a hero's kill",
         true,
         {"KillEvent 1>3", "AddCoin 1>3", "AddExp 1>3", "StopProtucts", "RoleOnDead 3", "OneRoleDie 3",
          "PlayerDeadSignal"}},
        {"a soldier's kill",
         false,
         {"AddCoin 2>4", "AddExp 2>4", "StopProtucts", "RoleOnDead 4", "OneRoleDie 4", "PlayerDeadSignal"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row adds another role, so the victim is 3 in the first row and 4 in the second, as
        // the expected strings say.
        testing::FakeUnitRole& victim =
            world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(9), FInt(9)});
        // Both ids are 7, which makes the victim the local player's own role; the expected
        // PlayerDeadSignal goes with that.
        victim.playerId = 7;
        world.services.myPlayerId = 7;
        // Cleared just before the blow, so the list holds this death alone and not the calls of
        // the row before.
        world.services.calls.clear();
        Strike(row.heroKiller ? hero : soldier, victim, 5000);
        EXPECT_TRUE(victim.unit->Dead());
        EXPECT_EQ(world.services.calls, row.calls);
        EXPECT_EQ(victim.unit->prePosition, world.services.blueSpawn);
    }
}

TEST_F(UnitEventsTest, ADeathStopsEverySkillOfTheRolesModule) {
    SkillModule& skills = world.AddSkills(soldier);
    std::vector<int32_t> ids;
    for (const int32_t id : {8005}) {
        ASSERT_NE(skills.GetSkillItem(id), nullptr);
        ids.push_back(id);
    }
    // The skill's buffs end with it.
    testing::BuffTestTable buffs;
    buffs.AddProbe(9);
    buffs.Install();
    soldier.unit->Buff->AddBuff(9);
    // AddBuff alone names no skill here, so the buff is tied to skill 8005 by hand.
    soldier.unit->Buff->GetBuff(9)->SkillID = 8005;
    Strike(hero, soldier, 1000);
    EXPECT_EQ(soldier.stoppedEffects, ids);
    EXPECT_EQ(soldier.unit->Buff->GetBuff(9), nullptr);
}

TEST_F(UnitEventsTest, ABasesDeathStopsTheBattleAndItsShowEndsIt) {
    testing::FakeUnitRole& base =
        world.AddRole(99, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(20), FInt(20)});
    testing::DeathListener deaths;
    // Kept from before the blow, because the check is that the action stays whatever it was, not
    // that it has a certain name.
    const std::string playing = base.unit->GetActionStatus()->ActiveAction()->id.str();
    Strike(hero, base, 100000);
    EXPECT_TRUE(base.unit->Dead());
    EXPECT_TRUE(Global::PauseAll);
    EXPECT_EQ(Global::DefeatOwn, WarRoleOwn::BlueTeam);
    EXPECT_EQ(deaths.cameraMoves, std::vector<int32_t>{3});
    // The battle camera plays the death; the unit does not start it itself.
    EXPECT_EQ(base.unit->GetActionStatus()->ActiveAction()->id.str(), playing);
    world.services.calls.clear();
    // Called directly in place of the camera sequence, as no step is run here. Unlike the soldier,
    // the base is not parked at (1000,0) afterwards, and GameOver takes the place of OneRoleDie.
    base.unit->OnDeadShowEnd();
    EXPECT_TRUE(log.Has(LogType::Log, "当前[蓝方]基地被毁，游戏结束！"));
    EXPECT_EQ(world.services.calls, (std::vector<std::string>{"ShowBox 20,20 4 0", "GameOver"}));
    EXPECT_EQ(base.unit->Bounding->Position(), Vector2d(FInt(20), FInt(20)));
    // The camera's game-over sequence and the battle's own fallback may both end the show: the
    // second drops no second box and ends no second game (it would close the result window).
    world.services.calls.clear();
    base.unit->OnDeadShowEnd();
    EXPECT_TRUE(world.services.calls.empty());
}

TEST_F(UnitEventsTest, ASurvivingVictimAndItsAttackerEnterBattleAndRaiseTheirTriggers) {
    int adsorbs = 0;
    // Counts the raises, so the check for 1 fails both when the event is missed and when one hit
    // raises it twice.
    hero.unit->ChangeAdsorbValue.Add([&](const BuffCheckInfo*) { ++adsorbs; });
    testing::BuffTestTable buffs;
    for (const int32_t event : {1, 2, 32}) buffs.AddTriggerProbe(event);
    buffs.Install();
    // Both units carry all three probes, so a trigger raised on the wrong side shows up as a
    // foreign number: a 2 in the hero's list or a 1 in the soldier's.
    buffs.AddProbes(*hero.unit);
    buffs.AddProbes(*soldier.unit);
    auto* heroTriggers = testing::BuffScriptLog::On(*hero.object);
    auto* soldierTriggers = testing::BuffScriptLog::On(*soldier.object);
    Strike(hero, soldier, 10);
    EXPECT_EQ(hero.unit->State(), UnitState::Battle);
    EXPECT_EQ(soldier.unit->State(), UnitState::Battle);
    EXPECT_EQ(adsorbs, 1);
    // Entering battle (32), then the hit (1) and the hurt (2): the waiting buffs fired in that order.
    EXPECT_EQ(heroTriggers->received, (std::vector<std::string>{"32", "1"}));
    EXPECT_EQ(soldierTriggers->received, (std::vector<std::string>{"32", "2"}));
    // A hurt on a dead unit changes nothing.
    soldier.unit->dead = true;
    // The flag was set by hand, so no death handling has run and the guard in ProcessHurt is
    // tested alone. The record carries 50, yet the call must return 0 and leave the HP at the 390
    // that remained after the strike of 10.
    BuffCheckInfo info;
    info.ArmorDamageValue = FInt(50);
    info.NormalDamageValue = FInt::Zero;
    EXPECT_EQ(soldier.unit->ProcessHurt(info), 0);
    EXPECT_NEAR(soldier.unit->CurrentAttrib()->GetFinalValue(AT::HP).ToDouble(), 390.0, 1e-9);
}

TEST_F(UnitEventsTest, ChainShotsMarkLivingVictimsOfWeaponsButNeverBuildings) {
    // The tower is added with the same role type as the soldier, so leaving it out cannot rest on
    // that type.
    testing::FakeUnitRole& tower =
        world.AddRole(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(5), FInt(5)});
    hero.unit->ChainShot = true;
    Strike(hero, soldier, 10, DamageSource::Weapon);
    Strike(hero, tower, 10, DamageSource::Weapon);
    ASSERT_NE(soldier.unit->Buff->GetBuff(201802), nullptr);
    EXPECT_EQ(soldier.unit->Buff->GetBuff(201802)->count, 1);
    EXPECT_EQ(tower.unit->Buff->Count(), 0u);
    Strike(hero, soldier, 10, DamageSource::Skill);
    EXPECT_EQ(soldier.unit->Buff->GetBuff(201802)->count, 1);  // not stacked by a skill hit
    // The count runs 1, 1, 2. This last weapon hit shows that the buff can still stack, so the
    // skill hit before it left the count alone because of its source and not because of a limit.
    Strike(hero, soldier, 10, DamageSource::Weapon);
    EXPECT_EQ(soldier.unit->Buff->GetBuff(201802)->count, 2);
}

TEST_F(UnitEventsTest, AHitRecordTurnsHoldsKnocksAndSwitchesTheActionItNames) {
    Unit& u = *soldier.unit;
    ActionStatus& s = *u.GetActionStatus();
    // Lets the action run for a while first, so that a restart would show as a changed actionTime.
    world.Steps(3);
    const int32_t time = s.actionTime;
    const FInt stop = s.straightTime;
    // This record lies at (5,3) while the soldier stands at (0,3). It misses, so its 99 must not
    // reach straightTime.
    HitData far;
    far.HitX = FInt(5);
    far.HitZ = FInt(3);
    far.StraightTime = 99;
    u.ProcessHurt(far);
    EXPECT_EQ(s.straightTime, stop);
    // At the unit: turned, held, knocked back; ranges beyond 16 bits are kept.
    HitData hit;
    hit.HitX = u.Position.x;
    hit.HitZ = u.Position.y;
    hit.HitDir = FInt(45);
    hit.HitAction = HitData::KeepAction;
    hit.StraightTime = 40;
    // 300 comes out as a velocity of 3, a hundredth of the record's value. The time of 40000 is
    // above 32767 and would turn into -25536 if it were squeezed into a signed 16-bit field.
    hit.LashZ = 300;
    hit.LashTime = 40000;
    u.ProcessHurt(hit);
    EXPECT_EQ(u.Bounding->Angle(), FInt(45));
    EXPECT_EQ(s.straightTime, FInt(40));
    EXPECT_EQ(s.Velocity(), Vector2d(FInt::Zero, FInt(3)));
    EXPECT_EQ(s.lashTime, FInt(40000));
    EXPECT_EQ(s.ActiveAction()->id, "N0000");
    EXPECT_EQ(s.actionTime, time);
    // The running action's own index does not restart it; another index switches.
    hit.HitAction = 0;
    u.ProcessHurt(hit);
    EXPECT_EQ(s.actionTime, time);
    // Index 0 is the idle N0000 that is already playing, and index 3 is H0000, so the switch is
    // visible in the action's id.
    hit.HitAction = 3;
    u.ProcessHurt(hit);
    EXPECT_EQ(s.ActiveAction()->id, "H0000");
}

TEST_F(UnitEventsTest, ARevivedUnitIsBackInPeaceOnItsIdle) {
    testing::BuffTestTable buffs;
    buffs.AddTriggerProbe(64, -1);
    buffs.Install();
    buffs.AddProbes(*soldier.unit);
    Strike(hero, soldier, 1000);
    // The probe for event 64 adds buff 9064. It must be absent after the death, so that finding it
    // later can only come from what follows.
    ASSERT_FALSE(soldier.unit->Buff->HasBuff(9064));
    while (!soldier.unit->DeadEnd()) world.Step();
    soldier.unit->Revive();
    Unit& u = *soldier.unit;
    EXPECT_FALSE(u.Dead());
    EXPECT_FALSE(u.DeadEnd());
    EXPECT_EQ(u.State(), UnitState::Normal);
    EXPECT_EQ(u.GetActionStatus()->ActiveAction()->id, "N0000");
    // The end of the death show had put the object on layer 8; reviving brings it back to 0.
    EXPECT_EQ(soldier.object->layer(), 0);
    EXPECT_TRUE(u.Buff->HasBuff(9064));  // back at peace: the out-of-battle buff fired
    EXPECT_EQ(soldier.weaponTips, 1);
    EXPECT_EQ(u.Buff->GetBuff(1000), nullptr);  // buff 1000 is for heroes
}

// ---- The sea man --------------------------------------------------------------------------------

std::unique_ptr<TAction::BTSData> Condition(TAction::BuffTriggerSubCondition kind, int mask) {
    // Type has to run first, because the casts look at the data it leaves behind. Only the cast
    // that fits the kind stores the mask; for any other kind the mask goes unused.
    auto c = std::make_unique<TAction::BTSData>();
    c->Type(kind);
    if (auto* camp = dynamic_cast<TAction::BTSTargetCamp*>(c->data.get())) camp->camp = mask;
    if (auto* type = dynamic_cast<TAction::BTSTargetType*>(c->data.get())) type->type = mask;
    return c;
}

// Runs OnOtherDead with one fixed death against a buff table built anew for each row, and reads
// the coins paid. Gold needs the buff and a war level other than 2. Beyond that, a buff with no
// trigger or no conditions pays, while listed conditions pay only when camp and type are both
// present and both match.
TEST_F(UnitEventsTest, TheSeaManEarnsGoldWhenItsBuffAcceptsTheDeath) {
    using TAction::BuffTriggerSubCondition;
    testing::FakeUnitRole& seaMan =
        world.AddRole(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    seaMan.unit->SeaManSkillGoldNum = 25;
    BuffCheckInfo death;
    death.Target = soldier.unit.get();
    death.TargetIndex = 2;
    death.TargetCamp = static_cast<int32_t>(soldier.unit->Camp());
    death.TargetMainType = static_cast<int32_t>(UnitMainType::Soldier);
    struct Row {
        const char* name;
        bool holdsBuff;
        bool hasTrigger;
        std::vector<std::pair<BuffTriggerSubCondition, int>> conditions;
        int warLevel;
        int gold;
    };
    // The masks are sums of bits. Camp 6 is 2+4 and so contains the 2 that passes in an earlier
    // row, which leaves type 1 as the reason for that row's 0. Type 15 holds all four low bits, so
    // the own-camp row fails on its camp alone.
    const Row rows[] = {
        {"a trigger without conditions", true, true, {}, 1, 25},
        {"no other-dead trigger", true, false, {}, 1, 25},
        {"camp and type pass",
         true,
         true,
         {{BuffTriggerSubCondition::TargetCamp, 2}, {BuffTriggerSubCondition::TargetType, 2}},
         1,
         25},
        {"a camp condition alone", true, true, {{BuffTriggerSubCondition::TargetCamp, 2}}, 1, 0},
        {"the type does not match",
         true,
         true,
         {{BuffTriggerSubCondition::TargetCamp, 6}, {BuffTriggerSubCondition::TargetType, 1}},
         1,
         0},
        {"own camp only",
         true,
         true,
         {{BuffTriggerSubCondition::TargetCamp, 1}, {BuffTriggerSubCondition::TargetType, 15}},
         1,
         0},
        {"the tutorial pays nothing", true, true, {}, 2, 0},
        {"without the buff", false, true, {}, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TAction::BuffTable table;
        auto buff = std::make_unique<TAction::Buff>();
        buff->ID = 500210;
        if (row.hasTrigger) {
            auto trigger = std::make_unique<TAction::BuffTrigger>();
            trigger->type = TAction::BuffTriggerMainCondition::TriggerOnOtherDead;
            for (const auto& [kind, mask] : row.conditions)
                trigger->subCondition.push_back(Condition(kind, mask));
            buff->triggerData.push_back(std::move(trigger));
        }
        table.BuffList.push_back(std::move(buff));
        // The manager is given the address of a table local to this pass, so the table must stay
        // alive for as long as it is installed.
        BuffManager::Instance().UseTable(&table);
        seaMan.unit->Buff->StopAllBuff();
        if (row.holdsBuff) seaMan.unit->Buff->AddBuff(500210);
        Constant::WarlevelId = row.warLevel;
        // Reset in every row, so an expected 0 is not spoiled by the 25 of an earlier one.
        seaMan.coins = 0;
        seaMan.unit->OnOtherDead(death);
        EXPECT_EQ(seaMan.coins, row.gold);
        // The order matters: the buff ends while its table is still installed, then the manager
        // lets go of the table, and only then does the table go out of scope.
        seaMan.unit->Buff->StopAllBuff();
        BuffManager::Instance().UseTable(nullptr);
    }
    // WarlevelId is global and outlives the test, so it is put back to a level that pays,
    // whichever row ran last.
    Constant::WarlevelId = 1;
    // Any other unit only raises its other-dead trigger.
    testing::BuffTestTable buffs;
    buffs.AddTriggerProbe(8);
    buffs.Install();
    buffs.AddProbes(*hero.unit);
    auto* fired = testing::BuffScriptLog::On(*hero.object);
    // The hero gets the very same death record that paid the sea man, so its 0 coins come from the
    // unit and not from the record.
    hero.unit->OnOtherDead(death);
    EXPECT_EQ(fired->received, std::vector<std::string>{"8"});
    EXPECT_EQ(hero.coins, 0);
}

}  // namespace
}  // namespace naval
