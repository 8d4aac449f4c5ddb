// The buff system on the sample buff table and on rows made here: stacking,
// unknown ids, the end of items, trigger conditions and their draws, the flag
// fold, attribute changes, shields, taunts, the blink, the battle's own copy
// of a definition's timing, and whole-battle hash traces across runs.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffTriggerCheck.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/attributes/buffs/testing/SearchingSkillServices.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "math/FSMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;
using testing::BuffScriptLog;
using testing::BuffTestTable;
using testing::FakeUnitRole;
using testing::UnitWorld;

// Sends one hit through BattleData::Compute, with the attack value under SkillAttack for a skill
// and under WeaponAttack otherwise. The source matters beyond the damage: buffs can ask for a
// weapon hit, and a weapon strike takes one critical roll from the battle's random numbers, while
// a skill strike takes none. Tests that foretell draws have to count that roll.
BattleData::Result Strike(FakeUnitRole& attacker, FakeUnitRole& victim, int attack, DamageSource source) {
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
    return request.Compute(victim.unit.get(),
                           AttributePool::Instance().GetAttrib(victim.unit->CurrentAttrib()), 0,
                           std::nullopt);
}

// Setting the type also provides the parameter record of that type, which is why callers may cast
// `data` to it right after this call. The cast is unchecked, so the record named there must fit
// the type given here.
std::unique_ptr<TAction::BuffDetailData> Entry(TAction::BuffType type) {
    auto e = std::make_unique<TAction::BuffDetailData>();
    e->BuffType(type);
    return e;
}

// The sub-conditions are moved into the trigger, which then owns them. With the default empty list
// the main condition alone decides, as in the turn test, where a plain hit is enough.
std::unique_ptr<TAction::BuffTrigger> Trigger(TAction::BuffTriggerMainCondition main,
                                              std::vector<std::unique_ptr<TAction::BTSData>> subs = {}) {
    auto t = std::make_unique<TAction::BuffTrigger>();
    t->type = main;
    for (auto& s : subs) t->subCondition.push_back(std::move(s));
    return t;
}

// The percent is compared with a draw from 0 to 99, so 0 can't pass and 100 can't fail; at 50,
// draws of 0 to 49 pass.
std::unique_ptr<TAction::BTSData> Chance(int32_t percent) {
    auto c = std::make_unique<TAction::BTSData>();
    c->Type(TAction::BuffTriggerSubCondition::Probability);
    static_cast<TAction::BTSProbability&>(*c->data).probability = percent;
    return c;
}

// Gives each test a battle with a fixed seed, a buff table that takes extra rows, and a search
// service. A test adds its rows and calls Install before it gives those buffs, then adds roles and
// steps the world. Members are destroyed in reverse order, so the log capture, built first, still
// listens while the table and the world go down.
class BuffSystemTest : public ::testing::Test {
  protected:
    BuffSystemTest() {
        world.services.redSpawn = {FInt(-50), FInt::Zero};
        world.services.blueSpawn = {FInt(50), FInt::Zero};
    }
    // The walls belong to a singleton that outlives the fixture; a wall left there would stand in
    // the way of the next test's units.
    ~BuffSystemTest() override { TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt); }
    // Skills are left out unless asked for. Buffs that take their numbers from a skill's stage,
    // such as the shield 200501, the blink and the taunt, need a role added with `skills` true.
    FakeUnitRole& Add(int32_t unitId, WarRoleOwn own, WarRoleType type, Vector2d pos, bool skills = false) {
        FakeUnitRole& r = world.AddRole(unitId, own, type, pos);
        if (skills) world.AddSkills(r);
        return r;
    }
    static FInt Attr(const FakeUnitRole& r, AT id) { return r.unit->CurrentAttrib()->GetFinalValue(id); }

    testing::LogCapture log;
    UnitWorld world{7};
    BuffTestTable table;
    testing::SearchingSkillServices search;
};

// ---- Adding and stacking ----------------------------------------------------------------------

TEST_F(BuffSystemTest, RepeatedAddsExtendRestartOrStackByNumberAndProcessNum) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& soldier = Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt::Zero});
    // Spawn protection (Number 0): a second add only moves its end.
    BuffItem* spawn = hero.unit->Buff->GetBuff(1000);
    // Buff 1000 is on the hero as soon as the role is added; no AddBuff call here gives it.
    ASSERT_NE(spawn, nullptr);
    world.Steps(60);
    EXPECT_TRUE(hero.unit->Invincible);
    // Kept to show that the second add moves the end and leaves the start of the item alone.
    const int32_t firstDelay = spawn->firstDelayTime;
    EXPECT_EQ(hero.unit->Buff->AddBuff(1000), BuffModule::AddResult::Stacked);
    EXPECT_EQ(spawn->count, 1);
    // durationTime is a point on the battle's clock, not a length, and a repeated add counts from
    // now. An item begun at 0 and added again at 2000 ends at 5000, not at 6000: the rest of the
    // first run is not added on top.
    EXPECT_EQ(spawn->durationTime, Global::CombatTime + 3000);
    EXPECT_EQ(spawn->firstDelayTime, firstDelay);
    EXPECT_EQ(spawn->processNum, 1);  // its one application is not given again
    // Repairs (Number 3, ProcessNum 4): a second add restarts the end and the applications.
    hero.unit->Buff->AddBuff(200402);
    world.Steps(20);
    BuffItem* repair = hero.unit->Buff->GetBuff(200402);
    ASSERT_NE(repair, nullptr);
    // Two of the four applications are done here, so the 0 after the next add can only come from a
    // restart.
    EXPECT_EQ(repair->processNum, 2);
    hero.unit->Buff->AddBuff(200402);
    EXPECT_EQ(repair->count, 1);
    EXPECT_EQ(repair->processNum, 0);
    EXPECT_EQ(repair->durationTime, Global::CombatTime + 3000);
    // The chain-shot slow (Number 3, ProcessNum 1) stacks: each stack restarts it and slows more.
    soldier.unit->Buff->AddBuff(201802);
    world.Step();
    BuffItem* slow = soldier.unit->Buff->GetBuff(201802);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->Attrib->GetPercent(AT::MoveSpeed), -FInt(30));
    soldier.unit->Buff->AddBuff(201802);
    // The count and the start time are set inside AddBuff itself, so they are read before the
    // step; the percent is read after it, once the restarted item has been applied again.
    EXPECT_EQ(slow->count, 2);
    EXPECT_EQ(slow->firstDelayTime, Global::CombatTime);
    world.Step();
    // Stacks multiply what is left of the speed, and each new one bites half as hard. The first
    // leaves 0.70, the second takes 15 % of that: 0.70 * 0.85 = 0.595, a slow of 40.5 %. The third
    // takes 7.5 %: 0.595 * 0.925 = 0.550375, which gives the 44.9625 below.
    EXPECT_EQ(slow->Attrib->GetPercent(AT::MoveSpeed), -FInt(40.5));
    soldier.unit->Buff->AddBuff(201802);
    world.Step();
    EXPECT_EQ(slow->count, 3);
    EXPECT_NEAR(slow->Attrib->GetPercent(AT::MoveSpeed).ToDouble(), -44.9625, 1e-9);
}

