// The projectiles on the sample data: flight, the one hit, the life after it,
// the pools' stepping order, the guided missile's homing and its one random
// draw, targets and firers that go away, and the bag's bullet source.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/EquipUnit_NTarget.h"
#include "battle/economy/IBulletLauncher.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletGuidedMissile.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/projectiles/BulletNormal.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"

namespace naval {
namespace {

using AT = AttributeTarget;

// Records what the projectiles show.
struct RecordingView final : IBulletView {
    std::vector<std::string> hits;
    int moved = 0;
    void Hit(const BulletBase&, std::string_view id, Vector3d, int32_t, int32_t) override {
        hits.emplace_back(id);
    }
    void Moved(const BulletBase&) override { ++moved; }
    // The model each shot carried when the view was told it went on: the view builds a shot from it.
    void SetActive(const BulletBase& b, bool on) override {
        if (on) shownAs.push_back(b.ModleID);
    }
    std::vector<std::string> shownAs;
};

class Projectiles : public ::testing::Test {
  protected:
    void SetUp() override {
        bullets.Register();
        bullets.SetView(&view);
        firer = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
        target = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(10), FInt(0)});
        ASSERT_NE(firer, nullptr);
        ASSERT_NE(target, nullptr);
        fire = AttributeInfo(AttributeInfo::GetFullAttrib(7001, 0));
        // 750 table yards a second: 10 world units a second, a third of a unit per frame.
        fire.FinalValue().Set(static_cast<int32_t>(AT::MoveSpeed), FInt(750));
        weapon.Self = firer;
        weapon.ItemID = 5001;
        weapon.ParabolaHeight = 2;
        weapon.MingZhongID = "Hit_Cannon";
        weapon.MyAttributeForFire2 = fire;
    }

    FInt Hp(WarRole* r) const { return r->GetUnit()->CurrentAttrib()->GetFinalValue(AT::HP); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) bullets.FixedUpdateFunction();
    }
    BulletBase* Shoot(ItemBase& item, WarRole* at, SkillItem* skill = nullptr) {
        const size_t before = bullets.InUse(item.ModleID).size();
        bullets.CreateBullet(item, at != nullptr ? at->GetUnit() : nullptr, &fire, skill, skill != nullptr);
        auto inUse = bullets.InUse(item.ModleID);
        EXPECT_EQ(inUse.size(), before + 1);
        return const_cast<BulletBase*>(inUse.back());
    }
    // Steps until the shot leaves `state`; the number of steps, or -1 after `limit`.
    int StepsWhile(const BulletBase* b, BulletState state, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            bullets.FixedUpdateFunction();
            if (b->CurrentState != state) return n;
        }
        return -1;
    }
    uint64_t Hash() const {
        StateHasher h;
        bullets.Hash(h);
        return h.Value();
    }

    testing::RoleWorld world;
    BulletManager bullets;
    RecordingView view;
    WarRole* firer = nullptr;
    WarRole* target = nullptr;
    AttributeInfo fire;
    EquipItem weapon;
};

TEST_F(Projectiles, AShellFliesToItsAimPointAndDealsItsDamageOnceInTheStepItPassesIt) {
    BulletBase* shot = Shoot(weapon, target);
    EXPECT_EQ(shot->CurrentState, BulletState::Start);
    EXPECT_TRUE(shot->active);
    EXPECT_EQ(shot->NoteCreatePoint, Vector2d(FInt(0), FInt(0)));
    EXPECT_EQ(shot->OffsetY, FInt(1.5f));  // a hero fires from 1.5 above the water
    EXPECT_EQ(shot->MoveSpeed, FInt(10));
    const FInt hp = Hp(target);

    // 10 units at a third of a unit a frame; the step length lies a little above 1/30, so 30 moves
    // (the first in the Start step) end just past the aim point and the 31st step sees the
    // direction reversed.
    std::vector<FInt> hpAt;
    int hitStep = 0;
    for (int n = 1; n <= 40 && hitStep == 0; ++n) {
        bullets.FixedUpdateFunction();
        hpAt.push_back(Hp(target));
        if (shot->CurrentState == BulletState::StopAni) hitStep = n;
    }
    ASSERT_GT(hitStep, 0);
    EXPECT_EQ(hitStep, 31);
    for (int n = 0; n + 1 < hitStep; ++n)
        EXPECT_EQ(hpAt[static_cast<size_t>(n)], hp) << "before the hit, step " << n + 1;
    EXPECT_LT(Hp(target), hp);
    EXPECT_EQ(shot->Hits, 1);
    EXPECT_EQ(shot->Bounding.Position, shot->MoveTargetPosition);
    EXPECT_EQ(shot->Bounding.Velocity, Vector2d::zero());
    const FInt afterHit = Hp(target);
    Steps(60);
    EXPECT_EQ(Hp(target), afterHit);
    EXPECT_EQ(shot->Hits, 1);
    EXPECT_EQ(view.hits, std::vector<std::string>{});  // nothing is on screen without a camera
}

