// Hit volumes: the check schedule, delays and expiry, hit limits, the races,
// the path, shapes that cannot be measured, owners that leave, the manager's
// pass; then what a hit does: the hit record, recoil and hit stop, knock-back
// turned into the victim's frame, height records, hit actions and knock-up.

#include "battle/actions/hits/HitDefinition.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using TAction::HitDefnitionFramType;
using TAction::RaceType;

class HitVolumeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The hero aims from where the soldier stands (the skill module sets this when a skill is pressed).
        hero.unit->SkillPos = {FInt::Zero, FInt(3)};
        hero.unit->SkillOrientation = FInt::Zero;
    }
    HitDefinitionManager& Manager() { return HitDefinitionManager::Instance(); }
    // One pass of the manager (the units are not stepped).
    void Pass() { Manager().FixedUpdate(Global::detalTime); }
    HitDefinition* Make(const TAction::AttackDef& def, Unit* owner = nullptr) {
        return Manager().Create(def, owner != nullptr ? owner : hero.unit.get(), nullptr, nullptr);
    }
    // A box of 4 x 4 world units, enough to cover a unit standing at the aim point.
    std::unique_ptr<TAction::AttackDef> BigBox(int32_t durationMs = 300, int32_t hitCount = 1) {
        return testing::Box(400, 100, 400, durationMs, hitCount);
    }

    testing::LogCapture log;
    testing::UnitWorld world{7};
    testing::FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    testing::FakeUnitRole& soldier =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::Zero, FInt(3)});
};

TEST_F(HitVolumeTest, ChecksAreSpreadOverTheDurationAndTheVolumeEndsAfterIt) {
    // Check i at i x 100 ms runs in the first frame whose end passes it; the frame's 33.33 ms
    // is a hair long (raw 143165577), so frame 2 already ends past 100 ms.
    auto def = BigBox(500, 5);
    HitDefinition* v = Make(*def);
    ASSERT_NE(v, nullptr);
    std::vector<int> checkFrames;
    int endFrame = -1;
    for (int f = 0; f < 20 && endFrame < 0; ++f) {
        const int before = v->hitSucessCount;
        Pass();
        if (v->hitSucessCount > before) checkFrames.push_back(f);
        if (v->outofDate) endFrame = f;
    }
    EXPECT_EQ(checkFrames, (std::vector<int>{0, 2, 5, 8, 11}));
    // Active while its active time is at most 0.5 s: 15 frames are 0.5000000016 s.
    EXPECT_EQ(endFrame, 15);
    EXPECT_EQ(Manager().Count(), 0u);
    EXPECT_EQ(v->lastHitCount, 5);
}

TEST_F(HitVolumeTest, ADelayHoldsTheFirstCheckBack) {
    struct Row {
        int delay;
        int firstCheck;
    };
    for (const Row row : {Row{0, 0}, Row{100, 2}, Row{34, 1}}) {
        SCOPED_TRACE(row.delay);
        auto def = BigBox();
        def->delay = row.delay;
        HitDefinition* v = Make(*def);
        int first = -1;
        for (int f = 0; f < 10 && first < 0; ++f) {
            Pass();
            if (v->hitSucessCount > 0) first = f;
        }
        EXPECT_EQ(first, row.firstCheck);
        Manager().Clear();
    }
}

