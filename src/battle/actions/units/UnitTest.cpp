/*
 * Drives real units through a small fake battle and checks what the simulation, the state hash and
 * the view each see of them. UnitWorld.AddRole makes a fake role with its unit and initialises the
 * unit, unless the last argument is false; tests that pass false prepare the role first or look at
 * the bare constructor. The fake roles, controls, players and fades record the calls made on them,
 * and the tests compare those records. The hash tests write a field between two hashes and expect
 * a difference for simulation state and none for view state. Time passes only through Step, Steps
 * or a direct Update, so the waits are counted in steps.
 */
#include "battle/actions/units/Unit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/testing/BuffTestTable.h"
#include "battle/common/BattleRandom.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using testing::FakeUnitRole;
using testing::UnitWorld;

class UnitTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is constructed first and destroyed last: messages logged
    // while the world is set up or taken down still find it there.
    testing::LogCapture log;
    // The 7 seeds the battle random; the slot test below repeats the same draws from a generator
    // of its own with that seed.
    UnitWorld world{7};
};

// ---- Life cycle -----------------------------------------------------------------------------

TEST_F(UnitTest, UnitsDrawTheirAISlotsFromTheBattleRandomInConstructionOrder) {
    // A second generator with the world's seed predicts the slots. It is separate from the
    // battle's, so it may draw after the units are made; only the order of its own draws matters,
    // first a's, then b's.
    BattleRandom expected(7);
    FakeUnitRole& a = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    FakeUnitRole& b = world.AddRole(201, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    const int32_t first = expected.Next(0, 10);
    const int32_t second = expected.Next(0, 10);
    EXPECT_EQ(a.unit->m_pUnitAIIndex, first);
    EXPECT_EQ(b.unit->m_pUnitAIIndex, second);
    // Equal counts show that making the two roles took one draw each and nothing more. An extra
    // draw would shift every later result of the battle random.
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), expected.DrawCount());
    // An unclassified unit draws nothing.
    Unit none;
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), expected.DrawCount());
    EXPECT_EQ(none.MainType(), UnitMainType::None);
}

TEST_F(UnitTest, MainAndSubTypes) {
    FakeUnitRole& local = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, false);
    EXPECT_EQ(local.unit->SubType(), UnitSubType::OtherHero);  // constructed before it was marked
    local.protagonist = true;
    // A second unit over the same role reads the protagonist flag as it stands now, so it is
    // classed as the local hero.
    Unit mine(&local, 1003);
    EXPECT_EQ(mine.MainType(), UnitMainType::Hero);
    EXPECT_EQ(mine.SubType(), UnitSubType::LocalHero);
    FakeUnitRole& soldier = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {}, false);
    EXPECT_EQ(soldier.unit->MainType(), UnitMainType::Soldier);
    EXPECT_EQ(soldier.unit->SubType(), UnitSubType::Soldier);
    FakeUnitRole& monster = world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster, {}, false);
    EXPECT_EQ(monster.unit->MainType(), UnitMainType::Wild);
    EXPECT_EQ(monster.unit->SubType(), UnitSubType::Monster);
    // A table type of a structure makes an architecture even of a soldier or monster role.
    FakeUnitRole& tower = world.AddRole(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {}, false);
    EXPECT_EQ(tower.unit->MainType(), UnitMainType::Architecture);
    EXPECT_EQ(tower.unit->SubType(), UnitSubType::Tower);
    // A tower adds nothing to a shooter's reach, unlike the base below.
    EXPECT_EQ(tower.unit->HitRange, FInt::Zero);
    FakeUnitRole& base = world.AddRole(99, WarRoleOwn::BlueTeam, WarRoleType::Monster, {}, false);
    EXPECT_EQ(base.unit->MainType(), UnitMainType::Architecture);
    // Written as an FInt division, about 6.67, so that the expected value is rounded in the same
    // way as the unit's own.
    EXPECT_EQ(base.unit->HitRange, FInt(500) / FInt(75));
}

TEST_F(UnitTest, AUnitWithoutATableRowStaysUnclassifiedAndIsNotInitialised) {
    FakeUnitRole& r = world.AddRole(4242, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, false);
    // The constructor logs this: AddRole was told not to call Init, and Init is first called two
    // lines further down.
    EXPECT_TRUE(log.Has(LogType::Error, "单元[4242]数据出错"));
    EXPECT_EQ(r.unit->MainType(), UnitMainType::None);
    EXPECT_FALSE(r.unit->Init({}, true));
    // Init gives up before it makes an action status. A body that cannot be set up is a milder
    // failure: it also returns false, but the rest of Init still runs.
    EXPECT_EQ(r.unit->GetActionStatus(), nullptr);
}

