// Team vision: the camp pairs and the order of the lists, who may see (dead,
// neutral at peace, fountains), the invisibility and range rules, the line of
// sight over the wall polygons, the local camp's minimap switches and the
// plain range query of the kill gold.

#include "battle/objects/vision/SightStatisticsMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/PlayerControl.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"

namespace naval {
namespace {

constexpr int kRed = 0, kBlue = 1, kNeutral = 2;
constexpr int32_t kHero = 1001, kSoldier = 200, kFountain = 1, kTower = 100, kMonster = 300;

// Records the minimap switches the pass makes.
class MinimapView final : public IRoleView {
  public:
    void SetMiniChangeSight(WarRole& role, bool on) override { calls.emplace_back(role.GetRoleIndex(), on); }
    std::vector<std::pair<int32_t, bool>> calls;
};

Vector2d At(int x, int y) {
    return Vector2d(FInt(x), FInt(y));
}

class SightStatisticsMgrTest : public ::testing::Test {
  protected:
    void SetUp() override { IRoleView::Install(&view); }
    void TearDown() override {
        IRoleView::Install(nullptr);
        SightStatisticsMgr::Clear();
        TRoleMirrorMgr::Release();
    }

    WarRole* Make(int32_t id, WarRoleOwn own, WarRoleType type, Vector2d at) {
        WarRole* role = world.Create(id, own, type, at);
        EXPECT_NE(role, nullptr) << "unit " << id;
        return role;
    }
    WarRole* Hero(WarRoleOwn own, Vector2d at) { return Make(kHero, own, WarRoleType::Hero, at); }

    SightStatisticsMgr& Pass() {
        SightStatisticsMgr& mgr = SightStatisticsMgr::GetInstance();
        mgr.Logic(world.Registry().GetRoleList());
        return mgr;
    }
    void SetWalls(const std::string& text) {
        TRoleMirrorMgr::GetInstance().SetWalls(MapWalls::Parse(text, "test"));
    }
    // A fresh start for the next case of a table: no roles, no sight, no walls.
    void Reset() {
        world.Registry().ClearAllRoleMap();
        SightStatisticsMgr::Clear();
        TRoleMirrorMgr::Release();
        view.calls.clear();
    }