TEST_F(HitVolumeTest, LimitsOnHitsEndOrSpareTheVolume) {
    testing::FakeUnitRole& second =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::One, FInt(3)});
    testing::FakeUnitRole& third =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(-1), FInt(3)});
    struct Row {
        const char* name;
        int duration, hitCount, passNum, maxHitCount, ownerActionChange;
        int hitsOfFirst;  // of the soldier
        int totalHits;
        int endFrame;
    };
    const Row rows[] = {
        {"no limit: every check hits everyone", 300, 3, -1, -1, 0, 3, 9, 9},
        {"once per target", 300, 3, 1, -1, 0, 1, 3, 9},
        {"twice per target", 300, 3, 2, -1, 0, 2, 6, 9},
        {"a check hitting three passes a limit of two; the next frame ends it", 300, 3, -1, 2, 0, 1, 3, 1},
        {"ends at its first active frame without a check", 300, 3, -1, -1, 1, 0, 0, 0},
        {"no checks at all", 300, 0, -1, -1, 0, 0, 0, 9},
        {"no duration: every check in the first frame, ended in the second", 0, 3, -1, -1, 0, 3, 9, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto def = BigBox(row.duration, row.hitCount);
        def->passNum = row.passNum;
        def->maxHitCount = row.maxHitCount;
        def->ownerActionChange = row.ownerActionChange;
        HitDefinition* v = Make(*def);
        int endFrame = -1;
        for (int f = 0; f < 20 && endFrame < 0; ++f) {
            Pass();
            if (v->outofDate) endFrame = f;
        }
        EXPECT_EQ(endFrame, row.endFrame);
        EXPECT_EQ(v->hitSucessCount, row.totalHits);
        if (row.passNum >= 1) {
            EXPECT_EQ(v->PassedCount(soldier.unit.get()), row.hitsOfFirst);
            EXPECT_EQ(v->PassedCount(second.unit.get()), row.hitsOfFirst);
            EXPECT_EQ(v->PassedCount(third.unit.get()), row.hitsOfFirst);
        }
        Manager().Clear();
    }
}

TEST_F(HitVolumeTest, TheRaceChoosesTheCandidates) {
    testing::FakeUnitRole& mate =
        world.AddRole(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt::One, FInt(3)});
    testing::FakeUnitRole& tower =
        world.AddRole(102, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(-1), FInt(3)});
    testing::FakeUnitRole& wild =
        world.AddRole(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt::Zero, FInt(4)});
    // The hero stands inside its own box too.
    hero.unit->SkillPos = {FInt::Zero, FInt(2)};
    hero.unit->Invincible = true;
    struct Row {
        RaceType race;
        std::vector<Unit*> hit;
    };
    const Row rows[] = {
        {RaceType::Enemy, {soldier.unit.get(), wild.unit.get()}},
        {RaceType::TeamMember, {mate.unit.get()}},
        {RaceType::Self, {hero.unit.get()}},
        {RaceType::Parent, {}},
        {RaceType::Child, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.race));
        auto def = testing::Box(800, 100, 800);
        def->race = row.race;
        def->passNum = 5;
        HitDefinition* v = Make(*def);
        Pass();
        std::vector<Unit*> hit;
        for (Unit* u :
             {hero.unit.get(), soldier.unit.get(), mate.unit.get(), tower.unit.get(), wild.unit.get()})
            if (v->PassedCount(u) > 0) hit.push_back(u);
        EXPECT_EQ(hit, row.hit);
        Manager().Clear();
    }
}

TEST_F(HitVolumeTest, ThePathMovesTheVolumeAndItStaysOnItsLastNode) {
    // Half way through its life it reaches 6 units ahead and stays there.
    auto def = testing::Box(10, 10, 10, 300, 1);
    testing::AddNode(*def, 0, 0, 0, 0);
    testing::AddNode(*def, 50, 0, 0, 600);
    hero.unit->SkillPos = {FInt(10), FInt(10)};
    hero.unit->SkillOrientation = FInt(90);  // ahead is +x
    HitDefinition* v = Make(*def);
    EXPECT_EQ(v->nowPos, Vector2d(FInt(10), FInt(10)));
    // The ratio of frame f is f x 33.33 / 300 x 100 percent.
    const double want[] = {0.0, 1.3333333, 2.6666667, 4.0, 5.3333333, 6.0, 6.0, 6.0, 6.0};
    for (int f = 0; f < 9; ++f) {
        Pass();
        EXPECT_NEAR(v->nowPos.x.ToDouble(), 10.0 + want[f], 1e-6) << "frame " << f;
        EXPECT_NEAR(v->nowPos.y.ToDouble(), 10.0, 1e-6) << "frame " << f;
        EXPECT_EQ(v->cacheTransform.Position, v->nowPos);
    }
    Manager().Clear();
    // A node after the first with ratio 0 ends the path: the volume stays on node 0.
    auto stay = testing::Box(10, 10, 10, 300, 1);
    testing::AddNode(*stay, 0, 0, 0, 300);
    testing::AddNode(*stay, 0, 0, 0, 900);
    HitDefinition* s = Make(*stay);
    for (int f = 0; f < 5; ++f) {
        Pass();
        EXPECT_EQ(s->nowPos, Vector2d(FInt(13), FInt(10))) << "frame " << f;
    }
}

