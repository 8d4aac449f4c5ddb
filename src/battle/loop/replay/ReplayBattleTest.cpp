// A recorded battle played back: every frame's whole-battle state hash agrees
// with the live run, at every speed, from every viewpoint, after a live
// battle in the same process, and up to the last whole frame of a cut file.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/PlayerReplays.h"
#include "battle/loop/replay/ReadMode.h"
#include "battle/loop/replay/ReplayFile.h"
#include "battle/loop/replay/ReplayLockstepClient.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class ReplayBattleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        files_ = Global::FilesPath;
        dir_ = std::make_unique<testing::TempDir>();
        Global::SetFilesPath(dir_->path().string());
        ScriptedInput wander(ScriptedInput::Wander());
        live_ = RunRecordedBattle(Options(), 777, &wander);
    }
    static void TearDownTestSuite() {
        Global::SetFilesPath(files_);
        dir_.reset();
    }
    static BattleRunOptions Options() {
        BattleRunOptions o;
        o.steps = 450;
        o.dataDir = testing::LoopSourceDir() / "data";
        return o;
    }
    static BattleRunResult Play(const std::filesystem::path& file, int32_t seat, int32_t speed) {
        return RunReplay(Options(), {.file = file, .seat = seat, .speed = speed});
    }
    // A copy of the live recording named `name`, its header and frames passed through `change`.
    static std::filesystem::path Rewrite(const std::string& name,
                                         const std::function<void(LockStepReplayInfo&)>& changeHead,
                                         const std::function<void(size_t, cs_relay::CSFrame&)>& changeFrame) {
        ReplayRecording r;
        std::string error, warning;
        EXPECT_TRUE(r.Load(live_.replayFile, error, warning)) << error;
        LockStepReplayInfo info = r.Info();
        if (changeHead) changeHead(info);
        std::vector<uint8_t> bytes = ReplayFile::EncodeHead(info, error);
        for (size_t i = 0; i < r.FrameCount(); ++i) {
            cs_relay::CSFrame f = r.Frame(i);
            if (changeFrame) changeFrame(i, f);
            ReplayFile::AppendFrame(f, static_cast<uint32_t>(i), bytes);
        }
        const auto file = dir_->path() / name;
        std::FILE* out = std::fopen(file.c_str(), "wb");
        EXPECT_NE(out, nullptr);
        if (out != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return file;
    }

    testing::LogCapture log;
    static inline std::string files_;
    static inline std::unique_ptr<testing::TempDir> dir_;
    static inline BattleRunResult live_;
};

TEST_F(ReplayBattleTest, TheLiveBattleWritesItsReplayInTheReplayFolder) {
    ASSERT_TRUE(live_.started);
    ASSERT_FALSE(live_.diverged) << live_.divergedError;
    EXPECT_GT(live_.frames, 440u);
    EXPECT_EQ(live_.frameNumbers.front(), 0u);
    ASSERT_FALSE(live_.replayFile.empty());
    EXPECT_EQ(live_.replayFile.parent_path(), std::filesystem::path(Global::ReplayFilePath).parent_path());
    EXPECT_NE(live_.replayFile.filename().string().find("_777"), std::string::npos);
    ReplayRecording r;
    std::string error, warning;
    ASSERT_TRUE(r.Load(live_.replayFile, error, warning)) << error;
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_EQ(r.FrameCount(), live_.frames);
    EXPECT_EQ(r.Info().RoomId, 777u);
    EXPECT_EQ(r.Info().AllPlayerId.size(), 10u);
    EXPECT_EQ(r.Info().TeamMemberInfoList1.size() + r.Info().TeamMemberInfoList2.size(), 10u);
    EXPECT_EQ(r.Info().WarLevel, Options().warLevel);
}

