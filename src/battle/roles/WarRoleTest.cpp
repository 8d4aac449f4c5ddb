#include "battle/roles/WarRole.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/MyExpClass.h"
#include "battle/economy/RecommendLogic.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/Physics2DWorldManager.h"
#include "foundation/tables/FullAttribute.h"
#include "foundation/tables/UnitBase.h"
#include "math/MathUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class WarRoleTest : public ::testing::Test {
  protected:
    testing::LogCapture log;
    testing::RoleWorld world;
};

TEST_F(WarRoleTest, CreationBuildsTheUnitModelModulesAndAISwitch) {
    // A room where player 16 is human and the robot seat after it is not.
    RoomInformation room;
    TeaMemberInfo me;
    me.PlayerId = 16;
    ASSERT_TRUE(room.SetData(16, 5000, 2, {me}, {}));
    LockStepTools::SetPlayerInfo(&room);
    const int32_t robot = room.TeamMemberInfoList1()[1].PlayerId;

    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(4), FInt(6)}, 16, true);
    WarRole* bot = world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, robot);
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    WarRole* monster = world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster);
    ASSERT_TRUE(hero && bot && soldier && monster);
    const Unit* u = hero->GetUnit();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->MainType(), UnitMainType::Hero);
    EXPECT_EQ(u->SubType(), UnitSubType::LocalHero);
    EXPECT_EQ(bot->GetUnit()->SubType(), UnitSubType::OtherHero);
    EXPECT_EQ(monster->GetUnit()->MainType(), UnitMainType::Wild);
    EXPECT_EQ(hero->GetPoint2d(), Vector2d(FInt(4), FInt(6)));
    EXPECT_EQ(u->Position, Vector2d(FInt(4), FInt(6)));
    EXPECT_NE(hero->Attrib(), nullptr);
    EXPECT_NE(hero->Skill(), nullptr);
    EXPECT_NE(hero->RoleMirror(), nullptr);
    EXPECT_TRUE(hero->bHModle);
    ASSERT_NE(hero->m_RoleObj, nullptr);
    EXPECT_EQ(hero->m_RoleObj->transform()->parent(), hero->transform());
    EXPECT_FALSE(hero->IsAI);
    EXPECT_TRUE(bot->IsAI);
    EXPECT_TRUE(soldier->IsAI);
    EXPECT_TRUE(monster->IsAI);
    EXPECT_EQ(hero->PlayerID(), 16);
    EXPECT_EQ(soldier->PlayerID(), -1);
    EXPECT_EQ(soldier->m_nTeamIndex, -1);
    // Each unit drew its AI slot at construction, in creation order.
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), 4u);

    // No unit data, or a model row without its asset: no role.
    EXPECT_EQ(world.Create(4242, WarRoleOwn::RedTeam, WarRoleType::Hero), nullptr);
    EXPECT_EQ(world.Registry().GetRoleList().size(), 4u);
}

TEST_F(WarRoleTest, AFailedCreationLeavesNothingBehindThatNamesTheRole) {
    const size_t setsBefore = AttributePool::Instance().UsingCount();
    const size_t bodiesBefore = Physics2DWorldManager::instance->PhysicsWorld()->BodyCount();
    // Unit data naming an attribute row that is not there fails the unit's set-up after the sea
    // man (unit 1002) was listed and its body made.
    auto* row = const_cast<UnitBase*>(UnitBaseManager::Instance().GetItem(1002));
    ASSERT_NE(row, nullptr);
    const int32_t attributes = row->FullAttribID;
    ASSERT_EQ(FullAttributeManager::Instance().GetItem(987654), nullptr);
    row->FullAttribID = 987654;
    EXPECT_EQ(world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero), nullptr);
    row->FullAttribID = attributes;
    EXPECT_TRUE(log.Has(LogType::Error, "单元[1002]物理体设置失败"));
    EXPECT_TRUE(world.services->SeaMen().empty());
    EXPECT_EQ(Physics2DWorldManager::instance->PhysicsWorld()->BodyCount(), bodiesBefore);
    EXPECT_EQ(AttributePool::Instance().UsingCount(), setsBefore);
    EXPECT_TRUE(world.Registry().GetRoleList().empty());
    WarRole* seaMan = world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero);
    ASSERT_NE(seaMan, nullptr);
    EXPECT_EQ(world.services->SeaMen().size(), 1u);
    // A released role leaves the list too; its unit outlives it without naming it.
    const Unit* unit = seaMan->GetUnit();
    world.Registry().DelWarRole(seaMan);
    EXPECT_TRUE(world.services->SeaMen().empty());
    EXPECT_EQ(world.Registry().ReleasedUnitCount(), 1u);
    EXPECT_EQ(unit->WarRole(), nullptr);
    EXPECT_EQ(AttributePool::Instance().UsingCount(), setsBefore);
    EXPECT_EQ(Physics2DWorldManager::instance->PhysicsWorld()->BodyCount(), bodiesBefore);
}

