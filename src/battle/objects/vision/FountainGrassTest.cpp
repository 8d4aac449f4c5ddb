// Fountains and grass on a small map grid: the patches the map build makes,
// the cell watcher's callbacks through a role's own step, the fountain and
// grass books, and the fountain ring's state kept apart from the cells'.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/VisionSetUp.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/testing/GridRows.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using ::naval::testing::GridBuilder;
using Indices = std::vector<int32_t>;

constexpr int32_t kHero = 1001;
constexpr int32_t kBattery = 100;  // what a capture point builds
constexpr int kRedFountain = 5, kRedFountain2 = 6, kBlueFountain = 8, kGrass = 7;

// Cells of 10 x 10 from (0, 0): red fountains 5 at column 1 and 6 at column 4, the blue
// fountain 8 at column 6, grass 7 at columns 2 and 3.
GridBuilder Map() {
    GridBuilder b("VisionMap", 8, 2);
    b.Set({1, 0, GridType::Fountain, kRedFountain, "Null", -1, 0});
    b.Set({4, 0, GridType::Fountain, kRedFountain2, "Null", -1, 0});
    b.Set({6, 0, GridType::Fountain, kBlueFountain, "Null", -1, 1});
    b.Set({2, 0, GridType::Grass, kGrass});
    b.Set({3, 0, GridType::Grass, kGrass});
    return b;
}

Vector2d Cell(int column) {
    return Vector2d(FInt(column * 10 + 5), FInt(5));
}

class FountainGrassTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Before the roles: their cell watchers take the handlers when they are made.
        InstallVisionHandlers();
        MapInfoMgr::GetInstance().SetCurrentMap("VisionMap", Map().Rows());
        ReleaseVisionSceneObj();
        InitVisionSceneObj();
    }
    void TearDown() override {
        UninstallVisionHandlers();
        FountainMgr::Clear();
        GrassMgr::Clear();
        EyesMgr::Clear();
        MapInfoMgr::Clear();
    }
    WarRole* Hero(WarRoleOwn own, int column) {
        WarRole* role = world.Create(kHero, own, WarRoleType::Hero, Cell(column));
        EXPECT_NE(role, nullptr);
        return role;
    }
    // The role's cell watcher at a new place (one step of its path following).
    static void MoveTo(WarRole* role, int column) {
        role->SetPoint2d(Cell(column));
        role->GetPlayerControlObj()->Logic();
    }
    static FountainMgr& Fountains() { return FountainMgr::GetInstance(); }
    static Grass& Patch() { return *GrassMgr::GetInstance().GetGrassById(kGrass); }

    ::naval::testing::LogCapture log;
    ::naval::testing::RoleWorld world;
};

TEST_F(FountainGrassTest, TheMapBuildMakesOnePatchPerIdWithItsOwner) {
    ASSERT_NE(Fountains().GetFountainById(kRedFountain), nullptr);
    EXPECT_EQ(Fountains().GetFountainById(kRedFountain)->m_Own, WarRoleOwn::RedTeam);
    EXPECT_EQ(Fountains().GetFountainById(kBlueFountain)->m_Own, WarRoleOwn::BlueTeam);
    EXPECT_EQ(Fountains().GetFountainById(kGrass), nullptr);
    ASSERT_NE(GrassMgr::GetInstance().GetGrassById(kGrass), nullptr);
    // Two red fountains: the one added first answers for the camp.
    EXPECT_EQ(Fountains().GetFountainByOwn(WarRoleOwn::RedTeam)->m_Id, kRedFountain);
    EXPECT_EQ(Fountains().GetFountainByOwn(WarRoleOwn::Neutral), nullptr);
    // A known id is not added again (nor its owner changed).
    Fountains().AddFountain(kRedFountain, WarRoleOwn::BlueTeam);
    EXPECT_EQ(Fountains().GetFountainById(kRedFountain)->m_Own, WarRoleOwn::RedTeam);

    // The next build starts from the new map alone.
    ReleaseVisionSceneObj();
    EXPECT_EQ(Fountains().GetFountainById(kRedFountain), nullptr);
    EXPECT_EQ(GrassMgr::GetInstance().GetGrassById(kGrass), nullptr);
}

