// Damage requests: the weapon and skill formulas with the critical draw, what a
// refused request leaves alone, the request's sets, and the application on the
// victim (armour health, shields, health, undying and invincible units, the
// reflecting hero).

#include "battle/attributes/BattleData.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/common/BattleRandom.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::Attr;
using testing::Lend;
using AT = AttributeTarget;

// Turns the battle's fixed number type into a double for EXPECT_NEAR; where the exact value
// matters, the tests compare FInt with FInt instead.
double D(FInt v) {
    return v.ToDouble();
}

// Holds one red hero, one blue soldier and two recorders. Whatever the soldier's hurt handling
// receives lands in hurt, and whatever the hero's hit notification carries lands in hits, so a
// test can look at both check records of one computation side by side, or see that a side was not
// called at all.
class DamageTest : public ::testing::Test {
  protected:
    // Both recorders copy the record they are given, so the tests can read the figures after the
    // computation has returned.
    void SetUp() override {
        soldier.unit->OnHurtFunc = [this](const BuffCheckInfo* i) { hurt.push_back(*i); };
        // The notification can come without a record; such a call is no hit and is left out of
        // hits.
        hero.unit->ChangeAdsorbValue.Add([this](const BuffCheckInfo* i) {
            if (i != nullptr) hits.push_back(*i);
        });
    }
    // Compared before and after a call, this shows how many random numbers the call consumed.
    uint64_t Draws() const { return BattleSession::Current().random.DrawCount(); }
    // The next number the battle random will give, from a copy of it.
    int32_t NextDraw() const {
        // Drawing from the copy leaves the session's generator and its count where they were, so a
        // test can know the draw beforehand without using it up.
        BattleRandom peek = BattleSession::Current().random;
        return peek.Next(0, 100);
    }
    // Reads the live health, which damage lowers; both the soldier and the reflecting heroes are
    // checked through it.
    FInt Hp(const testing::FakeUnitRole& r) const { return r.unit->CurrentAttrib()->GetFinalValue(AT::HP); }

    // Members are built in the order of declaration, so the log capture is in place before the
    // world and its roles exist, and the world must come before the two roles added to it.
    testing::LogCapture log;
    testing::UnitWorld world{7};
    testing::FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    // The reference stays in use while later tests add more roles to the same world, so AddRole
    // must not move the roles it already made.
    testing::FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::Zero, FInt(3)});
    std::vector<BuffCheckInfo> hurt;
    std::vector<BuffCheckInfo> hits;
};