// The file's own war level wins over the one the player is given; a file written before the
// header carried it plays on the given level, with a warning.
TEST_F(ReplayBattleTest, PlaybackRunsOnTheWarLevelTheFileRecords) {
    ASSERT_FALSE(live_.replayFile.empty());
    BattleRunOptions wrong = Options();
    wrong.warLevel = 3;
    const BattleRunResult recorded = RunReplay(wrong, {.file = live_.replayFile, .seat = 0, .speed = 0});
    EXPECT_EQ(recorded.warLevel, 1);
    EXPECT_EQ(recorded.hashes, live_.hashes);

    const auto older = Rewrite(
        "older.bin", [](LockStepReplayInfo& info) { info.WarLevel = 0; }, nullptr);
    const BattleRunResult given = Play(older, 0, 0);
    EXPECT_EQ(given.warLevel, 1);
    EXPECT_EQ(given.hashes, live_.hashes);
    EXPECT_TRUE(log.Has(LogType::Warning, "does not record its war level"));
    // The given level is really the one played: another one is another battle.
    const BattleRunResult other = RunReplay(wrong, {.file = older, .seat = 0, .speed = 0});
    EXPECT_EQ(other.warLevel, 3);
    EXPECT_TRUE(!other.started || other.hashes != live_.hashes);
}

TEST_F(ReplayBattleTest, PlaybackAtAnySpeedFromAnySeatReproducesEveryFrameHash) {
    ASSERT_FALSE(live_.replayFile.empty());
    struct Case {
        int32_t seat;
        int32_t speed;
    };
    for (const Case c : {Case{0, 1}, Case{3, 0}, Case{7, 10}, Case{0, 1}}) {
        const BattleRunResult r = Play(live_.replayFile, c.seat, c.speed);
        ASSERT_TRUE(r.started) << c.seat << " " << c.speed;
        EXPECT_FALSE(r.diverged) << r.divergedError;
        EXPECT_EQ(r.frameNumbers, live_.frameNumbers) << c.seat << " " << c.speed;
        ASSERT_EQ(r.hashes.size(), live_.hashes.size());
        for (size_t f = 0; f < r.hashes.size(); ++f)
            ASSERT_EQ(r.hashes[f], live_.hashes[f])
                << "frame " << f << ", seat " << c.seat << ", speed " << c.speed;
        EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);
    }
}

// A base that falls in the last recorded frame ends the battle the fallen base's wait later, after
// the recording's end: the playback waits for it too, reports the same end and resets the player.
TEST_F(ReplayBattleTest, PlaybackOfABattleWhoseBaseFellEndsWithItsGameOver) {
    // Both runs sink the blue base after the same frame, so the playback stays the live battle.
    BattleRunOptions o = Options();
    o.steps = 120 + SceneObjSprite::BaseFallFallbackSteps + 20;
    o.onFrame = [](uint32_t frame) {
        if (frame != 100) return;
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        registry.ForEachRoleIndex([&](int32_t index) {
            WarRole* role = registry.GetWarRole(index);
            Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
            if (unit != nullptr && !unit->Dead() && role->Own() == WarRoleOwn::BlueTeam &&
                unit->SubType() == UnitSubType::Base)
                unit->OnDead();
        });
    };
    ScriptedInput wander(ScriptedInput::Wander());
    const BattleRunResult live = RunRecordedBattle(o, 779, &wander);
    ASSERT_TRUE(live.gameOver);
    ASSERT_EQ(live.defeated, WarRoleOwn::BlueTeam);
    EXPECT_EQ(live.roomId, 779u);
    ASSERT_FALSE(live.replayFile.empty());

    ReadMode player;
    for (const int32_t speed : {1, 0}) {
        SCOPED_TRACE(speed);
        const BattleRunResult played = RunReplay(o, {.file = live.replayFile, .seat = 0, .speed = speed});
        ASSERT_TRUE(played.started);
        EXPECT_TRUE(played.gameOver) << "the playback stopped at the recording's last frame";
        EXPECT_EQ(played.defeated, WarRoleOwn::BlueTeam);
        EXPECT_EQ(played.roomId, 779u);
        EXPECT_EQ(played.hashes, live.hashes);
        // The game over's reset: idle, nothing loaded, back to networked battles.
        EXPECT_FALSE(player.IsGameStart);
        EXPECT_FALSE(player.ReadOK);
        EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);
    }
}