TEST_F(FountainGrassTest, AFountainRecordsARoleOnceAndForgetsItWhenItLeaves) {
    WarRole* hero = Hero(WarRoleOwn::RedTeam, 0);
    const int32_t index = hero->GetRoleIndex();
    Fountain& fountain = *Fountains().GetFountainById(kRedFountain);

    MoveTo(hero, 1);  // enter
    EXPECT_EQ(fountain.m_EnterList, (Indices{index}));
    EXPECT_TRUE(hero->bInFountain);
    MoveTo(hero, 1);  // the step after: inner, recorded again as an entry would be
    EXPECT_EQ(fountain.m_EnterList, (Indices{index}));
    fountain.EnterFountain(hero);
    EXPECT_EQ(fountain.m_EnterList, (Indices{index}));
    EXPECT_TRUE(fountain.BInFountain(index));

    // The battle API's question: in the first fountain of its camp, not in the other camp's.
    EXPECT_TRUE(FountainMgr::BWarRoleInFountain(index, WarRoleOwn::RedTeam));
    EXPECT_FALSE(FountainMgr::BWarRoleInFountain(index, WarRoleOwn::BlueTeam));
    EXPECT_FALSE(FountainMgr::BWarRoleInFountain(index, WarRoleOwn::Neutral));

    MoveTo(hero, 0);  // leave: the previous point names the fountain
    EXPECT_FALSE(FountainMgr::BWarRoleInFountain(index, WarRoleOwn::RedTeam));
    EXPECT_TRUE(fountain.m_EnterList.empty());
    EXPECT_FALSE(hero->bInFountain);
    EXPECT_FALSE(fountain.BInFountain(index));
}

TEST_F(FountainGrassTest, OnlyTheFirstFountainOfACampAnswersForIt) {
    WarRole* hero = Hero(WarRoleOwn::RedTeam, 3);
    MoveTo(hero, 4);  // the second red fountain
    EXPECT_TRUE(Fountains().GetFountainById(kRedFountain2)->BInFountain(hero->GetRoleIndex()));
    EXPECT_FALSE(FountainMgr::BWarRoleInFountain(hero->GetRoleIndex(), WarRoleOwn::RedTeam));
}

TEST_F(FountainGrassTest, TheCellsAndTheFountainRingAreTwoSwitches) {
    WarRole* hero = Hero(WarRoleOwn::RedTeam, 0);
    // The fountain unit's ring switches its state on; the cells switch bInFountain.
    hero->SetFountainState(true);
    MoveTo(hero, 1);
    MoveTo(hero, 0);
    EXPECT_FALSE(hero->bInFountain);
    EXPECT_TRUE(hero->FountainStateOn());
    hero->SetFountainState(false);
    EXPECT_FALSE(hero->FountainStateOn());
}

TEST_F(FountainGrassTest, GrassKeepsTheLivingRolesOfEachCampUntilTheyLeave) {
    WarRole* red = Hero(WarRoleOwn::RedTeam, 0);
    WarRole* blue = Hero(WarRoleOwn::BlueTeam, 5);
    WarRole* dead = Hero(WarRoleOwn::BlueTeam, 5);
    dead->GetUnit()->state = UnitState::Dead;

    MoveTo(red, 2);
    MoveTo(blue, 3);
    MoveTo(dead, 3);
    EXPECT_EQ(Patch().RolesOf(WarRoleOwn::RedTeam), (Indices{red->GetRoleIndex()}));
    // The dead unit is not recorded.
    EXPECT_EQ(Patch().RolesOf(WarRoleOwn::BlueTeam), (Indices{blue->GetRoleIndex()}));
    EXPECT_TRUE(log.Has(LogType::Log, "进入草丛，草丛编号：7"));

    // Moving within the patch changes nothing; dying inside keeps the role listed.
    MoveTo(red, 3);
    blue->GetUnit()->state = UnitState::Dead;
    MoveTo(blue, 3);
    EXPECT_EQ(Patch().RolesOf(WarRoleOwn::RedTeam), (Indices{red->GetRoleIndex()}));
    EXPECT_EQ(Patch().RolesOf(WarRoleOwn::BlueTeam), (Indices{blue->GetRoleIndex()}));

    MoveTo(blue, 5);
    MoveTo(red, 0);
    EXPECT_TRUE(Patch().RolesOf(WarRoleOwn::BlueTeam).empty());
    EXPECT_TRUE(Patch().RolesOf(WarRoleOwn::RedTeam).empty());
    EXPECT_TRUE(log.Has(LogType::Log, "出草丛，草丛编号：7"));
    // The dead one that was never recorded leaves without harm.
    MoveTo(dead, 5);
    EXPECT_TRUE(Patch().RolesOf(WarRoleOwn::BlueTeam).empty());
}