TEST_F(HitVolumeTest, ShapesThatCannotBeMeasuredAreSkippedWithALogLine) {
    auto none = BigBox();
    none->attackType.reset();
    auto mismatched = BigBox();
    mismatched->attackType = std::make_unique<TAction::FrameCylinder>();
    auto unknown = BigBox();
    unknown->framType = static_cast<HitDefnitionFramType>(7);
    for (TAction::AttackDef* def : {none.get(), mismatched.get(), unknown.get()}) {
        testing::LogCapture rowLog;
        EXPECT_EQ(Make(*def), nullptr);
        EXPECT_TRUE(rowLog.Has(LogType::Warning, "攻击框无法测量"));
        EXPECT_EQ(Manager().Count(), 0u);
        // Through the action machine: the attack start reports the failure.
        EXPECT_FALSE(hero.unit->GetActionStatus()->CreateHitDefine(*def));
    }
    auto kept = BigBox();
    EXPECT_TRUE(hero.unit->GetActionStatus()->CreateHitDefine(*kept));
    EXPECT_EQ(Manager().Count(), 1u);
    // The attack event reports what happened: a missing record, an attack that could not start.
    ActionStatus* status = hero.unit->GetActionStatus();
    TAction::Event event;
    event.EventType(TAction::EventType::AttackDef);
    TAction::AttackDef& carried =
        *static_cast<TAction::EventAttackDef*>(event.eventDetailData.get())->attackDef;
    EXPECT_FALSE(status->TriggerEvent(event, FInt(33)));  // made in code: no shape record yet
    carried.FramType(HitDefnitionFramType::CuboidType);
    EXPECT_TRUE(status->TriggerEvent(event, FInt(33)));
    event.eventDetailData.reset();
    EXPECT_FALSE(status->TriggerEvent(event, FInt(33)));
}

TEST_F(HitVolumeTest, ACandidateWithoutAnActionIsPassedOverWithALogLine) {
    testing::FakeUnitRole& bare =
        world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt::One, FInt(3)});
    bare.unit->m_ActionStatus.reset();
    auto def = BigBox();
    def->passNum = 3;
    HitDefinition* v = Make(*def);
    Pass();
    EXPECT_EQ(v->PassedCount(soldier.unit.get()), 1);
    EXPECT_EQ(v->PassedCount(bare.unit.get()), 0);
    EXPECT_TRUE(log.Has(LogType::Warning, "攻击框的目标没有动作，已跳过: [role3_200]"));
}

TEST_F(HitVolumeTest, AVolumeWhoseOwnerLeftTheBattleOrChangedShipEndsWithoutHitting) {
    auto def = BigBox(300, 3);
    def->delay = 50;
    HitDefinition* gone = Make(*def);
    world.services.roles.erase(hero.index);
    Pass();
    Pass();
    EXPECT_TRUE(gone->outofDate);
    EXPECT_EQ(gone->hitSucessCount, 0);
    world.services.roles[hero.index] = &hero;
    HitDefinition* replaced = Make(*def);
    // A ship change: the role gets a new unit; the volume's owner was the old one.
    std::unique_ptr<Unit> old = std::move(hero.unit);
    hero.unit = std::make_unique<Unit>(&hero, 1001);
    Pass();
    Pass();
    EXPECT_TRUE(replaced->outofDate);
    EXPECT_EQ(replaced->hitSucessCount, 0);
}