TEST_F(UnitTest, CampsAreRelativeToTheLocalTeam) {
    FakeUnitRole& red = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    FakeUnitRole& blue = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    FakeUnitRole& wild = world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster);
    EXPECT_EQ(red.unit->Camp(), UnitCamp::SelfTeam);
    EXPECT_EQ(blue.unit->Camp(), UnitCamp::EnemyTeam);
    EXPECT_EQ(wild.unit->Camp(), UnitCamp::NeutralTeam);
    world.services.myTeam = WarRoleOwn::BlueTeam;
    // Init works the camp out again from the local side as it is now. Each unit is initialised at
    // its own position, so the camp is what changes.
    for (auto* r : {&red, &blue, &wild}) r->unit->Init(r->unit->Position, true);
    EXPECT_EQ(red.unit->Camp(), UnitCamp::EnemyTeam);
    EXPECT_EQ(blue.unit->Camp(), UnitCamp::SelfTeam);
    EXPECT_EQ(wild.unit->Camp(), UnitCamp::NeutralTeam);
    // The hash does not depend on the local team.
    StateHasher h1;
    // Red is EnemyTeam in this hash and SelfTeam in the next. Both are taken right after an Init
    // at the same position, so a camp that got into the hash would show as a difference.
    red.unit->Hash(h1);
    world.services.myTeam = WarRoleOwn::RedTeam;
    red.unit->Init(red.unit->Position, true);
    StateHasher h2;
    red.unit->Hash(h2);
    EXPECT_EQ(h1.Value(), h2.Value());
}

TEST_F(UnitTest, AFountainIsInvincibleAndInvisibleFromItsInit) {
    FakeUnitRole& f = world.AddRole(1, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    EXPECT_EQ(f.unit->SubType(), UnitSubType::Fountain);
    EXPECT_TRUE(f.unit->Invincible);
    EXPECT_TRUE(f.unit->Invisible->Invisible());
    EXPECT_TRUE(f.unit->Invisible->invisibleOnSkill);
    EXPECT_TRUE(f.unit->Invisible->invisibleOnGrass);
    // The two switches were set without going through the reporting path: the final state stays
    // false and the role is told of no change, although Invisible() already answers true.
    EXPECT_FALSE(f.unit->Invisible->FinalInvisibleState);
    EXPECT_TRUE(f.invisibleStates.empty());
}

TEST_F(UnitTest, InitSetsUpTheBodyFromTheAttributes) {
    testing::FakeUnitControl control;
    auto& r = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(4), FInt(5)}, false);
    // The control, the experience flag and the level must be on the role before Init, which reads
    // them.
    r.control = &control;
    r.hasExp = true;
    r.level = 3;
    // Subscribed before Init, because the events counted here are raised inside it.
    int levelUps = 0, outs = 0;
    r.unit->UnitLevelUp.Add([&] { ++levelUps; });
    r.unit->OutBattle.Add([&] { ++outs; });
    EXPECT_TRUE(r.unit->Init({FInt(4), FInt(5)}, true));
    BodyBehaviour* body = r.unit->Bounding;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Layer, PhysicsLayer::WarRoleHero);
    EXPECT_EQ(r.unit->Position, Vector2d(FInt(4), FInt(5)));  // made at startPos
    // Equality holds because this hero's mass is a whole number; a fraction would be cut off, as
    // the next test shows.
    EXPECT_EQ(body->Mass,
              r.attrib->GetAttribValue(AttribType::Current, AttributeTarget::Mass, ValueType::Final));
    EXPECT_EQ(body->RotationDelta, FInt(180));
    const FInt tableSpeed =
        r.attrib->GetAttribValue(AttribType::Current, AttributeTarget::MoveSpeed, ValueType::Final);
    EXPECT_GT(tableSpeed, FInt::Zero);
    // The control gets the table speed divided by 75, not the table speed itself.
    EXPECT_EQ(control.moveSpeed, tableSpeed / FInt(75));
    EXPECT_EQ(r.unit->Level(), 3);
    // Taking over level 3 raises one level-up event, not one for each level passed.
    EXPECT_EQ(levelUps, 1);
    EXPECT_EQ(r.unit->Quality(), 1);
    // Heading and body angle turn in opposite senses and are 90 degrees apart: a body angle of 0
    // gives a heading of 90, one of 30 gives 60.
    EXPECT_EQ(r.unit->Orientation, FInt(90) - body->Angle());
    EXPECT_EQ(r.unit->GetActionStatus()->ActiveAction()->id, "N0000");
    EXPECT_TRUE(r.unit->Buff->HasBuff(1000));  // a new hero's buff
    // Entering at peace raised the out-of-battle event, before the hero's buff was given.
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(r.unit->Buff->Count(), 1u);
}

