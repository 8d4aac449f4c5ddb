// A small battle of hits: hero 1001 (red) against soldier 200 and the
// reflecting hero 1003 (blue), stepped in the frame order of the battle loop
// (each role's unit, then its attributes; then the hit volumes), for 140 frames.
// Its figures are worked out by hand below; its per-frame hashes must not
// depend on the run, on the local player's side or on a battle before it.
//
// - Construction draws three AI slots (seed 7); after that only the weapon
//   request of frame 30 draws: 3 draws up to frame 29, 4 from frame 30 on.
// - Frame 5: the hero, aiming at the soldier's spot (0, 3), plays its weapon attack
//   "A0100"; the attack event at key 30 (240 ms) fires in its 8th 33 ms tick, frame 12.
//   The volume (a 0.88 x 2 box) hits the soldier in the same frame: no damage (a weapon
//   volume carries no request), the soldier turns to the hero's heading + 180 (body
//   angle 180, facing the hero), holds 50 ms and gets a 150 ms knock-back of (0, 0); the hero recoils
//   by (0, -0.5) for 80 ms.
// - Frame 20: a skill's attack (a 2 x 4 box, the stage set adds 150 skill attack):
//   150 damage, 400 -> 250; knocked back: the soldier plays H0000 with (0, 5) for 150 ms.
// - Frame 30: a weapon shot's request, as the hero's projectile makes it (its attributes
//   and the shot set of weapon 5001: attack 206 + 50, chance 5, multiplier 1.5): one draw
//   r; 256 (384 when r < 5) less 5%.
// - Frame 40: a skill attack of 1000 kills the soldier: kill payouts, "OneRoleDie" 2<1.
//   The killing hit still holds it 50 ms (frames 41, 42); its death action's OnDead
//   (1500 ms, the 46th tick) ends the show in frame 88: parked at (1000, 0).
// - Frame 50: a skill attack of 300 armour break on hero 1003 (no reduction for it):
//   1500 -> 1200; at 80% it reflects a tenth, 30, as a skill hit on the hero, whose
//   armour health takes 30 less 12%: 300 -> 273.6.
// - Natural regeneration (5 a second) passes on the combat clock at frames 30, 60,
//   90, 120 (1000, 2000, 3000, 4000 ms): 1205 at 60, 1210 at 90.
// - Frame 100 (3333 ms): hero 1003 enters its fountain: +150 at once (1360), +150 at
//   3833 ms (frame 115, capped at 1500), the entry ends at the next pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/units/UnitTrace.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/BattleData.h"
#include "battle/common/BattleRandom.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;
constexpr int kFrames = 140;

struct Frame {
    uint64_t hash = 0;
    uint64_t draws = 0;
    double soldierHp = 0, ironHp = 0, heroArmour = 0;
    FInt soldierAngle;
    Vector2d soldierVelocity, heroVelocity;
    FInt soldierLash, heroLash, soldierStop, heroStop;
    std::string soldierAction;
    bool soldierDead = false, soldierDeadEnd = false;
    Vector2d soldierBody;
    size_t volumes = 0;
};

struct BattleRun {
    std::vector<Frame> frames;
    std::vector<std::string> calls;
    std::vector<std::string> deaths;
    std::vector<size_t> callsAt;  // calls made so far, per frame
};

// The hand-made skill attack: a 2 x 4 box; knock-back 5 ahead for 150 ms with a 50 ms hit stop;
// the attacker's recoil 0.5 back for 80 ms and its 30 ms hit stop.
std::unique_ptr<TAction::AttackDef> SkillAttack() {
    auto def = testing::Box(200, 100, 400);
    def->id = "skill";
    def->hitResult = TAction::HitResultType::KnockBack;
    def->normalHit->attackeeLash = std::make_unique<Data::Vector3>(0.0f, 0.0f, 500.0f);
    def->normalHit->attackeeTime = 150;
    def->normalHit->attackeeStraightTime = 50;
    def->attackerLash = std::make_unique<Data::Vector3>(0.0f, 0.0f, -50.0f);
    def->attackerTime = 80;
    def->attackerStraightTime = 30;
    return def;
}

