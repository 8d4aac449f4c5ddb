/*
 * Walks a fake role over a one-row grid, one cell per frame, and compares the zone callbacks that
 * fire with the expected text. SetUp loads the grid and hooks recorders into a detector; Step
 * moves the role, runs one detection and returns what the recorders noted. The detector keeps its
 * state between steps, so the order of steps within a test decides the result. Two tests look past
 * the recorders: one connects the real registries and checks their log lines and effects on the
 * role, the other calls the region registry directly.
 */
#include "battle/space/PlayPosDetection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/space/IZoneRole.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MarchPathMgr.h"
#include "battle/space/RegionMgr.h"
#include "battle/space/ShoalMgr.h"
#include "battle/space/TransferPointMgr.h"
#include "battle/space/ZoneSetUp.h"
#include "battle/space/testing/GridRows.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using ::naval::testing::GridBuilder;

// A role whose position and lane flag are set by hand. Its index 7 is the roleId expected in the
// shoal log lines, and its red side decides which lane point comes next.
class FakeZoneRole : public IZoneRole {
  public:
    Vector2d pos;
    // While true, TriggerFunc drops lane events for this role.
    bool marchPath = false;
    Vector2d nextLanePos;
    std::string nowId;
    Vector2d GetPoint2d() const override { return pos; }
    WarRoleOwn GetOwn() const override { return WarRoleOwn::RedTeam; }
    int GetMarchLineId() const override { return 0; }
    RoleMarchPathCheck* GetMarchPathCheck() override { return nullptr; }
    int GetRoleIndex() const override { return 7; }
    bool bMarchPath() const override { return marchPath; }
    void SetMarthNextPos(Vector2d next) override { nextLanePos = next; }
    void SetMarthNowID(const std::string& id) override { nowId = id; }
};

// One row of cells, one per frame's position (x = 10 * column + 5).
const GridType kRow[] = {GridType::Walk,      GridType::Grass,         GridType::Grass,   GridType::Grass,
                         GridType::Shoal,     GridType::Walk,          GridType::Walk,    GridType::Fountain,
                         GridType::Fountain,  GridType::Fountain,      GridType::NotWalk, GridType::Walk,
                         GridType::Grass,     GridType::TransferPoint, GridType::Walk,    GridType::MarchPath,
                         GridType::MarchPath, GridType::Region,        GridType::Tower,   GridType::Walk};
// Twenty cells. The grid width and SetUp's loop follow the array, but columns such as 4, 13 and 15
// are named by number, so a cell inserted in the row shifts those after it.
constexpr int kCells = static_cast<int>(sizeof(kRow) / sizeof(kRow[0]));

class PlayPosDetectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GridBuilder b("Z", kCells, 1);
        for (int x = 0; x < kCells; ++x) {
            std::string lane = "Null";
            if (x == 15) lane = "1_1";
            if (x == 16) lane = "1_2";
            // The value after the kind is the zone's number: 3 for the shoal, 2 for the transfer
            // point, 1 for both lane cells, 0 elsewhere.
            b.Set({x, 0, kRow[x], x == 4 ? 3 : (x == 13 ? 2 : (x == 15 || x == 16 ? 1 : 0)), lane});
        }
        MapInfoMgr::GetInstance().SetCurrentMap("Z", b.Rows());
        InitSceneZones();
        const auto rec = [this](std::string what) {
            // The name is captured by value, because the parameter is gone by the time the
            // callback runs.
            return [this, what](IZoneRole*) { events_.push_back(what); };
        };
        const auto recExit = [this](std::string what) {
            return [this, what](IZoneRole*, Vector2d old) {
                // Notes the column of the remembered point, not of the current one: x = 35 gives
                // 35 / 10 = 3, hence "@3".
                events_.push_back(what + "@" + std::to_string(FInt::ToInt(old.x) / 10));
            };
        };
        // Transfer-point and lane exits get no recorder; TriggerFunc skips an empty function, so
        // leaving those cells yields an empty string.
        d_.m_pEnterGrassFunc = rec("grass enter");
        d_.m_pExitGrassFunc = recExit("grass exit");
        d_.m_pEnterShoalFunc = rec("shoal enter");
        d_.m_pExitShoalFunc = recExit("shoal exit");
        d_.m_pEnterTransferPointFunc = rec("transfer enter");
        d_.m_pEnterMarchPathFunc = rec("lane enter");
        d_.m_pEnterFountainFunc = rec("fountain enter");
        d_.m_pExitFountainFunc = recExit("fountain exit");
        d_.m_pInnerFountainFunc = rec("fountain inner");
    }
    void TearDown() override {
        // The registries and the map are singletons that outlive the fixture, so their contents
        // must not reach the next test.
        ClearSceneZones();
        MapInfoMgr::Clear();
    }
    // Puts the role in the middle of cell x, runs one frame and returns only that frame's events,
    // in firing order, joined by ", ".
    std::string Step(int x) {
        role_.pos = Vector2d(FInt(10 * x + 5), FInt(5));
        events_.clear();
        d_.MovePosDetection(&role_);
        std::string out;
        for (const auto& e : events_) out += (out.empty() ? "" : ", ") + e;
        return out;
    }
    PlayPosDetection d_;
    FakeZoneRole role_;
    std::vector<std::string> events_;
};