TEST_F(BuffSystemTest, TheChainShotSlowMatchesItsDoubleFormulaOnTheSampleRow) {
    const TAction::Buff* row = BuffManager::Instance().GetBuffInfo(201802);
    ASSERT_NE(row, nullptr);
    const auto& slow = static_cast<const TAction::BuffChainShotBuff&>(*row->data.front()->data);
    // The row's two percents as fractions: the first stack's slow, and the share by which each
    // further stack weakens. The loop keeps in b the part of the speed left after n stacks.
    const double a = slow.percent / 100.0, d = slow.declinePercent / 100.0;
    double b = 1.0;
    for (int32_t n = 1; n <= 12; ++n) {
        b *= 1.0 - a * std::pow(1.0 - d, n - 1);
        // Rounded to the nearest raw step, the exact value and the double one agree.
        EXPECT_EQ(slow.GetFinalPercent(n).RawValue(), std::llround((1.0 - b) * 100.0 * 4294967296.0)) << n;
    }
    EXPECT_EQ(slow.GetFinalPercent(1), FInt(30));
}

TEST_F(BuffSystemTest, TheFountainsBuffKeepsRunningWhileAddedAndItsInvincibilityStays) {
    FakeUnitRole& fountain = Add(1, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(-40), FInt::Zero});
    // The unit id decides the sub-type: unit 1 is a fountain although it was added with the role
    // type Soldier.
    ASSERT_EQ(fountain.unit->SubType(), UnitSubType::Fountain);
    // Checked before the spawn buff is added, so this invincibility is the fountain's own. It is
    // what the flag fold has to give back once the buff that also grants it has gone.
    ASSERT_TRUE(fountain.unit->Invincible);
    fountain.unit->Buff->AddBuff(1000);
    // 120 steps outlast the 3 s of buff 1000, so the checks below see the fountain after that
    // buff's end.
    for (int i = 0; i < 120; ++i) {
        fountain.unit->Buff->AddBuff(1001);  // every step while a unit stays in it
        world.Step();
    }
    const BuffItem* heal = fountain.unit->Buff->GetBuff(1001);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->count, 1);
    // After 120 adds there is still one stack and one application: adding the running buff anew
    // neither piles it up nor applies it again.
    EXPECT_EQ(heal->processNum, 1);
    // The spawn protection ended after 3 s; the fold kept the fountain's own invincibility.
    EXPECT_EQ(fountain.unit->Buff->GetBuff(1000), nullptr);
    EXPECT_TRUE(fountain.unit->Invincible);
}

TEST_F(BuffSystemTest, UnknownIdsAreRefusedWithOneErrorAndNothingListed) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    // The baseline covers the manager's list, which spans all units; the hero's own list is
    // checked apart from it below.
    const size_t items = BuffManager::Instance().Count();
    EXPECT_EQ(hero.unit->Buff->AddBuff(424242), BuffModule::AddResult::UnknownBuff);
    // Zero and negative ids are turned away before any complaint. The single error counted below
    // covers all three calls and belongs to 424242, a positive id that the table doesn't know.
    EXPECT_EQ(hero.unit->Buff->AddBuff(0), BuffModule::AddResult::Ignored);
    EXPECT_EQ(hero.unit->Buff->AddBuff(-3), BuffModule::AddResult::Ignored);
    EXPECT_EQ(BuffManager::Instance().Count(), items);
    // The one buff left is the spawn protection 1000.
    EXPECT_EQ(hero.unit->Buff->Count(), 1u);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Has(LogType::Error, "当前buff[424242]数据出错."));
}