TEST_F(Projectiles, AfterTheHitTheShotLingersHidesWaitsAndGoesBackToItsPool) {
    // StopAniTimeCount is the single-precision 0.3 (a little above 0.3), which nine steps of the
    // step length (a little above 1/30) do not reach: ten steps grow it, the eleventh hides it.
    struct Case {
        int32_t itemId;
        int lingerSteps;
    };
    for (const Case c : {Case{5001, 11}, Case{10101, 1}, Case{10201, 1}, Case{10301, 1}}) {
        SCOPED_TRACE(c.itemId);
        weapon.ItemID = c.itemId;
        BulletBase* shot = Shoot(weapon, target);
        ASSERT_GT(StepsWhile(shot, BulletState::Start), 0);
        ASSERT_GT(StepsWhile(shot, BulletState::Living), 0);
        ASSERT_EQ(shot->CurrentState, BulletState::StopAni);
        EXPECT_EQ(StepsWhile(shot, BulletState::StopAni), c.lingerSteps);
        EXPECT_EQ(shot->CurrentState, BulletState::PoolTime);
        EXPECT_FALSE(shot->active);
        EXPECT_EQ(shot->Bounding.Position, bullets.BulletCreatePoint);
        EXPECT_EQ(bullets.InUse("").size(), 1u);  // hidden, still in use
        // One second of 30 steps (a little more than 1) grows the wait; the 31st ends it.
        EXPECT_EQ(StepsWhile(shot, BulletState::PoolTime), 31);
        EXPECT_EQ(shot->CurrentState, BulletState::Over);
        EXPECT_EQ(StepsWhile(shot, BulletState::Over), 1);
        EXPECT_EQ(shot->CurrentState, BulletState::None);
        EXPECT_TRUE(bullets.InUse("").empty());
    }
    // Every shot reused the one instance.
    EXPECT_EQ(bullets.PoolSize(""), 1u);
}

TEST_F(Projectiles, AShotThatReturnsToItsPoolPullsTheNextIntoItsPlaceWhichWaitsAFrame) {
    BulletBase* first = Shoot(weapon, target);
    BulletBase* second = Shoot(weapon, target);
    Steps(2);
    ASSERT_EQ(second->CurrentState, BulletState::Living);
    first->CurrentState = BulletState::Over;  // returns in the next step
    const Vector2d before = second->Bounding.Position;
    Steps(1);
    EXPECT_EQ(first->CurrentState, BulletState::None);
    EXPECT_EQ(second->Bounding.Position, before) << "the second shot moved into the first one's place";
    Steps(1);
    EXPECT_NE(second->Bounding.Position, before);
}