TEST_F(UnitTest, MassIsTakenWholeAndAMissingSpeedCountsAsOne) {
    testing::FakeUnitControl control;
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, false);
    r.control = &control;
    // 27 / 10 is 2.7, which the body must take as 2: the fraction is dropped, not rounded to 3.
    r.attrib->SetCurrent(AttributeTarget::Mass, FInt(27) / FInt(10));
    // Zero is replaced by 1 before the division by 75, so the control gets 1 / 75 and the unit can
    // still move.
    r.attrib->SetCurrent(AttributeTarget::MoveSpeed, FInt::Zero);
    // Called without the rest of Init: it alone makes the body and passes the speed to the
    // control.
    ASSERT_TRUE(r.unit->CheckBodyComponent());
    EXPECT_EQ(r.unit->Bounding->Mass, FInt(2));
    EXPECT_EQ(control.moveSpeed, FInt::One / FInt(75));
}

TEST_F(UnitTest, InitReportsABodyItCannotSetUp) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {}, false);
    r.object = nullptr;  // no scene object: no body
    // A false result does not mean that nothing was done. The unit keeps its action status and
    // stays usable apart from the body.
    EXPECT_FALSE(r.unit->Init({}, true));
    EXPECT_TRUE(log.Has(LogType::Error, "单元[200]物理体设置失败"));
    EXPECT_NE(r.unit->GetActionStatus(), nullptr);  // the rest of Init ran
}

TEST_F(UnitTest, InitWithoutCreatMovesTheBodyToTheUnitsPosition) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(3), FInt(3)});
    ASSERT_EQ(r.unit->Bounding->Position(), Vector2d(FInt(3), FInt(3)));
    // The new unit's Position is still zero, while the body on the role's scene object stands at
    // (3, 3) from the first unit's Init.
    r.unit = std::make_unique<Unit>(&r, 201);  // a ship change's new unit
    EXPECT_TRUE(r.unit->Init({FInt(9), FInt(9)}, false));
    // With false, Init puts the body at the unit's own Position and merely records the given point
    // as startPos. The body therefore goes to zero and not to (9, 9); a caller who wants to keep
    // the place has to set Position before Init.
    EXPECT_EQ(r.unit->Bounding->Position(), Vector2d::zero());
    EXPECT_EQ(r.unit->startPos, Vector2d(FInt(9), FInt(9)));
}

TEST_F(UnitTest, SettingDeadRemovesEffectsButRunsNoDeathHandling) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    GameObject* effect = GameObject::Create("eff", r.object->transform());
    // The EffectDetection component is what marks a child for removal. The plain child has none
    // and must survive.
    effect->AddComponent<EffectDetection>();
    GameObject* plain = GameObject::Create("plain", r.object->transform());
    r.unit->SetDead(true);
    // The engine ticks before the children are counted, so that a removal left to the end of the
    // frame has been carried out.
    world.engine->Tick(0.0f);
    EXPECT_TRUE(r.unit->Dead());
    // SetDead changes the flag and clears the effects, but leaves the unit's state alone.
    EXPECT_EQ(r.unit->State(), UnitState::Normal);
    EXPECT_EQ(r.object->childCount(), 1u);
    EXPECT_EQ(r.object->child(0), plain);
}

TEST_F(UnitTest, WeaponAtkAndTheControlProperties) {
    auto& wild = world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster);
    EXPECT_FALSE(wild.unit->WeaponAtk());
    wild.unit->state = UnitState::Battle;
    // Being in battle is not enough for a wild unit: its weapon stays shut until WeaponOpenOnWild
    // is set.
    EXPECT_FALSE(wild.unit->WeaponAtk());
    wild.unit->WeaponOpenOnWild = true;
    EXPECT_TRUE(wild.unit->WeaponAtk());
    wild.unit->WeaponStopOnBuff = true;
    // A stop flag wins over the open flag. For the soldier below, whose weapon is open from the
    // start, one stop flag is likewise enough to shut it.
    EXPECT_FALSE(wild.unit->WeaponAtk());
    auto& s = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    EXPECT_TRUE(s.unit->WeaponAtk());
    s.unit->WeaponStopOnGrass = true;
    EXPECT_FALSE(s.unit->WeaponAtk());
    s.unit->WeaponStopOnGrass = false;
    s.unit->Dizzy = true;
    // Dizziness takes away Control() but not CanControl(), so the two are not interchangeable.
    EXPECT_FALSE(s.unit->Control());
    EXPECT_TRUE(s.unit->CanControl());
    s.unit->SetImmuneHurt(true);
    EXPECT_FALSE(s.unit->CanHurt());
    // Immunity to hurt does not change this answer, yet GetFireTargetList leaves an immune unit
    // out, as the fire target test shows.
    EXPECT_TRUE(s.unit->CanSearchByWeapon());
}

