// A replay held open for viewing: a seek to any frame, backwards or forwards, stands the battle
// exactly where the live battle stood after that frame (whole-battle state hashes), a seek past the
// end stops at the last recorded frame, the scan's marks are where heroes sank, and a cut or
// foreign file says why it plays only in part or not at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "battle/loop/replay/ReplayRun.h"
#include "battle/loop/replay/ReplaySession.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class ReplaySessionTest : public ::testing::Test {
  protected:
    static constexpr uint32_t kLiveFrames = 9000;

    static void SetUpTestSuite() {
        files_ = Global::FilesPath;
        dir_ = std::make_unique<testing::TempDir>();
        Global::SetFilesPath(dir_->path().string());
        BattleRunOptions o;
        o.steps = kLiveFrames;
        // A room where a hero sinks within the frames.
        o.dataDir = testing::LoopSourceDir() / "data";
        ScriptedInput wander(ScriptedInput::Wander());
        live_ = RunRecordedBattle(o, 2011, &wander);
    }
    static void TearDownTestSuite() {
        Global::SetFilesPath(files_);
        dir_.reset();
    }
    static ReplaySessionOptions Options(const std::filesystem::path& file) {
        ReplaySessionOptions o;
        o.file = file;
        o.dataDir = testing::LoopSourceDir() / "data";
        return o;
    }
    // The live battle's hash after its `frames`-th frame.
    static uint64_t LiveHash(uint32_t frames) { return live_.hashes.at(frames - 1); }
    static std::filesystem::path WriteBytes(const std::string& name, const std::string& bytes) {
        const auto file = dir_->path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    static std::string LiveBytes() {
        std::ifstream in(live_.replayFile, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::LogCapture log;
    static inline std::string files_;
    static inline std::unique_ptr<testing::TempDir> dir_;
    static inline BattleRunResult live_;
};

TEST_F(ReplaySessionTest, ASeekStandsTheBattleWhereTheLiveBattleStoodAfterThatFrame) {
    ASSERT_FALSE(live_.replayFile.empty());
    ASSERT_EQ(live_.hashes.size(), live_.frames);
    ReplaySession session(Options(live_.replayFile));
    ASSERT_TRUE(session.Open()) << session.Message();
    EXPECT_EQ(session.Message(), "");
    ASSERT_EQ(session.Length(), live_.frames);
    EXPECT_EQ(session.Frame(), 0u);
    const uint32_t last = session.Length();
    // Forwards, backwards by much and by one, forwards by one, to the first and the last frame, and
    // past the end (which stops at the last recorded frame).
    const struct {
        uint32_t sought;
        uint32_t shown;
    } seeks[] = {{600, 600}, {200, 200},   {199, 199}, {200, 200},          {last - 1, last - 1},
                 {1, 1},     {last, last}, {37, 37},   {last + 5000, last}, {last / 2, last / 2}};
    for (const auto& s : seeks) {
        session.SeekTo(s.sought);
        ASSERT_EQ(session.Frame(), s.shown) << "seek to " << s.sought;
        EXPECT_EQ(BattleState::FrameHash(), LiveHash(s.shown)) << "seek to " << s.sought;
    }
    EXPECT_FALSE(session.Diverged());
    // Every seat's player names a hero of the battle: the viewer follows ships by these.
    ASSERT_EQ(session.PlayerIds().size(), 10u);
    for (uint32_t id : session.PlayerIds())
        EXPECT_NE(WarRoleMgr::GetInstance().GetRole(static_cast<int32_t>(id)), nullptr) << "player " << id;
}

// A battle stepped without a relay (a local battle) is recorded as such and seeks on the local step.
TEST(LocalReplaySessionTest, ALocalBattlesRecordingSeeksToTheLiveHashes) {
    testing::LogCapture log;
    testing::TempDir dir;
    const std::string files = Global::FilesPath;
    Global::SetFilesPath(dir.path().string());
    ReplayRecorder::Install();
    ScriptedInput wander(ScriptedInput::Wander());
    HeadlessBattleOptions live;
    live.dataDir = testing::LoopSourceDir() / "data";
    live.frames = 900;
    live.roomId = 4321;
    live.input = &wander;
    live.record = true;
    const HeadlessBattleResult played = RunHeadlessBattle(live);
    ReplayRecorder::Uninstall();
    ASSERT_TRUE(played.started);
    ASSERT_EQ(played.hashes.size(), played.frames);
    ReplaySessionOptions o;
    o.file = ReplayRecorder::LastFile();
    o.dataDir = live.dataDir;
    {
        ReplaySession session(o);
        ASSERT_TRUE(session.Open()) << session.Message();
        ASSERT_EQ(session.Length(), played.frames);
        for (uint32_t sought : {450u, 120u, 121u, 899u, 3u, 5000u}) {
            session.SeekTo(sought);
            const uint32_t shown = std::min(sought, session.Length());
            ASSERT_EQ(session.Frame(), shown) << "seek to " << sought;
            EXPECT_EQ(BattleState::FrameHash(), played.hashes[shown - 1]) << "seek to " << sought;
        }
        for (uint32_t id : session.PlayerIds())
            EXPECT_NE(WarRoleMgr::GetInstance().GetRole(static_cast<int32_t>(id)), nullptr)
                << "player " << id;
    }
    // The local room's id is drawn again afterwards as before.
    EXPECT_FALSE(RoomManager::recordedNames.has_value());
    Global::SetFilesPath(files);
}

TEST_F(ReplaySessionTest, SteppingOnFromASeekFollowsTheLiveFramesAndStopsAtTheLastOne) {
    ReplaySession session(Options(live_.replayFile));
    ASSERT_TRUE(session.Open()) << session.Message();
    session.SeekTo(900);
    for (uint32_t step : {1u, 1u, 7u, 30u}) {
        const uint32_t from = session.Frame();
        session.Step(step);
        ASSERT_EQ(session.Frame(), from + step);
        EXPECT_EQ(BattleState::FrameHash(), LiveHash(session.Frame()));
    }
    EXPECT_FALSE(session.AtEnd());
    session.Step(session.Length());
    EXPECT_EQ(session.Frame(), session.Length());
    EXPECT_TRUE(session.AtEnd());
    EXPECT_EQ(BattleState::FrameHash(), LiveHash(session.Length()));
    // Back from the end: the battle plays again from its start.
    session.SeekTo(10);
    EXPECT_EQ(session.Frame(), 10u);
    EXPECT_EQ(BattleState::FrameHash(), LiveHash(10));
    EXPECT_FALSE(session.AtEnd());
}

TEST_F(ReplaySessionTest, TheScanMarksEachHeroWhereItSankAndLeavesTheBattleAtItsStart) {
    ReplaySession session(Options(live_.replayFile));
    ASSERT_TRUE(session.Open()) << session.Message();
    const std::vector<ReplayMark> marks = session.Scan();
    EXPECT_EQ(session.Frame(), 0u);
    ASSERT_FALSE(marks.empty()) << "the fixture battle sinks no hero";
    uint32_t before = 0;
    const auto heroDead = [&](int32_t seat) {
        const WarRole* role =
            WarRoleMgr::GetInstance().GetRole(static_cast<int32_t>(session.PlayerIds().at(seat)));
        const bool afloat =
            role != nullptr && role->GetUnit() != nullptr && !role->GetUnit()->Dead() &&
            std::count(WarRoleMgr::GetInstance().GetRoleList().begin(),
                       WarRoleMgr::GetInstance().GetRoleList().end(), role->GetRoleIndex()) > 0;
        return !afloat;
    };
    for (const ReplayMark& mark : marks) {
        EXPECT_GE(mark.frame, before);
        before = mark.frame;
        ASSERT_EQ(mark.kind, ReplayMark::Kind::HeroSunk);
        ASSERT_GE(mark.seat, 0);
        session.SeekTo(mark.frame - 1);
        EXPECT_FALSE(heroDead(mark.seat)) << "frame " << mark.frame;
        session.SeekTo(mark.frame);
        EXPECT_TRUE(heroDead(mark.seat)) << "frame " << mark.frame;
    }
}

// With the shown content standing aside: a seek backwards, or forwards by much, plays its frames
// without the content and adds it once at the frame sought; a short seek forwards steps on with
// it.
TEST_F(ReplaySessionTest, ALongSeekPlaysWithoutTheShownContentAndAddsItAtTheFrameSought) {
    std::vector<ReplayMark> marksShown;
    {
        ReplaySession plain(Options(live_.replayFile));
        ASSERT_TRUE(plain.Open()) << plain.Message();
        marksShown = plain.Scan();
    }
    ReplaySessionOptions o = Options(live_.replayFile);
    std::vector<uint32_t> framesShown, framesHidden, shownAt;
    o.standAside = true;
    o.sceneContent = [] { GameObject::Create("ShownContent"); };
    const auto shownNow = [] { return GameObject::Find("ShownContent") != nullptr; };
    ReplaySession* current = nullptr;
    o.onFrame = [&](uint32_t frame) { (shownNow() ? framesShown : framesHidden).push_back(frame); };
    o.onShown = [&] {
        EXPECT_TRUE(shownNow());
        shownAt.push_back(current->Frame());
    };
    ReplaySession session(o);
    current = &session;
    ASSERT_TRUE(session.Open()) << session.Message();
    EXPECT_TRUE(shownNow());
    // The scan plays every frame aside, and the battle is shown again at its start.
    const std::vector<ReplayMark> marks = session.Scan();
    ASSERT_EQ(marks.size(), marksShown.size());
    ASSERT_FALSE(marks.empty());
    for (size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].kind, marksShown[i].kind) << i;
        EXPECT_EQ(marks[i].frame, marksShown[i].frame) << i;
        EXPECT_EQ(marks[i].camp, marksShown[i].camp) << i;
        EXPECT_EQ(marks[i].seat, marksShown[i].seat) << i;
    }
    EXPECT_EQ(framesShown.size(), 0u);
    EXPECT_EQ(framesHidden.size(), session.Length());
    EXPECT_EQ(session.Frame(), 0u);
    EXPECT_TRUE(shownNow());
    const struct {
        uint32_t sought;
        bool aside;
    } seeks[] = {{3000, true}, {3100, false}, {1000, true}, {1001, false}, {6000, true}};
    for (const auto& s : seeks) {
        SCOPED_TRACE("seek to " + std::to_string(s.sought));
        framesShown.clear();
        framesHidden.clear();
        shownAt.clear();
        const uint32_t from = session.Frame();
        session.SeekTo(s.sought);
        ASSERT_EQ(session.Frame(), s.sought);
        EXPECT_EQ(BattleState::FrameHash(), LiveHash(s.sought));
        EXPECT_TRUE(shownNow());
        if (s.aside) {
            EXPECT_EQ(framesShown.size(), 0u);
            EXPECT_EQ(framesHidden.size(), s.sought);
            EXPECT_EQ(shownAt, std::vector<uint32_t>{s.sought});
        } else {
            EXPECT_EQ(framesHidden.size(), 0u);
            EXPECT_EQ(framesShown.size(), s.sought - from);
            EXPECT_TRUE(shownAt.empty());
        }
    }
}