// Each row sends one weapon request at the soldier while the generator stands at the same number
// r. The rows agree with a crit when r is below the chance rounded down: r + 0.9 counts as r and
// fails, r + 1 succeeds. The multiplier decides as well: 200 percent doubles, exactly 100 percent
// is no crit, and 50 percent is replaced by 1.5.
TEST_F(DamageTest, WeaponRequestsDrawOnceAndCritByTheFlooredChance) {
    const BattleRandom start = BattleSession::Current().random;
    // The chances in the rows are built around this number, so they sit just below or just above
    // it whatever the seed gives.
    const int32_t r = NextDraw();
    struct Row {
        const char* name;
        // The attacker's set and the shot's extra set add up before the percents apply: the first
        // row gives (100 + 20) x (1 + 0.50 + 0.25) = 210.
        std::vector<Attr> a, s;
        // Divides the attacker's own chance but not the shot's. In the last row 2r over two
        // weapons is r, and the shot's 1 makes r + 1, a crit; sharing the sum would give r + 0.5,
        // rounded down to r, and no crit.
        int weaponNum;
        bool crit;
        // Expected figures before the victim's reductions; the checks below derive the damage from
        // them.
        double normalOut, armorOut;
    };
    // The victim copy takes 25% off weapon normal damage and 50% off armour break.
    const Row rows[] = {
        {"bases and percents, no chance",
         {{AT::WeaponAttack, 100, 50}},
         {{AT::WeaponAttack, 20, 25}},
         1,
         false,
         210.0,
         0.0},
        {"a multiplier of 2 doubles both outputs",
         {{AT::WeaponAttack, 100},
          {AT::WeaponArmorBreak, 40},
          {AT::Crit, 0, 200},
          {AT::CritProbability, 100}},
         {},
         1,
         true,
         200.0,
         80.0},
        {"a multiplier of exactly 1 never crits",
         {{AT::WeaponAttack, 100}, {AT::Crit, 0, 100}, {AT::CritProbability, 100}},
         {},
         1,
         false,
         100.0,
         0.0},
        {"a multiplier below 1 becomes 1.5",
         {{AT::WeaponAttack, 100}, {AT::Crit, 0, 50}, {AT::CritProbability, 100}},
         {},
         1,
         true,
         150.0,
         0.0},
        {"a chance of r + 0.9 counts as r",
         {{AT::WeaponAttack, 100}, {AT::Crit, 0, 200}, {AT::CritProbability, r * 10 + 9}},
         {},
         10,
         false,
         100.0,
         0.0},
        {"a chance of r + 1 crits",
         {{AT::WeaponAttack, 100}, {AT::Crit, 0, 200}, {AT::CritProbability, r * 10 + 10}},
         {},
         10,
         true,
         200.0,
         0.0},
        {"the attacker's chance is shared by its weapons, the shot's is not",
         {{AT::WeaponAttack, 100}, {AT::Crit, 0, 200}, {AT::CritProbability, 2 * r}},
         {{AT::CritProbability, 1}},
         2,
         true,
         200.0,
         0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Stops the test if the generator was not put back, since the chances would then be
        // measured against another number.
        ASSERT_EQ(NextDraw(), r) << "the rows rely on the same next draw";
        hurt.clear();
        hits.clear();
        BattleData request;
        request.Attacker = hero.unit.get();
        request.AttackerAttrib = Lend(row.a);
        request.SubAttrib = Lend(row.s);
        request.WeaponNum = row.weaponNum;
        const uint64_t before = Draws();
        AttributeInfo* victim =
            Lend({{AT::WeaponAttackReduction, 0, 25}, {AT::WeaponArmorBreakReduction, 0, 50}});
        EXPECT_EQ(request.Compute(soldier.unit.get(), victim, 4, std::nullopt), BattleData::Result::Done);
        // One number is consumed even by the row without any chance, so the random sequence does
        // not depend on the attacker's attributes.
        EXPECT_EQ(Draws(), before + 1);
        ASSERT_EQ(hurt.size(), 1u);
        ASSERT_EQ(hits.size(), 1u);
        const BuffCheckInfo& v = hurt[0];
        EXPECT_EQ(v.DamageEffect, row.crit ? 2 : 1);
        EXPECT_NEAR(D(v.NormalOutputValue), row.normalOut, 1e-6);
        EXPECT_NEAR(D(v.ArmorOutputValue), row.armorOut, 1e-6);
        // Output is what the attacker sends and damage what is left after the victim's copy: 210
        // becomes 157.5, and an armour break of 80 becomes 40.
        EXPECT_NEAR(D(v.NormalDamageValue), row.normalOut * 0.75, 1e-6);
        EXPECT_NEAR(D(v.ArmorDamageValue), row.armorOut * 0.5, 1e-6);
        // The type bits follow the outputs: normal only gives 1, and the doubled row with both
        // parts gives 1 | 2 = 3.
        EXPECT_EQ(v.DamageType, (row.normalOut > 0 ? 1 : 0) | (row.armorOut > 0 ? 2 : 0));
        EXPECT_EQ(v.DamageSource, DamageSource::Weapon);
        EXPECT_EQ(v.Self, soldier.unit.get());
        EXPECT_EQ(v.Attacker, hero.unit.get());
        EXPECT_EQ(v.Attackee, soldier.unit.get());
        // The attacker's record carries the same figures, for the attacker.
        EXPECT_EQ(hits[0].Self, hero.unit.get());
        // Compared exactly, because both records must carry the same computed number, not two
        // roundings of it.
        EXPECT_EQ(hits[0].NormalDamageValue, v.NormalDamageValue);
        EXPECT_TRUE(AttributePool::Instance().IsFree(victim));
        // Refills the soldier, so that the damage of the rows does not add up and kill it before
        // the last one.
        soldier.attrib->ReSet();
        // Every row meets the same draw.
        BattleSession::Current().random = start;
    }
}

// The same ghost victim is hit once per source. A weapon hit keeps its output of 80 but deals
// exactly zero, while a skill hit passes and meets only the normal reductions.
TEST_F(DamageTest, GhostsTakeNoWeaponDamageButFullSkillDamage) {
    soldier.unit->Ghost = true;
    for (const DamageSource source : {DamageSource::Weapon, DamageSource::Skill}) {
        hurt.clear();
        BattleData request;
        request.Source = source;
        request.Attacker = hero.unit.get();
        request.AttackerAttrib =
            Lend({{AT::WeaponAttack, 80}, {AT::SkillAttack, 60}, {AT::SkillArmorBreak, 10}});
        request.SubAttrib = Lend({});
        const uint64_t before = Draws();
        request.Compute(soldier.unit.get(), Lend({{AT::SkillAttackReduction, 0, 50}}), 0, std::nullopt);
        ASSERT_EQ(hurt.size(), 1u);
        if (source == DamageSource::Weapon) {
            // The critical number is drawn even though the ghost takes nothing, so being a ghost
            // does not shift later draws.
            EXPECT_EQ(Draws(), before + 1);
            EXPECT_NEAR(D(hurt[0].NormalOutputValue), 80.0, 1e-9);
            EXPECT_EQ(hurt[0].NormalDamageValue, FInt::Zero);
        } else {
            EXPECT_EQ(Draws(), before);
            EXPECT_EQ(hurt[0].DamageEffect, 1);
            // 60 less the 50 percent reduction is 30; the armour break of 10 has no reduction of
            // its own in the victim's copy and arrives whole.
            EXPECT_NEAR(D(hurt[0].NormalDamageValue), 30.0, 1e-9);
            EXPECT_NEAR(D(hurt[0].ArmorDamageValue), 10.0, 1e-9);
            EXPECT_EQ(hurt[0].DamageType, 3);
        }
    }
}

TEST_F(DamageTest, AReductionPastOneDealsNothingAndNeverHeals) {
    // A reduction stored as a base value escapes the percent cap: 2 and exactly 1, against 75 %.
    struct Row {
        // Taken as a plain factor: a base of 2 means 1 - 2 = -1, which would turn 80 damage into
        // 80 healing if the share were not held at zero.
        int base;
        int percent;
        double share;
    };
    const Row rows[] = {{2, 0, 0.0}, {1, 0, 0.0}, {0, 75, 0.25}};
    for (const DamageSource source : {DamageSource::Weapon, DamageSource::Skill}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.share);
            hurt.clear();
            BattleData request;
            request.Source = source;
            request.Attacker = hero.unit.get();
            request.AttackerAttrib = Lend({{AT::WeaponAttack, 80}, {AT::SkillAttack, 60}});
            request.SubAttrib = Lend({});
            const AT at =
                source == DamageSource::Weapon ? AT::WeaponAttackReduction : AT::SkillAttackReduction;
            // The soldier needs no refill between rows: only the 75 percent rows hurt it, by 20
            // and 15, out of 400 health.
            request.Compute(soldier.unit.get(), Lend({{at, row.base, row.percent}}), 0, std::nullopt);
            ASSERT_EQ(hurt.size(), 1u);
            const double out = source == DamageSource::Weapon ? 80.0 : 60.0;
            EXPECT_NEAR(D(hurt[0].NormalOutputValue), out, 1e-9);
            EXPECT_NEAR(D(hurt[0].NormalDamageValue), out * row.share, 1e-6);
            EXPECT_GE(hurt[0].DamageValue, 0);
        }
    }
}

