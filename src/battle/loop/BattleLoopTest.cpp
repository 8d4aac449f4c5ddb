// Local battles, the headless runner, and one battle fed locally against the
// same inputs through recorded relay frames.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributePool.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/BattleTrace.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/RoleCreation.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

std::optional<HandleClass> Wander(uint32_t n) {
    HandleClass h;
    h.dirParam.Dir = static_cast<uint16_t>(n % 90 < 60 ? 1 + (n / 15) % 16 : 0);
    return h;
}

TEST(LocalBattleTest, CountsEachFrameBeforeItsLogic) {
    testing::LogCapture log;
    ScriptedInput input(Wander);
    testing::LoopWorld world({.noServer = true, .input = &input});
    std::vector<std::pair<uint32_t, int>> firstLogic;
    std::vector<uint32_t> sight, alerts;
    world.Start();
    ASSERT_FALSE(world.scene->StartFailed());
    world.Phases().Install(FramePhase::EffectMgr_Logic, [&] {
        if (firstLogic.empty())
            firstLogic.emplace_back(BattleSession::Current().StepCount, Global::CombatTime);
    });
    world.Phases().Install(FramePhase::SightStatisticsMgr_Logic,
                           [&] { sight.push_back(BattleSession::Current().StepCount); });
    WarRole::Parts().RangeAlert = [&](WarRole&) { alerts.push_back(BattleSession::Current().StepCount); };
    world.Step(25);
    // The first local frame already runs with StepCount 1 and 33 ms on the clock.
    ASSERT_EQ(firstLogic.size(), 1u);
    EXPECT_EQ(firstLogic[0], (std::pair<uint32_t, int>{1, 33}));
    EXPECT_EQ(sight, (std::vector<uint32_t>{10, 20}));
    // On the sight steps only: the ten heroes of the local room (16 and 17 and eight robots), then
    // also the buildings that the map's tower areas raised at step 10.
    const auto roles = static_cast<size_t>(WarRoleMgr::GetInstance().Roles().size());
    ASSERT_GT(roles, 10u);
    std::vector<uint32_t> wantAlerts(10, 10u);
    wantAlerts.insert(wantAlerts.end(), roles, 20u);
    EXPECT_EQ(alerts, wantAlerts);
    EXPECT_EQ(world.frames.front(), 1u);
    EXPECT_EQ(world.frames.back(), 25u);
    // The local hero took every scripted direction.
    const WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->GetRoleIndex(), 1);
    EXPECT_EQ(world.scene->NoteDirList.size(), 25u);
    EXPECT_NE(hero->GetPoint2d(), Vector2d(FInt(19), FInt(9)));

    // A local frame: the own input, the counter and the clock, then the frame without the
    // desync sample and the own-input check.
    std::vector<std::string> trace;
    world.Phases().StartTrace(&trace);
    world.Step();
    world.Phases().StopTrace();
    std::vector<std::string> want = {"InputManager.UpdateFunction", "StepCount+CombatTime",
                                     "SetAllPlayersHandle", "SetAllPlayerVelocity"};
    for (size_t r = 1; r <= roles; ++r) want.push_back("SetAllPlayerVelocity role " + std::to_string(r));
    want.insert(want.end(), {"Physics2DWorldManager.UpdateStep", "WarRole.Logic"});
    for (size_t r = 1; r <= roles; ++r) want.push_back("WarRole.Logic role " + std::to_string(r));
    want.insert(want.end(), {"RoleMarch.Logic", "HeroReviveMgr.Logic", "GrassMgr.Logic", "EffectMgr.Logic",
                             "WarRoleMgr.Logic", "BuffManager.Update", "HitDefinitionManager.Update",
                             "SkillManager.Update", "TimerMgr.FrameUpdate", "OccupyPointMgr.Logic",
                             "EyesMgr.Logic", "BuffManager.FixedUpdate", "HitDefinitionManager.FixedUpdate",
                             "SkillManager.FixedUpdate", "BulletManager.FixedUpdateFunction",
                             "ProtuctManager.FixedUpdate", "DropBoxManager.LogicUpdate"});
    EXPECT_EQ(trace, want);
}