TEST_F(ReplaySessionTest, ADamagedOrForeignFileSaysWhyAndPlaysAsFarAsItIsWhole) {
    const std::string bytes = LiveBytes();
    ASSERT_GT(bytes.size(), 1000u);
    // Cut in the middle of a frame: the frames before the cut play, each as it was live.
    {
        ReplaySession session(Options(WriteBytes("cut.bin", bytes.substr(0, bytes.size() * 2 / 3 + 3))));
        ASSERT_TRUE(session.Open());
        EXPECT_NE(session.Message().find("plays up to frame"), std::string::npos) << session.Message();
        ASSERT_GT(session.Length(), 0u);
        ASSERT_LT(session.Length(), live_.frames);
        session.SeekTo(session.Length() + 100);
        EXPECT_EQ(session.Frame(), session.Length());
        EXPECT_EQ(BattleState::FrameHash(), LiveHash(session.Length()));
        EXPECT_TRUE(session.AtEnd());
    }
    // No replay at all, and a header alone: nothing plays, and the reason is there to show.
    const struct {
        const char* name;
        std::string bytes;
    } broken[] = {
        {"text.bin", "this is no replay file at all"}, {"empty.bin", ""}, {"head.bin", bytes.substr(0, 2)}};
    for (const auto& b : broken) {
        ReplaySession session(Options(WriteBytes(b.name, b.bytes)));
        EXPECT_FALSE(session.Open()) << b.name;
        EXPECT_FALSE(session.Message().empty()) << b.name;
        EXPECT_FALSE(session.IsOpen()) << b.name;
    }
}

}  // namespace
}  // namespace naval