// Each row breaks one condition of a valid request and checks that the refusal comes before the
// draw and before either handler, so a refused request leaves no trace in the random sequence.
TEST_F(DamageTest, RefusedRequestsDrawNothingAndCallNoHandler) {
    struct Row {
        const char* name;
        bool withExtraSet;
        bool immune;
        bool dead;
        BattleData::Result result;
        LogType logType;
        const char* logLine;
    };
    const Row rows[] = {
        {"no extra set", false, false, false, BattleData::Result::Incomplete, LogType::Warning,
         "攻击计算数据不足"},
        {"immune victim", true, true, false, BattleData::Result::CannotHurt, LogType::Log,
         "[role2_200]当前免疫伤害，不可被攻击"},
        {"dead victim", true, false, true, BattleData::Result::CannotHurt, LogType::Log, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture per row, so a line logged by an earlier row can neither satisfy nor spoil
        // the checks of this one.
        testing::LogCapture rowLog;
        // Both flags are written in every row, which also clears what the row before had set.
        soldier.unit->immuneHurt = row.immune;
        soldier.unit->dead = row.dead;
        hurt.clear();
        hits.clear();
        BattleData request;
        request.Attacker = hero.unit.get();
        request.AttackerAttrib = Lend({{AT::WeaponAttack, 100}});
        // Without this the extra set stays null, which is what makes the first row incomplete.
        if (row.withExtraSet) request.SubAttrib = Lend({});
        AttributeInfo* victim = Lend({});
        const uint64_t before = Draws();
        EXPECT_EQ(request.Compute(soldier.unit.get(), victim, 0, std::nullopt), row.result);
        EXPECT_EQ(Draws(), before);
        EXPECT_TRUE(hurt.empty());
        EXPECT_TRUE(hits.empty());
        if (row.logLine != nullptr) {
            EXPECT_TRUE(rowLog.Has(row.logType, row.logLine));
        }
        if (row.dead) {
            // A dead victim is refused silently, unlike an immune one, which leaves a log line.
            EXPECT_EQ(rowLog.Count(LogType::Log), 0);
        }
        // The victim's copy goes back on every path; the request keeps its own sets.
        EXPECT_TRUE(AttributePool::Instance().IsFree(victim));
        EXPECT_TRUE(AttributePool::Instance().IsLent(request.AttackerAttrib));
    }
}

// One skill request is computed against two victims. In between, other sets are taken from the
// pool and filled with a skill attack of 1; had the first computation returned the request's sets,
// the second hit could read those values instead of 70 + 30 = 100.
TEST_F(DamageTest, ARequestKeepsItsSetsForEveryVictimAndOnlyGivesBackWhatThePoolLent) {
    testing::FakeUnitRole& second =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(5), FInt(3)});
    AttributePool& pool = AttributePool::Instance();
    // Held by pointer so that the test can destroy the request at a chosen moment and look at the
    // pool afterwards.
    auto request = std::make_unique<BattleData>();
    request->Source = DamageSource::Skill;
    request->Attacker = hero.unit.get();
    request->AttackerAttrib = Lend({{AT::SkillAttack, 70}});
    request->SubAttrib = Lend({{AT::SkillAttack, 30}});
    // Kept apart because the request no longer exists when the pool is asked about this set at the
    // end.
    AttributeInfo* const attackerSet = request->AttackerAttrib;
    request->Compute(soldier.unit.get(), Lend({}), 0, std::nullopt);
    // Anyone taking sets meanwhile gets other ones: the request's sets are not free.
    for (int i = 0; i < 4; ++i)
        pool.GetAttrib(nullptr)->Values().Set(static_cast<int32_t>(AT::SkillAttack), FInt(1));
    const FInt before = Hp(second);
    // A victim copy that the pool did not lend is used and left alone.
    AttributeInfo own;
    const size_t lent = pool.UsingCount();
    request->Compute(second.unit.get(), &own, 0, std::nullopt);
    EXPECT_NEAR(D(before - Hp(second)), 100.0, 1e-9);
    // The number of lent sets is unchanged: the computation neither returned one of the request's
    // sets nor counted the local copy as one of the pool's.
    EXPECT_EQ(pool.UsingCount(), lent);
    EXPECT_FALSE(log.Has(LogType::Error, "AttributePool"));
    request.reset();
    EXPECT_TRUE(pool.IsFree(attackerSet));
}