TEST_F(UnitTest, ReSetDetachesTheOldUnit) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    int ship = 0, moves = 0, outs = 0;
    r.unit->ChangeShipEvent.Add([&] { ++ship; });
    r.unit->MoveEvent.Add([&] { ++moves; });
    r.unit->OutBattle.Add([&] { ++outs; });
    // The unit has to be in battle, so that ReSet has a way back to peace to go.
    r.unit->SetBattleState();
    r.unit->Dizzy = true;
    r.unit->ForceTargetList.push_back(r.unit.get());
    testing::BuffTestTable buffs;
    buffs.AddTriggerProbe(64, -1);
    buffs.Install();
    // Added while the unit is in battle, so the probe waits for the end of the battle. Buff 9064
    // is the sign that it has fired, and the check below makes sure that it has not done so yet.
    buffs.AddProbes(*r.unit);
    ASSERT_FALSE(r.unit->Buff->HasBuff(9064));
    r.unit->ReSet();
    // The ship change is still announced to its subscriber, while the out-of-battle subscriber
    // hears nothing of the return to peace that follows.
    EXPECT_EQ(ship, 1);
    EXPECT_EQ(outs, 0);  // its subscribers were dropped first
    EXPECT_EQ(r.unit->State(), UnitState::Normal);
    EXPECT_FALSE(r.unit->Dizzy);
    EXPECT_TRUE(r.unit->ForceTargetList.empty());
    EXPECT_EQ(r.unit->WarRole(), nullptr);
    EXPECT_EQ(r.unit->GetActionStatus(), nullptr);
    // The new hero's buff is gone after the reset.
    EXPECT_FALSE(r.unit->Buff->HasBuff(1000));
    // Back at peace: the waiting out-of-battle buff fired.
    EXPECT_TRUE(r.unit->Buff->HasBuff(9064));
    // The unit has no role and no action status by now. The call must still work, and the old
    // subscriber must not hear of it.
    r.unit->AStarPathMove();
    EXPECT_EQ(moves, 0);
}

TEST_F(UnitTest, TheHashSeesSimulationStateOnly) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    // Each call starts a new hasher, so two results differ only if the unit's own hashed values
    // do.
    const auto hash = [&] {
        StateHasher h;
        r.unit->Hash(h);
        return h.Value();
    };
    const uint64_t h0 = hash();
    // View fields do not count.
    r.unit->prePosition = Vector2d(FInt(3), FInt(3));
    r.unit->lastOffset = Vector2d(FInt(1), FInt(1));
    r.unit->animSpeed = 3.0f;
    r.unit->toPlayAnim = !r.unit->toPlayAnim;
    r.unit->camp = UnitCamp::EnemyTeam;
    EXPECT_EQ(hash(), h0);
    // Simulation fields do.
    const auto changes = [&](auto&& change, auto&& undo, const char* what) {
        // The undo is checked as well as the change: returning to h0 shows that the hash depends
        // on the present values, and that no kept part of it is left over from the changed state.
        change();
        EXPECT_NE(hash(), h0) << what;
        undo();
        EXPECT_EQ(hash(), h0) << what;
    };
    // Zero is the value to go back to, because the role was added at the origin.
    changes([&] { r.unit->Position.x = FInt(2); }, [&] { r.unit->Position.x = FInt::Zero; }, "position");
    const FInt o = r.unit->Orientation;
    changes([&] { r.unit->Orientation = FInt(7); }, [&] { r.unit->Orientation = o; }, "heading");
    // The field is written directly, without SetBattleState, so that the state alone changes and
    // no event or timer comes with it.
    changes([&] { r.unit->state = UnitState::Battle; }, [&] { r.unit->state = UnitState::Normal; }, "state");
    changes([&] { r.unit->peaceTime = FInt(5); }, [&] { r.unit->peaceTime = FInt::Zero; }, "peace");
    changes([&] { r.unit->Dizzy = true; }, [&] { r.unit->Dizzy = false; }, "flag");
    const int32_t level = r.unit->level;
    changes([&] { r.unit->level = level + 9; }, [&] { r.unit->level = level; }, "level");
    const int32_t slot = r.unit->m_pUnitAIIndex;
    changes([&] { r.unit->m_pUnitAIIndex = slot + 1; }, [&] { r.unit->m_pUnitAIIndex = slot; }, "slot");
    changes([&] { r.unit->curFloatV = FInt(1); }, [&] { r.unit->curFloatV = FInt::Zero; }, "float");
    changes([&] { r.unit->GetActionStatus()->actionTime += 1; },
            [&] { r.unit->GetActionStatus()->actionTime -= 1; }, "action time");
    changes([&] { r.unit->Invisible->invisibleOnSkill = true; },
            [&] { r.unit->Invisible->invisibleOnSkill = false; }, "invisible");
    changes([&] { r.unit->Grass->isWork = true; }, [&] { r.unit->Grass->isWork = false; }, "grass");
    changes([&] { r.unit->ForceTargetList.push_back(r.unit.get()); },
            [&] { r.unit->ForceTargetList.clear(); }, "targets");
}

