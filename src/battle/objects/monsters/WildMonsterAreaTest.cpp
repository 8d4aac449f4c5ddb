#include "battle/objects/monsters/WildMonsterArea.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"
#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/testing/RoleWorld.h"
#include "foundation/Constant.h"
#include "foundation/tables/TableSource.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"

namespace naval {
namespace {

// War level 9 exists only in this binary: its camps are the cases below, appended to the sample
// tables (level 1 keeps the sample's own camps).
constexpr int kLevel = 9;
const char* const kRefreshRows[] = {
    "901\t9\t1\t1\t30000|30000\t{300}|{301}\t-1|-1",  // two groups due at once
    "902\t9\t1\t2\t1000\t{300}\t0",                   // back in the tick it is found gone
    "903\t9\t1\t3\t1000\t{300}\t-1",                  // never back
    "904\t9\t1\t4\t1000\t{300,300,301}\t5000",        // one placement for two of unit 300
    "905\t9\t1\t5\t1000\t{12}\t-1",                   // placement lists 112 only
    "906\t9\t1\t6\t1000|2000\t{300}\t-1",             // lists of unequal length
    "908\t9\t1\t8\t1000\t{1}\t-1",                    // a fountain as the icon carrier
    "909\t9\t1\t9\t1000\t{300}\t-1",                  // a position of two parts
    "910\t9\t2\t1\t0\t{100}\t-1",                     // a tower, there from the first tick
    "911\t9\t1\t10\t1000\t{300,301}\t-1",             // two ids, two placements
    "912\t9\t1\t11\t1000\t{300}\t-1",                 // a position part that is no number
};
const char* const kPlacementRows[] = {
    "901\t9\t1\t1\t10,0,10\t0,90,0\t300|301", "902\t9\t1\t2\t20,0,10\t0,0,0\t300",
    "903\t9\t1\t3\t30,0,10\t0,0,0\t300",      "904\t9\t1\t4\t40,0,10\t0,0,0\t300",
    "905\t9\t1\t4\t42,0,10\t0,0,0\t301",      "906\t9\t1\t5\t50,0,10\t0,0,0\t112",
    "907\t9\t1\t6\t60,0,10\t0,0,0\t300",      "908\t9\t1\t8\t70,0,10\t0,0,0\t1",
    "909\t9\t1\t9\t1,2\t0,0,0\t300",          "910\t9\t2\t1\t80,0,10\t0,180,0\t100",
    "911\t9\t1\t10\t90,0,10\t0,0,0\t300",     "912\t9\t1\t10\t92,0,12\t0,0,0\t301",
    "913\t9\t1\t11\t1,abc,3\t0,0,0\t300",
};

// Serves the sample tables with the rows above appended.
class MonsterTablesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        TableSource::Set([this](std::string_view path) -> Object* {
            if (path == "TxtTable/MonsterRefresh") return Extended(path, kRefreshRows, refresh_);
            if (path == "TxtTable/WildMonster") return Extended(path, kPlacementRows, placements_);
            return TableSource::Default()(path);
        });
    }
    void TearDown() override { TableSource::Set({}); }

  private:
    template <size_t N>
    Object* Extended(std::string_view path, const char* const (&rows)[N], std::unique_ptr<TextAsset>& slot) {
        if (!slot) {
            const auto* base = dynamic_cast<const TextAsset*>(TableSource::Default()(path));
            std::string text = base != nullptr ? base->text() : std::string();
            if (!text.empty() && text.back() != '\n') text += '\n';
            for (const char* row : rows) text += std::string(row) + "\n";
            slot =
                std::make_unique<TextAsset>(std::string(path.substr(path.rfind('/') + 1)), std::move(text));
        }
        return slot.get();
    }
    std::unique_ptr<TextAsset> refresh_, placements_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new MonsterTablesEnvironment);

