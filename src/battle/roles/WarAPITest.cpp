// The battle API: deaths, the revive queue and the revive, ship changes, the
// pre-creation pool and the skill and result questions.

#include "battle/roles/WarAPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/RoomInformation.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSCollider2D.h"
#include "battle/space/FSTransform2D.h"
#include "platform/physics/Body.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class WarAPITest : public ::testing::Test {
  protected:
    void SetUp() override {
        TeaMemberInfo a, b;
        a.PlayerId = 16;
        b.PlayerId = 70000;  // a lobby id beyond 16 bits
        ASSERT_TRUE(room.SetData(16, 9, 1, {a}, {b}));
        LockStepTools::SetPlayerInfo(&room);
        RoomPoints& points = WarAPI::Points();
        points.ProtagonistPos = {FInt(19), FInt::Zero, FInt(9)};
        points.ProtagonistPos2 = {FInt(237), FInt::Zero, FInt(151)};
        points.SpringPos = {FInt(9), FInt::Zero, FInt(9)};
        points.SpringPos2 = {FInt(247), FInt::Zero, FInt(151)};
        Global::CombatTime = 0;
    }
    void TearDown() override {
        Constant::bNoviceGuideIng = false;
        Constant::WarlevelId = 1;
        Global::CombatTime = 0;
    }
    // Frames of the revive queue alone, on the combat clock.
    void RunReviveUntil(int32_t ms) {
        while (Global::CombatTime < ms) {
            ++BattleSession::Current().StepCount;
            Global::SetCombatTime(BattleSession::Current().StepCount);
            HeroReviveMgr::GetInstance().Logic();
        }
    }

    testing::LogCapture log;
    testing::RoleWorld world;
    RoomInformation room;
};

TEST_F(WarAPITest, AKilledHeroIsParkedAndRevivesAtItsCampsPointAfterItsDelay) {
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(30), FInt(40)}, 16, true);
    WarRole* blue =
        world.Create(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(200), FInt(120)}, 70000);
    ASSERT_TRUE(red && blue);
    // The home point is the camp's spring point.
    EXPECT_EQ(red->BasePos, Vector2d(FInt(9), FInt(9)));
    EXPECT_EQ(blue->BasePos, Vector2d(FInt(247), FInt(151)));
    std::vector<std::pair<int32_t, int32_t>> countdown;
    HeroReviveMgr::SetReviveCDSignal([&](int32_t player, int32_t s) { countdown.emplace_back(player, s); });

    // 30.5 s into the battle: 20000 ms of base delay for a level-1 hero, no whole minute yet.
    Global::CombatTime = 30500;
    EXPECT_EQ(HeroReviveMgr::GetReviveCD(red), 20000);
    red->GetUnit()->OnDead();
    blue->GetUnit()->OnDead();
    // Both stay registered, parked for their revive, in the order of their deaths.
    EXPECT_EQ(world.Registry().GetRoleList().size(), 2u);
    EXPECT_TRUE(world.Registry().BHaveNoDelRole(16));
    EXPECT_TRUE(world.Registry().BHaveNoDelRole(70000));
    ASSERT_EQ(HeroReviveMgr::GetInstance().Queue().size(), 2u);
    EXPECT_EQ(HeroReviveMgr::GetInstance().Queue().front().PlayId, 16);
    EXPECT_EQ(HeroReviveMgr::GetInstance().Queue().front().endTime, 50500);
    EXPECT_EQ(HeroReviveMgr::GetInstance().Queue().back().rotation, -90.0f);
    const PlayerControl* control = red->GetPlayerControlObj();
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->startMove());
    // A second report of the same death is ignored.
    HeroReviveMgr::GetInstance().AddDieRole(red, {}, 0.0f);
    EXPECT_EQ(HeroReviveMgr::GetInstance().Queue().size(), 2u);

    BattleSession::Current().StepCount = 30500 * 30 / 1000;
    Global::SetCombatTime(BattleSession::Current().StepCount);
    RunReviveUntil(50460);
    EXPECT_TRUE(red->GetUnit()->Dead());
    // Whole seconds left, fractions dropped.
    ASSERT_FALSE(countdown.empty());
    EXPECT_EQ(countdown.back().second, 0);
    EXPECT_EQ(countdown.front(), (std::pair<int32_t, int32_t>{16, 19}));
    RunReviveUntil(50500);
    // Revived in the first frame whose clock reaches the end time, at the camp's first spawn point.
    EXPECT_FALSE(red->GetUnit()->Dead());
    EXPECT_FALSE(blue->GetUnit()->Dead());
    EXPECT_EQ(red->GetPoint2d(), Vector2d(FInt(19), FInt(9)));
    EXPECT_EQ(blue->GetPoint2d(), Vector2d(FInt(237), FInt(151)));
    // The point's rotation is a body angle (90: facing +x); Orientation is counter-clockwise from +x.
    EXPECT_EQ(red->GetUnit()->Bounding->Angle(), FInt(90));
    EXPECT_EQ(red->GetUnit()->Orientation, FInt::Zero);
    EXPECT_TRUE(HeroReviveMgr::GetInstance().Queue().empty());
    EXPECT_TRUE(HeroReviveMgr::GetInstance().DieList().empty());
    EXPECT_FALSE(world.Registry().BHaveNoDelRole(16));
    // Nobody parked: nothing to revive.
    EXPECT_EQ(WarAPI::ReviveRole(16, {}, 0.0f), -1);
}