// The unit keeps its grass and invisibility modules' hashes in its own lines: every write to a
// hashed field of a module reaches the hash, and so does a module put in the place of one whose
// hash was kept (it starts over, whatever its address).
TEST_F(UnitTest, TheKeptHashesOfTheModulesFollowTheirWritesAndNewModules) {
    // One write that must reach the hash, with the name to show when it does not.
    struct Case {
        const char* what;
        // The optional first function prepares the unit before the first hash. The cases that
        // replace a module need it: they set a flag that a new module has cleared, since otherwise
        // the old and the new module would hold equal values and the hash would rightly stay the
        // same.
        std::function<void(Unit&)> before, write;
    } cases[] = {
        {"the grass patch", {}, [](Unit& u) { u.Grass->InGrass = true; }},
        {"the grass work time", {}, [](Unit& u) { u.Grass->grassWorkTime += FInt::One; }},
        {"the hiding in grass", {}, [](Unit& u) { u.Grass->isWork = true; }},
        {"a battle in grass", {}, [](Unit& u) { u.Grass->inGrassBattle = true; }},
        {"skill invisibility", {}, [](Unit& u) { u.Invisible->invisibleOnSkill = true; }},
        {"grass invisibility", {}, [](Unit& u) { u.Invisible->invisibleOnGrass = true; }},
        {"the final invisibility", {}, [](Unit& u) { u.Invisible->FinalInvisibleState = true; }},
        {"a new grass module", [](Unit& u) { u.Grass->isWork = true; },
         [](Unit& u) { u.Grass = std::make_unique<GrassModule>(&u); }},
        {"a new invisibility module", [](Unit& u) { u.Invisible->invisibleOnSkill = true; },
         [](Unit& u) { u.Invisible = std::make_unique<InvisibleModule>(&u); }},
        {"the modules made again", [](Unit& u) { u.Grass->InGrass = true; }, [](Unit& u) { u.AddModules(); }},
        {"no grass module", {}, [](Unit& u) { u.Grass.reset(); }},
    };
    for (const Case& c : cases) {
        // A new role for each case, so that no earlier write is left in the unit under test.
        auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
        Unit& unit = *r.unit;
        // Calling an empty std::function would throw, and most cases have nothing to prepare.
        if (c.before) c.before(unit);
        const auto hash = [&unit](StateHasher& h) { unit.Hash(h); };
        // A fatal failure inside a helper returns from the helper alone; the macro makes it end
        // the test here too.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, [&] { c.write(unit); }));
    }
}

// A unit at peace with empty lists adds its last values as kept zeros: whatever it holds and
// wherever its hash starts, an untapped hash is the one the tapped walk gives value by value.
TEST_F(UnitTest, TheRestOfTheWalkHashesAsItsValuesAtEveryPlace) {
    struct Case {
        const char* what;
        // Receives the unit to change and an enemy hero to put in its target lists.
        std::function<void(Unit&, Unit*)> set;
    } cases[] = {
        {"at peace with empty lists", [](Unit&, Unit*) {}},
        {"a peace timer running", [](Unit& u, Unit*) { u.peaceTime = FInt(2); }},
        {"a skill kept from the ban", [](Unit& u, Unit*) { u.NoBanSkills.push_back(7); }},
        {"a fire target", [](Unit& u, Unit* o) { u.FireTargetList.push_back(o); }},
        {"a forced target", [](Unit& u, Unit* o) { u.ForceTargetList.push_back(o); }},
        {"a focus group", [](Unit& u, Unit* o) { u.nowTargets.push_back(o); }},
        {"a duel", [](Unit& u, Unit* o) { u._dueList.push_back(o); }},
    };
    // The first case leaves the unit as it is, with its last values all zero. Each of the others
    // makes one timer or list non-zero, so the walk can no longer treat that whole stretch as
    // zeros.
    for (const Case& c : cases) {
        auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
        auto& other = world.AddRole(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero);
        c.set(*r.unit, other.unit.get());
        testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.what, [&](StateHasher& h) { r.unit->Hash(h); });
    }
}