TEST_F(WarRoleTest, LogicRunsTheRangeAlertAndTheMirrorOnSightStepsOnly) {
    std::vector<std::string> calls;
    WarRole::Parts().RangeAlert = [&](WarRole& r) { calls.push_back(r.Name()); };
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    ASSERT_TRUE(hero && soldier);

    hero->Logic(true);
    EXPECT_EQ(calls, std::vector<std::string>{hero->Name()});
    calls.clear();
    hero->SetPoint2d({FInt(7), FInt::Zero});
    const Vector2d mirrorBefore = hero->RoleMirror()->MirrorPosition();
    hero->Logic(false);
    // Off a sight step: no alert and the mirror stays where it was.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(hero->RoleMirror()->MirrorPosition(), mirrorBefore);
    hero->Logic(true);
    EXPECT_NE(hero->RoleMirror()->MirrorPosition(), mirrorBefore);
    calls.clear();
    soldier->Logic(false);
    EXPECT_TRUE(calls.empty());
    soldier->Logic(true);
    EXPECT_EQ(calls, std::vector<std::string>{soldier->Name()});
    // Only heroes have gold.
    EXPECT_NE(hero->MyCurrency, nullptr);
    EXPECT_EQ(soldier->MyCurrency, nullptr);
}

TEST_F(WarRoleTest, BuildingsLevelUpOnTheCombatClock) {
    // The level table of the battle scene.
    GameObject* managers = GameObject::Create("Economy");
    ExpManager* levels = managers->AddComponent<ExpManager>();
    ASSERT_EQ(ExpManager::Instance(), levels);
    levels->Init();
    ASSERT_GE(levels->MaxLevel, 3);
    struct Case {
        const char* what;
        WarRoleOtherType other;
        int32_t period;
    };
    for (const Case& c : {Case{"tower", WarRoleOtherType::OtherType_Ordinary, 90000},
                          Case{"capture point", WarRoleOtherType::OtherType_OccupyPoint, 60000}}) {
        WarRole* tower = world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {}, -1, false, c.other);
        ASSERT_NE(tower, nullptr) << c.what;
        EXPECT_TRUE(tower->AutoUpLevel) << c.what;
        EXPECT_EQ(tower->UpLevelTime, c.period) << c.what;
        const int32_t start = tower->Level();
        EXPECT_EQ(start, 1) << c.what;
        for (int ms : {c.period - 1, c.period}) {
            Global::CombatTime = ms;
            tower->UpLevelTimeLogic();
        }
        EXPECT_EQ(tower->Level(), start) << c.what;  // strictly after the period
        Global::CombatTime = c.period + 1;
        tower->UpLevelTimeLogic();
        tower->UpLevelTimeLogic();  // one level a step at most
        EXPECT_EQ(tower->Level(), start + 1) << c.what;
        EXPECT_EQ(tower->UpLevelTimeMax, 2 * c.period) << c.what;
        Global::CombatTime = 2 * c.period + 1;
        tower->Logic(false);
        EXPECT_EQ(tower->Level(), start + 2) << c.what;
        world.Registry().ClearAllRoleMap();
    }
    // At the table's last level the clock goes on and the level stays.
    WarRole* tower = world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    ASSERT_NE(tower, nullptr);
    tower->MyExp->Level = levels->MaxLevel;
    Global::CombatTime = 90001;
    tower->UpLevelTimeLogic();
    EXPECT_EQ(tower->Level(), levels->MaxLevel);
    EXPECT_EQ(tower->UpLevelTimeMax, 180000);
    world.Registry().ClearAllRoleMap();
    Global::CombatTime = 0;
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    EXPECT_FALSE(hero->AutoUpLevel);
    Object::DestroyImmediate(managers);
}

