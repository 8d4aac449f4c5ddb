// Path following, the movement commands of a role, the input preview and the
// sight radius, on the sample sea map; orders past the rocks in the lanes of
// the archipelago and the storm sea.

#include "battle/roles/PlayerControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BattleMapSetUp.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapWalls.h"
#include "battle/space/PathL.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "math/MathUtility.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class PlayerControlTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(InitBattleMap("SeaMap", nullptr)); }
    void TearDown() override {
        ReleaseBattleMap();
        ClearBattleMap();
        Global::CombatTime = 0;
    }
    testing::LogCapture log;
    testing::RoleWorld world;
};

TEST_F(PlayerControlTest, AMoveOrderFollowsItsPathAndIgnoresRepeatsWithinASecond) {
    WarRole* ship = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(30)});
    ASSERT_NE(ship, nullptr);
    PlayerControl* control = ship->GetPlayerControlObj();
    ASSERT_NE(control, nullptr);
    EXPECT_GT(control->speed(), FInt::Zero);  // the unit's move speed, in world units

    // The body's own tile: nothing.
    ship->AddMoveCmd({FInt(40) + FInt::FromFloat(0.5f), FInt(30)}, false);
    EXPECT_FALSE(control->startMove());
    ship->AddMoveCmd({FInt(52), FInt(30)}, true);
    EXPECT_TRUE(control->startMove());
    EXPECT_TRUE(ship->bMarchPath);
    EXPECT_EQ(ship->lastMoveTime, 0);
    const Vector2d start = ship->GetPoint2d();
    for (int i = 0; i < 10; ++i) world.Step();
    EXPECT_GT(ship->GetPoint2d().x, start.x);
    // The same order again within 999 ms is dropped, at 1000 ms it is issued again.
    control->SetStopMove();
    ship->SetPoint2d(start);
    Global::CombatTime = 999;
    ship->AddMoveCmd({FInt(52), FInt(30)}, false);
    EXPECT_FALSE(control->startMove());
    Global::CombatTime = 1000;
    ship->AddMoveCmd({FInt(52), FInt(30)}, false);
    EXPECT_TRUE(control->startMove());
    EXPECT_EQ(ship->lastMoveTime, 1000);
    // A stop ends the path and the body's velocity.
    ship->AddStopCmd();
    EXPECT_FALSE(control->startMove());
    EXPECT_TRUE(control->btargetReached());
    EXPECT_EQ(ship->GetUnit()->Bounding->Velocity(), Vector2d::zero());
}

// The order's target, flags and speed are kept under one hash: each of their writers moves its
// mark, so the hash after a write is the one the values give and never the kept one.
TEST_F(PlayerControlTest, EveryWriterOfTheOrderReachesTheHash) {
    WarRole* ship = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(30)});
    ASSERT_NE(ship, nullptr);
    PlayerControl* control = ship->GetPlayerControlObj();
    ASSERT_NE(control, nullptr);
    const auto hash = [&](StateHasher& h) { control->Hash(h); };
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a move order",
         [&] {
             control->SetTargetPosition({FInt(52), FInt(30)});
         }},
        {"a stop", [&] { control->SetStopMove(); }},
        {"a start", [&] { control->SetStartMove(); }},
        {"the path step's moving flag", [&] { control->setStartMove(false); }},
        {"the path step's arrival", [&] { control->setTargetReached(true); }},
        {"a new speed", [&] { control->SetSpeed(control->speed() + FInt::One); }},
        {"an order elsewhere",
         [&] {
             control->SetTargetPosition({FInt(46), FInt(36)});
         }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
}

// The route and the cell's state are kept in one run with the order: every write to the path
// (short or long route, the points reached, the end) and a new cell state reach the hash, and the
// order alone moves nothing else.
TEST_F(PlayerControlTest, EveryWriterOfTheRouteAndTheCellReachesTheHash) {
    WarRole* ship = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(30)});
    ASSERT_NE(ship, nullptr);
    PlayerControl* control = ship->GetPlayerControlObj();
    ASSERT_NE(control, nullptr);
    PathL* path = control->GetPathLObj();
    ASSERT_NE(path, nullptr);
    const auto hash = [&](StateHasher& h) { control->Hash(h); };
    const std::vector<Point> shortRoute = {{40, 30}, {41, 30}, {42, 31}};
    const std::vector<Point> longRoute = {{40, 30}, {41, 30}, {42, 31}, {43, 31}, {44, 32}, {45, 32}};
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"the first look at the cell", [&] { control->Logic(); }},
        {"a short route", [&] { ASSERT_TRUE(path->SetPath(shortRoute)); }},
        {"a point of it reached", [&] { path->AddAlreadyGo(); }},
        {"another point reached", [&] { path->AddAlreadyGo(); }},
        {"its end",
         [&] {
             path->SetEndPoint({FInt(42), FInt(31)});
         }},
        {"a long route", [&] { ASSERT_TRUE(path->SetPath(longRoute)); }},
        {"a point of the long one reached", [&] { path->AddAlreadyGo(); }},
        {"the long one's end",
         [&] {
             path->SetEndPoint({FInt(45), FInt(32)});
         }},
        {"an order beside the long route", [&] { control->SetSpeed(control->speed() + FInt::One); }},
        {"the route cleared", [&] { path->Clear(); }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
}