// A body at rest at peace with empty lists adds its pose as terms kept with its values: a change
// of any of them between two hashes at the same place, and a body set moving, reach the hash.
TEST_F(UnitTest, EveryValueOfABodyAtRestReachesTheHash) {
    struct Case {
        const char* what;
        // Each write changes one value of the pose, one component of the velocity or the peace
        // timer, so a value missing from the hash is named by its case.
        std::function<void(Unit&)> write;
    } cases[] = {
        {"the unit's position", [](Unit& u) { u.Position.x += FInt(1); }},
        {"the unit's position across", [](Unit& u) { u.Position.y += FInt(1); }},
        {"its heading", [](Unit& u) { u.Orientation += FInt(5); }},
        {"the body's position", [](Unit& u) { u.Bounding->SetPosition(Vector2d(FInt(4), FInt::Zero)); }},
        {"the body's position across",
         [](Unit& u) { u.Bounding->SetPosition(Vector2d(FInt::Zero, FInt(4))); }},
        {"the body's angle", [](Unit& u) { u.Bounding->SetAngle(FInt(33)); }},
        {"the body's height", [](Unit& u) { u.Bounding->fsTransform2D()->offsetY = FInt(1); }},
        {"the body set moving", [](Unit& u) { u.Bounding->SetVelocity(Vector2d(FInt(1), FInt::Zero)); }},
        {"the body set moving across",
         [](Unit& u) { u.Bounding->SetVelocity(Vector2d(FInt::Zero, FInt(1))); }},
        {"a peace timer running", [](Unit& u) { u.peaceTime = FInt(2); }},
    };
    for (const Case& c : cases) {
        auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
        Unit& unit = *r.unit;
        ASSERT_NE(unit.Bounding, nullptr);
        // The writes below go through the body and its transform without checking them, so a
        // missing one must end the test first.
        ASSERT_NE(unit.Bounding->fsTransform2D(), nullptr);
        // The body has to be at rest before the first hash. The kept terms apply to that state,
        // and the cases that set it moving need a standstill to differ from.
        unit.Bounding->SetVelocity(Vector2d::zeroVector);
        const auto hash = [&unit](StateHasher& h) {
            // One value goes in ahead of the unit, so its terms are tested away from the start of
            // the hasher. It is the same in both hashes, so it cannot cause a difference itself.
            h.Add(uint64_t{5});
            unit.Hash(h);
        };
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, [&] { c.write(unit); }));
    }
}

// ---- Hooks ---------------------------------------------------------------------------

TEST_F(UnitTest, AnimationsPlayOnEveryPlayerWithTheirBlend) {
    testing::FakeAnimationPlayer p1, p2;
    p1.AddClip("idle");
    p1.AddClip("run", 2.0f);
    p2.AddClip("idle");  // no run clip: that player is skipped
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, false);
    // The players are attached before Init, so its requests find them at once; the next test
    // covers players that come later.
    r.players = {&p1, &p2};
    r.unit->Init({}, true);
    // The group change and Init's own request both start idle; idle never cross-fades.
    EXPECT_EQ(p1.calls, (std::vector<std::string>{"Play idle", "Play idle"}));
    EXPECT_EQ(p2.calls, (std::vector<std::string>{"Play idle", "Play idle"}));
    // Counted after Init, so the comparison further down covers just the animation played in
    // between.
    const uint64_t draws = BattleSession::Current().random.DrawCount();
    r.unit->PlayAction("N0010");  // blend 100 ms, 600 ms of 100 % of a 2 s clip
    // The action's blend of 100 ms reaches the player in seconds, as 0.1.
    EXPECT_EQ(p1.calls.back(), "CrossFade run " + std::to_string(0.1f));
    // Still the two idle calls from Init: without the clip this player gets no request at all, and
    // the error names role, action and clip.
    EXPECT_EQ(p2.calls.size(), 2u);
    EXPECT_TRUE(log.Has(LogType::Error, "Fail to change animation: 1003/N0010/run"));
    // The clip is sped up to fit its slot: 2 s is 2000 ms, and 2000 / 600 gives about 3.33 times
    // normal speed.
    EXPECT_FLOAT_EQ(p1.clips["run"]->speed(), 2.0f * 100.0f * 10.0f / 600.0f);
    EXPECT_FLOAT_EQ(p1.clips["run"]->normalizedTime, 0.0f);
    // The request counts as done although one of the two players had no such clip.
    EXPECT_FALSE(r.unit->toPlayAnim);
    // The view's slot pick never draws from the battle random.
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), draws);
    // The hit stop holds the pose.
    r.unit->GetActionStatus()->SetStraightTime(100, true);
    // The pose is held by a very low speed, not by a speed of zero.
    EXPECT_FLOAT_EQ(p1.clips["run"]->speed(), 0.001f);
}