TEST_F(Projectiles, AnEmptyModelIdIsTheEmptyBulletAndModelsArePooledInTheOrderFirstAskedFor) {
    BulletBase* a = bullets.GetBullet("", true);
    BulletBase* b = bullets.GetBullet(BulletManager::EmptyModel, false);
    EXPECT_EQ(a->ModleID, "Bullet_Empty");
    EXPECT_EQ(b->ModleID, "Bullet_Empty");
    EXPECT_TRUE(a->active);
    EXPECT_FALSE(b->active);
    EXPECT_EQ(bullets.PoolSize("Bullet_Empty"), 2u);
    EXPECT_NE(dynamic_cast<BulletGuidedMissile*>(bullets.GetBullet("Missile_Rocket", true)), nullptr);
    EXPECT_NE(dynamic_cast<BulletNormal*>(bullets.GetBullet("Shell_Big", true)), nullptr);
    EXPECT_EQ(a->Id, 1);
    EXPECT_EQ(b->Id, 2);
    // A second return of the same instance is refused and leaves the lists alone.
    bullets.RecoveryBullet(a);
    bullets.RecoveryBullet(a);
    EXPECT_EQ(bullets.InUse("").size(), 1u);
    EXPECT_EQ(bullets.GetBullet("", true), a);
}

// A new instance is named before the view first hears of it: a shot the view saw unnamed would fly
// without its model (each model's first instance here is a new one).
TEST_F(Projectiles, TheViewFirstSeesANewShotUnderItsModelsName) {
    const struct {
        std::string_view model;
        const char* shownAs;
    } cases[] = {
        {"", "Bullet_Empty"}, {"Missile_Rocket", "Missile_Rocket"}, {"Bullet_Chain", "Bullet_Chain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model));
        view.shownAs.clear();
        ASSERT_NE(bullets.GetBullet(c.model, true), nullptr);
        EXPECT_EQ(view.shownAs, std::vector<std::string>{c.shownAs});
    }
}

TEST_F(Projectiles, WhilePausedNoProjectileChangesStateOrPosition) {
    Shoot(weapon, target);
    Steps(3);
    const uint64_t before = Hash();
    Global::PauseAll = true;
    Steps(20);
    Global::PauseAll = false;
    EXPECT_EQ(Hash(), before);
    Steps(1);
    EXPECT_NE(Hash(), before);
}

TEST_F(Projectiles, WeaponAndSkillShotsCarryTheirSourceAndAReusedInstanceForgetsTheSkill) {
    SkillItem skill;
    BulletBase* shot = Shoot(weapon, target, &skill);
    EXPECT_TRUE(shot->fromSkill);
    Steps(1);
    ASSERT_NE(shot->battleData, nullptr);
    EXPECT_EQ(shot->battleData->Source, DamageSource::Skill);
    EXPECT_EQ(shot->battleData->SkillID, skill.ID());
    EXPECT_EQ(shot->battleData->Stage, skill.NowStage());
    EXPECT_EQ(shot->battleData->SkillLevel, skill.Level());

    shot->CurrentState = BulletState::Over;
    Steps(1);
    ASSERT_EQ(shot->CurrentState, BulletState::None);
    EXPECT_FALSE(shot->fromSkill);

    // The same instance as a weapon's shot: a weapon shot, with the firer's weapon count.
    BulletBase* again = Shoot(weapon, target);
    ASSERT_EQ(again, shot);
    EXPECT_FALSE(again->fromSkill);
    Steps(1);
    ASSERT_NE(again->battleData, nullptr);
    EXPECT_EQ(again->battleData->Source, DamageSource::Weapon);
    EXPECT_EQ(again->battleData->SkillID, 0);
    EXPECT_EQ(again->battleData->WeaponNum, firer->ItemManager->CurrentEquipNumber());
}

TEST_F(Projectiles, AShotWhoseTargetLeavesInFlightDealsNothingAndGoesBack) {
    BulletBase* shot = Shoot(weapon, target);
    Steps(5);
    ASSERT_EQ(shot->CurrentState, BulletState::Living);
    world.Registry().DelWarRole(target);
    Steps(1);
    EXPECT_EQ(shot->CurrentState, BulletState::Over);
    EXPECT_FALSE(shot->active);
    EXPECT_EQ(shot->Hits, 0);
    Steps(1);
    EXPECT_EQ(shot->CurrentState, BulletState::None);
    EXPECT_TRUE(bullets.InUse("").empty());
}

TEST_F(Projectiles, AShotAtADeadTargetStillArrivesButHurtsNothing) {
    BulletBase* shot = Shoot(weapon, target);
    Steps(5);
    target->GetUnit()->SetDead(true);
    const FInt hp = Hp(target);
    EXPECT_GT(StepsWhile(shot, BulletState::Living), 0);
    EXPECT_EQ(shot->CurrentState, BulletState::StopAni);
    EXPECT_EQ(Hp(target), hp);
}

TEST_F(Projectiles, AShotWithoutFirerOrTargetAtItsFirstStepGoesStraightBack) {
    struct Case {
        const char* what;
        bool dropFirer;
        bool noTarget;
    };
    for (const Case c : {Case{"no target", false, true}, Case{"firer left", true, false}}) {
        SCOPED_TRACE(c.what);
        WarRole* shooter = world.Create(1000, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(1), FInt(1)});
        ASSERT_NE(shooter, nullptr);
        weapon.Self = shooter;
        const FInt hp = Hp(target);
        BulletBase* shot = Shoot(weapon, c.noTarget ? nullptr : target);
        if (c.dropFirer) world.Registry().DelWarRole(shooter);
        Steps(1);
        EXPECT_EQ(shot->CurrentState, BulletState::None);
        EXPECT_TRUE(bullets.InUse("").empty());
        Steps(60);
        EXPECT_EQ(Hp(target), hp);
    }
}