TEST(LocalBattleTest, StartsWithANamedOpponentAndNoErrorWithoutTheClientsTableServices) {
    // As the battle runner starts it: the tables loaded, none of the client's services connected,
    // the looks of the effect templates (read as the battle starts) left out as without the renderer.
    for (const char* look : {"Animation", "Camera", "DestroyAfter", "GltfModel", "Light", "MeshRenderer",
                             "ParticleSystem", "BoxCollider"})
        ComponentRegistry::Instance().LeaveOut(look);
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    ASSERT_FALSE(world.scene->StartFailed());
    const IRoomInformation* room = LockStepTools::roomInformation();
    ASSERT_NE(room, nullptr);
    const TeaMemberInfo* opponent = room->GetTeaMemberInfo(RoomManager::selfUserId + 1);
    ASSERT_NE(opponent, nullptr);
    EXPECT_FALSE(opponent->PlayerName.empty());
    EXPECT_FALSE(log.Has(LogType::Error, "RoleNameTable"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// The battle reads what its frames show as it starts: its first frames play effects (the ships'
// wakes, the bases' flags, the skills', the hits') and look for none of them on disk.
TEST(LocalBattleTest, FramesLookForNoAssetOnDisk) {
    testing::LogCapture quiet;  // the effects' looks are unknown to a build without the renderer
    ScriptedInput input(ScriptedInput::Wander());
    testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
    world.Start();
    ASSERT_FALSE(world.scene->StartFailed());
    std::vector<std::string> lookedUp;
    world.engine->resources().SetDiskObserver([&lookedUp](std::string_view path) {
        lookedUp.push_back(std::string(path) + " in frame " +
                           std::to_string(BattleSession::Current().StepCount));
    });
    world.Step(450);
    EXPECT_EQ(lookedUp, std::vector<std::string>{});
    world.engine->resources().SetDiskObserver(nullptr);
}

// A run without effect assets plays on, and a missing effect is reported once, however often it plays.
TEST(LocalBattleTest, AMissingEffectIsReportedOnce) {
    testing::LogCapture log;
    CommonFunc::SetAssetLookup([](std::string_view path) -> Object* {
        return path.starts_with("Effects/") ? nullptr : Resources::Load(path);
    });
    struct Restore {
        ~Restore() { CommonFunc::SetAssetLookup(nullptr); }
    } restore;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(300);
    ASSERT_EQ(world.frames.size(), 300u);
    EXPECT_FALSE(world.scene->Diverged());
    // Each line names the unit, the action and the effect: both bases play their flag.
    std::map<std::string, int> reports;
    for (const std::string& m : log.Messages())
        if (m.starts_with("特效资源未找到")) ++reports[m.substr(m.rfind('['))];
    EXPECT_EQ(reports["[Base_Flag]"], 1);
    for (const auto& [effect, times] : reports) EXPECT_EQ(times, 1) << effect;
}

TEST(LocalBattleTest, NoFrameRunsAndTheClockStandsWhileTheLoadingHoldsTheStart) {
    testing::LogCapture log;
    bool loading = true;
    SceneObjSprite::SceneHooks().HoldStart = [&] { return loading; };
    struct Unhold {
        ~Unhold() { SceneObjSprite::SceneHooks().HoldStart = nullptr; }
    } unhold;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(10);
    EXPECT_TRUE(world.frames.empty());
    EXPECT_EQ(BattleSession::Current().StepCount, 0u);
    EXPECT_EQ(Global::CombatTime, 0);
    loading = false;
    world.Step();
    EXPECT_EQ(world.frames, std::vector<uint32_t>{1});
    EXPECT_EQ(Global::CombatTime, 33);
    // A hold after the first frame (another window of that name) does not stop a running battle.
    loading = true;
    world.Step(2);
    EXPECT_EQ(world.frames.back(), 3u);
}

TEST(LocalBattleTest, RolesMadeThroughInitAndAddRoleTickInCreationOrder) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    const std::pair<int32_t, WarRoleType> made[] = {{200, WarRoleType::Soldier},
                                                    {100, WarRoleType::Soldier},
                                                    {300, WarRoleType::Monster},
                                                    {1003, WarRoleType::Hero}};
    for (const auto& [unit, type] : made) {
        RoleCreation c;
        c.own = WarRoleOwn::BlueTeam;
        c.type = type;
        c.roleId = unit;
        RoleFactory::CreatRole(c);
    }
    // After the ten heroes of the local room.
    std::vector<int32_t> wantRoles;
    for (int32_t r = 1; r <= 14; ++r) wantRoles.push_back(r);
    EXPECT_EQ(WarRoleMgr::GetInstance().GetRoleList(), wantRoles);
    std::vector<std::string> trace;
    world.Phases().StartTrace(&trace);
    world.Step();
    world.Phases().StopTrace();
    std::vector<std::string> ticks;
    for (const std::string& t : trace)
        if (t.rfind("WarRole.Logic role", 0) == 0) ticks.push_back(t.substr(14));
    std::vector<std::string> wantTicks;
    for (int32_t r = 1; r <= 14; ++r) wantTicks.push_back("role " + std::to_string(r));
    EXPECT_EQ(ticks, wantTicks);
}

TEST(LocalBattleTest, AFailingLocalFrameCountsAndMarksTheBattle) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Phases().Install(FramePhase::GrassMgr_Logic, [] {
        if (BattleSession::Current().StepCount == 3) throw std::runtime_error("grass area 7 missing");
    });
    world.Step(5);
    EXPECT_EQ(world.frames, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(BattleSession::Current().StepCount, 5u);
    EXPECT_TRUE(world.scene->Diverged());
    EXPECT_EQ(world.scene->DivergedFrame(), 3u);
    EXPECT_EQ(world.scene->DivergedError(), "grass area 7 missing");
}

// The same inputs, fed locally and through recorded relay frames of a one-player room, steer the
// local hero alike, frame for frame; only the frame numbers differ (local from 1, networked from
// 0). The whole state does not agree: a local frame runs with the counter and the clock already
// one frame on, so what the rules stamp with the clock (regeneration times, wave times) is one
// frame's milliseconds apart, and the agents, which think on the steps of their phase, think one
// frame apart too (so only the hero's own course is compared). The run stops before the tower
// points make their towers (8 s of combat time), which for the same reason appear one frame apart.
TEST(LocalBattleTest, RelayedFramesSteerTheRolesAsTheSameInputsFedLocally) {
    testing::LogCapture log;
    constexpr int kFrames = 230;
    ScriptedInput localInput(Wander);
    testing::LoopWorld local({.noServer = true, .input = &localInput});
    RoomManager::roomId = 424242;
    local.Start();
    local.Step(kFrames);
    const std::vector<uint64_t> localCourses = local.heroCourses;
    local.End();

    // A match room of the same id and members as the local room: the local player and 17, with
    // the same robots in the other seats.
    RoomInformation room;
    TeaMemberInfo self, opponent;
    self.PlayerId = 16;
    opponent.PlayerId = 17;
    ASSERT_TRUE(room.SetData(16, 424242, 5, {self}, {opponent}));
    ScriptedInput relayedInput(Wander);
    testing::LoopWorld relayed({.noServer = false, .room = &room, .input = &relayedInput});
    RoomManager::roomId = 103;
    relayed.Start();
    relayed.Step(kFrames + 2);  // the handshake takes two steps
    ASSERT_EQ(relayed.heroCourses.size(), localCourses.size());
    EXPECT_EQ(relayed.frames.front() + 1, local.frames.front());
    for (size_t f = 0; f < localCourses.size(); ++f)
        ASSERT_EQ(relayed.heroCourses[f], localCourses[f]) << "frame " << f;
    EXPECT_NE(relayed.heroCourses.front(), relayed.heroCourses.back());  // the hero did sail
}

TEST(LocalBattleTest, SpawnPointsAreReadInTableOrderAndALevelBeyondATeamIsRefused) {
    testing::LogCapture log;
    const auto row = [](int level, int type, int path, const char* pos, int own) {
        TeamCreatePointItem r;
        r.TeamCreatePoint_MapID = level;
        r.TeamCreatePoint_Type = type;
        r.TeamCreatePoint_PathID = path;
        r.TeamCreatePoint_Pos = pos;
        r.TeamCreatePoint_Own = own;
        return r;
    };
    std::vector<TeamCreatePointItem> rows = {row(1, 0, -1, "1,0,2", 0), row(1, 0, 3, "9,0,9", 0),
                                             row(1, 2, -1, "5,0,5", 0), row(2, 0, -1, "7,0,7", 0),
                                             row(1, 0, -1, "3,0,4", 1), row(1, 0, -1, "5,0,6", 0)};
    std::vector<Vector3d> red, blue;
    ASSERT_TRUE(RoomManager::GetCreatPoint(rows, 1, red, blue));
    EXPECT_EQ(red, (std::vector<Vector3d>{{FInt(1), FInt(0), FInt(2)}, {FInt(5), FInt(0), FInt(6)}}));
    EXPECT_EQ(blue, (std::vector<Vector3d>{{FInt(3), FInt(0), FInt(4)}}));
    for (int i = 0; i < 4; ++i) rows.push_back(row(1, 0, -1, "8,0,8", 0));
    EXPECT_FALSE(RoomManager::GetCreatPoint(rows, 1, red, blue));
    EXPECT_TRUE(red.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "war level 1 has 6 hero spawn rows for camp 0"));
}

TEST(HeadlessBattleTest, RunsToItsLastFrameTheSameEveryTimeAndWritesItsTrace) {
    testing::LogCapture log;
    testing::TempDir dir;
    ScriptedInput input(Wander);
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 1000;  // two lane waves
    o.input = &input;
    o.hashTrace = dir.path() / "a.trace";
    o.traceHeader = [](uint32_t room) {
        return std::vector<std::string>{"run: --local-battle 1 --frames 1000 --room-id " +
                                        std::to_string(room)};
    };
    o.dumpFrame = 950;
    o.stateDump = dir.path() / "a.dump";
    o.progress = true;
    size_t rolesAtEnd = 0;
    o.onFrame = [&](uint32_t) { rolesAtEnd = WarRoleMgr::GetInstance().GetRoleList().size(); };
    const HeadlessBattleResult a = RunHeadlessBattle(o);
    ASSERT_TRUE(a.started);
    EXPECT_EQ(a.frames, 1000u);
    EXPECT_FALSE(a.diverged);
    EXPECT_GT(rolesAtEnd, 1u);  // the lanes sent their first soldiers
    EXPECT_TRUE(
        log.Has(LogType::Log, "headless battle: step 1000 of 1000, 1000 logic frames, simulated 0:33"));

    // A second battle in the same process is a fresh one.
    input.Init();
    o.hashTrace = dir.path() / "b.trace";
    o.stateDump = dir.path() / "b.dump";
    const HeadlessBattleResult b = RunHeadlessBattle(o);
    EXPECT_EQ(a.hashes, b.hashes);

    HashTrace trace;
    std::string error;
    ASSERT_TRUE(ReadHashTrace(dir.path() / "a.trace", trace, error)) << error;
    EXPECT_EQ(trace.hashes, a.hashes);
    EXPECT_EQ(trace.frames.front(), 1u);
    EXPECT_EQ(a.roomId, 103u);
    EXPECT_EQ(trace.Comment("run: "), "--local-battle 1 --frames 1000 --room-id 103");
    std::ifstream dump(dir.path() / "a.dump");
    std::stringstream text;
    text << dump.rdbuf();
    EXPECT_NE(text.str().find("session StepCount 950\n"), std::string::npos);
    EXPECT_NE(text.str().find("role 1 m_nRoleId 1001\n"), std::string::npos);

    // Another room is another battle.
    input.Init();
    o.roomId = 104;
    o.hashTrace.clear();
    o.stateDump.clear();
    const HeadlessBattleResult c = RunHeadlessBattle(o);
    EXPECT_NE(c.hashes.back(), a.hashes.back());
    EXPECT_EQ(c.roomId, 104u);
}

// Without a given id the local room's set-up draws one; the trace's header names the id drawn,
// and the battle of that id, given, is the same battle again.
TEST(HeadlessBattleTest, ARoomWithoutAGivenIdIsDrawnAndPlaysAgainFromItsTrace) {
    testing::LogCapture log;
    testing::TempDir dir;
    ScriptedInput input(Wander);
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 300;
    o.input = &input;
    o.roomId.reset();
    o.hashTrace = dir.path() / "drawn.trace";
    o.traceHeader = [](uint32_t room) {
        return std::vector<std::string>{"run: --local-battle 1 --room-id " + std::to_string(room)};
    };
    const HeadlessBattleResult drawn = RunHeadlessBattle(o);
    ASSERT_TRUE(drawn.started);
    EXPECT_GE(drawn.roomId, 100000u);
    EXPECT_LE(drawn.roomId, 2147483646u);
    EXPECT_EQ(RoomManager::roomId, drawn.roomId);
    EXPECT_FALSE(RoomManager::drawRoomId) << "the run's choice outlived it";
    HashTrace trace;
    std::string error;
    ASSERT_TRUE(ReadHashTrace(dir.path() / "drawn.trace", trace, error)) << error;
    EXPECT_EQ(trace.Comment("run: "), "--local-battle 1 --room-id " + std::to_string(drawn.roomId));

    input.Init();
    o.roomId = drawn.roomId;
    o.hashTrace.clear();
    const HeadlessBattleResult again = RunHeadlessBattle(o);
    EXPECT_EQ(again.hashes, drawn.hashes);
    // A second draw is another room (a repeat is one chance in two billion).
    input.Init();
    o.roomId.reset();
    EXPECT_NE(RunHeadlessBattle(o).roomId, drawn.roomId);
}

// The pre-creation pool holds view objects only: the lanes' soldiers taken from it and parked in it
// again make the same battle, frame for frame, as soldiers made anew.
TEST(HeadlessBattleTest, ThePreCreationPoolLeavesTheBattleAsItWas) {
    testing::LogCapture log;
    ScriptedInput input(Wander);
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 1000;
    o.input = &input;
    const HeadlessBattleResult plain = RunHeadlessBattle(o);
    size_t pooledAtStart = 0;
    size_t waitingAtEnd = 0;
    o.onStart = [&] {
        LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
        pool.SetAdvanceInfo("GameScene");
        pool.ToDo();
        pooledAtStart = pool.Waiting(200) + pool.Waiting(201) + pool.Waiting(202);
    };
    o.onFrame = [&](uint32_t) {
        const LoadingAdvanceObjMgr& pool = LoadingAdvanceObjMgr::GetInstance();
        waitingAtEnd = pool.Waiting(200) + pool.Waiting(201) + pool.Waiting(202);
    };
    input.Init();
    const HeadlessBattleResult pooled = RunHeadlessBattle(o);
    LoadingAdvanceObjMgr::GetInstance().Clear();
    EXPECT_EQ(pooledAtStart, 11u);
    EXPECT_LT(waitingAtEnd, pooledAtStart);  // the lanes took soldiers from it
    ASSERT_EQ(pooled.hashes.size(), plain.hashes.size());
    for (size_t f = 0; f < plain.hashes.size(); ++f)
        ASSERT_EQ(pooled.hashes[f], plain.hashes[f]) << "frame " << f;
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// A mine laid in a local battle is stepped in the battle's frame (its slot after the projectiles),
// enters the battle's hash, and goes with the battle; the next battle starts without objects.
TEST(LocalBattleTest, SkillObjectsBelongToTheirBattle) {
    testing::LogCapture log;
    size_t firstLaid = 0;
    for (int battle = 0; battle < 2; ++battle) {
        ScriptedInput input(Wander);
        testing::LoopWorld world({.noServer = true, .input = &input});
        world.Start();
        ASSERT_FALSE(world.scene->StartFailed());
        world.Step(1);
        ProtuctManager& objects = CurrentProtucts();
        // The battle's own objects after its first frame: the mines its set-up buffs lay, and never the last
        // battle's.
        const size_t laid = objects.Count();
        EXPECT_EQ(laid, battle == 0 ? laid : firstLaid) << "battle " << battle;
        firstLaid = laid;
        WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
        ASSERT_NE(hero, nullptr);
        TransformData far;
        far.Pos = Vector2d(FInt(-500), FInt(-500));
        Mine* mine = CreateMine(hero->GetUnit(), far, 2008, "", 0);
        ASSERT_NE(mine, nullptr);
        const uint64_t before = BattleState::FrameHash();
        world.Step(15);
        EXPECT_EQ(mine->State(), 1);  // landed after 15 frames of the battle
        EXPECT_NE(BattleState::FrameHash(), before);
        EXPECT_EQ(objects.Count(), laid + 1);
        EXPECT_NE(BattleState::Dump().find("objects ProtuctManager " + std::to_string(laid + 1) + "\n"),
                  std::string::npos);
    }
}

// A test's own roles (a role world beside the battle loop) leave nothing that reaches a later
// battle in the same process: it plays frame for frame as the one before them.
TEST(HeadlessBattleTest, ABattleAfterATestsOwnRolesPlaysAsTheOneBefore) {
    testing::LogCapture log;
    const auto play = [] {
        ScriptedInput input(Wander);
        HeadlessBattleOptions o;
        o.dataDir = testing::LoopSourceDir() / "data";
        o.frames = 60;
        o.input = &input;
        return RunHeadlessBattle(o).hashes;
    };
    const std::vector<uint64_t> first = play();
    {
        testing::RoleWorld roles;
        ASSERT_NE(roles.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(10), FInt(10)}), nullptr);
        ASSERT_NE(roles.Create(1002, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(20), FInt(10)}), nullptr);
    }
    const std::vector<uint64_t> after = play();
    ASSERT_EQ(after.size(), first.size());
    for (size_t f = 0; f < first.size(); ++f) ASSERT_EQ(after[f], first[f]) << "frame " << f;
}

