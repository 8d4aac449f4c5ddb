// The replay player's own rules: the viewpoint seat, the speed, the feed, the
// typed file name.

#include "battle/loop/replay/ReadMode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "battle/common/Global.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/replay/ReplayPaths.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Writes a small replay for room 99 whose frames carry no input, and returns its path so that the
// call can be handed straight to a load. The default war level 0 stands for a header that records
// none, as in an older file.
std::filesystem::path WriteReplay(const std::filesystem::path& file, size_t players, uint32_t frames,
                                  int32_t warLevel = 0) {
    LockStepReplayInfo info;
    info.RoomId = 99;
    info.WarLevel = warLevel;
    for (size_t i = 0; i < players; ++i) info.AllPlayerId.push_back(static_cast<uint32_t>(100 + i));
    std::string error;
    std::vector<uint8_t> bytes = ReplayFile::EncodeHead(info, error);
    for (uint32_t n = 0; n < frames; ++n)
        ReplayFile::AppendFrame(RecordedFrameSource::MakeFrame(n, {}), n, bytes);
    // An ofstream creates no folders, so the parent has to exist before the file is opened.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary: it is flushed and closed at the end of this statement, before a
    // caller reads the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

// The files path, work mode and player info are process-wide, so each test borrows them and
// TearDown hands them back. GoogleTest builds a new fixture per test, which gives each one a fresh
// player, room and folder.
class ReadModeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        files_ = Global::FilesPath;
        Global::SetFilesPath(dir.path().string());
    }
    void TearDown() override {
        Global::SetFilesPath(files_);
        Global::WorkMode = EWorkMode::NetWork;
        // StartReplay leaves LockStepTools pointing at this fixture's room, so the shared info is
        // cleared while the room still exists.
        LockStepTools::ClearPlayerInfo();
    }
    testing::LogCapture log;
    testing::TempDir dir;
    ReadMode player;
    RoomInformation room;

  private:
    std::string files_;
};

TEST_F(ReadModeTest, TheTypedSeatFoldsIntoTheSeatsAndPicksItsTeam) {
    struct Case {
        size_t players;
        int32_t typed;
        int32_t seat;
        int32_t team;
    };
    // With 10 players team 1 starts at seat (10 + 1) / 2 = 5, so 4 and 5 sit on either side of the
    // split; with 3 players it starts at 2. The magnitude of INT32_MIN, 2147483648, does not fit
    // an int32_t, yet must still fold to seat 8.
    for (const Case c : {Case{10, -3, 3, 0}, Case{10, 12, 2, 0}, Case{10, 5, 5, 1}, Case{10, 4, 4, 0},
                         Case{3, 1, 1, 0}, Case{3, 2, 2, 1}, Case{1, 7, 0, 0}, Case{10, INT32_MIN, 8, 1}}) {
        std::vector<uint32_t> ids;
        for (size_t i = 0; i < c.players; ++i) ids.push_back(static_cast<uint32_t>(100 + i));
        room.SetAllPlayerId(ids);
        player.SetCurrentPlayerIndex(room, c.typed);
        EXPECT_EQ(room.MyIndex(), c.seat) << c.players << " " << c.typed;
        EXPECT_EQ(player.playerIndex, c.seat);
        EXPECT_EQ(room.MyTeamId(), c.team) << c.players << " " << c.typed;
        EXPECT_EQ(room.MyPlayerId(), 100 + c.seat);
    }
    // A room without players keeps the viewpoint at 0 instead of dividing by zero.
    room.SetAllPlayerId({});
    player.SetCurrentPlayerIndex(room, 4);
    EXPECT_EQ(player.playerIndex, 0);
    // Without players there is no last seat to clamp to; the call only has to return.
    player.SetNextPlayer(room, 1);

    room.SetAllPlayerId({1, 2, 3});
    player.SetCurrentPlayerIndex(room, 1);
    // Stepping clamps where typing folds: 1 + 5 = 6 stops at seat 2, while 6 mod 3 would give 0.
    player.SetNextPlayer(room, 5);
    EXPECT_EQ(room.MyIndex(), 2);
    player.SetNextPlayer(room, -9);
    EXPECT_EQ(room.MyIndex(), 0);
}

TEST_F(ReadModeTest, TheSpeedStaysBetweenOneAndTenAndReachesTheDriver) {
    for (int i = 0; i < 12; ++i) player.AddReplaySpeed(1);
    EXPECT_EQ(player.ReplaySpeed, 10);
    EXPECT_EQ(LockStepSDKManager::Replay().ReplaySpeed, 10);
    player.AddReplaySpeed(-30);
    EXPECT_EQ(player.ReplaySpeed, 1);
    player.AddReplaySpeed(INT32_MIN);
    EXPECT_EQ(player.ReplaySpeed, 1);
    // The feed rate may pass the panel's limit of 10, but stops at 32.
    player.SetFeedRate(1000);
    EXPECT_EQ(LockStepSDKManager::Replay().ReplaySpeed, ReadMode::kMaxFeed);
}