TEST(BuffTableLoadTest, AMissingTableIsReportedOnceAndLooksEmpty) {
    testing::LogCapture log;
    naval::testing::TempDir empty;
    // The engine's data directory is an empty temporary one, so the table's file can't be found.
    // The directory is declared before the engine and so is removed after it.
    Engine engine(EngineConfig{empty.path(), {}, nullptr});
    BuffManager manager;  // a fresh one: the battle's has its table already
    // Both lookups give null but the log gets one report: the failed load is remembered and not
    // tried again for the second id.
    EXPECT_EQ(manager.GetBuffInfo(1000), nullptr);
    EXPECT_EQ(manager.GetBuffInfo(1001), nullptr);
    int reports = 0;
    for (const std::string& m : log.Messages())
        reports += m.find("BuffTable: cannot load") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// ---- The end of items ------------------------------------------------------------------------

TEST_F(BuffSystemTest, AnItemWithoutTriggersThatReArmsEndsOnceAndLeaves) {
    TAction::Buff& once = table.NewBuff(9101, "ended");
    once.ProcessNum = 1;
    once.Duration = 100;
    once.Result = 1;
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    // The script log is attached before the buff is given, so a text sent as early as the add
    // would be seen too.
    auto* applied = BuffScriptLog::On(*hero.object);
    const size_t before = BuffManager::Instance().Count();
    hero.unit->Buff->AddBuff(9101);
    world.Steps(20);
    // Twenty steps go well past the 100 ms of the row. An item that armed itself again instead of
    // leaving would have sent its text more than once.
    EXPECT_EQ(applied->received, std::vector<std::string>{"ended"});
    EXPECT_EQ(hero.unit->Buff->GetBuff(9101), nullptr);
    // The item must also leave the manager's list; one left there would still be walked at every
    // step although its unit no longer shows it.
    EXPECT_EQ(BuffManager::Instance().Count(), before);
}

TEST_F(BuffSystemTest, StopAllEndsEveryItemWhileItsListShrinks) {
    for (const int32_t id : {9201, 9202, 9203}) {
        TAction::Buff& b = table.NewBuff(id, "");
        // All three rows stop movement, so CanMove can come back only when every triggered one
        // among them has ended.
        b.data.push_back(Entry(TAction::BuffType::StopMove));
        b.ProcessNum = 1;
        b.Duration = -1;
    }
    // New rows go to the head of the table, so front() is the row made last, 9203. It alone gets a
    // trigger, which puts an item that hasn't fired among those StopAllBuff has to end.
    table.Table().BuffList.front()->triggerData.push_back(
        Trigger(TAction::BuffTriggerMainCondition::TriggerOnHit));
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    int changes = 0;
    hero.unit->BuffChange.Add([&] { ++changes; });
    for (const int32_t id : {9201, 9202, 9203}) hero.unit->Buff->AddBuff(id);
    world.Step();
    EXPECT_FALSE(hero.unit->CanMove);
    // HasBuff is false for an item that is listed but not triggered. 9203 still takes part in the
    // removal below, where it is one of the four items told.
    EXPECT_FALSE(hero.unit->Buff->HasBuff(9203));  // waits for a hit
    // The adds and the step have raised the event as well; from here on only StopAllBuff is
    // counted.
    changes = 0;
    hero.unit->Buff->StopAllBuff();
    // 1000 and the three: each removal is told, then the end of the walk.
    EXPECT_EQ(changes, 5);
    // The list shrinks under the walk: a loop that went on by index after a removal would skip the
    // next item and leave some behind. The manager's count reaches 0 too, since the hero is the
    // one unit in this battle.
    EXPECT_EQ(hero.unit->Buff->Count(), 0u);
    EXPECT_EQ(BuffManager::Instance().Count(), 0u);
    // No step has run since the stop, so ending the items also works out the flags again.
    EXPECT_TRUE(hero.unit->CanMove);
}

// ---- Trigger conditions -----------------------------------------------------------------------

TEST_F(BuffSystemTest, SubConditionsPassAsTheirRecordsSay) {
    using Sub = TAction::BuffTriggerSubCondition;
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    // Builds a sub-condition in two moves: Type supplies the parameter record for the kind, then
    // `set` writes into it. The other way round there would be no fitting record to write to.
    const auto make = [](Sub kind, const std::function<void(TAction::BuffTriggerSub&)>& set) {
        TAction::BTSData d;
        d.Type(kind);
        set(*d.data);
        return d;
    };
    const auto minimum = [&](int v) {
        return make(Sub::OnceDamageMinValue,
                    [v](auto& s) { static_cast<TAction::BTSOnceDamageMinValue&>(s).onceLimitMinValue = v; });
    };
    const auto maximum = [&](int v) {
        return make(Sub::OnceDamageMaxValue,
                    [v](auto& s) { static_cast<TAction::BTSOnceDamageMaxValue&>(s).onceLimitMaxValue = v; });
    };
    struct Case {
        const char* name;
        TAction::BTSData sub;
        // The single-hit figure given to the check; -1 means that the event carries none, and such
        // an event fails both tests. A 0 is a real figure and passes the minimum test.
        int32_t damage;
        bool passes;
    };
    Case cases[] = {
        // The minimum test passes at or below its value, the maximum test at or above its own.
        {"minimum 100, damage 99", minimum(100), 99, true},
        {"minimum 100, damage 100", minimum(100), 100, true},
        {"minimum 100, damage 101", minimum(100), 101, false},
        {"minimum 100, damage 0", minimum(100), 0, true},
        {"minimum 100, no damage figure", minimum(100), -1, false},
        {"minimum unset", minimum(-1), 50, false},
        {"maximum 10, damage 9", maximum(10), 9, false},
        {"maximum 10, damage 10", maximum(10), 10, true},
        {"maximum 10, damage 500", maximum(10), 500, true},
        {"maximum 10, no damage figure", maximum(10), -1, false},
        {"maximum unset", maximum(-1), 500, false},
    };
    // The null entries of the record stay unset: these tests look at the damage figure alone.
    for (const Case& c : cases) {
        BuffCheckInfo info;
        info.Self = hero.unit.get();
        info.DamageValue = c.damage;
        EXPECT_EQ(BuffTriggerCheck::Passes(c.sub, &info, hero.unit.get()), c.passes) << c.name;
    }
    // A mismatched parameter record fails; the record-free tests fail without a record.
    TAction::BTSData wrong;
    // The two fields are written directly, because Type would put in the record that fits the
    // kind. This is how a row whose kind and parameters disagree can be made.
    wrong.type = Sub::DamageSource;
    wrong.data = std::make_unique<TAction::BTSSelfType>();
    BuffCheckInfo weapon;
    weapon.DamageSource = DamageSource::Weapon;
    EXPECT_FALSE(BuffTriggerCheck::Passes(wrong, &weapon, hero.unit.get()));
    // A damage test without a check record fails instead of reading through null. The chance test
    // further down gets null as well and still works, since it needs nothing from the event.
    EXPECT_FALSE(BuffTriggerCheck::Passes(minimum(1), nullptr, hero.unit.get()));
}

TEST_F(BuffSystemTest, TheSampleDamageWindowFiresOnlyForHitsBetweenItsTwoValues) {
    // Buff 201312: on a hit of a soldier with a single damage at most 100 and at least 10.
    FakeUnitRole& hero = Add(1004, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& soldier = Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt::Zero});
    // Feeds the trigger check an exact damage figure. A real strike would go through the damage
    // formula, and the figure could then not be set to 9 or 101 at will.
    const auto hit = [&](int32_t damage) {
        // A triggered item stays triggered, so each try starts from a new one; otherwise every
        // call after the first success would return true.
        hero.unit->Buff->RemoveBuff(201312);
        hero.unit->Buff->AddBuff(201312);
        BuffCheckInfo info;
        info.Self = hero.unit.get();
        info.Attacker = hero.unit.get();
        info.Attackee = soldier.unit.get();
        info.DamageValue = damage;
        hero.unit->Buff->ProcessCheckBuff(
            static_cast<int32_t>(TAction::BuffTriggerMainCondition::TriggerOnHit), &info);
        const BuffItem* item = hero.unit->Buff->GetBuff(201312);
        return item != nullptr && item->isTrigger;
    };
    // 9 fails just the lower bound and 101 just the upper one, so each bound is tested alone. 10
    // and 100 pass, which shows that both ends belong to the window.
    EXPECT_FALSE(hit(9));
    EXPECT_TRUE(hit(10));
    EXPECT_TRUE(hit(55));
    EXPECT_TRUE(hit(100));
    EXPECT_FALSE(hit(101));
}

TEST_F(BuffSystemTest, AChanceDrawsOnceEveryTimeAndZeroNeverPasses) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    BattleRandom& random = BattleSession::Current().random;
    for (const int32_t percent : {0, 1, 50, 99, 100}) {
        // The condition is moved out of its holder into a local, which then owns the parameter
        // record for all 1000 tries.
        const TAction::BTSData chance = std::move(*Chance(percent));
        int passed = 0;
        const uint64_t draws = random.DrawCount();
        for (int i = 0; i < 1000; ++i) {
            // A copy of the generator tells the next draw without using it up. It is taken anew in
            // each round, since the check moves the battle's own generator on by one.
            BattleRandom next = random;
            const bool expect = next.Next(0, 100) < percent;
            const bool got = BuffTriggerCheck::Passes(chance, nullptr, hero.unit.get());
            EXPECT_EQ(got, expect);
            passed += got ? 1 : 0;
        }
        // Even 0 and 100 use up a draw each time, though their result is certain. A shortcut for
        // them would shift every later draw, and a battle with the same seed would then run
        // differently.
        EXPECT_EQ(random.DrawCount(), draws + 1000) << percent;
        if (percent == 0) {
            EXPECT_EQ(passed, 0);
        }
        if (percent == 100) {
            EXPECT_EQ(passed, 1000);
        }
    }
}

TEST_F(BuffSystemTest, OnHitChancesDrawInListOrderAfterTheCriticalRoll) {
    for (const int32_t id : {9301, 9302}) {
        TAction::Buff& b = table.NewBuff(id, std::to_string(id));
        // ProcessNum 1 with Duration 0 and Result 1 makes an item that sends its text at once when
        // it fires and is then ready for the next hit; twenty hits can be answered by the same two
        // items.
        b.ProcessNum = 1;
        b.Duration = 0;
        b.Result = 1;
        std::vector<std::unique_ptr<TAction::BTSData>> subs;
        subs.push_back(Chance(50));
        b.triggerData.push_back(Trigger(TAction::BuffTriggerMainCondition::TriggerOnHit, std::move(subs)));
    }
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& soldier = Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt::Zero});
    // Adding the higher id first tells list order from id order: if the items were walked by id,
    // 9301 would take the first chance and the expected texts would not match.
    hero.unit->Buff->AddBuff(9302);  // listed first
    hero.unit->Buff->AddBuff(9301);
    auto* fired = BuffScriptLog::On(*hero.object);
    world.Step();
    std::vector<std::string> expected;
    for (int hit = 0; hit < 20; ++hit) {
        // Plays the hit's three draws on a copy before the hit itself: the critical roll, the
        // chance of 9302, the chance of 9301. With draws of, say, 80, 20 and 70, only \"9302\" is
        // expected.
        BattleRandom next = BattleSession::Current().random;
        (void)next.Next(0, 100);  // the weapon's critical roll
        const bool first = next.Next(0, 100) < 50;
        const bool second = next.Next(0, 100) < 50;
        if (first) expected.push_back("9302");
        if (second) expected.push_back("9301");
        Strike(hero, soldier, 1, DamageSource::Weapon);
    }
    EXPECT_EQ(fired->received, expected);
    // Guards the comparison above: if no chance had passed in twenty hits, two empty lists would
    // have been equal and proved nothing.
    EXPECT_FALSE(expected.empty());
}