BattleRun Play(WarRoleOwn localSide) {
    testing::LogCapture quiet;  // the sample data has no effect assets
    testing::DeathListener deaths;
    testing::UnitWorld world(7);
    world.services.myTeam = localSide;
    testing::FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    testing::FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::Zero, FInt(3)});
    testing::FakeUnitRole& iron =
        world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(3)});
    iron.skills = {5003};
    auto skillAttack = SkillAttack();
    SkillItem skill;
    AttributePool& pool = AttributePool::Instance();
    HitDefinitionManager& volumes = HitDefinitionManager::Instance();

    // A skill's attack as its stage action starts it: the stage set stands in for the skill
    // item's (the skill system fills the item in).
    const auto castSkill = [&](Vector2d at, std::vector<testing::Attr> stage) {
        hero.unit->SkillPos = at;
        hero.unit->SkillOrientation = FInt::Zero;
        ActionStatus* status = hero.unit->GetActionStatus();
        status->skillItem = &skill;
        ASSERT_TRUE(status->CreateHitDefine(*skillAttack));
        HitDefinition* v = volumes.HitDefinitions().back();
        ASSERT_TRUE(v->battleData.has_value());
        pool.RemoveAttrib(v->battleData->SubAttrib);
        v->battleData->SubAttrib = testing::Lend(stage);
    };

    BattleRun run;
    for (int f = 0; f < kFrames; ++f) {
        if (f == 5) {
            hero.unit->SkillPos = {FInt::Zero, FInt(3)};
            hero.unit->SkillOrientation = FInt::Zero;
            hero.unit->PlayAction("A0100");
        }
        if (f == 20) castSkill({FInt::Zero, FInt(3)}, {{AT::SkillAttack, 150}});
        if (f == 30) {
            BattleData shot;
            shot.Attacker = hero.unit.get();
            shot.AttackerAttrib = pool.GetAttrib(hero.unit->CurrentAttrib());
            shot.SubAttrib = pool.GetAttrib(AttributeInfo::GetFullAttrib(7001, 0));
            shot.WeaponNum = 1;
            shot.Compute(soldier.unit.get(), pool.GetAttrib(soldier.unit->CurrentAttrib()), 0, std::nullopt);
        }
        if (f == 40) castSkill({FInt::Zero, FInt(3)}, {{AT::SkillAttack, 1000}});
        if (f == 50) castSkill({FInt(6), FInt(3)}, {{AT::SkillArmorBreak, 300}});
        if (f == 100) iron.attrib->FountainReply(false);
        if (f == 130) iron.attrib->FountainReply(true);

        // The frame: every role's unit and then its attributes, in creation order; then the volumes.
        for (auto& r : world.roles) {
            r->unit->FixedUpdate(Global::detalTime, r->ai);
            r->attrib->LogicUpdate();
        }
        volumes.FixedUpdate(Global::detalTime);
        BattleSession& session = BattleSession::Current();
        ++session.StepCount;

        Frame fr;
        std::vector<const Unit*> units;
        for (const auto& r : world.roles) units.push_back(r->unit.get());
        fr.hash = UnitTrace::FrameHash(units);
        Global::SetCombatTime(session.StepCount);
        fr.draws = session.random.DrawCount();
        fr.soldierHp = soldier.unit->CurrentAttrib()->GetFinalValue(AT::HP).ToDouble();
        fr.ironHp = iron.unit->CurrentAttrib()->GetFinalValue(AT::HP).ToDouble();
        fr.heroArmour = hero.unit->CurrentAttrib()->GetFinalValue(AT::ArmorHP).ToDouble();
        fr.soldierAngle = soldier.unit->Bounding->Angle();
        const ActionStatus* s = soldier.unit->GetActionStatus();
        const ActionStatus* h = hero.unit->GetActionStatus();
        fr.soldierVelocity = s->Velocity();
        fr.heroVelocity = h->Velocity();
        fr.soldierLash = s->lashTime;
        fr.heroLash = h->lashTime;
        fr.soldierStop = s->straightTime;
        fr.heroStop = h->straightTime;
        fr.soldierAction = s->ActiveAction()->id.str();
        fr.soldierDead = soldier.unit->Dead();
        fr.soldierDeadEnd = soldier.unit->DeadEnd();
        fr.soldierBody = soldier.unit->Bounding->Position();
        fr.volumes = volumes.Count();
        run.frames.push_back(fr);
        run.callsAt.push_back(world.services.calls.size());
    }
    run.calls = world.services.calls;
    run.deaths = deaths.deaths;
    return run;
}

size_t FirstFrame(const BattleRun& run, bool (*pred)(const Frame&)) {
    for (size_t f = 0; f < run.frames.size(); ++f)
        if (pred(run.frames[f])) return f;
    return run.frames.size();
}