// The minimap and the fog as the areas see them, recorded.
struct RecordingMiniMap final : IMonsterAreaMiniMap {
    int32_t AddSignal(int32_t roleIndex) override {
        added.push_back(roleIndex);
        return 10000 + static_cast<int32_t>(added.size());
    }
    void SetDeleMiniIconSignlById(int32_t id) override { removed.push_back(id); }
    std::vector<int32_t> added, removed;
};
struct SwitchFog final : IMonsterAreaFog {
    bool IsVisible(float, float, float) const override { return visible; }
    bool visible = false;
};

class WildMonsterAreaTest : public ::testing::Test {
  protected:
    WildMonsterAreaTest() {
        Global::InstallCombatClock();
        Global::CombatTime = 0;
        Constant::WarlevelId = kLevel;
        IMonsterAreaMiniMap::Install(&minimap);
        IMonsterAreaFog::Install(&fog);
    }
    ~WildMonsterAreaTest() override {
        WildMonsterAreaMgr::Clear();
        IMonsterAreaMiniMap::Install(nullptr);
        IMonsterAreaFog::Install(nullptr);
        Constant::WarlevelId = 1;
        Global::CombatTime = 0;
    }

    static void At(WildMonsterArea& area, int32_t ms) {
        Global::CombatTime = ms;
        area.Logic();
    }
    std::vector<int32_t> UnitIds(const WildMonsterArea& area) {
        std::vector<int32_t> ids;
        for (const int32_t index : area.m_RoleList)
            if (const WarRole* role = world.Registry().GetWarRole(index)) ids.push_back(role->GetRoleId());
        return ids;
    }
    // The role dies and its death show ends (a non-hero then leaves the registry).
    void Kill(int32_t index) {
        WarRole* role = world.Registry().GetWarRole(index);
        ASSERT_NE(role, nullptr);
        role->GetUnit()->OnDead();
        role->GetUnit()->OnDeadShowEnd();
    }
    uint64_t Draws() const { return BattleSession::Current().random.DrawCount(); }

    testing::LogCapture log;
    testing::RoleWorld world;
    RecordingMiniMap minimap;
    SwitchFog fog;
};

