#include "battle/loop/LockStepSDKManager.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "relay/wire/QelWriteBuf.h"

namespace naval {
namespace {

using Records = std::vector<std::vector<uint8_t>>;

// A room of exactly these members (no robot seats) with the local player `me`.
void MakeRoom(RoomInformation& room, uint32_t roomId, std::vector<int32_t> team1, std::vector<int32_t> team2,
              int32_t me) {
    const auto members = [](const std::vector<int32_t>& ids) {
        std::vector<TeaMemberInfo> team;
        for (const int32_t id : ids) {
            TeaMemberInfo m;
            m.PlayerId = id;
            m.PlayerName = "p" + std::to_string(id);
            team.push_back(m);
        }
        return team;
    };
    ASSERT_EQ(team1.size(), team2.size());
    ASSERT_TRUE(room.SetData(me, roomId, static_cast<int32_t>(team1.size()), members(team1), members(team2)));
}

std::optional<HandleClass> Wander(uint32_t n) {
    HandleClass h;
    h.dirParam.Dir = static_cast<uint16_t>(1 + (n / 10) % 16);
    if (n % 25 == 7) {
        h.skillParam.SkillKeyIndex = 2005;
        h.skillParam.param1 = 45;
    }
    return h;
}

TEST(LockStepSDKManagerTest, TheCatchUpTableBoundsPullsAndRuns) {
    const std::pair<uint32_t, int> runs[] = {
        {0, 0},   {1, 1},    {2, 1},     {3, 2},      {30, 2},     {31, 4},          {300, 4},
        {301, 8}, {3000, 8}, {3001, 16}, {30000, 16}, {30001, 32}, {4000000000u, 32}};
    for (const auto& [backlog, count] : runs)
        EXPECT_EQ(LockStepSDKManager::RunCount(backlog), count) << backlog;
    const std::pair<uint32_t, int> pulls[] = {{0, 1},     {1, 1},      {2, 2},      {29, 2},
                                              {30, 4},    {299, 4},    {300, 8},    {2999, 8},
                                              {3000, 16}, {29999, 16}, {30000, 32}, {65535, 32}};
    for (const auto& [stock, count] : pulls) EXPECT_EQ(LockStepSDKManager::PullCount(stock), count) << stock;
}

// One input written over another, as SendInput does every frame, says exactly what its own records
// say on the wire: nothing of the input before it (more events, longer events, state bytes) shows.
TEST(LockStepSDKManagerTest, AnInputWrittenOverAnotherPacksAsANewOne) {
    const Records inputs[] = {
        {{0x01, 0x05, 0x00}},
        {{0x01, 0x06, 0x00}, {0x02, 0xD5, 0x07, 0x2D, 0x00, 0x00, 0x00}, {0x04, 0x01, 0x00, 0xE9, 0x03, 0x10, 0x00}},
        {{0x01, 0x07, 0x00}, {0x02, 0x01}},
        {{0x01, 0x08, 0x00}},
        {{0x02}},
        {{0x01, 0x09, 0x00}, {0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    const auto packed = [](const cs_relay::CSInput& in) {
        std::vector<uint8_t> bytes(256);
        cs_relay::QelWriteBuf dest(bytes, static_cast<int32_t>(bytes.size()));
        EXPECT_EQ(in.pack(dest, 1), 0);
        bytes.resize(static_cast<size_t>(dest.getUsedSize()));
        return bytes;
    };
    cs_relay::CSInput reused;
    for (size_t i = 0; i < std::size(inputs); ++i) {
        SCOPED_TRACE(i);
        const Records& records = inputs[i];
        LockStepSDKManager::InputInto(records, reused);
        // What a new input of these records is: the state bytes, then each further record an event.
        cs_relay::CSInput fresh;
        fresh.bByteCount = static_cast<uint8_t>(records[0].size());
        fresh.szByte = records[0];
        fresh.bEventCount = static_cast<uint8_t>(records.size() - 1);
        if (records.size() > 1) fresh.astEvent.resize(records.size() - 1);
        for (size_t e = 1; e < records.size(); ++e) {
            fresh.astEvent[e - 1].bByteCount = static_cast<uint8_t>(records[e].size());
            fresh.astEvent[e - 1].szByte = records[e];
        }
        EXPECT_EQ(packed(reused), packed(fresh));
        EXPECT_EQ(reused.szByte, records[0]);
        ASSERT_GE(reused.astEvent.size(), 1u);
        for (size_t e = 1; e < records.size(); ++e) EXPECT_EQ(reused.astEvent[e - 1].szByte, records[e]);
        EXPECT_EQ(packed(LockStepSDKManager::InputOf(records)), packed(fresh));
    }
}

class NetworkedBattleTest : public ::testing::Test {
  protected:
    testing::LogCapture log;
    RoomInformation room;
};

TEST_F(NetworkedBattleTest, FramesFlowAfterTheHandshakeAndCountAfterTheirLogic) {
    MakeRoom(room, 7000, {16}, {17}, 16);
    ScriptedInput input(Wander);
    testing::LoopWorld world({.noServer = false, .room = &room, .input = &input});
    world.Start();
    LockStepSDKManager* driver = world.Driver();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->status, eStatus::Connecting);
    EXPECT_NE(GameObject::Find("SelfParentObj"), nullptr);  // the scene data is built at the start
    ASSERT_EQ(WarRoleMgr::GetInstance().GetRoleList().size(), 2u);
    EXPECT_TRUE(log.Has(LogType::Log, "Connect to LockStep Server,RoomId:7000, AllPlayerId:16,17"));

    world.Step();
    EXPECT_EQ(driver->status, eStatus::Loading);
    EXPECT_TRUE(driver->isReady);
    world.Step();
    EXPECT_EQ(driver->status, eStatus::AllReady);
    EXPECT_TRUE(world.frames.empty());  // nothing was sent before everybody was ready
    // From now on every step sends one input, which comes back as the next frame and runs.
    const std::pair<int, int> clock[] = {{1, 33}, {2, 66}, {3, 100}, {30, 1000}};
    int stepped = 0;
    for (const auto& [frames, ms] : clock) {
        world.Step(frames - stepped);
        stepped = frames;
        EXPECT_EQ(BattleSession::Current().StepCount, static_cast<uint32_t>(frames));
        EXPECT_EQ(Global::CombatTime, ms) << frames;
    }
    ASSERT_EQ(world.frames.size(), 30u);
    EXPECT_EQ(world.frames.front(), 0u);  // a networked battle's first frame is 0
    EXPECT_EQ(world.frames.back(), 29u);
    EXPECT_EQ(driver->FrameIndex(), 30u);
    EXPECT_EQ(driver->Frames.size(), 30u);
    EXPECT_EQ(driver->ForeSight, 0u);
    // Inputs with a skill go with the redundancy 2, the others with 0.
    const std::vector<int>& redundancy = world.Source()->Redundancies();
    ASSERT_EQ(redundancy.size(), 30u);
    EXPECT_EQ(redundancy[7], 2);
    EXPECT_EQ(redundancy[8], 0);
    EXPECT_EQ(world.Source()->Sent()[7].bEventCount, 1);
    // The hero sailed the scripted directions: 0 degrees for ten frames, then 22.
    const WarRole* hero = WarRoleMgr::GetInstance().GetRole(16);
    EXPECT_GT(hero->GetPoint2d().x, FInt::Zero);
    EXPECT_GT(hero->GetPoint2d().y, FInt::Zero);
    EXPECT_EQ(world.scene->NoteDirList.size(), 30u);
}

TEST_F(NetworkedBattleTest, ReadyIsReportedOnlyOnceTheLoadingHoldLetsGo) {
    MakeRoom(room, 7001, {16}, {17}, 16);
    bool loading = true;
    SceneObjSprite::SceneHooks().HoldStart = [&] { return loading; };
    struct Unhold {
        ~Unhold() { SceneObjSprite::SceneHooks().HoldStart = nullptr; }
    } unhold;
    ScriptedInput input(Wander);
    testing::LoopWorld world({.noServer = false, .room = &room, .input = &input});
    world.Start();
    LockStepSDKManager* driver = world.Driver();
    ASSERT_NE(driver, nullptr);
    world.Step(20);
    EXPECT_EQ(driver->status, eStatus::Loading);
    EXPECT_FALSE(driver->isReady);
    EXPECT_TRUE(world.frames.empty());
    EXPECT_EQ(BattleSession::Current().StepCount, 0u);
    EXPECT_EQ(Global::CombatTime, 0);
    loading = false;
    world.Step();
    EXPECT_TRUE(driver->isReady);
    world.Step(3);
    EXPECT_EQ(driver->status, eStatus::AllReady);
    EXPECT_FALSE(world.frames.empty());
    // Once begun the battle is never held again.
    loading = true;
    const size_t frames = world.frames.size();
    world.Step(3);
    EXPECT_GT(world.frames.size(), frames);
}

TEST_F(NetworkedBattleTest, AnInputActsForTheSeatTheRelayGivesIt) {
    // Room order 30, 10, 50, 40; the relay seats by rank: 10, 30, 40, 50.
    MakeRoom(room, 7001, {30, 10}, {50, 40}, 10);
    testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
    world.Start();
    RecordedFrameSource& source = *world.Source();
    // Relay seat 0 (player 10, room seat 1) claims room seat 0 in its payload; relay seat 1's
    // input has no state bytes, only an event; relay seat 4 is nobody.
    source.AddFrame(RecordedFrameSource::MakeFrame(0, {{{0x00, 0x01, 0x00}},
                                                       {{}, {0x02, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00}},
                                                       {},
                                                       {},
                                                       {{0x04, 0x01, 0x00}}}));
    source.AddFrame(RecordedFrameSource::MakeFrame(1, {{{0x00, 0x01, 0x00}}, {{0x00, 0x05, 0x00}}}));
    world.Step(3);
    ASSERT_EQ(world.frames.size(), 2u);
    const WarRole* p30 = WarRoleMgr::GetInstance().GetRole(30);
    const WarRole* p10 = WarRoleMgr::GetInstance().GetRole(10);
    ASSERT_TRUE(p30 && p10);
    const Frame& first = world.Driver()->Frames.at(0);
    ASSERT_EQ(first.HandleClasses.size(), 1u);
    EXPECT_EQ(first.HandleClasses[0].dirParam.playerIndex, 1);
    EXPECT_EQ(first.HandleClasses[0].dirParam.Dir, 1);
    const Frame& second = world.Driver()->Frames.at(1);
    ASSERT_EQ(second.HandleClasses.size(), 2u);
    EXPECT_EQ(second.HandleClasses[1].dirParam.playerIndex, 0);  // relay seat 1: player 30
    EXPECT_EQ(world.Driver()->MisplacedSeatInputs, 2u);
    EXPECT_TRUE(log.Has(LogType::Warning, "the input of seat 1 names seat 0"));
    EXPECT_TRUE(log.Has(LogType::Error, "relay seat 4 is no player of the room"));
    // Player 10 sailed +x for both frames; player 30 only from the second one, along 88 degrees.
    EXPECT_GT(p10->GetPoint2d().x, p30->GetPoint2d().x);
    EXPECT_EQ(world.scene->NoteDirList, (std::vector<uint16_t>{1, 1, 5}));
}

TEST_F(NetworkedBattleTest, AFailingFrameStillCountsAndEndsTheStepsOtherRuns) {
    MakeRoom(room, 7002, {16}, {17}, 16);
    testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
    world.Start();
    for (uint32_t f = 0; f < 40; ++f) world.Source()->AddFrame(RecordedFrameSource::MakeFrame(f, {{}}));
    world.Phases().Install(FramePhase::EffectMgr_Logic, [] {
        if (BattleSession::Current().StepCount == 1) throw std::runtime_error("effect table broken");
    });
    world.Step(2);  // ready; frame 0 runs
    EXPECT_EQ(BattleSession::Current().StepCount, 1u);
    world.Step();  // four frames pulled, two due: frame 1 fails, frame 2 waits
    EXPECT_EQ(BattleSession::Current().StepCount, 2u);
    EXPECT_EQ(Global::CombatTime, 66);
    EXPECT_TRUE(world.scene->Diverged());
    EXPECT_EQ(world.scene->DivergedFrame(), 1u);
    EXPECT_TRUE(log.Has(LogType::Error, "logic frame 1 failed: effect table broken"));
    world.Step();
    EXPECT_EQ(BattleSession::Current().StepCount, 4u);
    EXPECT_EQ(world.frames, (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST_F(NetworkedBattleTest, TheRelayIsLeftOnceAtTheLastFrameAndPauseStopsEverything) {
    MakeRoom(room, 7003, {16}, {17}, 16);
    ScriptedInput input(Wander);
    testing::LoopWorld world({.noServer = false, .room = &room, .input = &input});
    world.Start();
    world.Step(3);
    LockStepSDKManager& driver = *world.Driver();
    const uint32_t step = BattleSession::Current().StepCount;
    Global::PauseAll = true;
    const size_t sent = world.Source()->Sent().size();
    world.Step(5);
    EXPECT_EQ(BattleSession::Current().StepCount, step);
    EXPECT_EQ(world.Source()->Sent().size(), sent);
    Global::PauseAll = false;
    driver.frameIndex = LockStepSDKManager::finishAtFrame - 1;
    world.Step(4);
    EXPECT_EQ(world.Source()->Disconnects(), 1);
    EXPECT_TRUE(driver.disconnected);
    EXPECT_EQ(driver.status, eStatus::AllReady);
    // The relay is left: the steps until the scene goes send nothing more to it.
    const size_t left = world.Source()->Sent().size();
    world.Step(15);
    EXPECT_EQ(world.Source()->Sent().size(), left);
}

TEST_F(NetworkedBattleTest, TheOwnIdMissingFromTheRoomEndsTheStartWithAWayBack) {
    MakeRoom(room, 7004, {17}, {18}, 17);
    room.SetMyPlayerId(16);
    testing::LoopWorld world({.noServer = false, .room = &room});
    world.Start();
    LockStepSDKManager& driver = *world.Driver();
    EXPECT_EQ(driver.status, eStatus::NotConnected);
    ASSERT_EQ(world.startFailures.size(), 1u);
    EXPECT_TRUE(world.scene->StartFailed());
    EXPECT_TRUE(log.Has(LogType::Error, "player 16 has no seat in room 7004"));
    EXPECT_EQ(GameObject::Find("SelfParentObj"), nullptr);  // no scene data
    EXPECT_TRUE(WarRoleMgr::GetInstance().GetRoleList().empty());
    world.Step(3);
    EXPECT_TRUE(world.frames.empty());
    EXPECT_EQ(BattleSession::Current().StepCount, 0u);
}

TEST_F(NetworkedBattleTest, TheRoomIsForgottenWhenTheBattleEnds) {
    MakeRoom(room, 7005, {16}, {17}, 16);
    {
        testing::LoopWorld world({.noServer = false, .room = &room});
        world.Start();
        world.Step(4);
        EXPECT_EQ(world.Source()->RoomId(), 7005u);
        world.End();
        EXPECT_EQ(room.RoomId(), 0u);
        EXPECT_TRUE(room.AllPlayerId().empty());
        EXPECT_EQ(LockStepTools::roomInformation(), nullptr);
        EXPECT_EQ(WarRoleMgr::CurrentInstance(), nullptr);
    }
    // A battle scene started again without a new match is the test room, not the old one.
    testing::LoopWorld again({.noServer = false, .room = &room, .testRoomId = 555555});
    again.Start();
    ASSERT_NE(again.Source(), nullptr);
    EXPECT_EQ(again.Source()->RoomId(), 555555u);
    EXPECT_EQ(room.RoomId(), 555555u);
    // The local player, then the robot of the other team (a team of one while the tutorial runs).
    ASSERT_EQ(room.AllPlayerId().size(), 2u);
    EXPECT_EQ(room.AllPlayerId()[0], 16u);
    EXPECT_TRUE(room.IsRobot(static_cast<int32_t>(room.AllPlayerId()[1])));
}

// The order of one networked frame: inputs, velocities in registry order, the physics step,
// the role and world logic, the fixed updates, projectiles, persistent skill objects, drop
// boxes, the desync sample, the own-input check, the counter and the clock.
TEST_F(NetworkedBattleTest, OneFrameVisitsItsStepsInTheFixedOrder) {
    MakeRoom(room, 7006, {16}, {17}, 16);
    testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
    world.Start();
    std::vector<std::string> trace;
    world.Phases().Install(FramePhase::BuffManager_FixedUpdate, [&] { trace.push_back("(buffs)"); });
    const Records input = {{0x00, 0x05, 0x00}};
    world.Step();
    world.Source()->AddFrame(RecordedFrameSource::MakeFrame(0, {input, input}));
    world.Phases().StartTrace(&trace);
    world.Step();  // everybody ready: frame 0, a tenth step
    world.Phases().StopTrace();
    const std::vector<std::string> common = {"SetAllPlayersHandle", "SetAllPlayerVelocity",
                                             "SetAllPlayerVelocity role 1", "SetAllPlayerVelocity role 2",
                                             "Physics2DWorldManager.UpdateStep"};
    std::vector<std::string> tenth = {"InputManager.UpdateFunction"};
    tenth.insert(tenth.end(), common.begin(), common.end());
    const std::vector<std::string> logic = {"WarRole.Logic",   "WarRole.Logic role 1", "WarRole.Logic role 2",
                                            "RoleMarch.Logic", "HeroReviveMgr.Logic",  "GrassMgr.Logic"};
    const std::vector<std::string> rest = {"EffectMgr.Logic",
                                           "WarRoleMgr.Logic",
                                           "BuffManager.Update",
                                           "HitDefinitionManager.Update",
                                           "SkillManager.Update",
                                           "TimerMgr.FrameUpdate",
                                           "OccupyPointMgr.Logic",
                                           "EyesMgr.Logic",
                                           "BuffManager.FixedUpdate",
                                           "(buffs)",
                                           "HitDefinitionManager.FixedUpdate",
                                           "SkillManager.FixedUpdate",
                                           "BulletManager.FixedUpdateFunction",
                                           "ProtuctManager.FixedUpdate",
                                           "DropBoxManager.LogicUpdate",
                                           "DesyncSample",
                                           "CheckInputOffset",
                                           "StepCount+CombatTime"};
    tenth.push_back("SightStatisticsMgr.Logic");
    tenth.insert(tenth.end(), logic.begin(), logic.end());
    tenth.push_back("WildMonsterAreaMgr.Logic");
    tenth.push_back("TriggerManager.Logic");
    tenth.insert(tenth.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, tenth);

    // Frame 1 is no tenth step: no vision pass, wild-monster areas or triggers.
    trace.clear();
    world.Source()->AddFrame(RecordedFrameSource::MakeFrame(1, {input, input}));
    world.Phases().StartTrace(&trace);
    world.Step();
    world.Phases().StopTrace();
    // Frame 0's tower areas raised the map's buildings: they move and think from now on.
    const auto roles = WarRoleMgr::GetInstance().Roles().size();
    ASSERT_GT(roles, 2u);
    std::vector<std::string> plain = {"InputManager.UpdateFunction", "SetAllPlayersHandle", "SetAllPlayerVelocity"};
    for (size_t r = 1; r <= roles; ++r) plain.push_back("SetAllPlayerVelocity role " + std::to_string(r));
    plain.insert(plain.end(), {"Physics2DWorldManager.UpdateStep", "WarRole.Logic"});
    for (size_t r = 1; r <= roles; ++r) plain.push_back("WarRole.Logic role " + std::to_string(r));
    plain.insert(plain.end(), logic.begin() + 3, logic.end());
    plain.insert(plain.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, plain);
}

}  // namespace
}  // namespace naval