// The attacker may die between building the request and its arrival. The soldier still loses 50 of
// its 400 health, but the hero's own notification does not run.
TEST_F(DamageTest, ADeadAttackerStillDamagesButItsOwnHitHandlingIsSkipped) {
    hero.unit->dead = true;
    BattleData request;
    request.Source = DamageSource::Skill;
    request.Attacker = hero.unit.get();
    request.AttackerAttrib = Lend({{AT::SkillAttack, 50}});
    request.SubAttrib = Lend({});
    request.Compute(soldier.unit.get(), Lend({}), 0, std::nullopt);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(hurt.size(), 1u);
    EXPECT_NEAR(D(Hp(soldier)), 350.0, 1e-9);
}

// ---- Application on the victim ----------------------------------------------------------

BuffCheckInfo Hurt(Unit* attacker, int normal, int armorBreak, int effect = 1) {
    // Builds a finished record for ProcessHurt, so the application on the victim can be tested
    // without a request, its formulas or its draw. Fields not set here keep their defaults.
    BuffCheckInfo info;
    info.Attacker = attacker;
    info.NormalDamageValue = FInt(normal);
    info.ArmorDamageValue = FInt(armorBreak);
    info.DamageEffect = effect;
    return info;
}

// Armour health absorbs only the normal part; its remainder and the whole armour break go on to
// the shields and then to health. With 50 armour, 80 normal and 20 armour break, 30 + 20 = 50
// reach health; with 100 armour, 20 armour stays and just the 20 armour break gets through.
TEST_F(DamageTest, ArmourHealthTakesTheNormalPartShieldsTheRestThenHealth) {
    struct Row {
        const char* name;
        int armour, normal, armorBreak;
        // Shield amounts in the order they are added, which is also the order they are used up:
        // 120 damage ends the 100 and leaves 30 of the 50.
        std::vector<int> shields;
        int armourAfter, hpLoss;
        // Lists only the shields still running, so one used up exactly is missing here rather than
        // present with 0.
        std::vector<int> shieldsAfter;
        int shieldsEnded;
    };
    const Row rows[] = {
        {"armour breaks", 50, 80, 20, {}, 0, 50, {}, 0},
        {"armour holds", 100, 80, 20, {}, 20, 20, {}, 0},
        {"no armour", 0, 80, 20, {}, 0, 100, {}, 0},
        {"oldest shield first", 0, 120, 0, {100, 50}, 0, 0, {30}, 1},
        {"a shield that matches the damage ends", 0, 80, 0, {80}, 0, 0, {}, 1},
        {"what the shields leave reaches health", 0, 90, 10, {40, 20}, 0, 40, {}, 2},
    };
    // The soldier carries armour health for this test (its table has none).
    const_cast<AttributeInfo*>(soldier.attrib->Layer(AttribType::Max))
        ->FinalValue()
        .Set(static_cast<int32_t>(AT::ArmorHP), FInt(100));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        soldier.attrib->ReSet();
        const AttributeInfo* cur = soldier.unit->CurrentAttrib();
        // Set after the refill, which would otherwise overwrite the row's amount.
        testing::SetLive(*soldier.unit, AT::ArmorHP, FInt(row.armour));
        // The vector owns the shields while the unit holds plain pointers to them, so they must be
        // taken off the unit before the row ends.
        std::vector<std::unique_ptr<testing::FakeShield>> shields;
        for (const int amount : row.shields) {
            shields.push_back(std::make_unique<testing::FakeShield>(amount));
            soldier.unit->Adsorb->AddAdsorbAllValue(shields.back().get());
        }
        int beHit = 0, beHurt = 0;
        const auto hitId = soldier.unit->BeHitEvent.Add([&] { ++beHit; });
        const auto hurtId = soldier.unit->BeHurtEvent.Add([&] { ++beHurt; });
        soldier.recordHp = true;
        // Cleared after the set-up, so that the list holds only what the hurt itself triggers.
        soldier.calls.clear();
        const FInt before = Hp(soldier);
        BuffCheckInfo info = Hurt(hero.unit.get(), row.normal, row.armorBreak, 2);
        soldier.attrib->ProcessHurt(info);
        EXPECT_NEAR(D(cur->GetFinalValue(AT::ArmorHP)), row.armourAfter, 1e-9);
        EXPECT_NEAR(D(before - Hp(soldier)), row.hpLoss, 1e-9);
        std::vector<int> left;
        int ended = 0;
        for (const auto& s : shields) {
            if (s->trigger) left.push_back(s->value.ToInt());
            ended += s->stops;
        }
        EXPECT_EQ(left, row.shieldsAfter);
        EXPECT_EQ(ended, row.shieldsEnded);
        EXPECT_EQ(soldier.unit->Adsorb->ShieldCount(), row.shieldsAfter.size());
        EXPECT_EQ(beHit, 1);
        // Being hit and being hurt are separate: a hit swallowed by armour or shields raises the
        // first event alone, and the second needs a loss of health.
        EXPECT_EQ(beHurt, row.hpLoss > 0 ? 1 : 0);
        // The number is shown even when health loses nothing, as 0, and the effect value 2 passed
        // above adds the crit mark.
        EXPECT_EQ(soldier.calls,
                  std::vector<std::string>{"ShowHpNum " + std::to_string(-row.hpLoss) + " crit tip"});
        // The handlers refer to counters local to this row, so they must go before the next row
        // hits the same soldier.
        soldier.unit->BeHitEvent.Remove(hitId);
        soldier.unit->BeHurtEvent.Remove(hurtId);
        for (const auto& s : shields) soldier.unit->Adsorb->RemoveAdsorb(s.get());
    }
}

