#include "battle/space/RoleMarch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "battle/space/ISoldierFactory.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "foundation/tables/TeamTableItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct Spawn {
    int time;
    WarRoleOwn own;
    int roleId;
    Vector3d pos;
};

class RecordingFactory : public ISoldierFactory {
  public:
    std::vector<Spawn> spawns;
    int now = 0;
    int CreatSoldier(WarRoleOwn own, int, int roleId, int, const Vector3d& pos,
                     const Vector3d& rotation) override {
        EXPECT_EQ(rotation.y, FInt(own == WarRoleOwn::RedTeam ? 90 : -90));
        spawns.push_back({now, own, roleId, pos});
        return static_cast<int>(spawns.size());
    }
};

// The sample game's war level 1: three lanes a side, team 1 from 30 s on.
class RoleMarchTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const char* src = std::getenv("NAVAL_SOURCE_DIR");
        engine_ = new Engine(EngineConfig{std::filesystem::path(src ? src : ".") / "data", {}, nullptr});
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }
    void SetUp() override {
        Constant::WarlevelId = 1;
        CommonFunc::SetCombatTimeFunc([this] { return now_; });
    }
    void TearDown() override {
        RoleMarch::Clear();
        CommonFunc::SetCombatTimeFunc({});
    }
    // The combat time of a logic step: whole ms of step × 1/30 s, in FInt.
    static int StepTime(int step) { return (FInt::One / FInt(30) * FInt(1000) * FInt(step)).ToInt(); }
    void RunUntil(int ms) {
        while (now_ < ms) {
            now_ = StepTime(++step_);
            factory_.now = now_;
            RoleMarch::GetInstance().Logic();
        }
    }
    // First step time at or after t.
    static int At(int t) {
        int s = 0;
        while (StepTime(s) < t) ++s;
        return StepTime(s);
    }
    static Engine* engine_;
    RecordingFactory factory_;
    int now_ = 0;
    int step_ = 0;
};
Engine* RoleMarchTest::engine_ = nullptr;

TEST_F(RoleMarchTest, WavesOfAllLanesSpawnOnTheCombatClock) {
    RoleMarch::GetInstance().Init(&factory_);
    ASSERT_EQ(RoleMarch::GetInstance().Spawners().size(), 6u);
    RunUntil(64000);
    // Per spawner: team 1 starts at T0 = the first step at 30 s. Group 1 (unit
    // 200, 5 soldiers 800 ms apart), group 2 (unit 201, 3 soldiers) from
    // T0 + 2500; only the group started last repeats, 30 s after its start.
    const int t0 = At(30000);
    const int g2 = At(t0 + 2500);
    const std::vector<std::pair<int, int>> want = {
        {At(t0), 200},
        {At(t0 + 800), 200},
        {At(t0 + 1600), 200},
        {At(t0 + 2400), 200},
        {g2, 201},
        {At(t0 + 3200), 200},
        {At(t0 + 3300), 201},
        {At(t0 + 4100), 201},
        {At(g2 + 30000), 201},
        {At(t0 + 2500 + 30000 + 800), 201},
    };
    int red = 0, blue = 0;
    for (const Spawn& s : factory_.spawns) (s.own == WarRoleOwn::RedTeam ? red : blue)++;
    EXPECT_EQ(red, blue);
    EXPECT_EQ(factory_.spawns.size(), 6 * want.size());
    // Every soldier of the schedule, once per spawner, at exactly those steps.
    std::vector<int> times;
    for (const Spawn& s : factory_.spawns) times.push_back(s.time);
    for (const auto& [t, id] : want) EXPECT_EQ(std::count(times.begin(), times.end(), t), 6) << t;
}

TEST_F(RoleMarchTest, FormationOffsetsAndLaneHeads) {
    RoleMarch::GetInstance().Init(&factory_);
    RunUntil(32000);
    ASSERT_GE(factory_.spawns.size(), 6u);
    // Every soldier stands at its own camp's lane head plus a formation offset.
    for (const Spawn& s : factory_.spawns) {
        bool near = false;
        for (const auto& row : TeamCreatePointMgr::Instance().TableData()) {
            if (row.TeamCreatePoint_MapID != 1 || row.TeamCreatePoint_Type != 1 ||
                row.TeamCreatePoint_PathID <= 0 ||
                (row.TeamCreatePoint_Own == 0) != (s.own == WarRoleOwn::RedTeam))
                continue;
            const Vector3d d = s.pos - row.Pos();
            near |= FInt::Abs(d.x) <= FInt(10) && FInt::Abs(d.z) <= FInt(10);
        }
        EXPECT_TRUE(near) << s.pos.x.ToDouble() << "," << s.pos.z.ToDouble();
    }
}