TEST_F(ReadModeTest, FeedsEachRecordedFrameOnceUnderTheDriversNumbers) {
    ASSERT_TRUE(player.LoadPlayerReplayFile(WriteReplay(dir.path() / "Replay" / "ten.bin", 2, 10)));
    std::map<uint32_t, Frame> frames;
    // Goes through the driver's hook, not the player's method, so it also proves that the player
    // registered itself. Recorded frames 0 to 9 land under 50 to 59.
    for (uint32_t i = 0; i < 10; ++i) LockStepSDKManager::Replay().AddReplayData(frames, 50 + i);
    EXPECT_EQ(frames.size(), 10u);
    EXPECT_EQ(frames.begin()->first, 50u);
    EXPECT_TRUE(frames.at(50).HandleClasses.empty());
    EXPECT_EQ(player.StepIndex, 10u);
    // StepIndex has reached the frame count, so an eleventh request adds no entry for 60.
    LockStepSDKManager::Replay().AddReplayData(frames, 60);
    EXPECT_EQ(frames.size(), 10u);

    // Set by hand so that the return to NetWork below is a real change.
    Global::WorkMode = EWorkMode::Replay;
    LockStepSDKManager::EndHooks().ReplayReset();
    EXPECT_FALSE(player.ReadOK);
    EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);
    EXPECT_EQ(player.Recording().FrameCount(), 0u);
}

TEST_F(ReadModeTest, StartsOnlyFromAPlainNameInsideTheReplayFolder) {
    WriteReplay(dir.path() / "Replay" / "Replay_261229_99.bin", 4, 3);
    // A valid replay outside the folder: "../outside" must be refused for its name, not because
    // nothing is there.
    WriteReplay(dir.path() / "outside.bin", 4, 3);
    int loads = 0;
    const auto load = [&](int32_t) { ++loads; };
    for (const char* name :
         {"", "../outside", "..", "a/b", "/etc/passwd", "sub\\x", ".hidden", "bad\nname", "no_such_file"}) {
        player.fileName = name;
        EXPECT_FALSE(player.StartReplay(room, load)) << name;
        EXPECT_FALSE(player.IsGameStart);
    }
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(Global::WorkMode, EWorkMode::NetWork);

    player.fileName = "Replay_261229_99";
    player.inputIndex = "6";
    // The file records no level, so the panel's "1" is the one passed to the callback.
    player.SetSceneName("1");
    int32_t level = 0;
    ASSERT_TRUE(player.StartReplay(room, [&](int32_t l) { level = l; }));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(Global::WorkMode, EWorkMode::Replay);
    EXPECT_EQ(room.RoomId(), 99u);
    EXPECT_EQ(room.MyIndex(), 2);  // 6 mod 4
    EXPECT_EQ(LockStepTools::roomInformation(), &room);
    player.ClearFields();
    EXPECT_TRUE(player.fileName.empty());
    EXPECT_EQ(player.inputIndex, "0");
}

// A file that records its war level starts there, whatever the panel's level field says; an
// older file without it starts on the panel's level.
TEST_F(ReadModeTest, StartsOnTheLevelTheFileRecordsElseOnThePanels) {
    WriteReplay(dir.path() / "Replay" / "recorded.bin", 2, 3, 3);
    WriteReplay(dir.path() / "Replay" / "older.bin", 2, 3);
    struct Case {
        const char* file;
        const char* panel;
        int32_t level;
    };
    for (const Case c : {Case{"recorded", "1", 3}, Case{"recorded", "3", 3}, Case{"older", "2", 2},
                         Case{"older", "1", 1}}) {
        player.fileName = c.file;
        player.SetSceneName(c.panel);
        int32_t level = 0;
        ASSERT_TRUE(player.StartReplay(room, [&](int32_t l) { level = l; })) << c.file;
        EXPECT_EQ(level, c.level) << c.file << " " << c.panel;
        // Returns the player to idle and the work mode to NetWork before the next case starts.
        player.Reset();
    }
}

TEST(ReplayPathsTest, AReplayIsWrittenOnlyStraightInsideTheReplayFolder) {
    EXPECT_TRUE(ReplayPaths::InFolder("/d/Replay/", "/d/Replay/Replay_261229_7.bin"));
    EXPECT_TRUE(ReplayPaths::InFolder("/d/Replay", "/d/Replay/x.bin"));
    EXPECT_FALSE(ReplayPaths::InFolder("/d/Replay/", "/d/Replay/../x.bin"));
    EXPECT_FALSE(ReplayPaths::InFolder("/d/Replay/", "/d/Replay/sub/x.bin"));
    EXPECT_FALSE(ReplayPaths::InFolder("/d/Replay/", "/d/x.bin"));
    // The parent of a bare "x.bin" is empty too, so merely comparing parents would accept it; an
    // empty folder must match nothing.
    EXPECT_FALSE(ReplayPaths::InFolder("", "x.bin"));
    EXPECT_EQ(ReplayPaths::TypedFile("/d/Replay", "a"), std::filesystem::path("/d/Replay/a.bin"));
}

}  // namespace
}  // namespace naval