// Four hits follow one another on the same soldier without a refill, so each starts from the
// health the one before left: 400, 400, 100, then 0.
TEST_F(DamageTest, InvincibleUndyingAndOverkilledUnits) {
    const AttributeInfo* cur = soldier.unit->CurrentAttrib();
    int events = 0;
    soldier.unit->BeHitEvent.Add([&] { ++events; });
    soldier.recordHp = true;

    soldier.unit->Invincible = true;
    BuffCheckInfo a = Hurt(hero.unit.get(), 0, 1000);
    soldier.attrib->ProcessHurt(a);
    EXPECT_NEAR(D(Hp(soldier)), 400.0, 1e-9);
    // An invincible unit is not hit at all: no event, no number shown, no loss.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(soldier.calls.empty());
    soldier.unit->Invincible = false;

    soldier.unit->CannotDead = true;
    BuffCheckInfo b = Hurt(hero.unit.get(), 0, 1000);
    soldier.attrib->ProcessHurt(b);
    // A unit that cannot die is stopped at 100 health, although the hit of 1000 exceeds its 400.
    EXPECT_EQ(Hp(soldier), FInt(100));
    soldier.unit->CannotDead = false;

    BuffCheckInfo c = Hurt(hero.unit.get(), 0, 1000);
    soldier.attrib->ProcessHurt(c);
    // The overkill is cut off at exactly zero; health does not go negative.
    EXPECT_EQ(Hp(soldier), FInt::Zero);
    // Health already at zero is not lowered further.
    BuffCheckInfo d = Hurt(hero.unit.get(), 0, 50);
    soldier.attrib->ProcessHurt(d);
    EXPECT_EQ(cur->GetFinalValue(AT::HP), FInt::Zero);
    // The hits on the undying, the dying and the already empty unit each raise the event; only the
    // invincible one does not.
    EXPECT_EQ(events, 3);
}