// The sample battle of war level 1 in room 103, its hero wandering, for 1000 frames (two lane
// waves): the last frame's hash is pinned, here and in the optimised build (make pinned). A
// change that alters the battle on purpose updates the literal and says why (last: the sea man lays its mines
// from 30 units and a robot turns for home at 22% of its hit points; before that a robot sails the
// opponent's seat of the local room, robots own and cast item skills, and buildings carry the big gun and
// outlast a fleet's first volleys; before that the robots sail every hero ship; before that robots cast
// each hero skill slot in its own band of distance; before that robots cast the skills of their items after their ship's, and some casts bring further buffs of their
// skill; before that casts, searches and hit boxes turn by the ship's heading, not by its counter-clockwise
// Orientation, so the heroes' first skills fire ahead; a hit turns its victim by headings too; the blink and
// the ram move their stage's distance and boarding starts with its cast; before that an active skill's effect
// buff comes with its cast instead of at the battle's start, the gunboat's missile salvo and the sea man's
// mine field reach 30 units, the mine field lies farther ahead and the gunboat's build trades up to the sea
// man's ship; before that each camp's spring stands by its fountain and heals there, and back to base's
// release takes its ship home; before that the skills search their targets with the battle's target search
// and the sample stages name the enemy camp, so robots cast in range and focus fire, devour, missiles, taunts
// and boarding act; the capture towers' armour buff is a percent; live values never pass their maximum; the
// sample's damage-window trigger follows its rule; before that a third top weapon joins the store's
// catalogue, whose stock enters the hash; before that the soldiers', monsters' and robots' behaviour trees
// run and their running state enters the hash; before that the monster camps spawn their groups at 30 s, the
// camps and the drop boxes entered the hash; and before that team vision, fountains, grass, eyes, the
// projectile manager, the capture points, and every role's agent with the heroes' fire targets handed over on
// their phase steps).
TEST(PinnedBattleTest, TheSampleBattleEndsOnItsPinnedHash) {
    testing::LogCapture log;
    ScriptedInput input(ScriptedInput::Wander());
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = 1000;
    o.input = &input;
    const HeadlessBattleResult r = RunHeadlessBattle(o);
    ASSERT_EQ(r.hashes.size(), 1000u);
    EXPECT_FALSE(r.diverged);
    // The room's full set-up (ten heroes, deaths, revivals), the roles' bags, purses and levels,
    // the economy's managers (the store's stock, kill counters, salary) with the robots'
    // shopping, the buffs, the skill objects, the units' mechanics, the projectiles, the capture
    // points (their towers, presence, progress and functions, the tower points' vision eyes), every
    // role's agent with the heroes' fire targets it hands over, the behaviour trees, the monster
    // camps and the drop boxes all enter the hash.
    EXPECT_EQ(r.hashes.back(), 0x289a2a1003ef413cULL) << std::hex << r.hashes.back();
    // Every frame's hash, not only the last: a walk that hashes a passing state otherwise (a long
    // route, a camp that lives a few hundred frames) changes frames in between and none at the end.
    StateHasher frames;
    for (const uint64_t hash : r.hashes) frames.Add(hash);
    EXPECT_EQ(frames.Value(), 0x9473908697cbb07eULL) << std::hex << frames.Value();
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// Team vision, fountains and grass belong to their battle: the units ask the battle's vision
// pass, the map build makes the map's fountains and grass, the sight grid enters the dump, and
// the battle's end drops them all, so the next battle starts seeing nobody.
TEST(LocalBattleTest, VisionBelongsToItsBattle) {
    testing::LogCapture log;
    for (int battle = 0; battle < 2; ++battle) {
        ScriptedInput input(Wander);
        testing::LoopWorld world({.noServer = true, .input = &input});
        world.Start();
        ASSERT_FALSE(world.scene->StartFailed());
        EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr) << "battle " << battle;
        ASSERT_NE(FountainMgr::CurrentInstance(), nullptr);
        EXPECT_NE(FountainMgr::CurrentInstance()->GetFountainByOwn(WarRoleOwn::RedTeam), nullptr);
        EXPECT_NE(FountainMgr::CurrentInstance()->GetFountainByOwn(WarRoleOwn::BlueTeam), nullptr);
        world.Step(10);  // the first pass: step 10
        const SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance();
        ASSERT_NE(vision, nullptr);
        for (const WarRoleOwn own : {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam, WarRoleOwn::Neutral}) {
            const int camp = static_cast<int>(own);
            EXPECT_EQ(&UnitServices::Current().GetNoSelfTeamList(own), &vision->GetNoSelfTeamList(camp));
            EXPECT_EQ(&UnitServices::Current().GetSightTeamList(own, WarRoleOwn::Neutral),
                      &vision->GetSightTeamList(camp, 2));
        }
        EXPECT_NE(BattleState::Dump().find("vision teamsSightList "), std::string::npos);
        world.End();
        EXPECT_EQ(SightStatisticsMgr::CurrentInstance(), nullptr);
        EXPECT_EQ(FountainMgr::CurrentInstance(), nullptr);
        EXPECT_EQ(GrassMgr::CurrentInstance(), nullptr);
        EXPECT_EQ(EyesMgr::CurrentInstance(), nullptr);
    }
}

// The sample data must end every battle that fights within fifteen minutes of simulated time, the
// own seat sailed by a robot (no player), whatever the room's seed: the flank and main fleets make
// battles of 6 to 10 minutes, and a few run a little longer (room 108 of level 3 ends at 10:04).
// Minutes of battle per run: too slow under the sanitizers, so the optimised build of `make pinned`
// runs it.
TEST(BattleLengthTest, EveryFightingLevelEndsWithinFifteenMinutes) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "runs in the optimised build (make pinned)";
#endif
    constexpr uint32_t kFifteenMinutes = 15 * 60 * 30;
    for (const int level : {1, 2, 3, 4}) {
        for (const uint32_t room : {101u, 104u, 108u, 112u}) {
            testing::LogCapture log;
            HeadlessBattleOptions o;
            o.dataDir = testing::LoopSourceDir() / "data";
            o.warLevel = level;
            o.roomId = room;
            o.frames = kFifteenMinutes;
            o.hashEveryFrame = false;
            const HeadlessBattleResult r = RunHeadlessBattle(o);
            EXPECT_TRUE(r.gameOver) << "war level " << level << ", room " << room << ": no base fell in "
                                    << r.frames << " steps";
        }
    }
}

}  // namespace
}  // namespace naval