TEST_F(BuffSystemTest, ABuffWithTwoTriggersFiresOnlyAfterBothWithTheLastRecord) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& soldier = Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt::Zero});
    world.Step();
    hero.unit->Buff->AddBuff(201313);  // on a weapon hit, and on a hurt with a 50 % chance
    BuffItem* counter = hero.unit->Buff->GetBuff(201313);
    ASSERT_NE(counter, nullptr);
    // One bit for each trigger still waiting: 3 is binary 11. The weapon hit clears the first and
    // leaves 2, the hurt clears the second, and the item fires once none is left.
    EXPECT_EQ(counter->CurMainConditionStatus, 3);
    Strike(hero, soldier, 1, DamageSource::Skill);  // not a weapon hit
    EXPECT_EQ(counter->CurMainConditionStatus, 3);
    Strike(hero, soldier, 1, DamageSource::Weapon);
    EXPECT_EQ(counter->CurMainConditionStatus, 2);
    EXPECT_FALSE(counter->isTrigger);
    int hurts = 0;
    // The chance may fail several times, so the hits go on until it passes. The bound of 50 ends
    // the loop if the buff doesn't react at all, and the assertion after it then fails.
    while (!counter->isTrigger && hurts < 50) {
        const uint64_t draws = BattleSession::Current().random.DrawCount();
        Strike(soldier, hero, 1, DamageSource::Skill);
        // The soldier strikes with a skill to keep the critical roll out of the count. The single
        // draw is the chance, so the weapon trigger that is already met takes no further part.
        EXPECT_EQ(BattleSession::Current().random.DrawCount(), draws + 1);  // its chance, once
        ++hurts;
    }
    ASSERT_TRUE(counter->isTrigger);
    EXPECT_EQ(counter->CheckSelf(), hero.unit.get());
    // In the weapon hit the hero was the one striking, in the hurt it was the soldier. Finding the
    // soldier here shows that the record of the trigger met last is the one kept.
    EXPECT_EQ(counter->CheckAttacker(), soldier.unit.get());
    EXPECT_EQ(counter->Attrib->GetBaseValue(AT::WeaponAttack), FInt(30));
}

// ---- The flag fold ---------------------------------------------------------------------------

TEST_F(BuffSystemTest, FlagsHoldWhileAnyTriggeredItemCarriesThem) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    Unit& u = *hero.unit;
    u.Buff->AddBuff(200702);  // anchored: no moving
    u.Buff->AddBuff(200802);  // rooted: no moving, stunned, banned, weapon stopped
    u.Buff->AddBuff(200704);  // silenced, except 8000 and 8001
    world.Step();
    EXPECT_FALSE(u.CanMove);
    EXPECT_TRUE(u.Dizzy);
    EXPECT_TRUE(u.BanSkill);
    EXPECT_TRUE(u.WeaponStopOnBuff);
    EXPECT_EQ(u.NoBanSkills, (std::vector<int32_t>{8000, 8001}));
    // Two items stop movement and two ban skills, so ending the root may clear just what no other
    // item holds: the stun and the weapon stop. There is no step before the checks, because
    // StopBuff folds the flags again itself.
    u.Buff->StopBuff(200802);
    EXPECT_FALSE(u.CanMove);  // still anchored
    EXPECT_FALSE(u.Dizzy);
    EXPECT_FALSE(u.WeaponStopOnBuff);
    EXPECT_TRUE(u.BanSkill);
    u.Buff->StopBuff(200704);
    EXPECT_FALSE(u.BanSkill);
    // The list of exceptions goes with the ban that brought it; left behind, it would let 8000 and
    // 8001 through a later ban that allows neither.
    EXPECT_TRUE(u.NoBanSkills.empty());
    u.Buff->StopBuff(200702);
    EXPECT_TRUE(u.CanMove);
    u.Buff->AddBuff(200102);  // a stun on a ship
    world.Step();
    EXPECT_TRUE(u.Dizzy);
    // A stun also takes the ship out of its player's control, beyond the Dizzy flag itself.
    EXPECT_FALSE(u.Control());
}

TEST_F(BuffSystemTest, ASpeedBuffRefreshesTheAttributesAndItsEndTakesItBack) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    // Read before the buff is given: both the raised speed and the one after the end are measured
    // against it.
    const FInt speed = Attr(hero, AT::MoveSpeed);
    hero.unit->Buff->AddBuff(200303);  // +20 % for 5 s
    world.Step();
    EXPECT_NEAR(Attr(hero, AT::MoveSpeed).ToDouble(), speed.ToDouble() * 1.2, 1e-6);
    // Together with the step above this runs past the 5 s, so the item has gone. The speed is then
    // close to its first value, which shows that the attributes were worked out anew and not left
    // as they were.
    world.Steps(151);
    EXPECT_EQ(hero.unit->Buff->GetBuff(200303), nullptr);
    EXPECT_NEAR(Attr(hero, AT::MoveSpeed).ToDouble(), speed.ToDouble(), 1e-6);
}

// ---- Shields ---------------------------------------------------------------------------------

TEST_F(BuffSystemTest, ShieldsAreUsedUpOldestFirst) {
    TAction::Buff& second = table.NewBuff(9360, "");
    second.data.push_back(Entry(TAction::BuffType::AdsorbDamage));
    // The second shield is described by the same skill, 2005, so the hero must have its skills; a
    // row of its own makes it a separate item and not a stack of the first.
    static_cast<TAction::BuffAdsorbDamage&>(*second.data.back()->data).adsorbInfo =
        R"({"SkillId":2005,"Stage":0,"AdsorbId":28,"AddAdsorbId":29,"AddMaxTime":3})";
    second.ProcessNum = 1;
    second.Duration = 6000;
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    // The order of the two adds is what the test is about: the shield given first has to be
    // emptied first. Each gets a step, so its value is set before the next one comes.
    hero.unit->Buff->AddBuff(200501);  // the skill's own shield, as its cast gives it, first
    world.Step();
    BuffItem* first = hero.unit->Buff->GetBuff(200501);
    ASSERT_NE(first, nullptr);
    hero.unit->Buff->AddBuff(9360);
    world.Step();
    BuffItem* later = hero.unit->Buff->GetBuff(9360);
    ASSERT_NE(later, nullptr);
    // The values are copied before any damage, since the first item is gone afterwards and the
    // second holds less.
    const FInt a = first->AdsorbAllValue(), b = later->AdsorbAllValue();
    ASSERT_GT(a, FInt::Zero);
    ASSERT_EQ(hero.unit->Adsorb->ShieldCount(), 2u);
    // Enough to empty the first shield and half of the second. With shields of 100 and 60 the
    // damage is 130: the first takes 100 and ends, the second takes 30 and keeps 30.
    FInt damage = a + b / FInt(2);
    hero.unit->Adsorb->ProcessAdsorbAll(damage);
    // The damage is passed by reference and comes back as the part no shield took, here nothing.
    EXPECT_EQ(damage, FInt::Zero);
    EXPECT_EQ(hero.unit->Buff->GetBuff(200501), nullptr);  // used up: its buff ended
    // Written as b - b / 2 and not as b / 2: in fixed point the halving can drop the last raw
    // step, and then the two differ.
    EXPECT_EQ(later->AdsorbAllValue(), b - b / FInt(2));
    EXPECT_EQ(hero.unit->Adsorb->ShieldCount(), 1u);
}

