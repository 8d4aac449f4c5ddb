// The single-player test room through the relay client facade and the Python
// test relay: the frames it delivered, fed again as recorded frames, give the
// same state after every frame; and a local battle of the same room id fed the
// same inputs steers the local hero alike (the agents think one frame apart there).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RelayPeerProcess.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/common/Global.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/testing/LoopWorld.h"
#include "platform/engine/TestSupport.h"
#include "relay/RelayTestUtil.h"

namespace naval {
namespace {

constexpr uint16_t kReplaceSkill = 7, kCheckPosition = 8;

TEST(RelayBattleTest, TheTestRoomThroughTheTestRelayAgreesWithItsRecordedFramesAndItsLocalInputs) {
    testing::LogCapture log;
    testing::TempDir dir;
    libKandrel::testing::ConfigGuard config;
    relaytest::RelayPeerProcess relay;
    std::string error;
    // The test room's other seat is a robot's, which never logs in.
    ASSERT_TRUE(
        relay.Start(relaytest::PeerScriptPath(), {"--quorum", "1", "--frame-ms", "5", "--batch", "1"}, error))
        << error;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    const int port = LockStepSDKManager::CenterServerPort;
    LockStepSDKManager::CenterServerPort = relay.CenterPort();

    constexpr size_t kFrames = 150;
    std::vector<uint64_t> relayedHashes, relayedCourses;
    std::map<uint32_t, Frame> relayedFrames;
    std::vector<cs_relay::CSFrame> wire;
    LockStepSDKManager::Replay().SaveReplayFrame = [&](const cs_relay::CSFrame& f) { wire.push_back(f); };
    {
        RoomInformation room;
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world(
            {.noServer = false, .room = &room, .testRoomId = 313131, .input = &input, .recorded = false});
        world.Start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool picked = false;
        while (world.frames.size() < kFrames && std::chrono::steady_clock::now() < end) {
            world.Step();
            // A skill replacement pick, queued as the skill module queues it.
            if (!picked && world.frames.size() >= 60) {
                SkillServices::Current().SetOtherParam(kReplaceSkill, 2001, 2002);
                picked = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(world.frames.size(), kFrames) << "status " << static_cast<int>(world.Driver()->status);
        EXPECT_EQ(world.frames.front(), 0u);
        // The scripted seat sends the special operations the battle queues: its first desync sample
        // (key 0), which every frame that carries it finds equal to the battle's own, and the pick.
        std::vector<SpecialParam> sent;
        for (const auto& [n, frame] : world.Driver()->Frames)
            for (const HandleClass& h : frame.HandleClasses)
                if (h.specialParam.optType != 0) sent.push_back(h.specialParam);
        const auto has = [&](uint16_t kind, uint16_t p1, std::optional<uint16_t> p2) {
            return std::any_of(sent.begin(), sent.end(), [&](const SpecialParam& p) {
                return p.SpecialEnum == kind && p.param1 == p1 && (!p2 || p.param2 == *p2);
            });
        };
        ASSERT_FALSE(world.scene->NoteStepPositionList.empty());
        EXPECT_TRUE(has(kCheckPosition, 0, world.scene->NoteStepPositionList.front().Position))
            << "no desync sample reached the relay";
        EXPECT_TRUE(has(kReplaceSkill, 2001, 2002)) << "the skill replacement pick never reached the relay";
        EXPECT_FALSE(log.Has(LogType::Error, "不同步了"));
        EXPECT_FALSE(log.Has(LogType::Error, "无同步数据"));
        relayedHashes.assign(world.hashes.begin(), world.hashes.begin() + kFrames);
        relayedCourses.assign(world.heroCourses.begin(), world.heroCourses.begin() + kFrames);
        relayedFrames = world.Driver()->Frames;
        world.Driver()->OnApplicationQuit();
    }
    LockStepSDKManager::Replay().SaveReplayFrame = nullptr;
    relay.Stop();
    LockStepSDKManager::CenterServerPort = port;
    Global::SetFilesPath(files);
    size_t moving = 0;
    for (const auto& [n, frame] : relayedFrames)
        if (n < kFrames && !frame.HandleClasses.empty() && frame.HandleClasses[0].dirParam.Dir != 0) ++moving;
    EXPECT_GT(moving, kFrames / 2);  // the relay carried the hero's course

    // The frames as they came off the wire, recorded: the same states frame for frame.
    {
        RoomInformation room;
        testing::LoopWorld recorded({.noServer = false, .room = &room, .testRoomId = 313131, .echo = false});
        recorded.Start();
        for (const cs_relay::CSFrame& f : wire) recorded.Source()->AddFrame(f);
        recorded.Step(static_cast<int>(kFrames));
        ASSERT_GE(recorded.hashes.size(), kFrames);
        for (size_t f = 0; f < kFrames; ++f) ASSERT_EQ(recorded.hashes[f], relayedHashes[f]) << "frame " << f;
    }

    // A local battle takes, frame by frame, the records the relay delivered.
    ScriptedInput replay([&](uint32_t n) -> std::optional<HandleClass> {
        const auto it = relayedFrames.find(n);
        if (it == relayedFrames.end() || it->second.HandleClasses.empty()) return std::nullopt;
        return it->second.HandleClasses.front();
    });
    // The local battle seats the test room (the local player and one robot) instead of its own.
    class TestRoomLocally final : public IRoomSetUp {
      public:
        bool StartFunction() override {
            TeaMemberInfo self;
            self.PlayerId = RoomManager::selfUserId;
            self.PlayerName = "单人联网";
            if (!room_.SetData(RoomManager::selfUserId, 313131, 1, {self}, {})) return false;
            LockStepTools::SetPlayerInfo(&room_);
            return Init();
        }
        bool Init() override { return manager_.Init(); }

      private:
        RoomInformation room_;
        RoomManager manager_;
    } setUp;
    SceneObjSprite::SetRoomSetUp(&setUp);
    testing::LoopWorld local({.noServer = true, .input = &replay});
    local.Start();
    local.Step(static_cast<int>(kFrames));
    SceneObjSprite::SetRoomSetUp(nullptr);
    ASSERT_EQ(local.heroCourses.size(), kFrames);
    for (size_t f = 0; f < kFrames; ++f) ASSERT_EQ(local.heroCourses[f], relayedCourses[f]) << "frame " << f;
}

// The replay of a battle through the test relay, played from both seats at speed 1 and at max
// speed, reproduces the relayed battle's hash of every frame.
TEST(RelayBattleTest, TheTestRoomThroughTheTestRelayIsRecordedAndItsReplayAgrees) {
    testing::LogCapture log;
    testing::TempDir dir;
    libKandrel::testing::ConfigGuard config;
    relaytest::RelayPeerProcess relay;
    std::string error;
    ASSERT_TRUE(
        relay.Start(relaytest::PeerScriptPath(), {"--quorum", "1", "--frame-ms", "5", "--batch", "1"}, error))
        << error;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    const int port = LockStepSDKManager::CenterServerPort;
    LockStepSDKManager::CenterServerPort = relay.CenterPort();

    constexpr size_t kFrames = 120;
    std::vector<uint64_t> relayedHashes;
    ReplayRecorder::Install();
    {
        RoomInformation room;
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world(
            {.noServer = false, .room = &room, .testRoomId = 515151, .input = &input, .recorded = false});
        world.Start();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (world.frames.size() < kFrames && std::chrono::steady_clock::now() < end) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_GE(world.frames.size(), kFrames);
        relayedHashes.assign(world.hashes.begin(), world.hashes.begin() + kFrames);
        // The quit shuts the relay client and closes the recording.
        world.Driver()->OnApplicationQuit();
    }
    const std::filesystem::path file = ReplayRecorder::LastFile();
    ReplayRecorder::Uninstall();
    relay.Stop();
    LockStepSDKManager::CenterServerPort = port;
    ASSERT_FALSE(file.empty());
    EXPECT_NE(file.filename().string().find("_515151.bin"), std::string::npos) << file;

    ReplayRecording recording;
    std::string warning;
    ASSERT_TRUE(recording.Load(file, error, warning)) << error;
    ASSERT_GE(recording.FrameCount(), kFrames);
    EXPECT_EQ(recording.Info().RoomId, 515151u);
    Constant::bNoviceGuideIng = true;
    for (const auto& [seat, speed] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 0}}) {
        BattleRunOptions run;
        run.dataDir = testing::LoopSourceDir() / "data";
        const BattleRunResult r = RunReplay(run, {.file = file, .seat = seat, .speed = speed});
        ASSERT_TRUE(r.started);
        ASSERT_GE(r.hashes.size(), kFrames);
        for (size_t f = 0; f < kFrames; ++f)
            ASSERT_EQ(r.hashes[f], relayedHashes[f])
                << "frame " << f << ", seat " << seat << ", speed " << speed;
    }
    Constant::bNoviceGuideIng = false;
    Global::SetFilesPath(files);
}

}  // namespace
}  // namespace naval