TEST_F(Projectiles, AShellWithoutArcOrFlightTimeKeepsItsFireHeightAndFiniteValues) {
    // No arc height: the shell never leaves its fire height.
    weapon.ParabolaHeight = 0;
    BulletBase* flat = Shoot(weapon, target);
    for (int n = 0; n < 20; ++n) {
        Steps(1);
        EXPECT_EQ(flat->Bounding.OffsetY, flat->OffsetY);
    }
    // An aim point at the fire point: no flight time and no direction; it hits at once.
    weapon.ParabolaHeight = 2;
    WarRole* near = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(0), FInt(0)});
    ASSERT_NE(near, nullptr);
    auto* shell = dynamic_cast<BulletNormal*>(Shoot(weapon, near));
    ASSERT_NE(shell, nullptr);
    Steps(1);
    EXPECT_EQ(shell->TimeMax, 0.0f);
    EXPECT_TRUE(std::isfinite(shell->UpV) && std::isfinite(shell->DownV));
    EXPECT_EQ(shell->Bounding.OffsetY, shell->OffsetY);
    Steps(1);
    EXPECT_EQ(shell->CurrentState, BulletState::StopAni);
    EXPECT_EQ(shell->Hits, 1);
}

TEST_F(Projectiles, AShellThatChasesFollowsTheTargetAndKeepsItsArcFromTheAimPoint) {
    BulletBase* shot = Shoot(weapon, target);
    shot->ChangeView = false;
    Steps(3);
    // The target sails off sideways; the shell turns after it.
    target->GetUnit()->Bounding->SetPosition({FInt(10), FInt(6)});
    Steps(1);
    EXPECT_GT(shot->Dir.y, FInt::Zero);
    EXPECT_EQ(shot->ModelRotation, FSQuaternion::identity);  // no pitch while chasing
    EXPECT_GT(StepsWhile(shot, BulletState::Living), 0);
    EXPECT_EQ(shot->CurrentState, BulletState::StopAni);
    EXPECT_EQ(shot->Hits, 1);
}

TEST_F(Projectiles, APortFiresFromItsPositionWhicheverWayItFaces) {
    WarRole* port = world.Create(101, WarRoleOwn::RedTeam, WarRoleType::Monster, {FInt(20), FInt(20)});
    ASSERT_NE(port, nullptr);
    ASSERT_EQ(port->GetUnit()->SubType(), UnitSubType::Port);
    weapon.Self = port;
    for (int heading : {0, 90}) {
        port->GetUnit()->Bounding->SetAngle(FInt(heading));
        BulletBase* shot = Shoot(weapon, target);
        EXPECT_EQ(shot->NoteCreatePoint, Vector2d(FInt(20), FInt(20))) << heading;
        EXPECT_EQ(shot->OffsetY, FInt(4.5f)) << heading;
    }
}