TEST_F(HitVolumeTest, EveryListedVolumeIsSteppedOncePerPass) {
    auto ending = BigBox();
    ending->ownerActionChange = 1;
    auto lasting = BigBox(300, 3);
    HitDefinition* a = Make(*lasting);
    HitDefinition* b = Make(*ending);
    HitDefinition* c = Make(*lasting);
    // A hit that makes another volume during the pass: it is stepped in the same pass.
    auto spawned = BigBox();
    HitDefinition* made = nullptr;
    soldier.unit->OnHurtFunc = [&](const BuffCheckInfo*) {
        if (made == nullptr) made = Make(*spawned);
    };
    c->battleData.emplace();
    c->battleData->Source = DamageSource::Skill;
    c->battleData->AttackerAttrib = testing::Lend({{AttributeTarget::SkillAttack, 1}});
    c->battleData->SubAttrib = testing::Lend({});
    Pass();
    EXPECT_EQ(a->lastHitCount, 1);
    EXPECT_TRUE(b->outofDate);
    // A hit whose damage is refused says so; its reaction still runs.
    soldier.unit->immuneHurt = true;
    hero.unit->hitTarget = nullptr;
    EXPECT_FALSE(c->ProcessHit(soldier.unit.get()));
    EXPECT_EQ(hero.unit->HitTarget(), soldier.unit.get());
    soldier.unit->immuneHurt = false;
    EXPECT_TRUE(c->ProcessHit(soldier.unit.get()));
    EXPECT_EQ(c->lastHitCount, 1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->lastHitCount, 1);
    EXPECT_EQ(Manager().HitDefinitions(), (std::vector<HitDefinition*>{a, c, made}));
    // Volumes are reused: a steady stream makes no new ones.
    Manager().Clear();
}

// ---- What a hit does ----------------------------------------------------------------------

// The attack of the hand-computed hits: a 2 x 4 box, knock-back 5 ahead for 150 ms with a
// 50 ms hit stop, the attacker's recoil 0.5 back for 80 ms and 30 ms of hit stop.
std::unique_ptr<TAction::AttackDef> Strike() {
    auto def = testing::Box(200, 100, 400);
    def->hitResult = TAction::HitResultType::KnockBack;
    def->normalHit->attackeeLash = std::make_unique<Data::Vector3>(0.0f, 0.0f, 500.0f);
    def->normalHit->attackeeTime = 150;
    def->normalHit->attackeeStraightTime = 50;
    def->attackerLash = std::make_unique<Data::Vector3>(0.0f, 0.0f, -50.0f);
    def->attackerTime = 80;
    def->attackerStraightTime = 30;
    return def;
}

TEST_F(HitVolumeTest, AHitAsComputedByHand) {
    auto def = Strike();
    Make(*def);
    Pass();
    ActionStatus* s = soldier.unit->GetActionStatus();
    ActionStatus* h = hero.unit->GetActionStatus();
    // The soldier turns on hits and the box is no cylinder: it takes the hero's heading + 180
    // (0 + 180) as its body angle, facing the hero behind it, and its Orientation follows in its
    // own convention; the hit reaction is its group's hit action H0000 (index 3).
    EXPECT_EQ(soldier.unit->Bounding->Angle(), FInt(180));
    EXPECT_EQ(soldier.unit->Orientation, FInt(-90));
    EXPECT_EQ(s->ActiveAction()->id, "H0000");
    EXPECT_EQ(s->straightTime, FInt(50));
    // Knock-back: the victim turns on hits, so the lash is not turned: (0, 5) for 150 ms.
    EXPECT_EQ(s->Velocity(), Vector2d(FInt::Zero, FInt(5)));
    EXPECT_EQ(s->lashTime, FInt(150));
    // The hero recoils by its own lash, (0, -0.5) for 80 ms (hero 1001's lash factors are 1),
    // holds for 30 ms, and remembers whom it hit.
    EXPECT_EQ(h->Velocity(), Vector2d(FInt::Zero, FInt(-50) / FInt(100)));
    EXPECT_EQ(h->lashTime, FInt(80));
    EXPECT_EQ(h->straightTime, FInt(30));
    EXPECT_EQ(hero.unit->HitTarget(), soldier.unit.get());
    // No skill: no damage request, no damage (weapons deal theirs through projectiles).
    EXPECT_EQ(soldier.unit->CurrentAttrib()->GetFinalValue(AttributeTarget::HP), FInt(400));
}