// ---- The hash ----------------------------------------------------------------------------------

// A buff without lists or a check record adds its last values as kept zeros: whatever it holds
// and wherever its hash starts, an untapped hash is the one the tapped walk gives value by value.
TEST_F(BuffSystemTest, TheRestOfABuffsWalkHashesAsItsValuesAtEveryPlace) {
    FakeUnitRole& other = Add(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(20), FInt::Zero});
    // The case that sets a check record refers to this one, so it has to live as long as the cases
    // do.
    BuffCheckInfo info;
    info.Self = other.unit.get();
    info.DamageValue = 40;
    struct Case {
        const char* what;
        int32_t buff;
        std::function<void(BuffItem&)> set;
    } cases[] = {
        {"no lists", 200303, [](BuffItem&) {}},
        {"a skill kept from the ban", 200303, [](BuffItem& b) { b.State.NoBanSkills.push_back(8000); }},
        {"a role given the buff", 200303, [&](BuffItem& b) { b.warRoleId.push_back(other.index); }},
        {"an aura target on its side", 200303,
         [&](BuffItem& b) { b.selfTargetList.push_back(UnitHandle::Of(other.unit.get())); }},
        {"an aura target among the enemies", 200303,
         [&](BuffItem& b) { b.enemyTargetList.push_back(UnitHandle::Of(other.unit.get())); }},
        {"a check record", 200303, [&](BuffItem& b) { b.SetCheckInfo(&info); }},
        {"a shield's callback", 200501, [](BuffItem&) {}},
    };
    // Every case gets a hero and an item of its own, so what one case adds to its lists is not
    // there in the next.
    for (const Case& c : cases) {
        FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
        hero.unit->Buff->AddBuff(c.buff);
        world.Step();
        BuffItem* item = hero.unit->Buff->GetBuff(c.buff);
        ASSERT_NE(item, nullptr) << c.what;
        // Applied after the step, so the change is the last thing done to the item before it is
        // hashed and no effect can undo it.
        c.set(*item);
        testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.what, [&](StateHasher& h) { item->Hash(h); });
    }
}

// ---- Taunts ----------------------------------------------------------------------------------