TEST_F(WarAPITest, ReviveDelaysFollowLevelMinutesAndTheTutorial) {
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, 16, true);
    ASSERT_NE(hero, nullptr);
    struct Case {
        int32_t now;
        int level;
        bool tutorial;
        int32_t want;
    };
    for (const Case& c : {Case{30'000, 2, false, 20'000}, Case{12 * 60'000 + 10'000, 2, false, 20'000 + 12'000},
                          Case{0, 2, true, 20'000 + 10'000'000}}) {
        Global::CombatTime = c.now;
        Constant::WarlevelId = c.tutorial ? 2 : 1;
        EXPECT_EQ(HeroReviveMgr::GetReviveCD(hero), c.want) << c.now;
    }
    // In the tutorial a red hero revives at the red spring point.
    Constant::WarlevelId = 1;
    Constant::bNoviceGuideIng = true;
    Global::CombatTime = 0;
    hero->GetUnit()->OnDead();
    EXPECT_EQ(HeroReviveMgr::GetInstance().Queue().front().Pos, Vector2d(FInt(9), FInt(9)));
}

TEST_F(WarAPITest, AnyOtherDeadRoleLeavesTheBattleAtTheEndOfItsDeathShow) {
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(50), FInt(50)});
    ASSERT_NE(soldier, nullptr);
    const int32_t index = soldier->GetRoleIndex();
    soldier->GetUnit()->OnDead();
    EXPECT_NE(world.Registry().GetWarRole(index), nullptr);
    soldier->GetUnit()->OnDeadShowEnd();
    EXPECT_EQ(world.Registry().GetWarRole(index), nullptr);
    EXPECT_TRUE(HeroReviveMgr::GetInstance().Queue().empty());
    // The index counter goes on.
    WarRole* next = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetRoleIndex(), index + 1);
}

TEST_F(WarAPITest, TheResultFollowsTheDefeatedCamp) {
    const struct {
        WarRoleOwn defeated;
        BattleResult want;
    } cases[] = {{WarRoleOwn::Neutral, BattleResult::None},
                 {WarRoleOwn::RedTeam, BattleResult::Lose},
                 {WarRoleOwn::BlueTeam, BattleResult::Win}};
    for (const auto& c : cases) {
        Global::DefeatOwn = c.defeated;
        EXPECT_EQ(WarAPI::GetResult(), c.want);
    }
    Global::DefeatOwn = WarRoleOwn::Neutral;
}