    testing::RoleWorld world;
    MinimapView view;
};

using Indices = std::vector<int32_t>;

TEST_F(SightStatisticsMgrTest, CampPairsFillTheirCellsInCreationOrderAndTheOtherListJoinsThem) {
    WarRole* red = Hero(WarRoleOwn::RedTeam, At(0, 0));
    WarRole* blue1 = Hero(WarRoleOwn::BlueTeam, At(5, 0));
    WarRole* monster = Make(kMonster, WarRoleOwn::Neutral, WarRoleType::Monster, At(3, 3));
    WarRole* blue2 = Hero(WarRoleOwn::BlueTeam, At(0, 5));
    SightStatisticsMgr& mgr = Pass();

    EXPECT_EQ(mgr.GetSightTeamList(kRed, kBlue), (Indices{blue1->GetRoleIndex(), blue2->GetRoleIndex()}));
    EXPECT_EQ(mgr.GetSightTeamList(kRed, kNeutral), (Indices{monster->GetRoleIndex()}));
    EXPECT_EQ(mgr.GetNoSelfTeamList(kRed),
              (Indices{blue1->GetRoleIndex(), blue2->GetRoleIndex(), monster->GetRoleIndex()}));
    EXPECT_EQ(mgr.GetNoSelfTeamList(kBlue), (Indices{red->GetRoleIndex(), monster->GetRoleIndex()}));
    // The monster is at peace: it sees nobody.
    EXPECT_TRUE(mgr.GetNoSelfTeamList(kNeutral).empty());
    for (int camp = 0; camp < 3; ++camp) {
        EXPECT_TRUE(mgr.GetSightTeamList(camp, camp).empty()) << camp;
        for (const int32_t index : mgr.GetNoSelfTeamList(camp))
            EXPECT_NE(static_cast<int>(world.Registry().GetWarRole(index)->m_Own), camp);
    }
    EXPECT_TRUE(mgr.IsContainsRoleIndex(kRed, kBlue, blue2->GetRoleIndex()));
    EXPECT_FALSE(mgr.IsContainsRoleIndex(kBlue, kRed, blue2->GetRoleIndex()));
}

TEST_F(SightStatisticsMgrTest, ATargetIsListedOncePerCampHoweverManyObserversSeeIt) {
    Hero(WarRoleOwn::RedTeam, At(0, 0));
    Hero(WarRoleOwn::RedTeam, At(1, 0));
    Make(kSoldier, WarRoleOwn::RedTeam, WarRoleType::Soldier, At(2, 0));
    WarRole* blue = Hero(WarRoleOwn::BlueTeam, At(4, 0));
    EXPECT_EQ(Pass().GetSightTeamList(kRed, kBlue), (Indices{blue->GetRoleIndex()}));
    // A second pass starts from empty lists.
    EXPECT_EQ(Pass().GetSightTeamList(kRed, kBlue), (Indices{blue->GetRoleIndex()}));
}

TEST_F(SightStatisticsMgrTest, NeutralRolesSeeOnlyInBattleAndOthersSeeInAnyLivingState) {
    struct Case {
        const char* name;
        WarRoleOwn observerCamp;
        WarRoleType type;
        int32_t id;
        UnitState state;
        bool sees;
    };
    const Case cases[] = {
        {"monster at peace", WarRoleOwn::Neutral, WarRoleType::Monster, kMonster, UnitState::Normal, false},
        {"monster in battle", WarRoleOwn::Neutral, WarRoleType::Monster, kMonster, UnitState::Battle, true},
        {"dead monster", WarRoleOwn::Neutral, WarRoleType::Monster, kMonster, UnitState::Dead, false},
        {"hero at peace", WarRoleOwn::BlueTeam, WarRoleType::Hero, kHero, UnitState::Normal, true},
        {"dead hero", WarRoleOwn::BlueTeam, WarRoleType::Hero, kHero, UnitState::Dead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        WarRole* target = Hero(WarRoleOwn::RedTeam, At(0, 0));
        WarRole* observer = Make(c.id, c.observerCamp, c.type, At(6, 0));
        ASSERT_NE(target, nullptr);
        ASSERT_NE(observer, nullptr);
        observer->GetUnit()->state = c.state;
        EXPECT_EQ(Pass().IsContainsRoleIndex(static_cast<int>(c.observerCamp), kRed, target->GetRoleIndex()),
                  c.sees);
    }
}

TEST_F(SightStatisticsMgrTest, OnlyTowersAndBasesSeeInvisibleUnits) {
    Make(kTower, WarRoleOwn::RedTeam, WarRoleType::Monster, At(0, 0));
    Hero(WarRoleOwn::BlueTeam, At(0, 3));  // a blue observer of the red side
    WarRole* soldier = Make(kSoldier, WarRoleOwn::RedTeam, WarRoleType::Soldier, At(0, 2));
    WarRole* sneak = Hero(WarRoleOwn::BlueTeam, At(4, 0));
    WarRole* redSneak = Hero(WarRoleOwn::RedTeam, At(0, 6));
    sneak->GetUnit()->Invisible->invisibleOnSkill = true;
    redSneak->GetUnit()->Invisible->invisibleOnSkill = true;
    ASSERT_EQ(world.Registry().GetWarRole(1)->GetUnit()->MainType(), UnitMainType::Architecture);
    SightStatisticsMgr& mgr = Pass();
    // The red tower sees the invisible blue hero; the blue hero sees the red soldier, not the
    // invisible red hero (no blue building stands here).
    EXPECT_TRUE(mgr.IsContainsRoleIndex(kRed, kBlue, sneak->GetRoleIndex()));
    EXPECT_TRUE(mgr.IsContainsRoleIndex(kBlue, kRed, soldier->GetRoleIndex()));
    EXPECT_FALSE(mgr.IsContainsRoleIndex(kBlue, kRed, redSneak->GetRoleIndex()));
}

TEST_F(SightStatisticsMgrTest, TheObserversSightDistanceCountsWithItsEdge) {
    WarRole* red = Hero(WarRoleOwn::RedTeam, At(0, 0));
    WarRole* blue = Hero(WarRoleOwn::BlueTeam, At(20, 0));
    ASSERT_EQ(red->GetSightDetection()->GetDisF(), FInt(20));
    EXPECT_TRUE(Pass().IsContainsRoleIndex(kRed, kBlue, blue->GetRoleIndex()));

    blue->SetPoint2d(Vector2d(FInt::FromRaw(FInt(20).RawValue() + 1), FInt::Zero));
    SightStatisticsMgr& mgr = Pass();
    EXPECT_FALSE(mgr.IsContainsRoleIndex(kRed, kBlue, blue->GetRoleIndex()));
    EXPECT_FALSE(mgr.IsContainsRoleIndex(kBlue, kRed, red->GetRoleIndex()));

    // The observer's distance, not the target's.
    blue->GetSightDetection()->SetDis(30.0f);
    EXPECT_TRUE(Pass().IsContainsRoleIndex(kBlue, kRed, red->GetRoleIndex()));
    EXPECT_FALSE(Pass().IsContainsRoleIndex(kRed, kBlue, blue->GetRoleIndex()));
}

// Golden answers of the line of sight: an island between the two, a reef (not a vision
// wall), a bank, a wall beside the line, one touched only at a corner, and a start inside one.
TEST_F(SightStatisticsMgrTest, WallsOfTheVisionMaskBetweenTheTwoBlockTheSight) {
    struct Case {
        const char* wall;
        bool blocks;
    };
    const Case cases[] = {
        {"RaycastMap2D\tisland\t4,-1 6,-1 6,1 4,1", true},
        {"RaycastShallow2D\treef\t4,-1 6,-1 6,1 4,1", false},
        {"RaycastShallow2D_wall\tbank\t4,-1 6,-1 6,1 4,1", true},
        {"RaycastMap2D\tbeside\t4,0 6,0 6,2 4,2", true},  // its edge lies on the line
        {"RaycastMap2D\taside\t4,2 6,2 6,3 4,3", false},
        {"RaycastMap2D\tcorner\t5,0 6,1 5,2 4,1", true},
        {"RaycastMap2D\tbehind\t12,-1 14,-1 14,1 12,1", false},
        {"RaycastMap2D\taround\t-1,-1 1,-1 1,1 -1,1", true},  // the observer stands inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wall);
        Reset();
        WarRole* red = Hero(WarRoleOwn::RedTeam, At(0, 0));
        WarRole* blue = Hero(WarRoleOwn::BlueTeam, At(10, 0));
        ASSERT_NE(red, nullptr);
        ASSERT_NE(blue, nullptr);
        SetWalls(c.wall);
        SightStatisticsMgr& mgr = Pass();
        EXPECT_EQ(mgr.IsContainsRoleIndex(kRed, kBlue, blue->GetRoleIndex()), !c.blocks);
        // The cast runs both ways alike.
        EXPECT_EQ(mgr.IsContainsRoleIndex(kBlue, kRed, red->GetRoleIndex()), !c.blocks);
    }
}

TEST_F(SightStatisticsMgrTest, FountainsNeitherSeeNorAreSeen) {
    WarRole* fountain = Make(kFountain, WarRoleOwn::BlueTeam, WarRoleType::Monster, At(2, 0));
    ASSERT_EQ(fountain->GetUnit()->SubType(), UnitSubType::Fountain);
    WarRole* red = Hero(WarRoleOwn::RedTeam, At(0, 0));
    SightStatisticsMgr& mgr = Pass();
    EXPECT_TRUE(mgr.GetNoSelfTeamList(kRed).empty());
    EXPECT_FALSE(mgr.IsContainsRoleIndex(kBlue, kRed, red->GetRoleIndex()));
}

TEST_F(SightStatisticsMgrTest, DeadRolesAreNeverListedAndADeadMonsterStaysOffTheLocalMinimap) {
    Hero(WarRoleOwn::RedTeam, At(0, 0));  // the local camp: red (no room)
    WarRole* blue = Hero(WarRoleOwn::BlueTeam, At(4, 0));
    WarRole* monster = Make(kMonster, WarRoleOwn::Neutral, WarRoleType::Monster, At(0, 4));
    SightStatisticsMgr& mgr = Pass();
    ASSERT_EQ(mgr.GetNoSelfTeamList(kRed), (Indices{blue->GetRoleIndex(), monster->GetRoleIndex()}));
    // Heroes and soldiers are switched on as they come into sight; monsters never.
    EXPECT_EQ(view.calls, (std::vector<std::pair<int32_t, bool>>{{blue->GetRoleIndex(), true}}));

    view.calls.clear();
    blue->GetUnit()->state = UnitState::Dead;
    monster->GetUnit()->state = UnitState::Dead;
    Pass();
    Pass();
    EXPECT_TRUE(mgr.GetNoSelfTeamList(kRed).empty());
    EXPECT_TRUE(mgr.GetNoSelfTeamList(kBlue).empty());
    EXPECT_EQ(view.calls, (std::vector<std::pair<int32_t, bool>>{{blue->GetRoleIndex(), false},
                                                                 {monster->GetRoleIndex(), false}}));
    // Seen dead in two passes, listed once.
    EXPECT_EQ(mgr.DeathList(), (Indices{monster->GetRoleIndex()}));

    // Alive again: the hero comes back on the minimap, the monster does not.
    view.calls.clear();
    blue->GetUnit()->state = UnitState::Normal;
    monster->GetUnit()->state = UnitState::Normal;
    Pass();
    EXPECT_EQ(view.calls, (std::vector<std::pair<int32_t, bool>>{{blue->GetRoleIndex(), true}}));
}

TEST_F(SightStatisticsMgrTest, AMonsterThatWalksOutOfSightKeepsItsMinimapElement) {
    Hero(WarRoleOwn::RedTeam, At(0, 0));
    WarRole* monster = Make(kMonster, WarRoleOwn::Neutral, WarRoleType::Monster, At(0, 4));
    Pass();
    monster->SetPoint2d(At(0, 40));
    EXPECT_TRUE(Pass().GetNoSelfTeamList(kRed).empty());
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(SightStatisticsMgrTest, OutOfRangeCampsAskForAnEmptyList) {
    Hero(WarRoleOwn::RedTeam, At(0, 0));
    Hero(WarRoleOwn::BlueTeam, At(1, 0));
    SightStatisticsMgr& mgr = Pass();
    for (const auto& [a, b] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 3}, {3, 1}, {7, -2}}) {
        EXPECT_TRUE(mgr.GetSightTeamList(a, b).empty());
        EXPECT_FALSE(mgr.IsContainsRoleIndex(a, b, 2));
    }
    EXPECT_TRUE(mgr.GetNoSelfTeamList(3).empty());
    EXPECT_TRUE(mgr.GetNoSelfTeamList(-1).empty());
}

TEST_F(SightStatisticsMgrTest, TheRangeQueryIgnoresVisionAndIsStrict) {
    WarRole* killer = Hero(WarRoleOwn::RedTeam, At(0, 0));
    WarRole* near = Hero(WarRoleOwn::RedTeam, At(3, 4));  // exactly 5 away
    WarRole* dead = Hero(WarRoleOwn::RedTeam, At(1, 0));
    Hero(WarRoleOwn::BlueTeam, At(1, 1));
    Make(kSoldier, WarRoleOwn::RedTeam, WarRoleType::Soldier, At(0, 1));
    dead->GetUnit()->state = UnitState::Dead;
    const int hero = static_cast<int>(WarRoleType::Hero);

    EXPECT_TRUE(SightStatisticsMgr::GetSightRoleList(killer, kRed, FInt::Zero, hero).empty());
    EXPECT_EQ(SightStatisticsMgr::GetSightRoleList(killer, kRed, FInt(5), hero),
              (std::vector<WarRole*>{killer, dead}));
    EXPECT_EQ(SightStatisticsMgr::GetSightRoleList(killer, kRed, FInt(6), hero),
              (std::vector<WarRole*>{killer, near, dead}));
    EXPECT_TRUE(SightStatisticsMgr::GetSightRoleList(nullptr, kRed, FInt(6), hero).empty());
}

TEST_F(SightStatisticsMgrTest, TheHashSeesTheSightGridAndANewBattleStartsWithNoSight) {
    const auto hash = [] {
        StateHasher h;
        SightStatisticsMgr::HashCurrent(h);
        return h.Value();
    };
    const uint64_t none = hash();
    WarRole* red = Hero(WarRoleOwn::RedTeam, At(0, 0));
    Hero(WarRoleOwn::BlueTeam, At(4, 0));
    Pass();
    const uint64_t seen = hash();
    EXPECT_NE(seen, none);
    red->SetPoint2d(At(0, 30));
    Pass();
    EXPECT_EQ(hash(), none);  // nobody seen hashes like no manager at all

    red->SetPoint2d(At(0, 0));
    Pass();
    SightStatisticsMgr::Clear();
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr);
    EXPECT_TRUE(SightStatisticsMgr::GetInstance().GetNoSelfTeamList(kRed).empty());
    EXPECT_TRUE(SightStatisticsMgr::GetInstance().DeathList().empty());
}

// The instance made as the battle starts stays out of sight until the first pass takes it, and
// one left over when the battle ends goes with it: the next battle's first pass starts empty.
TEST_F(SightStatisticsMgrTest, APreparedInstanceIsSeenOnlyOnceAPassTakesIt) {
    SightStatisticsMgr::Clear();
    SightStatisticsMgr::Prepare();
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr);
    SightStatisticsMgr& taken = SightStatisticsMgr::GetInstance();
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), &taken);
    EXPECT_TRUE(taken.GetNoSelfTeamList(kRed).empty());
    EXPECT_TRUE(taken.DeathList().empty());
    SightStatisticsMgr::Prepare();  // an instance in use is kept
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), &taken);
    SightStatisticsMgr::Clear();
    SightStatisticsMgr::Prepare();
    SightStatisticsMgr::Clear();
    EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace naval