TEST_F(Projectiles, TheHashSeesEveryFieldThatDecidesAFlight) {
    weapon.ModleID = "Missile_Rocket";
    auto* m = dynamic_cast<BulletGuidedMissile*>(Shoot(weapon, target));
    ASSERT_NE(m, nullptr);
    Steps(3);
    ASSERT_NE(m->battleData, nullptr);
    // Each case moves one field by one step of `d` (+1 or -1 raw, or a toggle) and back.
    using Change = void (*)(BulletGuidedMissile&, int64_t d);
    struct Case {
        const char* field;
        Change change;
    };
    const Case cases[] = {
        {"position", [](BulletGuidedMissile& b,
                        int64_t d) { b.Bounding.Position.x = b.Bounding.Position.x + FInt::FromRaw(d); }},
        {"velocity", [](BulletGuidedMissile& b,
                        int64_t d) { b.Bounding.Velocity.y = b.Bounding.Velocity.y + FInt::FromRaw(d); }},
        {"target", [](BulletGuidedMissile& b, int64_t d) { b.Target.serial += static_cast<uint32_t>(d); }},
        {"firer",
         [](BulletGuidedMissile& b, int64_t d) { b.Father.firer.roleIndex += static_cast<int32_t>(d); }},
        {"state",
         [](BulletGuidedMissile& b, int64_t d) {
             b.CurrentState = static_cast<BulletState>(static_cast<int32_t>(b.CurrentState) + d);
         }},
        {"linger",
         [](BulletGuidedMissile& b, int64_t d) { b.StopAniTime = b.StopAniTime + FInt::FromRaw(d); }},
        {"pool wait",
         [](BulletGuidedMissile& b, int64_t d) { b.BackPoolTime = b.BackPoolTime + FInt::FromRaw(d); }},
        {"aim point", [](BulletGuidedMissile& b,
                         int64_t d) { b.MoveTargetPosition.y = b.MoveTargetPosition.y + FInt::FromRaw(d); }},
        {"speed", [](BulletGuidedMissile& b, int64_t d) { b.MoveSpeed = b.MoveSpeed + FInt::FromRaw(d); }},
        {"direction",
         [](BulletGuidedMissile& b, int64_t d) { b.NoteDir.x = b.NoteDir.x + FInt::FromRaw(d); }},
        {"skill flag", [](BulletGuidedMissile& b, int64_t) { b.fromSkill = !b.fromSkill; }},
        {"homing time",
         [](BulletGuidedMissile& b, int64_t d) { b.stepTime = b.stepTime + FInt::FromRaw(d); }},
        {"missile speed",
         [](BulletGuidedMissile& b, int64_t d) { b.m_speed = b.m_speed + FInt::FromRaw(d); }},
        {"heading", [](BulletGuidedMissile& b, int64_t d) { b.rot.w = b.rot.w + FInt::FromRaw(d); }},
        {"climb", [](BulletGuidedMissile& b, int64_t d) { b.moveY = b.moveY + FInt::FromRaw(d); }},
        {"damage request",
         [](BulletGuidedMissile& b, int64_t d) { b.battleData->WeaponNum += static_cast<int32_t>(d); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const uint64_t before = Hash();
        c.change(*m, 1);
        EXPECT_NE(Hash(), before);
        c.change(*m, -1);
        ASSERT_EQ(Hash(), before);
    }
}

// ---- The guided missile --------------------------------------------------------------------

class Missiles : public Projectiles {
  protected:
    void SetUp() override {
        Projectiles::SetUp();
        weapon.ModleID = "Missile_Rocket";
    }
};

TEST_F(Missiles, OnlyTheThirdHeadingDrawAdvancesTheBattleRandom) {
    BattleRandom& random = BattleSession::Current().random;
    const uint64_t before = random.DrawCount();
    auto* m = dynamic_cast<BulletGuidedMissile*>(Shoot(weapon, target));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(random.DrawCount(), before + 1);
    EXPECT_EQ(m->m_speed, FInt(2) * FInt(0.2f));
    EXPECT_EQ(m->stepTime, FInt::One);
    EXPECT_EQ(m->moveY, FInt::Zero);
    EXPECT_NE(m->rot, FSQuaternion::identity);
}

TEST_F(Missiles, ItSpeedsUpHomesForASecondAndHitsOnlyOnceItsAimPointIsBehindIt) {
    // The aim point lies 1 unit away: the missile passes over it well inside its first second.
    WarRole* near = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(1), FInt(0)});
    ASSERT_NE(near, nullptr);
    auto* m = dynamic_cast<BulletGuidedMissile*>(Shoot(weapon, near));
    ASSERT_NE(m, nullptr);
    const FInt step = (Global::detalTime * FInt(3)) * BulletGuidedMissile::speedScale;
    FInt speed = BulletGuidedMissile::MinSpeed;
    int hit = 0;
    for (int n = 1; n <= 200 && hit == 0; ++n) {
        if (speed < BulletGuidedMissile::MaxSpeed) speed = speed + step;
        bullets.FixedUpdateFunction();
        if (m->CurrentState == BulletState::StopAni)
            hit = n;
        else
            EXPECT_EQ(m->m_speed, speed) << "step " << n;
    }
    ASSERT_GT(hit, 0);
    // 30 moves bring stepTime below 0 (the step length is a little above 1/30).
    EXPECT_GT(hit, 30);
    EXPECT_EQ(m->Hits, 1);
}