// On the archipelago and the storm sea a rock stands in every soldier lane between two of its
// points. A soldier ordered from the one point to the next sails round the rock by its searched
// route to the far point, and its body is never inside a wall on the way.
TEST_F(PlayerControlTest, ASoldierOrderedPastARockInItsLaneSailsRoundItToTheFarSide) {
    for (const char* mapName : {"IslesMap", "StormMap"}) {
        ReleaseBattleMap();
        ClearBattleMap();
        ASSERT_TRUE(InitBattleMap(mapName, nullptr)) << mapName;
        const MapInfoMgr& map = MapInfoMgr::GetInstance();
        const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
        ASSERT_NE(walls, nullptr);
        for (const int lane : {1, 2, 3}) {
            const std::vector<int>& points = map.GetMarchLanes().at(lane);
            size_t i = 0;
            while (i + 1 < points.size() &&
                   PathL::CheckMapCollider2D(*map.LanePoint(lane, points[i]), *map.LanePoint(lane, points[i + 1])))
                ++i;
            const std::string where = std::string(mapName) + " lane " + std::to_string(lane);
            ASSERT_LT(i + 1, points.size()) << where << ": no rock";
            const Vector2d from = *map.LanePoint(lane, points[i]);
            const Vector2d to = *map.LanePoint(lane, points[i + 1]);
            WarRole* ship = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, from);
            ASSERT_NE(ship, nullptr) << where;
            ship->AddMoveCmd(to, true);
            PlayerControl* control = ship->GetPlayerControlObj();
            ASSERT_TRUE(control->startMove()) << where;
            ASSERT_NE(control->GetPathLObj(), nullptr);
            EXPECT_GT(control->GetPathLObj()->Route().size(), 2u) << where;  // not the straight line
            int frames = 0;
            while (!control->btargetReached() && frames++ < 20 * 30) {
                world.Step();
                const Vector2d at = ship->GetPoint2d();
                ASSERT_FALSE(walls->OverlapPoint(TRoleMirrorMgr::GetInstance().GetWorldPosition(at),
                                                 TRoleMirrorMgr::RaycastMap2D))
                    << where << " at " << at.ToString() << " after " << frames << " steps";
            }
            EXPECT_LE(Vector2d::Distance(ship->GetPoint2d(), to), FInt(2)) << where;
            ship->AddStopCmd();
        }
    }
}

TEST_F(PlayerControlTest, ATargetWithinArrivalDistanceEndsTheMoveAtOnce) {
    WarRole* ship = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(30)});
    ASSERT_NE(ship, nullptr);
    PlayerControl* control = ship->GetPlayerControlObj();
    int tooSmall = 0;
    control->OnDistanceTooSmallFunction = [&] { ++tooSmall; };
    control->SetTargetPosition({FInt(40) + FInt::FromFloat(0.9f), FInt(30)});
    EXPECT_FALSE(control->startMove());
    EXPECT_TRUE(control->btargetReached());
    EXPECT_EQ(tooSmall, 1);
}

TEST_F(PlayerControlTest, BackingOffGoesAwayFromTheEnemyBase) {
    WarRole* red = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(60), FInt(40)});
    WarRole* blue = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(80), FInt(40)});
    ASSERT_TRUE(red && blue);
    red->AddBackOffCmd(FInt(150), true);
    blue->AddBackOffCmd(FInt(150), true);
    // 150 table units are 2 world units.
    EXPECT_EQ(red->GetPlayerControlObj()->TargetPosition(), Vector2d(FInt(58), FInt(40)));
    EXPECT_EQ(blue->GetPlayerControlObj()->TargetPosition(), Vector2d(FInt(82), FInt(40)));
}

TEST_F(PlayerControlTest, LaneStateOrientationAndPreview) {
    WarRole* ship =
        world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(40), FInt(30)}, 16, true);
    ASSERT_NE(ship, nullptr);
    const struct {
        const char* id;
        int32_t lane;
    } lanes[] = {{"2_5", 2}, {"x_5", 0}, {"3_1", 3}, {"7", 3}, {"", 0}};
    for (const auto& c : lanes) {
        ship->SetMarthNowID(c.id);
        EXPECT_EQ(ship->marchLineId, c.lane) << c.id;
    }
    ship->SetOrientation(FInt(30));
    const FInt shown = ship->GetUnit()->Orientation;
    ship->SetOrientation_Trans(FInt(-1));
    EXPECT_EQ(ship->GetUnit()->Orientation, shown);
    // The preview moves nothing of the simulation.
    const Vector2d force = ship->Force;
    ship->SetVelocity_Show(5);
    EXPECT_EQ(ship->Force, force);
    EXPECT_EQ(ship->QueuedDirections(), 0u);
    EXPECT_EQ(ship->ForceShow, Vector2d(MathUtility::GetCosValue(88), MathUtility::GetSinValue(88)));
    // The sight radius of every role is the fog revealer's outer range.
    ASSERT_NE(ship->GetSightDetection(), nullptr);
    ship->GetSightDetection()->SetDis(12.5f);
    EXPECT_EQ(ship->GetSightDetection()->GetDis(), 12.5f);
    EXPECT_EQ(ship->GetSightDetection()->GetDisF(), FInt(12.5f));
}

}  // namespace
}  // namespace naval