// ---- The reflecting hero ------------------------------------------------------------------

class ReflectionTest : public DamageTest {
  protected:
    // Built after the base fixture's members, so the world exists by then. Its role id is the one
    // the reflection answers to; the skill is added by each test, since the reflection needs both.
    testing::FakeUnitRole& iron =
        world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(4), FInt::Zero});
};

// Hits the reflecting hero directly and looks at what comes back to the soldier. The share goes by
// the health left after the hit: 1100 - 200 = 900 is 60 percent of 1500 and returns 20, while 800
// - 200 = 600 is 40 percent and returns 40. A hit of 8 would return 0.8, which is dropped.
TEST_F(ReflectionTest, TheReflectingHeroSendsBackATenthOrAFifthAsASkillHit) {
    iron.skills = {5003};
    struct Row {
        const char* name;
        int hpAfterHit;  // of 1500
        int damage;
        double reflected;
    };
    const Row rows[] = {
        {"at 60% a tenth", 900, 200, 20.0},
        {"at 40% a fifth", 600, 200, 40.0},
        {"less than 1 is not reflected", 1492, 8, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        iron.attrib->ReSet();
        soldier.attrib->ReSet();
        // Adds the damage on top, so that the hit itself brings the hero down to the health named
        // in the row.
        testing::SetLive(*iron.unit, AT::HP, FInt(row.hpAfterHit + row.damage));
        hurt.clear();
        const uint64_t draws = Draws();
        // Armour break passes the armour health: the whole damage reaches health.
        BuffCheckInfo info = Hurt(soldier.unit.get(), 0, row.damage);
        iron.attrib->ProcessHurt(info);
        EXPECT_NEAR(D(Hp(iron)), row.hpAfterHit, 1e-9);
        EXPECT_NEAR(D(FInt(400) - Hp(soldier)), row.reflected, 1e-6);
        // The reflection is a skill request, so it takes no critical draw even though it runs
        // inside another hit.
        EXPECT_EQ(Draws(), draws);
        if (row.reflected > 0) {
            ASSERT_EQ(hurt.size(), 1u);
            EXPECT_EQ(hurt[0].DamageSource, DamageSource::Skill);
            EXPECT_EQ(hurt[0].SkillId, 5003);
            EXPECT_EQ(hurt[0].Attacker, iron.unit.get());
            ASSERT_TRUE(hurt[0].ReboundInfo.has_value());
            // The first reflection of a chain carries a count of 0; the count only grows when a
            // reflection is itself reflected.
            EXPECT_EQ(hurt[0].ReboundInfo->Count, 0);
            EXPECT_EQ(hurt[0].ReboundInfo->SkillId, 5003);
        } else {
            EXPECT_TRUE(hurt.empty());
        }
    }
}

TEST_F(ReflectionTest, NoReflectionAtBuildingsAndNoneWithoutTheSkill) {
    testing::FakeUnitRole& tower =
        world.AddRole(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(9), FInt(9)});
    // The hero has the skill here, so the attacker being a building is the only reason left for
    // nothing coming back.
    iron.skills = {5003};
    BuffCheckInfo fromTower = Hurt(tower.unit.get(), 0, 300);
    iron.attrib->ProcessHurt(fromTower);
    EXPECT_EQ(Hp(tower), FInt(2600));  // the high tower's full health

    iron.skills.clear();
    // Started after the tower's hit, so the warning checked below can only come from the hit
    // without the skill.
    testing::LogCapture quiet;
    BuffCheckInfo fromSoldier = Hurt(soldier.unit.get(), 0, 300);
    iron.attrib->ProcessHurt(fromSoldier);
    EXPECT_EQ(Hp(soldier), FInt(400));
    // The same warning as for a request without an extra set: without the skill the reflection is
    // still attempted, but its request is refused as incomplete and the soldier keeps its full
    // health.
    EXPECT_TRUE(quiet.Has(LogType::Warning, "攻击计算数据不足"));
}