TEST_F(WarRoleTest, InputDirectionsAreQueuedAndAppliedOnePerFrame) {
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    ASSERT_NE(hero, nullptr);
    // Code k is 22 x (k - 1) whole degrees: 5 is 88, not 90; 17 is 352.
    EXPECT_EQ(hero->DirectionOf(1), Vector2d(FInt::One, FInt::Zero));
    EXPECT_EQ(hero->DirectionOf(5), Vector2d(MathUtility::GetCosValue(88), MathUtility::GetSinValue(88)));
    EXPECT_EQ(hero->DirectionOf(17), Vector2d(MathUtility::GetCosValue(352), MathUtility::GetSinValue(352)));
    EXPECT_EQ(hero->DirectionOf(0), Vector2d::zero());
    EXPECT_EQ(hero->DirectionOf(65535),
              Vector2d(MathUtility::GetCosValue(22 * 65534), MathUtility::GetSinValue(22 * 65534)));

    hero->ExecuteMove(1);
    hero->ExecuteMove(0);
    EXPECT_EQ(hero->QueuedDirections(), 2u);
    Unit* unit = hero->GetUnit();
    hero->SetVelocity();
    EXPECT_EQ(hero->force, Vector2d(FInt::One, FInt::Zero));
    EXPECT_NE(unit->Bounding->Velocity(), Vector2d::zero());
    EXPECT_EQ(hero->QueuedDirections(), 1u);
    const Vector2d moving = unit->Bounding->Velocity();
    // A zero direction stops the move action and leaves the velocity as it was.
    hero->SetVelocity();
    EXPECT_EQ(hero->force, Vector2d::zero());
    EXPECT_EQ(unit->Bounding->Velocity(), moving);
    EXPECT_EQ(hero->QueuedDirections(), 0u);
    hero->SetVelocity();  // nothing queued: nothing happens
    EXPECT_EQ(hero->force, Vector2d::zero());
}

// A hero's active ship skills are as strong as the hero under MixSkill: the skills' hash keeps
// them sealed while the role's index and level stay, so every change of the level must reach it
// (written here as a level up writes it).
TEST_F(WarRoleTest, TheHerosLevelReachesItsHeldSkillsHash) {
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->MyExp, nullptr);
    ASSERT_EQ(SkillModule::Mode, SkillMode::MixSkill);
    const auto hash = [](StateHasher& h) { SkillManager::Instance().Hash(h); };
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a level up", [&] { hero->MyExp->Level = 2; }},
        {"another level up", [&] { hero->MyExp->Level = 3; }},
        {"a level set back", [&] { hero->MyExp->Level = 1; }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
}

// An untapped walk learns which parts a role has while it walks them, and adds that value at its
// place before theirs: for every kind of role and with parts dropped one by one, it must hash as
// the dump's walk lists the values, wherever the role starts, and each set of parts differently.
TEST_F(WarRoleTest, WhichPartsARoleHasHashAsTheDumpListsThem) {
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    WarRole* monster = world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster);
    ASSERT_TRUE(hero && soldier && monster);
    ASSERT_TRUE(hero->ItemManager && hero->MyCurrency && hero->MyExp && hero->recommendLogic);
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        WarRole* role;
        std::function<void()> drop;
    } cases[] = {
        {"a hero", hero, [] {}},
        {"a soldier", soldier, [] {}},
        {"a monster", monster, [] {}},
        {"a hero without purchase advice", hero, [&] { hero->recommendLogic.reset(); }},
        {"a hero without gold", hero, [&] { hero->MyCurrency.reset(); }},
        {"a hero without a bag", hero, [&] { hero->ItemManager.reset(); }},
        {"a hero without experience", hero, [&] { hero->MyExp.reset(); }},
    };
    std::vector<uint64_t> hashes;
    for (const Case& c : cases) {
        c.drop();
        const auto hash = [&c](StateHasher& h) { c.role->Hash(h); };
        testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.what, hash);
        StateHasher h;
        hash(h);
        for (const uint64_t other : hashes) EXPECT_NE(h.Value(), other) << c.what;
        hashes.push_back(h.Value());
    }
}

// A role's object takes the layer named "Role" as its model is set up, or keeps its own while no
// layer is named so; a model set up after a renaming finds the layer's new number. (The unit's
// set-up shows the model on layer 0 after, so the model alone is set up here.)
TEST_F(WarRoleTest, AModelSetUpTakesTheLayerNamedRoleThen) {
    const struct Step {
        int named;  // the layer named "Role" from this step on; -1: none
        int layer;  // the layer of a role made then
    } steps[] = {{-1, 0}, {12, 12}, {13, 13}, {-1, 0}};
    int previous = -1;
    for (const Step& step : steps) {
        if (previous >= 0) {
            ASSERT_TRUE(Layers::SetLayerName(previous, ""));
        }
        if (step.named >= 0) {
            ASSERT_TRUE(Layers::SetLayerName(step.named, "Role"));
        }
        previous = step.named;
        WarRole* role = world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster);
        ASSERT_NE(role, nullptr);
        ASSERT_TRUE(role->SimpleInit(300));
        EXPECT_EQ(role->gameObject()->layer(), step.layer) << "layer named Role: " << step.named;
    }
}

}  // namespace
}  // namespace naval