TEST_F(FountainGrassTest, AShipThatKeepsStillInAPatchHidesUntilItLeavesOrSinks) {
    WarRole* red = Hero(WarRoleOwn::RedTeam, 0);
    WarRole* blue = Hero(WarRoleOwn::BlueTeam, 5);
    Unit* unit = red->GetUnit();
    const auto hidden = [&] { return unit->Invisible->invisibleOnGrass; };
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step();
    };
    MoveTo(red, 2);
    EXPECT_EQ(unit->Grass->grass, &Patch());
    EXPECT_TRUE(unit->Grass->InGrass);
    steps(29);
    EXPECT_FALSE(hidden());
    steps(2);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(unit->WeaponStopOnGrass);
    // Moving on inside the patch keeps it hidden; out of it, it is seen and may fire again.
    MoveTo(red, 3);
    EXPECT_TRUE(hidden());
    MoveTo(red, 5);
    EXPECT_FALSE(hidden());
    EXPECT_FALSE(unit->WeaponStopOnGrass);
    EXPECT_FALSE(unit->Grass->InGrass);
    EXPECT_EQ(unit->Grass->grass, nullptr);
    steps(40);
    EXPECT_FALSE(hidden());
    // Sinking in the patch takes the ship off its books and out of hiding.
    MoveTo(red, 2);
    MoveTo(blue, 3);
    steps(31);
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(blue->GetUnit()->Invisible->invisibleOnGrass);
    unit->Grass->Dead();
    EXPECT_TRUE(Patch().RolesOf(WarRoleOwn::RedTeam).empty());
    EXPECT_EQ(Patch().RolesOf(WarRoleOwn::BlueTeam), (Indices{blue->GetRoleIndex()}));
    EXPECT_FALSE(hidden());
    EXPECT_FALSE(unit->Grass->InGrass);
    EXPECT_EQ(unit->Grass->grass, nullptr);
    // A battery built in the patch keeps firing and stays in sight.
    WarRole* battery = world.Create(kBattery, WarRoleOwn::RedTeam, WarRoleType::Monster, Cell(3));
    ASSERT_NE(battery, nullptr);
    ASSERT_EQ(battery->GetUnit()->MainType(), UnitMainType::Architecture);
    battery->GetPlayerControlObj()->Logic();
    steps(40);
    EXPECT_FALSE(battery->GetUnit()->Grass->InGrass);
    EXPECT_FALSE(battery->GetUnit()->Invisible->invisibleOnGrass);
    EXPECT_FALSE(battery->GetUnit()->WeaponStopOnGrass);
}

// A ship that brushes a wall on its way out of a patch or a fountain still leaves it: the exit
// finds the zone where the ship last stood in it, not on the wall.
TEST_F(FountainGrassTest, LeavingOverAWallCellStillLeavesThePatchAndTheFountain) {
    GridBuilder walled = Map();
    walled.Set({2, 1, GridType::NotWalk});
    walled.Set({1, 1, GridType::NotWalk});
    MapInfoMgr::GetInstance().SetCurrentMap("VisionMap", walled.Rows());
    ReleaseVisionSceneObj();
    InitVisionSceneObj();
    WarRole* red = Hero(WarRoleOwn::RedTeam, 0);
    const auto at = [&](int column, int row) {
        red->SetPoint2d(Vector2d(FInt(column * 10 + 5), FInt(row * 10 + 5)));
        red->GetPlayerControlObj()->Logic();
    };
    at(2, 0);
    ASSERT_EQ(Patch().RolesOf(WarRoleOwn::RedTeam), (Indices{red->GetRoleIndex()}));
    ASSERT_TRUE(red->GetUnit()->Grass->InGrass);
    at(2, 1);  // the wall
    at(3, 1);  // open water
    EXPECT_TRUE(Patch().RolesOf(WarRoleOwn::RedTeam).empty());
    EXPECT_FALSE(red->GetUnit()->Grass->InGrass);
    at(1, 0);
    ASSERT_TRUE(red->bInFountain);
    at(1, 1);
    at(0, 1);
    EXPECT_FALSE(red->bInFountain);
}

TEST_F(FountainGrassTest, TheHashSeesWhoStandsInFountainsAndGrass) {
    const auto hash = [] {
        StateHasher h;
        HashVision(h);
        return h.Value();
    };
    WarRole* hero = Hero(WarRoleOwn::RedTeam, 0);
    const uint64_t outside = hash();
    MoveTo(hero, 1);
    const uint64_t inFountain = hash();
    MoveTo(hero, 2);
    const uint64_t inGrass = hash();
    MoveTo(hero, 0);
    EXPECT_NE(inFountain, outside);
    EXPECT_NE(inGrass, outside);
    EXPECT_NE(inGrass, inFountain);
    EXPECT_EQ(hash(), outside);
}

TEST_F(FountainGrassTest, WithoutTheManagersTheWatcherCallsChangeNothing) {
    WarRole* hero = Hero(WarRoleOwn::RedTeam, 0);
    FountainMgr::Clear();
    GrassMgr::Clear();
    MoveTo(hero, 1);
    MoveTo(hero, 2);
    MoveTo(hero, 0);
    EXPECT_FALSE(hero->bInFountain);
    EXPECT_EQ(FountainMgr::CurrentInstance(), nullptr);
    EXPECT_EQ(GrassMgr::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace naval