TEST_F(UnitTest, AnAnimationRequestWaitsForItsPlayers) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    EXPECT_TRUE(r.unit->toPlayAnim);  // no players yet
    testing::FakeAnimationPlayer p;
    p.AddClip("idle");
    r.players = {&p};
    // The request made by Init is still pending, and the next Update hands it to the player that
    // has arrived since.
    r.unit->Update(Global::detalTime);
    EXPECT_EQ(p.calls, std::vector<std::string>{"Play idle"});
    EXPECT_FALSE(r.unit->toPlayAnim);
}

TEST_F(UnitTest, SkillsPlayTheirActionsAndReportTheirPress) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    std::vector<std::pair<int, int>> pressed;
    r.unit->ProcessSkillEvent.Add([&](int32_t id, int32_t stage) { pressed.push_back({id, stage}); });
    r.unit->ProcessSkill(2010, 1);
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{2010, 1}}));
    // The test needs just a distinct non-null address, to see that PlaySkill keeps the pointer it
    // is given. There is no SkillItem behind it, so it must not be read through.
    auto* item = reinterpret_cast<SkillItem*>(&r);
    r.unit->PlaySkill(item, "K0001", nullptr);
    EXPECT_EQ(r.unit->GetActionStatus()->skillItem, item);
    EXPECT_EQ(r.unit->GetActionStatus()->ActiveAction()->id, "K0001");
    r.unit->PlayAction("");
    EXPECT_EQ(r.unit->GetActionStatus()->ActiveAction()->id, "K0001");
    // The unit serves as its own target, which spares a second role.
    r.unit->OnHitTarget(r.unit.get());
    EXPECT_EQ(r.unit->HitTarget(), r.unit.get());
    r.unit->PlayAction("N0000");
    EXPECT_EQ(r.unit->HitTarget(), nullptr);  // the action start clears it
}

TEST_F(UnitTest, TheMaxAttackRangeTestIsStrict) {
    auto& shooter = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    auto& base = world.AddRole(99, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(10), FInt(0)});
    // The target's hit range adds to the reach. With the base 10 away and a hit range of about
    // 6.67, this range of about 3.33 makes the sum exactly 10, which is not yet in range; the
    // smallest increase below tips it.
    shooter.maxAttackRange = FInt(10) - base.unit->HitRange;
    EXPECT_FALSE(shooter.unit->IsTargetInMaxAttackRange(base.unit.get()));
    shooter.maxAttackRange = shooter.maxAttackRange + FInt::EN4;
    EXPECT_TRUE(shooter.unit->IsTargetInMaxAttackRange(base.unit.get()));
}

TEST_F(UnitTest, FireTargetListsFollowVisionAndTheShootersKind) {
    auto& tower = world.AddRole(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {});
    auto& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    auto& enemyTower = world.AddRole(100, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(0)});
    auto& wild = world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(2), FInt(0)});
    auto& hidden = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(3), FInt(0)});
    auto& far = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(30), FInt(0)});
    auto& immune = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(1)});
    auto& plain = world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(2), FInt(2)});
    // Hidden from a skill's invisibility but still named in the vision list, so it is the
    // shooter's own test that has to sort it out.
    hidden.unit->Invisible->ProcessInvisible(true, 100);
    immune.unit->SetImmuneHurt(true);
    // The order is deliberate: plain stands about 2.8 away and comes before the tower at 1, so a
    // list sorted by distance would fail. The last entry, 99, is the index of no role and has to
    // be skipped.
    world.services.seen[WarRoleOwn::RedTeam] = {plain.index, enemyTower.index, wild.index, hidden.index,
                                                far.index,   immune.index,     99};
    tower.maxAttackRange = FInt(10);
    hero.maxAttackRange = FInt(10);
    // A tower takes the invisible soldier but neither the enemy tower nor the wild monster. The
    // soldier 30 away is beyond its range of 10, and the immune one is left out.
    EXPECT_EQ(tower.unit->GetFireTargetList(), (std::vector<Unit*>{plain.unit.get(), hidden.unit.get()}));
    // From the same vision list a hero takes the tower and the monster, but not the invisible
    // soldier. The far and the immune soldiers are left out here too.
    EXPECT_EQ(hero.unit->GetFireTargetList(),
              (std::vector<Unit*>{plain.unit.get(), enemyTower.unit.get(), wild.unit.get()}));
}

// ---- Grass and invisibility -------------------------------------------------------------------------------