TEST_F(BuffSystemTest, ATauntMakesItsTargetsAttackTheTaunterForTheStagesTime) {
    FakeUnitRole& taunter = Add(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    FakeUnitRole& enemy = Add(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    world.services.seen[WarRoleOwn::RedTeam] = {enemy.index};
    world.Step();
    // The buff is given directly, without a cast, so the test itself sets the place the skill is
    // used at.
    taunter.unit->SkillPos = taunter.unit->Position;
    const SkillItem* skill = taunter.skill->GetSkillItem(2011);
    ASSERT_NE(skill, nullptr);
    // The taunt's length is taken from the skill's first stage, not from a buff row. It must be
    // above 0, or it could not be told from the row's own delay of 0.
    const int32_t time = skill->Attrib()->at(0)->GetFinalValue(AT::EffectTime).ToInt();
    ASSERT_GT(time, 0);
    // 201101 only starts things off: within one step the enemy has 201103 and the taunter as its
    // forced target, and the taunter has 201102.
    taunter.unit->Buff->AddBuff(201101);
    world.Step();
    EXPECT_EQ(enemy.unit->ForceTargetList, std::vector<Unit*>{taunter.unit.get()});
    const BuffItem* taunted = enemy.unit->Buff->GetBuff(201103);
    ASSERT_NE(taunted, nullptr);
    EXPECT_EQ(taunted->DelayTime(), time);
    // The taunt's time is the battle's: the table's definition keeps its delay.
    EXPECT_EQ(BuffManager::Instance().GetBuffInfo(201103)->DelayTime, 0);
    EXPECT_TRUE(taunter.unit->Buff->GetBuff(201102) != nullptr);  // the taunter's own buff
}

// ---- The blink ------------------------------------------------------------------------------

// The table effects a blink shows, with the unit's x where each was shown.
struct BlinkLooks final : ISkillEffectsView {
    // The view is a single global slot. The object takes it when built and empties it when
    // destroyed, so two of them must not overlap and it has to go before anything it refers to.
    BlinkLooks() { ISkillEffectsView::Install(this); }
    ~BlinkLooks() override { ISkillEffectsView::Install(nullptr); }
    void TableEffect(const Unit& unit, int32_t effectId) override {
        // The place is noted at the time of the call; the unit moves between the two effects of a
        // blink, and reading it afterwards would give the landing twice.
        shown.emplace_back(effectId, unit.Bounding->Position().x);
    }
    std::vector<std::pair<int32_t, FInt>> shown;
};

// The sample blink cast as a player casts it: aimed along +x, it moves its ship by its stage's
// view radius and no further.
TEST_F(BuffSystemTest, TheSampleBlinkCastAlongItsAimMovesItsStagesDistance) {
    FakeUnitRole& hero = Add(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    world.Step();
    const SkillItem* skill = hero.skill->GetSkillItem(2009);
    ASSERT_NE(skill, nullptr);
    // The stage gives its reach in table units, and RangeConversion turns it into the world units
    // that positions use.
    const FInt distance = Global::RangeConversion(skill->Attrib()->at(0)->GetFinalValue(AT::ViewRadius));
    ASSERT_GT(distance, FInt(4)) << "the blink's stage has no distance";
    const Vector2d start = hero.unit->Bounding->Position();
    InputData input;
    // An input angle of 0 aims along +x, while SkillOrientation takes 90 for the same direction,
    // as the wall test below sets it. The two can't be swapped without a conversion.
    input.Angle = FInt::Zero;  // counter-clockwise from +x
    hero.skill->ProcessSkill(2009, &input);
    // The greatest distance over all frames is kept, so a ship that went too far and was brought
    // back would still be caught.
    FInt farthest = FInt::Zero;
    for (int f = 0; f < 90; ++f) {
        world.Step();
        farthest = FSMath::Max(farthest, hero.unit->Bounding->Position().x - start.x);
    }
    EXPECT_NEAR(farthest.ToDouble(), distance.ToDouble(), 0.05);
    EXPECT_NEAR((hero.unit->Bounding->Position().y - start.y).ToDouble(), 0.0, 0.05);
}

// The sample boarding: the sea man's first skill, cast along its heading at an enemy hero ahead,
// ties the two ships in a duel, anchors the boarder and disarms and silences its victim.
TEST_F(BuffSystemTest, TheSampleBoardingCastAtAnEnemyAheadStartsTheDuel) {
    FakeUnitRole& hero = Add(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    FakeUnitRole& enemy = Add(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(4), FInt::Zero}, true);
    world.services.seen[WarRoleOwn::RedTeam] = {enemy.index};
    world.services.seen[WarRoleOwn::BlueTeam] = {hero.index};
    // The cast gets no input, so the heading has to be set first: it is what aims the skill at the
    // enemy.
    hero.unit->SetOrientation(Vector2d(FInt::One, FInt::Zero));  // facing +x, the enemy ahead
    world.Step();
    hero.skill->ProcessSkill(2007, nullptr);
    // Each flag stays set once its sign has been seen. The parts of a boarding need not be there
    // all at the same time, and a look at the last frame alone could find some of them already
    // over.
    bool boarding = false, duel = false, anchored = false, disarmed = false, silenced = false;
    for (int f = 0; f < 60; ++f) {
        world.Step();
        boarding = boarding || hero.unit->Buff->GetBuff(200701) != nullptr;
        // Both ships must be in the duel in the same frame; one side alone doesn't count.
        duel = duel || (hero.unit->OnDuel && enemy.unit->OnDuel);
        anchored = anchored || hero.unit->Buff->GetBuff(200702) != nullptr;
        disarmed = disarmed || enemy.unit->Buff->GetBuff(200703) != nullptr;
        silenced = silenced || enemy.unit->Buff->GetBuff(200704) != nullptr;
    }
    ASSERT_TRUE(boarding) << "the cast gave no boarding buff";
    EXPECT_TRUE(duel);
    EXPECT_TRUE(anchored);
    EXPECT_TRUE(disarmed);
    EXPECT_TRUE(silenced);
}

TEST_F(BuffSystemTest, ABlinkStopsShortOfAWallAndAWayBlockedAllAlongLeavesTheUnit) {
    FakeUnitRole& hero = Add(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    world.Step();
    const SkillItem* skill = hero.skill->GetSkillItem(2009);
    ASSERT_NE(skill, nullptr);
    // The blink's reach is the stage's view radius, here 6 units.
    AttributeInfo* set = skill->Process()->OwnStageSet(0);
    // SetValue takes both maps, so both are copied out and handed back with just the view radius
    // changed.
    AttribMap values = set->Values();
    AttribMap percents = set->Percents();
    values.Set(static_cast<int32_t>(AT::ViewRadius), FInt(450));
    set->SetValue(&values, &percents);
    const FInt distance = Global::RangeConversion(skill->Attrib()->at(0)->GetFinalValue(AT::ViewRadius));
    ASSERT_GT(distance, FInt::One);
    // 1288490240 / 2^32 is about 0.3 units, the step in which a blocked blink draws back. With a
    // goal of 6 and a wall from 5.5, one step back is 5.7 and still in the wall; two give 5.4,
    // which is free.
    const FInt step = FInt::FromRaw(1288490240);
    struct Case {
        const char* name;
        FInt wallFrom;  // x of the wall's near side; none: no wall
        bool wall;
        FInt landing;
    };
    const FInt goal = distance;
    const Case cases[] = {
        {"a free goal", FInt::Zero, false, goal},
        {"a wall just short of the goal", goal - FInt::Half, true, goal - step * FInt(2)},
        {"a wall from behind the start", -FInt::One, true, FInt::Zero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.wall) {
            // The wall reaches from its near side to 2 units past the goal and covers y from -3 to
            // 3, so the ship's way along y = 0 can't pass beside it. In the last case it also
            // covers the start, and no place on the way is free.
            const std::string x0 = std::to_string(c.wallFrom.ToDouble()),
                              x1 = std::to_string((goal + FInt(2)).ToDouble());
            TRoleMirrorMgr::GetInstance().SetWalls(MapWalls::Parse(
                "RaycastMap2D\twall\t" + x0 + ",-3 " + x1 + ",-3 " + x1 + ",3 " + x0 + ",3\n", "test"));
        } else {
            TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt);
        }
        // The case before has moved the ship, so both its body and the place of the skill go back
        // to the origin; the landings in the table are counted from there.
        hero.unit->Bounding->SetPosition(Vector2d::zero());
        hero.unit->SkillPos = Vector2d::zero();
        hero.unit->SkillOrientation = FInt(90);  // along +x
        // Taken off so that the add below makes a new item; on one still running it would be a
        // repeated add.
        hero.unit->Buff->RemoveBuff(200901);
        BlinkLooks looks;
        hero.unit->Buff->AddBuff(200901);
        // Steps the buffs alone and not the whole world, so nothing but the blink moves the ship
        // and y can be compared exactly.
        BuffManager::Instance().FixedUpdate(Global::detalTime);
        EXPECT_EQ(hero.unit->Bounding->Position().y, FInt::Zero);
        EXPECT_NEAR(hero.unit->Bounding->Position().x.ToDouble(), c.landing.ToDouble(), 1e-6);
        // The flashes by the unit's quality: leaving where it stood, arriving where it landed.
        const int32_t start = hero.unit->Quality() == 2 ? 3006 : hero.unit->Quality() == 3 ? 3008 : 3004;
        ASSERT_EQ(looks.shown.size(), 2u);
        EXPECT_EQ(looks.shown[0], (std::pair{start, FInt::Zero}));
        EXPECT_EQ(looks.shown[1].first, start + 1);
        EXPECT_NEAR(looks.shown[1].second.ToDouble(), c.landing.ToDouble(), 1e-6);
    }
}

// ---- Control --------------------------------------------------------------------------------

TEST_F(BuffSystemTest, ScriptCommandsOfBuffsRunOnlyFromTheClosedTable) {
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    auto* received = BuffScriptLog::On(*hero.object);
    hero.unit->Buff->AddBuff(201306);  // "ShowTip(201306);PlayCheer(1)": both in the table, in order
    world.Step();
    EXPECT_EQ(received->received, (std::vector<std::string>{"ShowTip(201306)", "PlayCheer(1)"}));
    EXPECT_FALSE(log.Has(LogType::Error, "不在允许列表"));
    // Emptied so that the list below holds the second script's texts alone.
    received->received.clear();
    TAction::Buff& two = table.NewBuff(9401, "");
    two.data.push_back(Entry(TAction::BuffType::ExeScript));
    // The command in the middle is not in the table and is dropped by itself: the ones before and
    // after it still run, in order. ShowSkillTip passes on its argument, whereas ShowTip above
    // arrives as the whole command.
    static_cast<TAction::BuffExeScript&>(*two.data.back()->data).data =
        "ShowSkillTip(a);Destroy(x);ShowSkillTip(b)";
    two.ProcessNum = 1;
    two.Duration = 100;
    table.Install();
    hero.unit->Buff->AddBuff(9401);
    world.Step();
    EXPECT_EQ(received->received, (std::vector<std::string>{"a", "b"}));
}

TEST_F(BuffSystemTest, ATurnWithTheTargetFlagTurnsTheOtherPartyOfTheEvent) {
    TAction::Buff& turn = table.NewBuff(9402, "");
    turn.data.push_back(Entry(TAction::BuffType::TurnAngle));
    auto& r = static_cast<TAction::BuffTurnAngle&>(*turn.data.back()->data);
    r.angle = 45;
    // Without the flag the turn would be for the buff's owner. With it, the target is taken from
    // the event's record: the owner is the one striking, so the unit struck is turned.
    r.target = true;
    turn.ProcessNum = 1;
    turn.Duration = 0;
    turn.Result = 1;
    turn.triggerData.push_back(Trigger(TAction::BuffTriggerMainCondition::TriggerOnHit));
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& soldier = Add(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt::Zero});
    world.Step();
    const FInt heroAngle = hero.unit->Bounding->Angle();
    hero.unit->Buff->AddBuff(9402);
    // No step follows, so the turn has to happen while the hit itself is handled. The trigger has
    // no sub-condition, so a skill hit is enough.
    Strike(hero, soldier, 1, DamageSource::Skill);
    EXPECT_EQ(soldier.unit->Bounding->Angle(), FInt(45));
    EXPECT_EQ(hero.unit->Bounding->Angle(), heroAngle);
}

TEST_F(BuffSystemTest, AMissileRecordWithoutADivisorIsADataErrorAndFiresNothing) {
    TAction::Buff& bad = table.NewBuff(9403, "");
    bad.data.push_back(Entry(TAction::BuffType::Missile));
    auto& m = static_cast<TAction::BuffMissile&>(*bad.data.back()->data);
    m.skillID = 2006;
    // The record is well-formed JSON; what is wrong is its Reduce of 100, the figure the error
    // names. The check therefore has to come after the parsing and before a target is chosen.
    m.missileInfo = R"({"Speed":1500,"Reduce":100,"EffectName":"Missile_Rocket"})";
    bad.ProcessNum = 3;
    bad.Duration = 1000;
    table.Install();
    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    FakeUnitRole& enemy = Add(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    world.services.seen[WarRoleOwn::RedTeam] = {enemy.index};
    hero.unit->SkillPos = hero.unit->Position;
    hero.unit->Buff->AddBuff(9403);
    world.Steps(3);
    EXPECT_TRUE(log.Has(LogType::Error, "has a missile Reduce of 100"));
    // The item is still listed after three steps, as its 1000 ms are not over: the data error
    // stops the shot but doesn't remove the buff.
    EXPECT_TRUE(hero.unit->Buff->GetBuff(9403)->warRoleId.empty());  // no shot was aimed
}

TEST_F(BuffSystemTest, AnAuraTakesAwayOnlyWhatItGave) {
    TAction::Buff& aura = table.NewBuff(9404, "");
    aura.data.push_back(Entry(TAction::BuffType::SearchTarget));
    auto& r = static_cast<TAction::BuffSearchTarget&>(*aura.data.back()->data);
    r.rangeInfo = R"({"RangeMode":1,"Radiu":450})";
    r.targetInfo = R"({"Camp":2,"Type":1})";
    aura.ProcessNum = 1;
    // With -1 the aura doesn't end by time, so whatever it takes away below comes from its search
    // and not from its own end.
    aura.Duration = -1;
    table.Install();
    FakeUnitRole& owner = Add(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    FakeUnitRole& given = Add(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    FakeUnitRole& other = Add(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-2), FInt::Zero});
    FakeUnitRole& stays = Add(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt::Zero, FInt(2)});
    world.services.seen[WarRoleOwn::RedTeam] = {given.index, other.index, stays.index};
    // Given before the aura starts, so the aura finds a ship that already has the buff. Such a
    // ship must not be entered among those the aura gave it to.
    other.unit->Buff->AddBuff(500511);  // from another source
    owner.unit->SkillPos = owner.unit->Position;
    owner.unit->Buff->AddBuff(9404);
    world.Step();
    EXPECT_TRUE(given.unit->Buff->HasBuff(500511));
    EXPECT_TRUE(other.unit->Buff->HasBuff(500511));
    // Two sail out of the area (a search that finds nobody changes nothing, so one stays): the
    // aura stops its own buff and leaves the other one.
    for (FakeUnitRole* r2 : {&given, &other}) {
        // Ten times as far out on the same side: 2 becomes 20 and -2 becomes -20. The one at (0,
        // 2) is not moved, so the next search still finds somebody.
        const Vector2d far(r2->unit->Position.x * FInt(10), FInt::Zero);
        r2->unit->Bounding->SetPosition(far);
        r2->unit->Position = far;
    }
    world.Step();
    // Both ships left in the same step, and they differ only in who gave them the buff. An aura
    // that took it from everyone leaving would fail on the second one.
    EXPECT_FALSE(given.unit->Buff->HasBuff(500511));
    EXPECT_TRUE(other.unit->Buff->HasBuff(500511));
    EXPECT_TRUE(stays.unit->Buff->HasBuff(500511));
}

// A record stored in the buff file is searched with; the text beside it (a point of one's own
// architecture here) is never parsed.
TEST_F(BuffSystemTest, StoredSearchRecordsOfAttackAndAuraBuffsWinOverTheirTexts) {
    // Text and record contradict each other on purpose: the text has a radius of 1 with another
    // camp and type, the record a radius of 450 for enemy ships. The enemy 2 units away is found
    // through the record. The parameter is generic because the attack and the aura have separate
    // record types with the same members.
    const auto stored = [](auto& r) {
        r.rangeInfo = R"({"RangeMode":1,"Radiu":1})";
        r.targetInfo = R"({"Camp":1,"Type":4})";
        r.rangeData = std::make_unique<RangeModeInfo>();
        r.rangeData->RangeMode = 1;
        r.rangeData->Radiu = 450;
        r.targetData = std::make_unique<TargetInfo>();
        r.targetData->Camp = 2;
        r.targetData->Type = 1;
        r.targetData->IsUnit = 0;
    };
    TAction::Buff& attack = table.NewBuff(9405, "");
    attack.data.push_back(Entry(TAction::BuffType::AttackTarget));
    auto& a = static_cast<TAction::BuffAttackTarget&>(*attack.data.back()->data);
    stored(a);
    a.skillID = 2006;
    // The attack's mark on the units it strikes: the probe buff shows a hit without any need to
    // measure damage.
    a.eventInfo = R"({"BuffId":9407})";  // given to every unit struck
    attack.ProcessNum = 1;
    attack.Duration = 1000;
    TAction::Buff& aura = table.NewBuff(9406, "");
    aura.data.push_back(Entry(TAction::BuffType::SearchTarget));
    stored(static_cast<TAction::BuffSearchTarget&>(*aura.data.back()->data));
    aura.ProcessNum = 1;
    aura.Duration = -1;
    table.AddProbe(9407);
    table.Install();

    FakeUnitRole& hero = Add(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, true);
    // The aura has an owner of its own, so the two searches are told apart by their marks: 9407
    // comes from the attack, 500511 from the aura.
    FakeUnitRole& auraOwner = Add(1005, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt::Zero, FInt(-1)});
    FakeUnitRole& enemy = Add(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(2), FInt::Zero});
    world.Step();
    for (FakeUnitRole* r : {&hero, &auraOwner}) r->unit->SkillPos = r->unit->Position;
    hero.unit->Buff->AddBuff(9405);
    auraOwner.unit->Buff->AddBuff(9406);
    world.Step();
    EXPECT_TRUE(enemy.unit->Buff->HasBuff(9407));
    EXPECT_TRUE(enemy.unit->Buff->HasBuff(500511));
    EXPECT_FALSE(log.Has(LogType::Error, "bad JSON"));
}