TEST_F(WildMonsterAreaTest, TheSampleCampSpawnsOnTimeOnItsPlacementsAndReturnsAfterItsCoolDown) {
    Constant::WarlevelId = 1;
    Global::CombatTime = 500;  // the area's time zero
    WildMonsterArea camp(MonsterType::Type_Monster, 1, WarRoleOwn::Neutral);
    ASSERT_EQ(camp.m_pRefreshTriggerList.size(), 2u);
    EXPECT_EQ(camp.listWild, (std::vector<int32_t>{1, 2}));
    At(camp, 30'499);
    EXPECT_TRUE(camp.m_RoleList.empty());
    At(camp, 30'500);
    ASSERT_EQ(UnitIds(camp), (std::vector<int32_t>{300, 300}));
    const WarRole* first = world.Registry().GetWarRole(camp.m_RoleList[0]);
    const WarRole* second = world.Registry().GetWarRole(camp.m_RoleList[1]);
    EXPECT_EQ(first->GetPoint2d(), Vector2d(FInt(93), FInt(39)));
    EXPECT_EQ(second->GetPoint2d(), Vector2d(FInt(97), FInt(41)));
    EXPECT_EQ(first->m_Own, WarRoleOwn::Neutral);
    EXPECT_EQ(first->m_type, WarRoleType::Monster);
    EXPECT_EQ(second->GetUnit()->MainType(), UnitMainType::Wild);
    // One camp icon, on the drawn carrier.
    ASSERT_EQ(minimap.added.size(), 1u);
    EXPECT_EQ(camp.MiniIndex, 10001);

    // Half the group gone: no cool-down yet.
    const std::vector<int32_t> group = camp.m_RoleList;
    Kill(group[0]);
    At(camp, 40'000);
    EXPECT_FALSE(camp.bStartCD);
    Kill(group[1]);
    At(camp, 40'000);
    EXPECT_TRUE(camp.bStartCD);
    EXPECT_EQ(camp.m_nRtime, 40'000);
    At(camp, 99'999);
    EXPECT_TRUE(camp.m_RoleList.empty());
    At(camp, 100'000);
    EXPECT_EQ(UnitIds(camp), (std::vector<int32_t>{300, 300}));
    EXPECT_FALSE(camp.bStartCD);
    // The boss's time: the living group makes way for it.
    const std::vector<int32_t> before = camp.m_RoleList;
    At(camp, 300'500);
    EXPECT_EQ(UnitIds(camp), (std::vector<int32_t>{302}));
    for (const int32_t index : before) EXPECT_EQ(world.Registry().GetWarRole(index), nullptr);
    EXPECT_EQ(world.Registry().GetWarRole(camp.m_RoleList[0])->GetPoint2d(), Vector2d(FInt(93), FInt(39)));
    EXPECT_TRUE(camp.m_pRefreshTriggerList.empty());
}

TEST_F(WildMonsterAreaTest, TwoGroupsDueInOneTickLeaveOnlyTheSecond) {
    WildMonsterArea camp(MonsterType::Type_Monster, 1, WarRoleOwn::Neutral);
    At(camp, 30'000);
    EXPECT_EQ(UnitIds(camp), (std::vector<int32_t>{301}));
    EXPECT_EQ(world.Registry().GetRoleList().size(), 1u);
}

TEST_F(WildMonsterAreaTest, ACoolDownOfZeroRespawnsInTheTickTheGroupIsFoundGoneAndANegativeOneNever) {
    struct Case {
        int32_t area;
        bool back;
    };
    for (const Case c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.area);
        Global::CombatTime = 0;
        WildMonsterArea camp(MonsterType::Type_Monster, c.area, WarRoleOwn::Neutral);
        At(camp, 1'000);
        ASSERT_EQ(camp.m_RoleList.size(), 1u);
        const int32_t first = camp.m_RoleList[0];
        Kill(first);
        At(camp, 1'333);
        if (c.back) {
            ASSERT_EQ(camp.m_RoleList.size(), 1u);
            EXPECT_NE(camp.m_RoleList[0], first);
        } else {
            EXPECT_TRUE(camp.m_RoleList.empty());
            At(camp, 10'000'000);
            EXPECT_TRUE(camp.m_RoleList.empty());
        }
        camp.Release();
    }
}

TEST_F(WildMonsterAreaTest, AGroupWaitsForTheEndOfItsDeathShowNotItsDeath) {
    WildMonsterArea camp(MonsterType::Type_Monster, 2, WarRoleOwn::Neutral);
    At(camp, 1'000);
    WarRole* role = world.Registry().GetWarRole(camp.m_RoleList.at(0));
    role->GetUnit()->OnDead();
    At(camp, 1'333);
    EXPECT_EQ(camp.m_RoleList, (std::vector<int32_t>{role->GetRoleIndex()}));
    role->GetUnit()->OnDeadShowEnd();
    At(camp, 1'666);
    ASSERT_EQ(camp.m_RoleList.size(), 1u);
    EXPECT_NE(camp.m_RoleList[0], role->GetRoleIndex());
}

TEST_F(WildMonsterAreaTest, TheCarrierDrawAdvancesTheSequenceOnlyForGroupsOfTwoOrMore) {
    struct Case {
        int32_t area;
        size_t roles;
        uint64_t draws;
    };
    for (const Case c : {Case{3, 1, 0}, Case{10, 2, 1}, Case{4, 2, 1}}) {
        SCOPED_TRACE(c.area);
        Global::CombatTime = 0;
        WildMonsterArea camp(MonsterType::Type_Monster, c.area, WarRoleOwn::Neutral);
        const uint64_t before = Draws();
        At(camp, 1'000);
        EXPECT_EQ(camp.m_RoleList.size(), c.roles);
        // Each role's own creation draws once besides.
        EXPECT_EQ(Draws() - before - c.roles, c.draws);
        EXPECT_EQ(camp.RandomN, -1);
        camp.Release();
    }
}

TEST_F(WildMonsterAreaTest, APlacementServesOneRolePerSpawnAndMatchesWholeUnitIds) {
    WildMonsterArea camp(MonsterType::Type_Monster, 4, WarRoleOwn::Neutral);
    At(camp, 1'000);
    // The second 300 finds no free placement: skipped with the line; 301 takes its own.
    EXPECT_EQ(UnitIds(camp), (std::vector<int32_t>{300, 301}));
    EXPECT_TRUE(log.Has(LogType::Log, "怪物ID=300信息不对，找不到对应刷新复活信息，检查表格"));

    // Unit 12 is no entry of "112".
    Global::CombatTime = 0;
    WildMonsterArea other(MonsterType::Type_Monster, 5, WarRoleOwn::Neutral);
    other.TemplistWild = other.listWild;
    int32_t key = -1;
    EXPECT_EQ(other.GetDate(12, "Monster_Pos", key), "");
    EXPECT_EQ(key, -1);
    EXPECT_EQ(other.GetDate(112, "Monster_Pos", key), "50,0,10");
    EXPECT_EQ(key, 906);
    At(other, 1'000);
    EXPECT_TRUE(other.m_RoleList.empty());
}

TEST_F(WildMonsterAreaTest, SchedulesAndPlacementsThatCannotServeGiveNoRoles) {
    // Unequal lists: no trigger at all.
    WildMonsterArea unequal(MonsterType::Type_Monster, 6, WarRoleOwn::Neutral);
    EXPECT_TRUE(unequal.m_pRefreshTriggerList.empty());
    // No refresh row for the area, and a negative id.
    WildMonsterArea missing(MonsterType::Type_Monster, 77, WarRoleOwn::Neutral);
    EXPECT_TRUE(missing.listWild.empty());
    WildMonsterArea negative(MonsterType::Type_Monster, -1, WarRoleOwn::Neutral);
    EXPECT_TRUE(negative.m_pRefreshTriggerList.empty());
    // A position of two parts: the role is skipped without a line.
    WildMonsterArea twoParts(MonsterType::Type_Monster, 9, WarRoleOwn::Neutral);
    At(twoParts, 1'000);
    EXPECT_TRUE(twoParts.m_RoleList.empty());
    EXPECT_EQ(log.Count(LogType::Error), 0);
    // A part that is no number: the placement is refused with a line naming it.
    Global::CombatTime = 0;
    WildMonsterArea badNumber(MonsterType::Type_Monster, 11, WarRoleOwn::Neutral);
    At(badNumber, 1'000);
    EXPECT_TRUE(badNumber.m_RoleList.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "WildMonster row 913 column Monster_Pos"));
    EXPECT_TRUE(world.Registry().GetRoleList().empty());
}

TEST_F(WildMonsterAreaTest, AFountainCarrierHasNoIconAndAnEmptiedCampsIconGoesOnceItsPointIsSeen) {
    WildMonsterArea fountain(MonsterType::Type_Monster, 8, WarRoleOwn::Neutral);
    At(fountain, 1'000);
    ASSERT_EQ(fountain.m_RoleList.size(), 1u);
    EXPECT_TRUE(minimap.added.empty());
    EXPECT_EQ(fountain.MiniIndex, -1);

    Global::CombatTime = 0;
    WildMonsterArea camp(MonsterType::Type_Monster, 3, WarRoleOwn::Neutral);
    At(camp, 1'000);
    ASSERT_EQ(minimap.added.size(), 1u);
    EXPECT_EQ(camp.CheckPoint, Vector2d(FInt(30), FInt(10)));
    // Seen while the group lives: the icon stays.
    fog.visible = true;
    camp.MiniMapCheckLogic();
    EXPECT_TRUE(minimap.removed.empty());
    Kill(camp.m_RoleList[0]);
    At(camp, 1'333);
    fog.visible = false;
    camp.MiniMapCheckLogic();
    EXPECT_TRUE(minimap.removed.empty());
    fog.visible = true;
    camp.MiniMapCheckLogic();
    EXPECT_EQ(minimap.removed, (std::vector<int32_t>{10001}));
    EXPECT_EQ(camp.MiniIndex, -1);
    EXPECT_EQ(camp.CheckPoint, Vector2d::zero());
}

TEST_F(WildMonsterAreaTest, TheManagerAddsEachIdOnceAndTicksCampsBeforeTowers) {
    WildMonsterAreaMgr& areas = WildMonsterAreaMgr::GetInstance();
    areas.AddWildMonsterArea(2, 1, WarRoleOwn::BlueTeam);
    areas.AddWildMonsterArea(1, 3, WarRoleOwn::Neutral);
    areas.AddWildMonsterArea(1, 3, WarRoleOwn::RedTeam);
    areas.AddWildMonsterArea(5, 3, WarRoleOwn::Neutral);
    ASSERT_EQ(areas.MonsterAreas().size(), 1u);
    ASSERT_EQ(areas.TowerAreas().size(), 1u);
    EXPECT_EQ(areas.GetWildMonsterAreaById(3)->m_Own, WarRoleOwn::Neutral);
    EXPECT_EQ(areas.GetWildMonsterAreaById(1), nullptr);  // towers are not searched
    Global::CombatTime = 1'000;
    areas.Logic();
    const auto& roles = world.Registry().GetRoleList();
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(world.Registry().GetWarRole(roles[0])->GetRoleId(), 300);
    const WarRole* tower = world.Registry().GetWarRole(roles[1]);
    EXPECT_EQ(tower->GetRoleId(), 100);
    EXPECT_EQ(tower->m_Own, WarRoleOwn::BlueTeam);
    EXPECT_EQ(tower->GetUnit()->MainType(), UnitMainType::Architecture);

    // Every field of the schedule and the group is in the hash; the icon is not.
    StateHasher h1;
    areas.Hash(h1);
    areas.GetWildMonsterAreaById(3)->MiniIndex = 55;
    StateHasher h2;
    areas.Hash(h2);
    EXPECT_EQ(h1.Value(), h2.Value());
    // A write from outside the area's own members moves no mark: the walk of the values (the
    // dump's) sees it, and tells the kept run stale.
    areas.GetWildMonsterAreaById(3)->m_nRtime = 5;
    testing::CollectingTap tap;
    StateHasher h3(&tap);
    areas.Hash(h3);
    EXPECT_NE(h1.Value(), h3.Value());
    EXPECT_EQ(tap.staleFolds, 1);

    areas.Release();
    EXPECT_TRUE(areas.MonsterAreas().empty());
    EXPECT_TRUE(world.Registry().GetRoleList().empty());
}

// An area is kept as one run of the hash under a count its own writes move: through a camp's
// life (spawn, losses, cool-down, respawn, the boss's group, release) the hash is always the one
// its values give.
TEST_F(WildMonsterAreaTest, EveryWriteOfACampReachesItsKeptHash) {
    Constant::WarlevelId = 1;
    Global::CombatTime = 500;
    WildMonsterArea camp(MonsterType::Type_Monster, 1, WarRoleOwn::Neutral);
    std::vector<int32_t> group;
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"before the first group", [&] { At(camp, 30'499); }},
        {"the first group",
         [&] {
             At(camp, 30'500);
             group = camp.m_RoleList;
         }},
        {"half the group gone",
         [&] {
             Kill(group.at(0));
             At(camp, 40'000);
         }},
        {"the cool-down starts",
         [&] {
             Kill(group.at(1));
             At(camp, 40'000);
         }},
        {"the cool-down runs", [&] { At(camp, 99'999); }},
        {"the group is back", [&] { At(camp, 100'000); }},
        {"the boss's group", [&] { At(camp, 300'500); }},
        {"released", [&] { camp.Release(); }},
    };
    for (const Step& step : steps) {
        StateHasher before;
        camp.Hash(before);
        step.act();
        StateHasher after;
        camp.Hash(after);
        testing::CollectingTap tap;
        StateHasher walked(&tap);
        camp.Hash(walked);
        EXPECT_EQ(tap.staleFolds, 0) << step.what;
        EXPECT_EQ(after.Value(), walked.Value()) << step.what;
    }
}

}  // namespace
}  // namespace naval
