/*
 * Checks the snapshot file against a real temporary folder: the packed bytes, a save and load
 * round trip, and the cases of a missing, damaged or linked file and of buffering turned off. A
 * recording logger stands in for the caller's view of failures, since Load and Save return
 * nothing. Fill supplies the same record throughout, with only the list of user ids changing.
 */
#include "relay/ConnectionSnapshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "relay/Config.h"
#include "relay/RelayTestUtil.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::libKandrel {
namespace {

namespace fs = std::filesystem;

class ConnectionSnapshotTest : public ::testing::Test {
  protected:
    ConnectionSnapshotTest() {
        // The process id and test name keep tests that run at the same time apart; the removal
        // below clears what an earlier run with the same id may have left.
        folder =
            fs::temp_directory_path() / ("naval-snapshot-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Config::ENABLE_BUFFERING = true;
    }
    ~ConnectionSnapshotTest() override { fs::remove_all(folder); }
    // Names a subfolder that the fixture does not create, so the tests also see whether the code
    // under test makes it.
    std::string Path() const { return (folder / "Buffer").string() + "/"; }

    static void Fill(cs_relay::ConnSnapshot& s, std::vector<uint32_t> ids) {
        s.llConnectTicks = 0x0102030405060708;
        s.stRoomID.nProject = 1;
        s.stRoomID.dwID = 500;
        s.stRelayAddr.ulRelayIP = 0x0100007F;
        s.stRelayAddr.wRelayPort = 7000;
        s.dwSelfUserID = 42;
        s.bSelfSeatIndex = 1;
        // The count is kept apart from the vector, and pack refuses a record in which the two
        // disagree.
        s.bRoomUserIDCount = static_cast<uint8_t>(ids.size());
        s.RoomUserID = ids;
    }

    testing::ConfigGuard guard;
    testing::RecordingLogger log;
    fs::path folder;
};

TEST_F(ConnectionSnapshotTest, PacksTheRecordLayout) {
    cs_relay::ConnSnapshot s;
    Fill(s, {17, 42});
    cs_relay::QelWriteBuf w(1024);
    ASSERT_EQ(s.pack(w, 1), 0);
    const std::vector<uint8_t> bytes(w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize());
    // Numbers are stored with the high byte first: 01 F4 is room 500, 1B 58 is port 7000 and 2A is
    // user 42. The fixed part takes 26 bytes, the last of them the count 02, and then come four
    // bytes per user id.
    EXPECT_EQ(bytes, cs_relay::testing::FromHex(
                         "01 02 03 04 05 06 07 08 00 01 00 00 01 F4 01 00 00 7F 1B 58 00 00 00 2A 01 02 "
                         "00 00 00 11 00 00 00 2A"));
    // With two ids in the vector, 101 is wrong in both ways; the expected code shows that the
    // limit on the count is tested before the match with the vector.
    s.bRoomUserIDCount = 101;
    cs_relay::QelWriteBuf w2(1024);
    EXPECT_EQ(s.pack(w2, 1), cs_relay::QelError::QEL_ERR_REFER_SURPASS_COUNT);
    s.bRoomUserIDCount = 3;
    cs_relay::QelWriteBuf w3(1024);
    EXPECT_EQ(s.pack(w3, 1), cs_relay::QelError::QEL_ERR_VAR_ARRAY_CONFLICT);
}

TEST_F(ConnectionSnapshotTest, LoadWithoutFileLeavesItInvalid) {
    ConnectionSnapshot snap(log, Path());
    snap.Load();
    EXPECT_FALSE(snap.Valid());
    EXPECT_EQ(log.Info(), std::vector<std::string>{"not found snapshot file"});
    // The folder is created even when there is no file to read, because Load calls EnsureFolder
    // first.
    EXPECT_TRUE(fs::is_directory(folder / "Buffer"));
}

TEST_F(ConnectionSnapshotTest, SaveThenLoadGivesTheRecordBack) {
    ConnectionSnapshot a(log, Path());
    Fill(a.Snapshot(), {3, 17, 42, 90, 91, 92, 93, 94});
    a.Save();
    // A later, smaller record over it: the file is not shortened, the tail is ignored.
    Fill(a.Snapshot(), {17, 42});
    a.Save();
    // Eight ids take 26 + 32 = 58 bytes. The second record needs only 26 + 8 = 34, so 24 old bytes
    // stay behind it, and the load below must stop after two ids.
    EXPECT_EQ(fs::file_size(a.FileName()), 26u + 4 * 8);

    ConnectionSnapshot b(log, Path());
    b.Load();
    ASSERT_TRUE(b.Valid());
    EXPECT_EQ(b.Snapshot().bRoomUserIDCount, 2);
    EXPECT_EQ(b.Snapshot().RoomUserID, (std::vector<uint32_t>{17, 42}));
    EXPECT_EQ(b.Snapshot().dwSelfUserID, 42u);
    EXPECT_EQ(b.Snapshot().stRoomID, a.Snapshot().stRoomID);
    EXPECT_EQ(b.Snapshot().llConnectTicks, a.Snapshot().llConnectTicks);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ConnectionSnapshotTest, DamagedFileIsInvalidAndLogged) {
    fs::create_directories(folder / "Buffer");
    // Five bytes cannot fill even the first field, which takes eight, so unpacking runs out of
    // data.
    std::ofstream(folder / "Buffer" / "conn_snapshot.bin") << "short";
    ConnectionSnapshot snap(log, Path());
    snap.Load();
    EXPECT_FALSE(snap.Valid());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("QEL_ERR_SHORT_BUF_FOR_READ"), std::string::npos);
}

// A link planted where the snapshot lives is never read nor written through: the save replaces
// the link with a file of its own, says so, and what the link pointed at stays as it was.
TEST_F(ConnectionSnapshotTest, APlantedLinkIsReplacedAndItsTargetUntouched) {
    fs::create_directories(folder / "Buffer");
    const fs::path outside = folder / "outside.bin";
    const fs::path file = folder / "Buffer" / ConnectionSnapshot::kFileName;
    std::ofstream(outside, std::ios::binary) << std::string(100, 'k');
    fs::create_symlink(outside, file);

    ConnectionSnapshot a(log, Path());
    // Load refuses the link and logs the first error; Save then replaces it and logs the second,
    // which is the order checked below.
    a.Load();
    EXPECT_FALSE(a.Valid());
    Fill(a.Snapshot(), {17, 42});
    a.Save();
    ASSERT_EQ(log.Errors().size(), 2u) << ::testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("is a symbolic link; it is not read"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("was a symbolic link; it is removed, a new file is written"),
              std::string::npos);
    EXPECT_EQ(fs::file_size(outside), 100u);
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(100, 'k'));
    EXPECT_FALSE(fs::is_symlink(file));

    ConnectionSnapshot b(log, Path());
    b.Load();
    ASSERT_TRUE(b.Valid());
    EXPECT_EQ(b.Snapshot().RoomUserID, (std::vector<uint32_t>{17, 42}));
    // Still two: the file is now a regular one, so the second object loads it without a new error.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(ConnectionSnapshotTest, BufferingOffTouchesNoDisk) {
    // Set here because the fixture's constructor turns buffering on.
    Config::ENABLE_BUFFERING = false;
    ConnectionSnapshot snap(log, Path());
    Fill(snap.Snapshot(), {1});
    snap.Save();
    snap.Load();
    // Even the folder is absent, which shows that both calls return before EnsureFolder.
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(log.Info().empty());
}

}  // namespace
}  // namespace naval::libKandrel