TEST_F(WarAPITest, ShipChangeKeepsTheRoleAndSwapsItsUnit) {
    WarRole* hero =
        world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(30), FInt(40)}, 16, true);
    ASSERT_NE(hero, nullptr);
    const int32_t index = hero->GetRoleIndex();
    const Unit* oldUnit = hero->GetUnit();
    hero->GetUnit()->Buff->AddBuff(1000);
    hero->Attrib()->SetHpRatio(FInt::FromFloat(0.4f));
    const uint64_t drawsBefore = BattleSession::Current().random.DrawCount();
    int raised = 0;
    hero->ChangeShipEvent.Add([&] { ++raised; });

    // Bought alive: changed at once, the health ratio kept.
    hero->NoteChangeShip("1003", 5003, 1003, true);
    EXPECT_EQ(raised, 1);
    EXPECT_NE(hero->GetUnit(), oldUnit);
    EXPECT_EQ(hero->GetRoleIndex(), index);
    EXPECT_EQ(hero->PlayerID(), 16);
    EXPECT_EQ(hero->GetRoleId(), 1003);
    EXPECT_EQ(hero->CurrentShipID, 5003);
    EXPECT_EQ(hero->GetUnit()->UnitID(), 1003);
    EXPECT_EQ(hero->GetPoint2d(), Vector2d(FInt(30), FInt(40)));
    EXPECT_EQ(hero->GetUnit()->State(), UnitState::Normal);
    EXPECT_EQ(hero->Attrib()->GetHpRatio().ToFloat(), FInt::FromFloat(0.4f).ToFloat());
    // The new unit drew its AI slot.
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), drawsBefore + 1);
    EXPECT_EQ(world.Registry().GetWarRole(index), hero);
    EXPECT_EQ(world.Registry().GetProtagonistIndex(), index);

    // Bought dead: nothing until the revive, which then sails the new ship at full health.
    hero->GetUnit()->OnDead();
    hero->NoteChangeShip("1004", 5004, 1004, false);
    EXPECT_TRUE(hero->NoteChangeShipHandle);
    EXPECT_EQ(hero->GetRoleId(), 1003);
    ASSERT_EQ(WarAPI::ReviveRole(16, {FInt(19), FInt(9)}, 90.0f), 16);
    EXPECT_FALSE(hero->NoteChangeShipHandle);
    EXPECT_EQ(hero->GetRoleId(), 1004);
    EXPECT_FALSE(hero->GetUnit()->Dead());
    EXPECT_EQ(hero->Attrib()->GetHpRatio(), FInt::One);
    EXPECT_EQ(hero->GetPoint2d(), Vector2d(FInt(19), FInt(9)));

    // A ship the battle cannot build is refused; the hero keeps its own.
    const Unit* kept = hero->GetUnit();
    hero->NoteChangeShip("x9", 1, 4242, true);
    EXPECT_EQ(hero->GetUnit(), kept);
    EXPECT_EQ(hero->GetRoleId(), 1004);
    EXPECT_TRUE(log.Has(LogType::Error, "to unit 4242 (model \"x9\") refused"));
}

TEST_F(WarAPITest, SkillsAreCastOnlyByControllableRolesAndLearntWithinTheLevelLimit) {
    // Skills are learnt in the normal mode: under the mixed mode a ship skill follows its
    // owner's experience level.
    struct NormalSkillMode {
        NormalSkillMode() { SkillModule::Mode = SkillMode::Normal; }
        ~NormalSkillMode() { SkillModule::Mode = SkillMode::MixSkill; }
    } mode;
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, 16, true);
    ASSERT_NE(hero, nullptr);
    hero->GetUnit()->UpLevel(1);
    const std::vector<SkillModule::SkillLevelInfo> lines = hero->Skill()->USLevels();
    ASSERT_GE(lines.size(), 2u);
    const int32_t first = lines[0].Id;
    ASSERT_TRUE(WarAPI::CanSkillUpLevel(hero, first));
    const int32_t before = hero->Skill()->GetSkillItem(first)->Level();
    WarAPI::SkillUpLevel(hero, first);
    EXPECT_EQ(hero->Skill()->GetSkillItem(first)->Level(), before + 1);
    // At level 1 the first skill rises to level 1 at most.
    EXPECT_FALSE(WarAPI::CanSkillUpLevel(hero, first));
    EXPECT_FALSE(WarAPI::CanSkillUpLevel(hero, 99999));
    EXPECT_FALSE(WarAPI::CanSkillUpLevel(nullptr, first));
}

TEST_F(WarAPITest, RolesAroundARoleWithinARadiusIncludeItself) {
    WarRole* a = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(50), FInt(50)});
    WarRole* b = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(53), FInt(54)});
    WarRole* c = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(60), FInt(50)});
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(WarAPI::GetAroundRoleFromRadius(a, FInt::Zero, false),
              (std::vector<int32_t>{a->GetRoleIndex()}));
    // Exactly 5 away counts as inside.
    EXPECT_EQ(WarAPI::GetAroundRoleFromRadius(a, FInt(5), false),
              (std::vector<int32_t>{a->GetRoleIndex(), b->GetRoleIndex()}));
    EXPECT_TRUE(WarAPI::GetAroundRoleFromRadius(nullptr, FInt(5), false).empty());
}