// ---- Skill objects ---------------------------------------------------------------------------

TEST_F(BuffSystemTest, MinesAreLaidInARowAcrossTheHeadingThroughTheBattlesHooks) {
    FakeUnitRole& hero = Add(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    struct Laid {
        Vector2d pos;
        int32_t skill;
        std::string buffs;
        int32_t name;
    };
    std::vector<Laid> laid;
    // The hook holds references to locals of this test, so it has to be taken out again before
    // they go; the reset further down does that and serves as the second case as well.
    BuffManager::Instance().ObjectHooks().createMine = [&](Unit* owner, const TransformData& t, int32_t skill,
                                                           const std::string& buffs, int32_t name) {
        EXPECT_EQ(owner, hero.unit.get());
        laid.push_back({t.Pos, skill, buffs, name});
    };
    hero.unit->SkillPos = {FInt(1), FInt(2)};
    hero.unit->SkillOrientation = FInt::Zero;
    hero.unit->Buff->AddBuff(200801);  // 3 mines, 1050 ahead, 150 apart
    BuffManager::Instance().FixedUpdate(Global::detalTime);
    ASSERT_EQ(laid.size(), 3u);
    // An orientation of 0 looks along +y, so the distance ahead is added to the y of SkillPos and
    // the row of mines spreads along x. The first mine lies straight ahead, the next two one gap
    // to either side.
    const FInt ahead = FInt(2) + Global::RangeConversion(FInt(1050));
    const FInt side = Global::RangeConversion(FInt(150));
    const FInt xs[] = {FInt(1), FInt(1) - side, FInt(1) + side};  // lateral steps 0, -1, +1
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(laid[i].name, i);
        EXPECT_EQ(laid[i].skill, 2008);
        EXPECT_EQ(laid[i].buffs, "200802|200101");
        // Compared exactly, which works because the expected places are made with the same
        // fixed-point conversion and additions.
        EXPECT_EQ(laid[i].pos, Vector2d(xs[i], ahead)) << i;
    }
    // Without a hook nothing is laid and nothing fails.
    BuffManager::Instance().ObjectHooks() = BuffObjectHooks{};
    // Removing the buff first makes the add a new item with an application of its own; a repeated
    // add might apply nothing, and the test would pass without having tried.
    hero.unit->Buff->RemoveBuff(200801);
    hero.unit->Buff->AddBuff(200801);
    BuffManager::Instance().FixedUpdate(Global::detalTime);
    EXPECT_EQ(laid.size(), 3u);
}