// The first part follows a chain that both heroes survive and checks where it ends; the second
// lets both die inside one nested chain and checks that neither death is handled twice.
TEST_F(ReflectionTest, AChainBetweenTwoReflectingHeroesReflectsTwiceAndEachDiesOnce) {
    testing::FakeUnitRole& other =
        world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(8), FInt::Zero});
    iron.skills = {5003};
    other.skills = {5003};
    // Without armour health, so that the reflected skill hits reach health.
    const auto noArmour = [&] {
        // The refill comes first because it would bring the armour health back.
        iron.attrib->ReSet();
        other.attrib->ReSet();
        testing::SetLive(*iron.unit, AT::ArmorHP, FInt::Zero);
        testing::SetLive(*other.unit, AT::ArmorHP, FInt::Zero);
    };
    noArmour();
    BuffCheckInfo info = Hurt(iron.unit.get(), 0, 200);
    other.attrib->ProcessHurt(info);
    // other reflects 20 (a tenth) at iron, whose skill reduction is 16%: 16.8; iron reflects a tenth
    // of that, 1.68, less 16%: 1.4112; other does not reflect a second time.
    EXPECT_NEAR(D(Hp(iron)), 1500.0 - 16.8, 1e-6);
    EXPECT_NEAR(D(Hp(other)), 1500.0 - 200.0 - 1.4112, 1e-6);

    // iron's hit leaves other 5; other reflects 40 x 0.84 = 33.6 at iron (10 health), which
    // reflects a fifth of that, 6.72 x 0.84 = 5.6448, back: other dies inside its own hurt, then
    // iron. Each dies once, and each death pays out once.
    testing::DeathListener deaths;
    noArmour();
    testing::SetLive(*iron.unit, AT::HP, FInt(10));
    // 205 - 200 leaves 5 of 1500, low enough for the fifth, so 40 is sent back instead of the 20
    // of the first part.
    testing::SetLive(*other.unit, AT::HP, FInt(205));
    world.services.calls.clear();
    BattleData request;
    request.Source = DamageSource::Skill;
    request.Attacker = iron.unit.get();
    request.AttackerAttrib = Lend({{AT::SkillAttack, 200}});
    request.SubAttrib = Lend({});
    // The victim's copy is empty, so the 200 lands without the 16 percent reduction that the
    // reflected hits meet.
    request.Compute(other.unit.get(), Lend({}), 0, std::nullopt);
    EXPECT_TRUE(iron.unit->Dead());
    EXPECT_TRUE(other.unit->Dead());
    // The inner death is reported first: other, unit 4, falls to iron's reflection while its own
    // hurt is still running, and iron, unit 3, follows when that call returns.
    EXPECT_EQ(deaths.deaths, (std::vector<std::string>{"4<3", "3<4"}));
    EXPECT_EQ(other.deadNumber, 1);
    int coins = 0;
    // Counts the calls that begin with the name, whatever arguments follow; each comparison adds 0
    // or 1.
    for (const std::string& c : world.services.calls) coins += c.rfind("AddCoin", 0) == 0;
    EXPECT_EQ(coins, 2);
}

}  // namespace
}  // namespace naval