// The pre-creation pool ---------------------------------------------------------------------

TEST_F(WarAPITest, ThePoolReadsItsCountsAndSkipsMalformedEntries) {
    LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
    // The level of the scene name before its first "_".
    pool.SetAdvanceInfo("GameScene_T");
    EXPECT_EQ(pool.GetAdvanceNum(), 11);
    EXPECT_EQ(pool.Counts(), (std::map<int32_t, int32_t>{{200, 6}, {201, 4}, {202, 1}}));
    EXPECT_TRUE(pool.bOk);
    pool.ToDo();
    EXPECT_EQ(pool.GetAdvanceNum(), 0);
    EXPECT_EQ(pool.Waiting(200), 6u);
    // A scene without a level row keeps the counts it had.
    pool.SetAdvanceInfo("MainIslands");
    EXPECT_EQ(pool.Counts().size(), 3u);
    EXPECT_EQ(pool.GetAdvanceNum(), 0);
}

TEST_F(WarAPITest, AScenePreparedByTheLoadingWindowIsNotPreparedAgainAtItsStart) {
    LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
    pool.SetAdvanceInfoForLoad("NoviceGuide");
    EXPECT_EQ(pool.GetAdvanceNum(), 2);
    // The battle scene starts before the window builds the pools: it leaves them to the window.
    pool.SetDevelopmentInfo("NoviceGuide");
    EXPECT_EQ(pool.GetAdvanceNum(), 2);
    EXPECT_EQ(pool.Waiting(200), 0u);
    pool.ToDo();
    EXPECT_EQ(pool.GetAdvanceNum(), 0);
    EXPECT_EQ(pool.Waiting(200), 2u);
    // Started without the window, the scene prepares its roles itself.
    pool.SetDevelopmentInfo("NoviceGuide_T");
    EXPECT_EQ(pool.GetAdvanceNum(), 0);
    EXPECT_EQ(pool.Waiting(200), 2u);
    Constant::WarlevelId = 1;
}

TEST_F(WarAPITest, APooledRoleIsANewRoleOnAPreparedObject) {
    LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
    pool.SetAdvanceInfo("NoviceGuide");
    ASSERT_EQ(pool.Counts(), (std::map<int32_t, int32_t>{{200, 2}}));
    Constant::WarlevelId = 1;
    pool.ToDo();
    ASSERT_EQ(pool.Waiting(200), 2u);

    WarRole* first = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(50), FInt(50)});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool.Waiting(200), 1u);
    GameObject* object = first->gameObject();
    first->DeadNumber = 3;
    first->bInFountain = true;
    const int32_t index = first->GetRoleIndex();
    world.Registry().DelWarRole(index);
    // Parked instead of destroyed.
    EXPECT_EQ(pool.Waiting(200), 2u);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(object->transform()->position().x, 500.0f);

    WarRole* again = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(20)});
    WarRole* third = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(30)});
    ASSERT_TRUE(again && third);
    // The queue hands out its oldest object; nothing of the earlier role comes with it.
    EXPECT_NE(again->gameObject(), object);
    EXPECT_EQ(third->gameObject(), object);
    EXPECT_EQ(third->DeadNumber, 0);
    EXPECT_FALSE(third->bInFountain);
    EXPECT_TRUE(third->bHModle);
    EXPECT_EQ(third->QueuedDirections(), 0u);
    // An empty pool makes one on demand, and the count to prepare goes below zero.
    WarRole* fourth = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(40)});
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(pool.GetAdvanceNum(), -1);
    // A unit without a pool is destroyed at its release.
    WarRole* tower = world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    ASSERT_NE(tower, nullptr);
    EXPECT_FALSE(pool.InAdvanceWarRole(tower));
}