TEST_F(PlayPosDetectionTest, EventsAlongARoleWalk) {
    struct Frame {
        int cell;
        const char* events;
    };
    // Each row depends on those before it. Inner is reported once, on the first frame after an
    // entry: cell 8 gives it and cell 9 does not. Cell 2 reaches the same step silently, since
    // grass has no inner callback.
    const Frame frames[] = {
        {0, ""},
        {1, "grass enter"},
        {2, ""},
        {3, ""},
        {4, "grass exit@3, shoal enter"},  // straight from grass to shoal
        {5, "shoal exit@4"},
        {6, ""},
        {7, "fountain enter"},
        {8, "fountain inner"},
        {9, ""},
        {10, ""},  // obstacle: nothing changes, not even the remembered point
        {11, "fountain exit@9"},   // the zone is looked up where the role last stood in it
        {12, "grass enter"},
        {13, "grass exit@12, transfer enter"},
        {14, ""},  // transfer-point exits reach no handler
        {15, "lane enter"},
        {16, ""},
        {17, ""},
        {18, ""},
        {19, ""},
    };
    for (const Frame& f : frames) EXPECT_EQ(Step(f.cell), f.events) << "cell " << f.cell;
}

TEST_F(PlayPosDetectionTest, StandingInAFountainAndLanesUnderOrders) {
    EXPECT_EQ(Step(6), "");
    EXPECT_EQ(Step(7), "fountain enter");
    EXPECT_EQ(Step(7), "fountain inner");
    EXPECT_EQ(Step(7), "");
    EXPECT_EQ(Step(7), "");
    // The flag mutes lanes only: the fountain exit still fires, while the lane cell 15 stays
    // silent.
    role_.marchPath = true;
    EXPECT_EQ(Step(14), "fountain exit@7");
    EXPECT_EQ(Step(15), "");
}

// The cell kind is kept while the role stands still; a new load of the grid (the same instance
// or a new one) must be seen even by a role that has not moved.
TEST_F(PlayPosDetectionTest, AStillRoleSeesTheGridItStandsOnAfterAReload) {
    EXPECT_EQ(Step(6), "");
    EXPECT_EQ(Step(6), "");
    GridBuilder grass("Z", kCells, 1);
    grass.Set({6, 0, GridType::Grass});
    // The position is unchanged, so only the new serial makes the detector look the cell up again;
    // otherwise it would go on using the kept Walk.
    MapInfoMgr::GetInstance().SetCurrentMap("Z", grass.Rows());
    EXPECT_EQ(Step(6), "grass enter");
    EXPECT_EQ(Step(6), "");
    MapInfoMgr::Clear();
    GridBuilder plain("Z", kCells, 1);
    MapInfoMgr::GetInstance().SetCurrentMap("Z", plain.Rows());
    EXPECT_EQ(Step(6), "grass exit@6");
}

TEST_F(PlayPosDetectionTest, RegistriesActOnTheirZones) {
    // Replaces the shoal, transfer-point and lane recorders; those for grass and the fountain
    // stay.
    d_.ConnectRegistries();
    ::naval::testing::LogCapture log;
    Step(3);
    Step(4);
    Step(5);
    EXPECT_TRUE(log.Has(LogType::Log, "进入浅滩，编号：3"));
    EXPECT_TRUE(log.Has(LogType::Log, "进入浅滩  roleId : 7"));
    EXPECT_TRUE(log.Has(LogType::Log, "出浅滩，编号：3"));
    EXPECT_TRUE(log.Has(LogType::Log, "出浅滩  roleId : 7"));
    // Jumps from cell 5: only the cell under the role at each call counts, so the fountain between
    // is not noticed.
    Step(13);
    EXPECT_TRUE(log.Has(LogType::Log, "进入传送点，编号：2"));
    Step(14);
    Step(15);  // lane point 1_1: the next is 1_2 for red
    EXPECT_EQ(role_.nowId, "1_1");
    // The middle of cell 16, where SetUp placed lane point 1_2: 10 * 16 + 5 = 165.
    EXPECT_EQ(role_.nextLanePos, Vector2d(FInt(165), FInt(5)));
    ShoalMgr& shoals = ShoalMgr::GetInstance();
    Shoal* first = shoals.GetShoalById(3);
    // Adding a number already present must keep the existing object, so pointers to it stay valid.
    shoals.AddShoal(3);
    EXPECT_EQ(shoals.GetShoalById(3), first);
    EXPECT_EQ(shoals.GetShoalById(99), nullptr);
    EXPECT_NE(MarchPathMgr::GetInstance().GetMarchPathById(1), nullptr);
    ReleaseSceneZones();
    EXPECT_EQ(TransferPointMgr::GetInstance().Count(), 0u);
}

TEST_F(PlayPosDetectionTest, RegionRegistry) {
    RegionMgr& regions = RegionMgr::GetInstance();
    EXPECT_EQ(regions.GetRegionByOwn(WarRoleOwn::RedTeam), nullptr);
    regions.AddRegion(4, WarRoleOwn::BlueTeam);
    regions.AddRegion(2, WarRoleOwn::BlueTeam);
    regions.AddRegion(2, WarRoleOwn::RedTeam);  // present: unchanged
    // Region 4 was added first, but the look-up goes in id order, so 2 is found.
    EXPECT_EQ(regions.GetRegionByOwn(WarRoleOwn::BlueTeam)->m_Id, 2);
    EXPECT_EQ(regions.GetRegionByOwn(WarRoleOwn::RedTeam), nullptr);
    Region* r = regions.GetRegionById(4);
    r->Revive(9);
    r->Revive(9);
    EXPECT_TRUE(r->BInRegion(9));
    EXPECT_EQ(r->m_EnterList.size(), 1u);
    RegionMgr::Clear();
}

}  // namespace
}  // namespace naval