TEST_F(HitVolumeTest, AnAttackBelowTheVictimsLevelKeepsItsActionAndRecoilsTheAttacker) {
    struct Row {
        const char* name;
        int ranged;
        int attackerTime;
        Vector2d heroVelocity;
        int heroLashTime;
    };
    // The normal hit's lash (0, 5) / 100 for its 150 ms when a melee hit is blocked;
    // a ranged one recoils only by its own lash, when it has a time.
    const Row rows[] = {
        {"melee: the normal-hit lash", 0, 80, {FInt::Zero, FInt(500) / FInt(100)}, 150},
        {"ranged: its own lash", 1, 80, {FInt::Zero, FInt(-50) / FInt(100)}, 80},
        {"ranged without a time: none", 1, 0, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        soldier.unit->GetActionStatus()->ChangeAction("N0000", 0);
        soldier.unit->GetActionStatus()->actionLevel = 20;
        hero.unit->GetActionStatus()->velocity = Vector2d::zero();
        hero.unit->GetActionStatus()->lashTime = FInt::Zero;
        auto def = Strike();
        def->attackLevel = 15;
        def->isRemoteAttacks = row.ranged;
        def->attackerTime = row.attackerTime;
        Make(*def);
        Pass();
        ActionStatus* s = soldier.unit->GetActionStatus();
        EXPECT_EQ(s->ActiveAction()->id, "N0000");
        EXPECT_EQ(s->Velocity(), Vector2d::zero());
        EXPECT_EQ(s->straightTime, FInt(50));  // the hit stop applies whatever the level
        EXPECT_EQ(hero.unit->GetActionStatus()->Velocity(), row.heroVelocity);
        EXPECT_EQ(hero.unit->GetActionStatus()->lashTime, FInt(row.heroLashTime));
        Manager().Clear();
    }
}

TEST_F(HitVolumeTest, AWallBlocksAMeleeHitterAndAnUnknownHitResultLeavesTheActionAlone) {
    soldier.unit->onTouchWall = true;
    auto def = Strike();
    def->hitResult = static_cast<TAction::HitResultType>(9);
    Make(*def);
    Pass();
    // Recoil by the normal-hit lash: the soldier touches a wall.
    EXPECT_EQ(hero.unit->GetActionStatus()->Velocity(), Vector2d(FInt::Zero, FInt(5)));
    // The hit is no reaction: the soldier keeps its idle (it would otherwise be sent to action 0).
    EXPECT_EQ(soldier.unit->GetActionStatus()->ActiveAction()->id, "N0000");
    EXPECT_EQ(soldier.unit->GetActionStatus()->Velocity(), Vector2d(FInt::Zero, FInt(5)));
}

TEST_F(HitVolumeTest, ACylinderTurnsItsVictimTowardsItsCentre) {
    soldier.unit->Bounding->SetPosition({FInt(2), FInt(3)});
    soldier.unit->Position = {FInt(2), FInt(3)};
    auto def = testing::Cylinder(300, 100);
    Make(*def);
    Pass();
    // From the centre (0, 3) the soldier lies along +x (body angle 90); it turns half round to 270.
    EXPECT_NEAR(soldier.unit->Bounding->Angle().ToDouble(), 270.0, 1e-4);
}

TEST_F(HitVolumeTest, KnockBackIsTurnedIntoTheVictimsFrameAndHeightRecordsReplaceTheNormalHit) {
    auto def = Strike();
    def->lowAirHit->enabled = true;
    def->lowAirHit->attackeeLash = std::make_unique<Data::Vector3>(100.0f, 20.0f, 0.0f);
    def->lowAirHit->attackeeTime = 90;
    def->lowAirHit->attackeeStraightTime = 70;
    def->lowAirHit->attackeeFloatVelocity = 12;
    def->groundHit->attackeeLash = std::make_unique<Data::Vector3>(7.0f, 7.0f, 7.0f);  // not enabled
    HitDefinition* v = Make(*def);
    v->orientation = FInt(90);
    struct Row {
        const char* name;
        int heightState;
        bool processLash, rotateOnHit;
        HitData want;
    };
    auto Want = [](int st, int lx, int ly, int lz, int lt, int fv) {
        HitData d;
        d.StraightTime = st;
        d.LashX = lx;
        d.LashY = ly;
        d.LashZ = lz;
        d.LashTime = lt;
        d.FloatVelocity = fv;
        return d;
    };
    // The soldier faces +y (body angle 0), so its frame is the plane's. A box turns the lash by
    // its heading + 180 (here 270): (0, 0, 500) becomes (-500, 0, 0).
    const Row rows[] = {
        {"normal hit, turned", 1, true, false, Want(50, -500, 0, 0, 150, 0)},
        {"the victim turns itself: the lash as it is", 1, true, true, Want(50, 0, 0, 500, 150, 0)},
        {"no knock-back: only the hit stop", 1, false, false, Want(50, 0, 0, 0, 0, 0)},
        {"low air, enabled: all four values", 4, true, true, Want(70, 100, 20, 0, 90, 12)},
        {"ground, not enabled: the normal hit", 2, true, true, Want(50, 0, 0, 500, 150, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HitData got;
        v->LashProcess(*def, got, soldier.unit.get(), row.heightState, row.processLash, row.rotateOnHit);
        EXPECT_EQ(got.StraightTime, row.want.StraightTime);
        EXPECT_EQ(got.LashX, row.want.LashX);
        EXPECT_EQ(got.LashY, row.want.LashY);
        EXPECT_EQ(got.LashZ, row.want.LashZ);
        EXPECT_EQ(got.LashTime, row.want.LashTime);
        EXPECT_EQ(got.FloatVelocity, row.want.FloatVelocity);
    }
    // A victim facing +x: the same world lash (-500, 0) is straight behind it, -500 in its own z.
    soldier.unit->Bounding->SetAngle(FInt(90));
    HitData turned;
    v->LashProcess(*def, turned, soldier.unit.get(), 1, true, false);
    EXPECT_NEAR(turned.LashX, 0, 1);
    EXPECT_NEAR(turned.LashZ, -500, 1);
}

TEST_F(HitVolumeTest, ALaunchSendsTheVictimUpAndASecondOneAddsToIt) {
    auto def = Strike();
    def->normalHit->attackeeFloatVelocity = 30;
    def->attackLevel = 40;  // above the hit action's 20, so the second hit also knocks
    def->hitCount = 2;
    def->duration = 100;
    Make(*def);
    Pass();
    EXPECT_TRUE(soldier.unit->onFloat);
    EXPECT_EQ(soldier.unit->curFloatV, FInt(30));
    soldier.unit->curFloatV = FInt(10);
    // The second check (at 50 ms) lands in frame 1; H0000 is not hittable then, so make it so.
    soldier.unit->GetActionStatus()->canHurt = true;
    Pass();
    EXPECT_EQ(soldier.unit->curFloatV, FInt(40));
}

TEST_F(HitVolumeTest, AMissingHitEffectIsReportedOncePerName) {
    testing::LogCapture effects;
    auto def = BigBox();
    def->hitedEffect = "Hit_Nowhere";
    for (int i = 0; i < 3; ++i) {
        Make(*def);
        Pass();
    }
    int lines = 0;
    for (const std::string& m : effects.Messages())
        lines += m.find("技能击中特效资源未找到: [Hit_Nowhere]") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace naval