// A dead unit parks its fixed-point pose far off; the next role on that object starts from its own
// spawn point, as on a new object, or its body would stay at the parking place.
TEST_F(WarAPITest, APooledRoleStartsAtItsOwnSpawnPointNotWhereTheLastOneWasParked) {
    LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
    pool.SetAdvanceInfo("NoviceGuide");
    Constant::WarlevelId = 1;
    pool.ToDo();
    ASSERT_EQ(pool.Waiting(200), 2u);
    WarRole* first = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(50), FInt(50)});
    ASSERT_NE(first, nullptr);
    GameObject* object = first->gameObject();
    FSTransform2D* pose = object->GetComponent<FSTransform2D>();
    ASSERT_NE(pose, nullptr);
    ASSERT_TRUE(pose->IsInitialized());
    pose->SetPosition({FInt(1000), FInt::Zero});
    pose->SetRotation(FInt(77));
    world.Registry().DelWarRole(first->GetRoleIndex());

    WarRole* other = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(20)});
    WarRole* again = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(30)});
    ASSERT_TRUE(other && again);
    ASSERT_EQ(again->gameObject(), object);
    // The body in the physics world, which the state hash reads.
    const FSCollider2D* collider = object->GetComponent<FSCollider2D>();
    ASSERT_TRUE(collider != nullptr && collider->CurrentBody() != nullptr);
    EXPECT_EQ(collider->CurrentBody()->Position() - collider->ScaledCenter(), Vector2d(FInt(20), FInt(30)));
    EXPECT_EQ(collider->CurrentBody()->Rotation(), FInt::Zero);
    // The parked pose went with its body; the new role's is its own.
    const FSTransform2D* now = object->GetComponent<FSTransform2D>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->StoredPosition(), Vector2d(FInt(20), FInt(30)));
}

// A soldier killed and made again on its parked object, of another camp and at another place,
// as the tutorial's waves do: the new role builds a body of its own.
TEST_F(WarAPITest, ARoleOnAParkedObjectSetsUpItsOwnBody) {
    LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
    pool.SetAdvanceInfo("NoviceGuide");
    Constant::WarlevelId = 1;
    pool.ToDo();
    ASSERT_EQ(pool.Waiting(200), 2u);

    WarRole* first = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(50), FInt(50)});
    ASSERT_NE(first, nullptr);
    GameObject* object = first->gameObject();
    world.Step();
    world.Registry().DelWarRole(first->GetRoleIndex());
    // Nothing of the body stays on the parked object.
    EXPECT_EQ(object->GetComponent<FSTransform2D>(), nullptr);
    EXPECT_EQ(object->GetComponent<FSCollider2D>(), nullptr);

    WarRole* other = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(20)});
    WarRole* again = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(20), FInt(30)});
    ASSERT_TRUE(other && again);
    ASSERT_EQ(again->gameObject(), object);
    EXPECT_FALSE(log.Has(LogType::Error, "Countn't reduplicated component."));
    EXPECT_FALSE(log.Has(LogType::Error, "物理体设置失败"));

    const Unit* unit = again->GetUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->Bounding, nullptr);
    EXPECT_EQ(object->GetComponents<FSTransform2D>().size(), 1u);
    EXPECT_EQ(unit->Bounding->Position(), Vector2d(FInt(20), FInt(30)));
    EXPECT_EQ(unit->Position, Vector2d(FInt(20), FInt(30)));
    const FSCollider2D* collider = object->GetComponent<FSCollider2D>();
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(collider->CurrentBody(), nullptr);
    EXPECT_EQ(collider->CurrentBody()->CollisionGroup(),
              static_cast<int16_t>(static_cast<int>(WarRoleOwn::RedTeam) + 1));
    EXPECT_EQ(collider->CurrentBody()->Layer(), PhysicsLayer::WarRoleOther);
}

TEST_F(WarAPITest, MalformedPreCreationEntriesAreReportedAndSkipped) {
    std::map<int32_t, int32_t> counts;
    EXPECT_EQ(LoadingAdvanceObjMgr::ParseAdvanceInfo("200[3]|x[2]|201[|200[5]|202[1]|7[-1]", 77, counts), 3);
    EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{200, 3}, {202, 1}, {7, -1}}));
    EXPECT_TRUE(log.Has(LogType::Error, "\"x[2]\" is not unit id[count]"));
    EXPECT_TRUE(log.Has(LogType::Error, "\"201[\" is not unit id[count]"));
    EXPECT_TRUE(log.Has(LogType::Error, "unit 200 is listed twice"));
}

}  // namespace
}  // namespace naval