// ---- The battle's own timing ------------------------------------------------------------------

// The records are kept as one run of the manager's hash: each of their writers moves its mark, so
// the hash after a write is the one the records give and never the kept one.
TEST_F(BuffSystemTest, EveryWriterOfATimingRecordReachesTheHash) {
    TAction::Buff& first = table.NewBuff(9301, "");
    first.Duration = 1000;
    first.DelayTime = 100;
    TAction::Buff& second = table.NewBuff(9302, "");
    second.Duration = 2000;
    // The id is the same but the definition is another object with another duration. Asking for
    // its timing must replace the record kept for 9301, and the hash has to follow.
    TAction::Buff elsewhere;  // the first id in another table
    elsewhere.ID = 9301;
    elsewhere.Duration = 700;
    BuffManager& manager = BuffManager::Instance();
    const auto hash = [&](StateHasher& h) { manager.Hash(h); };
    // Hashes the manager on a fresh hasher, so the value depends on nothing but the manager's
    // state.
    const auto untapped = [&] {
        StateHasher h;
        hash(h);
        return h.Value();
    };
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a first record", [&] { manager.Timing(first); }},
        {"a record of another id", [&] { manager.Timing(second); }},
        {"an effect's duration", [&] { manager.Timing(first)->SetDuration(1500); }},
        {"an effect's delay", [&] { manager.Timing(second)->SetDelayTime(250); }},
        {"the definition of another table", [&] { manager.Timing(elsewhere); }},
        {"the battle's end", [&] { manager.Clear(); }},
    };
    // The order counts: the two setter cases change records that the first two made, and Clear
    // needs records to drop. The macro ends the test at the first failure, since later cases build
    // on earlier ones.
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
    // A rewrite to the value a record holds changes nothing.
    BuffTiming* record = manager.Timing(first);
    // Taken after the record has been made again, because making it changes the hash too. The
    // record then holds the row's 1000, and writing the same 1000 must leave the value as it is.
    const uint64_t before = untapped();
    record->SetDuration(first.Duration);
    EXPECT_EQ(untapped(), before);
}

TEST(BuffTimingTest, EffectTimeWritesGoToTheBattlesCopyAndTheNextBattleStartsFromTheTable) {
    testing::LogCapture log;
    // Declared outside the engine's scope, because the one table has to outlive that engine and
    // serve every battle run below.
    std::unique_ptr<BuffTestTable> table;
    {
        // This engine is there for loading the sample table and is gone before a battle builds its
        // own world.
        Engine engine(EngineConfig{testing::UnitSourceDir() / "data", {}, nullptr});
        table = std::make_unique<BuffTestTable>();
    }
    TAction::Buff& linked = table->NewBuff(9261, "");
    linked.data.push_back(Entry(TAction::BuffType::ConnectSkillAttrib));
    auto& r = static_cast<TAction::BuffConnectSkillAttrib&>(*linked.data.back()->data);
    r.skillID = 2004;
    r.attribID = "25";
    linked.ProcessNum = 2;
    // With no time between them, both applications fit into the three steps each battle runs.
    linked.ProcessIntervalTime = 0;
    linked.Duration = 1000;
    table->Install();
    // Each call builds a battle of its own and drops it at the end, while the table stays.
    // Anything carried from one call to the next would therefore have to sit in the table or in a
    // global.
    const auto run = [&](int32_t percent) {
        UnitWorld battle{7};
        FakeUnitRole& hero = battle.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
        battle.AddSkills(hero);
        AttributeInfo* set = hero.skill->GetSkillItem(2004)->Process()->OwnStageSet(0);
        AttribMap percents = set->Percents();
        percents.Set(static_cast<int32_t>(AT::EffectTime), FInt(percent));
        AttribMap values = set->Values();
        // The stage's flat time is taken out, so the percent alone changes the duration and the
        // expected numbers don't depend on the sample data.
        values.Erase(static_cast<int32_t>(AT::EffectTime));
        set->SetValue(&values, &percents);
        hero.unit->Buff->AddBuff(9261);
        // Read before the first step, so it is the duration the battle starts with, ahead of any
        // application.
        const int32_t before = hero.unit->Buff->GetBuff(9261)->Duration();
        battle.Steps(3);
        const BuffItem* item = hero.unit->Buff->GetBuff(9261);
        return std::make_pair(before, item != nullptr ? item->Duration() : -1);
    };
    // +50 % at each of the two applications: 1000, 1500, 2250, in this battle only.
    EXPECT_EQ(run(50), std::make_pair(1000, 2250));
    EXPECT_EQ(linked.Duration, 1000);
    // Had the first battle written to the row, this one would start at 2250 and go on to 3375 and
    // beyond. The same pair again shows that it starts from the table's 1000.
    EXPECT_EQ(run(50), std::make_pair(1000, 2250));
}

}  // namespace
}  // namespace naval