TEST_F(ReplayBattleTest, PlaybackNeverMakesARelayClient) {
    ASSERT_FALSE(live_.replayFile.empty());
    int made = 0;
    LockStepSDKManager::SetClientFactory([&](libKandrel::Logger*) {
        ++made;
        return std::unique_ptr<ILockstepClient>(std::make_unique<RecordedFrameSource>());
    });
    bool offline = true;
    BattleRunOptions o = Options();
    o.onFrame = [&](uint32_t) {
        offline = offline &&
                  dynamic_cast<ReplayLockstepClient*>(LockStepSDKManager::Instance()->Client()) != nullptr;
    };
    const BattleRunResult r = RunReplay(o, {.file = live_.replayFile, .seat = 0, .speed = 0});
    LockStepSDKManager::SetClientFactory(nullptr);
    EXPECT_EQ(r.frames, live_.frames);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(offline);
}

TEST_F(ReplayBattleTest, AFileCutInsideAFramePlaysToItsLastWholeFrame) {
    ASSERT_FALSE(live_.replayFile.empty());
    const auto cut = dir_->path() / "cut.bin";
    std::filesystem::copy_file(live_.replayFile, cut, std::filesystem::copy_options::overwrite_existing);
    // The last frame of the wandering hero carries one input of 3 state bytes per seat.
    std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 3);
    const BattleRunResult r = Play(cut, 0, 0);
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.frames, live_.frames - 1);
    for (size_t f = 0; f < r.hashes.size(); ++f) ASSERT_EQ(r.hashes[f], live_.hashes[f]) << "frame " << f;
    EXPECT_TRUE(log.Has(LogType::Warning, "the file ends inside frame " + std::to_string(live_.frames - 1)));
}

// The check has teeth: one changed direction changes the battle from its frame on.
TEST_F(ReplayBattleTest, AChangedInputChangesTheHashesFromItsFrame) {
    ASSERT_FALSE(live_.replayFile.empty());
    constexpr size_t kChanged = 200;
    const auto changed = Rewrite("changed.bin", nullptr, [&](size_t i, cs_relay::CSFrame& f) {
        if (i == kChanged)
            for (cs_relay::CSInput& in : f.astInput)
                if (in.bByteCount == 3) in.szByte[1] = static_cast<uint8_t>(in.szByte[1] == 9 ? 1 : 9);
    });
    const BattleRunResult p = Play(changed, 0, 0);
    ASSERT_EQ(p.hashes.size(), live_.hashes.size());
    for (size_t f = 0; f < kChanged; ++f) ASSERT_EQ(p.hashes[f], live_.hashes[f]) << "frame " << f;
    EXPECT_NE(p.hashes[kChanged], live_.hashes[kChanged]);
}

TEST_F(ReplayBattleTest, AFileThatIsNoReplayStartsNothing) {
    const auto bad = dir_->path() / "bad.bin";
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("\x05\x00garbage", f);
    std::fclose(f);
    const BattleRunResult r = Play(bad, 0, 1);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(r.frames, 0u);
    EXPECT_TRUE(log.Has(LogType::Error, "bad.bin"));
    EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);
}