TEST_F(RoleMarchTest, PortDeathStartsTheOppositeLanesSpecialTeam) {
    RoleMarch::GetInstance().Init(&factory_);
    RunUntil(1000);
    // Nearest to lane head index 1 (29, 0, 41): the spawner of lane 3 starts team 3.
    RoleMarch::GetInstance().SpecialTrigger(Vector2d(FInt(29), FInt(40)), true);
    RunUntil(2000);
    ASSERT_FALSE(factory_.spawns.empty());
    EXPECT_EQ(factory_.spawns.front().roleId, 202);
    ::naval::testing::LogCapture log;
    RoleMarch::GetInstance().SpecialTrigger(7, TriggerType_Super, true);  // no such lane: nothing
    for (const auto& s : RoleMarch::GetInstance().Spawners())
        if (s->m_Index == 1) s->AddSpecialTrigger(TriggerType_Other);
    EXPECT_TRUE(log.Has(LogType::Error, "--------pTrigger ==null-----"));
}

// The lane head nearest to a fallen port is found in fixed point: a port a 2^-32 step nearer to
// head 1 (29, 41) than to head 3 (41, 41) starts lane 3's special team, where floats (which hold
// no such step at 35) would see a tie, which the later head 3 wins, and start lane 1's.
TEST_F(RoleMarchTest, TheNearestLaneHeadIsChosenInFixedPoint) {
    const auto pendingSpecial = [] {
        std::vector<int> lanes;
        for (const auto& s : RoleMarch::GetInstance().Spawners())
            if (s->PendingTriggers(TriggerType_Super) > 0) lanes.push_back(s->m_Index);
        return lanes;
    };
    const FInt midway = FInt(35);
    const FInt nearer = midway - FInt::FromRaw(1);
    ASSERT_EQ(nearer.ToFloat(), midway.ToFloat());
    struct Case {
        FInt x;
        std::vector<int> lanes;
    } cases[] = {{nearer, {3}}, {midway, {1}}, {midway + FInt::FromRaw(1), {1}}};
    for (const Case& c : cases) {
        RoleMarch::Clear();
        RoleMarch::GetInstance().Init(&factory_);
        RoleMarch::GetInstance().SpecialTrigger(Vector2d(c.x, FInt(41)), true);
        EXPECT_EQ(pendingSpecial(), c.lanes) << c.x.RawValue();
    }
}

TEST_F(RoleMarchTest, ZeroRepeatIntervalIsADataError) {
    CreatTeam spawner;
    spawner.factory = &factory_;
    spawner.Init(1, 1, WarRoleOwn::RedTeam);
    TeamTableItem team;
    team.Team_Index = 77;
    team.Team_Time = "0|0";
    team.Team_RoleID = "200|201";
    team.Team_RoleNum = "1|1";
    team.Team_RoleTime = "0|0";
    team.Team_RngTime = "1000|0";
    team.Derive();
    ::naval::testing::LogCapture log;
    MarchTrigger g;
    g.OnTrigger(&spawner, team, 0, 0, -1);
    EXPECT_EQ(g.PendingGroups(), 1u);  // the first column only
    EXPECT_TRUE(log.Has(LogType::Error, "\"Team\" row 77 column 2"));
    spawner.Release();
}

TEST_F(RoleMarchTest, NoLaneHeadsIsReported) {
    ::naval::testing::LogCapture log;
    Constant::WarlevelId = 99;
    RoleMarch::GetInstance().Init(&factory_);
    EXPECT_TRUE(RoleMarch::GetInstance().Spawners().empty());
    EXPECT_TRUE(log.Has(LogType::Error, "兵线路径个数 不正确"));
}

}  // namespace
}  // namespace naval