TEST_F(Missiles, ItFliesToWhereTheTargetWasAndHitsItThereEvenAfterTheTargetMoved) {
    auto* m = dynamic_cast<BulletGuidedMissile*>(Shoot(weapon, target));
    ASSERT_NE(m, nullptr);
    const FInt hp = Hp(target);
    Steps(10);
    target->GetUnit()->Bounding->SetPosition({FInt(14), FInt(-5)});
    target->GetUnit()->Position = {FInt(14), FInt(-5)};
    FInt highest = m->moveY;
    for (int n = 0; n < 300 && m->CurrentState == BulletState::Living; ++n) {
        Steps(1);
        if (m->moveY > highest) highest = m->moveY;
    }
    ASSERT_EQ(m->CurrentState, BulletState::StopAni);
    EXPECT_EQ(m->Bounding.Position, Vector2d(FInt(10), FInt(0)));
    EXPECT_LT(Hp(target), hp);
    EXPECT_GT(highest, FInt(1));  // it climbed steeply on its way
}

TEST_F(Missiles, AMissileAlreadyOnItsLineKeepsItsHeadingWithoutDividingByZero) {
    auto* m = dynamic_cast<BulletGuidedMissile*>(Shoot(weapon, target));
    ASSERT_NE(m, nullptr);
    // Level with the aim point and pointing straight at it.
    m->OffsetY = FInt::Zero;
    m->rot = FSQuaternion::LookRotation(Vector3d(1, 0, 0));
    Steps(1);  // the Start step's move
    EXPECT_EQ(m->angleDiff, FInt::Zero);
    EXPECT_LT(FInt::Abs(m->rot.y - FSQuaternion::LookRotation(Vector3d(1, 0, 0)).y), FInt(0.001f));
    EXPECT_GT(m->Bounding.Position.x, FInt::Zero);
    EXPECT_LT(FInt::Abs(m->Bounding.Position.y), FInt(0.001f));
}

// ---- The bag's bullet source -----------------------------------------------------------