TEST_F(UnitTest, InvisibilityReportsItsChanges) {
    auto& r = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto* fade = r.object->AddComponent<testing::FakeModelInvisible>();
    r.unit->Invisible->ProcessInvisible(true, 3000);
    EXPECT_TRUE(r.unit->Invisible->Invisible());
    EXPECT_EQ(fade->sameTeam, 1.0f);
    // Two entries for one change: one reports the changed state, the other is the notice that each
    // call gives. Repeating the call below therefore adds one entry, and ending the invisibility
    // adds two.
    EXPECT_EQ(r.invisibleStates, (std::vector<bool>{true, true}));
    r.unit->Invisible->ProcessInvisible(true, 3000);  // fades and tells again; no second report
    EXPECT_EQ(r.invisibleStates, (std::vector<bool>{true, true, true}));
    r.unit->Invisible->ProcessInvisible(false, 500);
    EXPECT_FALSE(r.unit->Invisible->Invisible());
    EXPECT_EQ(r.invisibleStates, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(r.weaponTips, 1);
    // The repeated call starts the fade again, although the unit was already invisible.
    EXPECT_EQ(fade->calls, (std::vector<std::string>{"in 3000", "in 3000", "out 500"}));
    EXPECT_TRUE(log.Has(LogType::Log, "当前单位进入技能隐身状态--"));
    EXPECT_TRUE(log.Has(LogType::Log, "当前单位取消技能隐身状态"));
    // A dead unit stays invisible; its fade stops.
    r.unit->Invisible->ProcessInvisible(true, 100);
    r.unit->Invisible->OnDead();
    EXPECT_TRUE(r.unit->Invisible->Invisible());
    EXPECT_EQ(fade->calls.back(), "stop");
}

// A drawn model without its fade is a fault of its prefab; a battle nobody draws has no models'
// looks at all, and says nothing. The unit hides either way.
TEST_F(UnitTest, AModelWithoutAFadeIsReportedWhereItIsDrawnAndStillInvisible) {
    for (const bool drawn : {false, true}) {  // headless first: the log keeps every line
        SCOPED_TRACE(drawn ? "drawn" : "headless");
        auto& r = world.AddRole(drawn ? 200 : 201, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
        r.drawn = drawn;
        r.unit->Invisible->ProcessInvisible(true, 100);
        // The same check works both ways: the error must be there for the drawn model and missing
        // for the headless one.
        EXPECT_EQ(log.Has(LogType::Error, "当前模型无对应隐身设置"), drawn);
        EXPECT_TRUE(r.unit->Invisible->Invisible());
        EXPECT_EQ(r.invisibleStates.back(), true);
    }
}

TEST_F(UnitTest, AUnitAtPeaceInABushHidesAndHoldsFireUntilBattle) {
    auto& r = world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    const auto hidden = [&] { return r.unit->Invisible->invisibleOnGrass; };
    EXPECT_FALSE(r.unit->Grass->EnterGrass(nullptr));  // no patch, no entry
    // Leaving without having entered must do no harm.
    r.unit->Grass->ExitGrass();
    // Longer than the wait for hiding, so it shows that peace alone does not hide a unit outside a
    // patch.
    world.Steps(40);
    EXPECT_FALSE(r.unit->Grass->isWork);
    EXPECT_FALSE(r.unit->WeaponStopOnGrass);
    // In a patch, 1000 ms of peace hide the unit and hold its weapon.
    r.unit->Grass->InGrass = true;
    // A step is about a thirtieth of a second: 29 steps make about 967 ms, still short of the
    // wait, and the one after them completes the 1000 ms.
    world.Steps(29);
    EXPECT_FALSE(r.unit->WeaponStopOnGrass);
    EXPECT_FALSE(hidden());
    world.Step();
    EXPECT_TRUE(r.unit->WeaponStopOnGrass);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(r.unit->Invisible->Invisible());
    EXPECT_EQ(r.invisibleStates.back(), true);
    // Battle shows it at once and frees the weapon.
    r.unit->SetBattleState();
    world.Step();
    EXPECT_FALSE(r.unit->WeaponStopOnGrass);
    EXPECT_FALSE(hidden());
    // Remembers that the unit fought inside the bush; it is cleared again once the unit is back at
    // peace and hidden.
    EXPECT_TRUE(r.unit->Grass->inGrassBattle);
    // About five seconds without a new fight, enough for the battle state to run out.
    world.Steps(150);
    EXPECT_TRUE(r.unit->WeaponStopOnGrass);  // out of battle in the bush: at once
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(r.unit->Grass->inGrassBattle);
    // Leaving the bush ends the hiding; a skill's invisibility is another switch and stays.
    r.unit->Invisible->ProcessInvisible(true, 100);
    r.unit->Grass->ExitGrass();
    EXPECT_FALSE(r.unit->Grass->InGrass);
    EXPECT_FALSE(r.unit->WeaponStopOnGrass);
    EXPECT_FALSE(hidden());
    EXPECT_TRUE(r.unit->Invisible->invisibleOnSkill);
    // Twice the wait for hiding: once the unit is out of the patch, peace no longer brings the
    // invisibility back.
    world.Steps(60);
    EXPECT_FALSE(hidden());
}

}  // namespace
}  // namespace naval