// The reader in tests/peers, written from the byte layout alone, agrees on the frames and inputs.
TEST_F(ReplayBattleTest, AnIndependentReaderAgreesOnFramesAndInputs) {
    ASSERT_FALSE(live_.replayFile.empty());
    const auto read = [](const std::filesystem::path& file) {
        const std::string command = "/usr/bin/python3 " +
                                    (testing::LoopSourceDir() / "tests/peers/replay_reader.py").string() +
                                    " " + file.string();
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::string out;
        std::array<char, 4096> buf{};
        while (pipe != nullptr && std::fgets(buf.data(), buf.size(), pipe.get()) != nullptr)
            out += buf.data();
        return out;
    };
    const std::string out = read(live_.replayFile);
    ReplayRecording r;
    std::string error, warning;
    ASSERT_TRUE(r.Load(live_.replayFile, error, warning)) << error;
    std::string expected = "room " + std::to_string(r.Info().RoomId) + " players";
    for (const uint32_t id : r.Info().AllPlayerId) expected += " " + std::to_string(id);
    expected += "\nwar_level " + std::to_string(r.Info().WarLevel);
    expected += "\nframes " + std::to_string(r.FrameCount()) + "\n";
    for (size_t i = 0; i < r.FrameCount(); ++i) {
        const cs_relay::CSFrame f = r.Frame(i);
        expected += std::to_string(i);
        for (const cs_relay::CSInput& in : f.astInput) {
            expected += " ";
            static const char* hex = "0123456789abcdef";
            for (const uint8_t b : in.szByte) expected += {hex[b >> 4], hex[b & 15]};
            for (const cs_relay::CSInputEvent& ev : in.astEvent) {
                expected += "+";
                if (ev.bByteCount > 2)
                    for (const uint8_t b : ev.szByte) expected += {hex[b >> 4], hex[b & 15]};
            }
            if (in.szByte.empty()) expected += "-";
        }
        expected += "\n";
    }
    EXPECT_EQ(out, expected);

    // A file from before the war level was recorded reads alike, saying so.
    const std::string older = read(Rewrite(
        "older-for-reader.bin", [](LockStepReplayInfo& info) { info.WarLevel = 0; }, nullptr));
    const size_t level = expected.find("\nwar_level ");
    ASSERT_NE(level, std::string::npos);
    EXPECT_EQ(older, expected.substr(0, level) + "\nwar_level none" +
                         expected.substr(expected.find('\n', level + 1)));
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// A replay at speed 10 ends with a backlog of fed frames; the game over stops the battle there
// instead of running the stored frames again from frame 0.
TEST(GameOverTest, NoFrameRunsAfterTheGameOverEvenWithABacklog) {
    testing::LogCapture log;
    RoomInformation room;
    testing::LoopWorld world({.noServer = false, .room = &room, .echo = false});
    world.Start();
    for (uint32_t n = 0; n < 200; ++n) world.Source()->AddFrame(RecordedFrameSource::MakeFrame(n, {{}, {}}));
    // The stock pulls faster than one frame a step, so a backlog builds.
    world.Step(40);
    LockStepSDKManager* driver = world.Driver();
    ASSERT_NE(driver, nullptr);
    ASSERT_GT(driver->ForeSight, 0u);
    const size_t ran = world.frames.size();
    ASSERT_GT(ran, 10u);
    driver->GameOver();
    world.Step(20);
    EXPECT_EQ(world.frames.size(), ran);
    EXPECT_EQ(driver->StepCount(), 0u);
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// A battle against robots stepped without a relay, recorded as it is played in a window: its
// replay says so, and its playback (at once, headless) has the live battle's every frame hash,
// its movement, a skill cast and a purchase included.
TEST(LocalReplayTest, ABattleWithoutARelayIsRecordedAndPlaysBackFrameForFrame) {
    testing::LogCapture log;
    testing::TempDir dir;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    ReplayRecorder::Install();
    std::vector<std::filesystem::path> closed;
    ReplayRecorder::SetOnClosed([&](const ReplayRecorder::Closed& c) { closed.push_back(c.file); });
    constexpr uint32_t kCast = 150;
    constexpr int32_t kBackBase = 8000;
    const ScriptedInput::Script wander = ScriptedInput::Wander();
    ScriptedInput input([&](uint32_t n) -> std::optional<HandleClass> {
        std::optional<HandleClass> h = wander(n);
        if (n == kCast) {
            if (!h) h.emplace();
            h->skillParam.SkillKeyIndex = kBackBase;
        }
        return h;
    });
    HeadlessBattleOptions live;
    live.dataDir = testing::LoopSourceDir() / "data";
    live.frames = 400;
    live.roomId = 4321;
    live.input = &input;
    live.record = true;
    live.onFrame = [&](uint32_t frame) {
        if (frame == 60) input.SetOtherParam(static_cast<int32_t>(HandleEnum::BuyItem), 5002, 16);
    };
    const HeadlessBattleResult played = RunHeadlessBattle(live);
    ReplayRecorder::SetOnClosed(nullptr);
    ReplayRecorder::Uninstall();
    ASSERT_TRUE(played.started);
    ASSERT_EQ(closed.size(), 1u);
    ASSERT_EQ(closed[0], ReplayRecorder::LastFile());

    ReplayRecording recording;
    std::string error, warning;
    ASSERT_TRUE(recording.Load(closed[0], error, warning)) << error;
    EXPECT_TRUE(recording.Info().Local);
    EXPECT_EQ(recording.Info().RoomId, 4321u);
    EXPECT_EQ(recording.Info().WarLevel, 1);
    EXPECT_EQ(recording.FrameCount(), played.frames);

    BattleRunOptions o;
    o.dataDir = live.dataDir;
    o.steps = 0;
    const BattleRunResult back = RunReplay(o, {.file = closed[0], .seat = 3, .speed = 0});
    ASSERT_TRUE(back.started);
    EXPECT_FALSE(back.diverged) << back.divergedError;
    EXPECT_EQ(back.frameNumbers, played.frameNumbers);
    ASSERT_EQ(back.hashes.size(), played.hashes.size());
    for (size_t f = 0; f < played.hashes.size(); ++f) ASSERT_EQ(back.hashes[f], played.hashes[f]) << "frame " << f;

    // The developer panel plays relayed rooms only: it refuses this one, saying why, and stays idle.
    {
        ReadMode panel;
        panel.fileName = closed[0].stem().string();
        RoomInformation room;
        bool loaded = false;
        EXPECT_FALSE(panel.StartReplay(room, [&](int32_t) { loaded = true; }));
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(log.Has(LogType::Error, "played without a relay"));
        EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);
        EXPECT_FALSE(panel.ReadOK);
    }

    // The viewer's session seeks in it, backwards too, to the live battle's state at that frame.
    {
        ReplaySessionOptions viewed;
        viewed.file = closed[0];
        viewed.dataDir = live.dataDir;
        ReplaySession session(viewed);
        ASSERT_TRUE(session.Open()) << session.Message();
        EXPECT_EQ(session.Length(), played.frames);
        for (const uint32_t frame : {300u, 120u, 121u, 400u, 1u}) {
            session.SeekTo(frame);
            ASSERT_EQ(session.Frame(), frame);
            EXPECT_EQ(BattleState::FrameHash(), played.hashes[frame - 1]) << "frame " << frame;
        }
        session.Step(9);
        EXPECT_EQ(BattleState::FrameHash(), played.hashes[9]);
        session.Close();
    }

    // The inputs are what made the battle: the same room without them is another battle.
    HeadlessBattleOptions still = live;
    still.input = nullptr;
    still.record = false;
    still.onFrame = nullptr;
    const HeadlessBattleResult idle = RunHeadlessBattle(still);
    EXPECT_NE(idle.hashes.back(), played.hashes.back());
    Global::SetFilesPath(files);
}

// A recording made while the local room seated nobody but the drawn robots as robots (the clients
// before the robot took the opponent's seat) plays back as it was played: its header, not today's
// local room, says who sails the two seats.
TEST(LocalReplayTest, ARecordingKeepsTheSeatsItWasPlayedWith) {
    testing::LogCapture log;
    testing::TempDir dir;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    ReplayRecorder::Install();
    ScriptedInput input(ScriptedInput::Wander());
    HeadlessBattleOptions live;
    live.dataDir = testing::LoopSourceDir() / "data";
    live.frames = 600;
    live.roomId = 4322;
    live.input = &input;
    live.record = true;
    std::optional<bool> opponentSailed;
    const auto noteOpponent = [&opponentSailed](uint32_t frame) {
        if (frame != 1) return;
        for (const int32_t index : WarRoleMgr::GetInstance().GetHeroList())
            if (const WarRole* hero = WarRoleMgr::GetInstance().GetWarRole(index); hero->PlayerID() == 17)
                opponentSailed = hero->IsAI;
    };
    live.onFrame = noteOpponent;
    RoomManager::recordedRobots = std::pair{false, false};
    const HeadlessBattleResult played = RunHeadlessBattle(live);
    RoomManager::recordedRobots.reset();
    ReplayRecorder::Uninstall();
    ASSERT_TRUE(played.started);
    EXPECT_EQ(opponentSailed, false);
    const std::filesystem::path file = ReplayRecorder::LastFile();

    BattleRunOptions o;
    o.dataDir = live.dataDir;
    o.steps = 0;
    opponentSailed.reset();
    o.onFrame = noteOpponent;
    const BattleRunResult back = RunReplay(o, {.file = file, .seat = 0, .speed = 0});
    ASSERT_TRUE(back.started);
    EXPECT_FALSE(back.diverged) << back.divergedError;
    EXPECT_EQ(opponentSailed, false);
    ASSERT_EQ(back.hashes.size(), played.hashes.size());
    for (size_t f = 0; f < played.hashes.size(); ++f) ASSERT_EQ(back.hashes[f], played.hashes[f]) << "frame " << f;

    // Today's room of the same id and input is another battle: the robot sails the opponent's seat.
    ScriptedInput again(ScriptedInput::Wander());
    HeadlessBattleOptions today = live;
    today.input = &again;
    today.record = false;
    today.onFrame = nullptr;
    EXPECT_NE(RunHeadlessBattle(today).hashes.back(), played.hashes.back());
    Global::SetFilesPath(files);
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// The client's library hooked into the recorder: each battle's row as it closes, the bound kept.
TEST(PlayerReplaysTest, EveryRecordingGetsItsBattlesRowAndTheLibraryKeepsItsBound) {
    testing::LogCapture log;
    testing::TempDir dir;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    ReplayRecorder::Install();
    PlayerReplays::Install(2);
    ASSERT_NE(PlayerReplays::Library(), nullptr);
    for (uint32_t room : {11u, 12u, 13u}) {
        HeadlessBattleOptions o;
        o.dataDir = testing::LoopSourceDir() / "data";
        o.frames = 60;
        o.roomId = room;
        o.record = true;
        // A window's battle: its player sails the own seat.
        o.ownSeatPlayed = true;
        ASSERT_TRUE(RunHeadlessBattle(o).started);
    }
    const std::vector<ReplayRow> rows = PlayerReplays::Library()->List();
    PlayerReplays::Uninstall();
    ReplayRecorder::Uninstall();
    Global::SetFilesPath(files);
    ASSERT_EQ(rows.size(), 2u);
    for (const ReplayRow& row : rows) {
        SCOPED_TRACE(row.file);
        EXPECT_EQ(row.file.find("_11"), std::string::npos);
        EXPECT_TRUE(row.playable);
        EXPECT_EQ(row.warLevel, 1);
        EXPECT_EQ(row.frames, 60u);
        EXPECT_TRUE(row.shipId == 1001 || row.shipId == 1002) << row.shipId;
        // Left before any base fell.
        EXPECT_EQ(row.result, ReplayResult::Unfinished);
        EXPECT_GT(row.date, 0);
    }
}

TEST(PlayerReplaysTest, TheResultIsTheLocalCampsWhicheverSideItSails) {
    struct Case {
        WarRoleOwn own, lost;
        ReplayResult result;
    };
    const std::vector<Case> cases = {
        {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam, ReplayResult::Win},
        {WarRoleOwn::RedTeam, WarRoleOwn::RedTeam, ReplayResult::Lose},
        {WarRoleOwn::BlueTeam, WarRoleOwn::RedTeam, ReplayResult::Win},
        {WarRoleOwn::BlueTeam, WarRoleOwn::BlueTeam, ReplayResult::Lose},
        {WarRoleOwn::BlueTeam, WarRoleOwn::Neutral, ReplayResult::Unfinished},
    };
    const WarRoleOwn own = SceneObjSprite::playRolyOwn;
    for (const Case& c : cases) {
        SceneObjSprite::playRolyOwn = c.own;
        Global::DefeatOwn = c.lost;
        const ReplayRow row = PlayerReplays::RowOfBattle("Replay_1.bin", 5, 90);
        EXPECT_EQ(row.result, c.result) << static_cast<int>(c.own) << " " << static_cast<int>(c.lost);
        EXPECT_EQ(row.frames, 90u);
        EXPECT_EQ(row.date, 5);
    }
    SceneObjSprite::playRolyOwn = own;
    Global::DefeatOwn = WarRoleOwn::Neutral;
}

}  // namespace
}  // namespace naval