TEST_F(Projectiles, TheBulletSourceOfUnit1001FiresOneProjectilePerTargetThroughTheBattlesManager) {
    ASSERT_EQ(IBulletLauncher::Current(), &bullets);
    Unit* unit = firer->GetUnit();
    ASSERT_NE(unit->Ntarget, nullptr);
    WarRole* second = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(0), FInt(8)});
    ASSERT_NE(second, nullptr);
    SkillItem skill;
    // A skill's shot hurts with its skill attack.
    fire.Values().Set(static_cast<int32_t>(AT::SkillAttack), FInt(120));
    const FInt hp1 = Hp(target), hp2 = Hp(second);
    unit->Ntarget->Fire({target->GetUnit(), second->GetUnit()}, "Missile_Rocket", fire, &skill);
    const auto shots = bullets.InUse("Missile_Rocket");
    ASSERT_EQ(shots.size(), 2u);
    for (const BulletBase* s : shots) {
        EXPECT_TRUE(s->fromSkill);
        EXPECT_TRUE(s->active);
        EXPECT_EQ(s->MaxHigh, 2.0f);  // the source's arc height
        EXPECT_EQ(s->Father.firer, UnitHandle::Of(unit));
    }
    Steps(120);
    EXPECT_LT(Hp(target), hp1);
    EXPECT_LT(Hp(second), hp2);
    for (const BulletBase* s : shots) EXPECT_EQ(s->Hits, 1);
}

// ---- Determinism --------------------------------------------------------------------------

// A scripted volley: shells and missiles at a moving target, a target that leaves, reuse.
std::vector<uint64_t> Volley() {
    testing::RoleWorld world(11);
    BulletManager bullets;
    bullets.Register();
    WarRole* firer = world.Create(1004, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(0), FInt(0)});
    std::vector<WarRole*> targets;
    for (int i = 0; i < 3; ++i)
        targets.push_back(
            world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(6 + 2 * i), FInt(i)}));
    AttributeInfo fire(AttributeInfo::GetFullAttrib(7001, 0));
    fire.FinalValue().Set(static_cast<int32_t>(AT::MoveSpeed), FInt(900));
    SkillItem skill;
    std::vector<uint64_t> hashes;
    for (int f = 0; f < 240; ++f) {
        if (f % 15 == 0 && firer->GetUnit()->Ntarget) {
            std::vector<Unit*> at;
            for (WarRole* t : targets)
                if (t != nullptr && world.Registry().GetWarRole(t->GetRoleIndex()) == t)
                    at.push_back(t->GetUnit());
            firer->GetUnit()->Ntarget->Fire(at, f % 30 == 0 ? "Missile_Rocket" : "", fire, &skill);
        }
        if (f == 50) targets[0]->GetUnit()->Bounding->SetPosition({FInt(3), FInt(-4)});
        if (f == 90) {
            world.Registry().DelWarRole(targets[2]);
            targets[2] = nullptr;
        }
        bullets.FixedUpdateFunction();
        StateHasher h;
        BattleSession::Current().Hash(h);
        bullets.Hash(h);
        hashes.push_back(h.Value());
    }
    return hashes;
}

TEST(ProjectileDeterminism, TwoRunsOfAVolleyGiveTheSameHashEveryFrame) {
    const std::vector<uint64_t> a = Volley();
    const std::vector<uint64_t> b = Volley();
    ASSERT_EQ(a.size(), b.size());
    for (size_t f = 0; f < a.size(); ++f) ASSERT_EQ(a[f], b[f]) << "frame " << f;
    // The hash follows the flight: it is not the same from frame to frame.
    EXPECT_NE(a[10], a[11]);
}

// A pool's lists, and a pool with no shot out whole, are kept as a run of the hash under a count
// that every take and return moves: after each, the hash is the one the pools' values give.
TEST_F(Projectiles, EveryTakeAndReturnOfAShotReachesThePoolsKeptHash) {
    BulletBase* first = nullptr;
    BulletBase* second = nullptr;
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a new shot", [&] { first = bullets.GetBullet("Shell_Big", true); }},
        {"a second new shot", [&] { second = bullets.GetBullet("Shell_Big", false); }},
        {"one back", [&] { bullets.RecoveryBullet(first); }},
        {"the last back", [&] { bullets.RecoveryBullet(second); }},
        {"an idle shot out again", [&] { first = bullets.GetBullet("Shell_Big", true); }},
        {"a shot of a new pool", [&] { second = bullets.GetBullet("", true); }},
        {"both back",
         [&] {
             bullets.RecoveryBullet(first);
             bullets.RecoveryBullet(second);
         }},
    };
    const auto hash = [&](StateHasher& h) { bullets.Hash(h); };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
}

}  // namespace
}  // namespace naval