TEST(HitScenarioTest, HitsDamageDeathReflectionAndRegenerationAsWorkedOutByHand) {
    const BattleRun run = Play(WarRoleOwn::RedTeam);
    const auto& F = run.frames;

    // Frame 12: the weapon volume's hit; no damage.
    EXPECT_EQ(F[11].soldierAngle, FInt::Zero);
    EXPECT_EQ(F[12].soldierAngle, FInt(180));
    EXPECT_EQ(F[12].soldierStop, FInt(50));
    EXPECT_EQ(F[12].soldierLash, FInt(150));
    EXPECT_EQ(F[12].soldierVelocity, Vector2d::zero());
    EXPECT_EQ(F[12].heroVelocity, Vector2d(FInt::Zero, FInt(-50) / FInt(100)));
    EXPECT_EQ(F[12].heroLash, FInt(80));
    EXPECT_EQ(F[12].soldierHp, 400.0);
    EXPECT_EQ(F[12].soldierAction, "N0000");

    // Frame 20: the skill's 150, the knock-back and the hit action.
    EXPECT_EQ(F[19].soldierHp, 400.0);
    EXPECT_NEAR(F[20].soldierHp, 250.0, 1e-9);
    EXPECT_EQ(F[20].soldierAction, "H0000");
    EXPECT_EQ(F[20].soldierVelocity, Vector2d(FInt::Zero, FInt(5)));
    EXPECT_EQ(F[20].soldierLash, FInt(150));
    EXPECT_EQ(F[20].soldierStop, FInt(50));
    EXPECT_EQ(F[20].heroStop, FInt(30));

    // Frame 30: the shot's draw, by an independent copy of the battle's sequence.
    BattleRandom replay(7);
    for (int i = 0; i < 3; ++i) replay.Next(0, 10);
    const int32_t r = replay.Next(0, 100);
    const double shot = (r < 5 ? 384.0 : 256.0) * 0.95;
    EXPECT_NEAR(F[30].soldierHp, 250.0 - shot, 1e-6);

    // Frame 40: the death, its payouts and broadcast; the show ends in frame 88, parked.
    EXPECT_FALSE(F[39].soldierDead);
    EXPECT_TRUE(F[40].soldierDead);
    EXPECT_EQ(run.deaths, std::vector<std::string>{"2<1"});
    const std::vector<std::string> atDeath(run.calls.begin() + static_cast<long>(run.callsAt[39]),
                                           run.calls.begin() + static_cast<long>(run.callsAt[40]));
    EXPECT_EQ(atDeath,
              (std::vector<std::string>{"AddCoin 1>2", "AddExp 1>2", "StopProtucts", "RoleOnDead 2"}));
    EXPECT_EQ(FirstFrame(run, [](const Frame& fr) { return fr.soldierDeadEnd; }), 88u);
    EXPECT_EQ(F[88].soldierBody, Vector2d(FInt(1000), FInt::Zero));
    const std::vector<std::string> atShowEnd(run.calls.begin() + static_cast<long>(run.callsAt[87]),
                                             run.calls.begin() + static_cast<long>(run.callsAt[88]));
    EXPECT_EQ(atShowEnd, (std::vector<std::string>{"ShowBox 0,3 2 0", "OneRoleDie 2"}));

    // Frame 50: the reflection.
    EXPECT_EQ(F[49].ironHp, 1500.0);
    EXPECT_NEAR(F[50].ironHp, 1200.0, 1e-9);
    EXPECT_EQ(F[49].heroArmour, 300.0);
    EXPECT_NEAR(F[50].heroArmour, 273.6, 1e-6);

    // Natural regeneration and the fountain on the combat clock.
    const std::pair<int, double> iron[] = {{59, 1200},  {60, 1205},  {89, 1205},  {90, 1210}, {99, 1210},
                                           {100, 1360}, {114, 1360}, {115, 1500}, {139, 1500}};
    for (const auto& [frame, hp] : iron) EXPECT_NEAR(F[frame].ironHp, hp, 1e-5) << "frame " << frame;

    // Draws: three at construction, the shot's from frame 30.
    for (int f = 0; f < kFrames; ++f) EXPECT_EQ(F[f].draws, f < 30 ? 3u : 4u) << "frame " << f;
    // Every volume ended.
    EXPECT_EQ(F.back().volumes, 0u);
}

TEST(HitScenarioTest, HashesDoNotDependOnTheRunTheLocalSideOrAnEarlierBattle) {
    const BattleRun first = Play(WarRoleOwn::RedTeam);
    const BattleRun again = Play(WarRoleOwn::RedTeam);
    const BattleRun otherSide = Play(WarRoleOwn::BlueTeam);
    ASSERT_EQ(first.frames.size(), static_cast<size_t>(kFrames));
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(first.frames[f].hash, again.frames[f].hash) << "frame " << f;
        ASSERT_EQ(first.frames[f].hash, otherSide.frames[f].hash) << "frame " << f;
        ASSERT_EQ(first.frames[f].draws, otherSide.frames[f].draws) << "frame " << f;
    }
    EXPECT_EQ(first.calls, otherSide.calls);
}

}  // namespace
}  // namespace naval
