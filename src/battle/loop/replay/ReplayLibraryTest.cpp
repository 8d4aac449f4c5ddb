// The player's replays: the bound, the kept ones, damaged rows and files, and a replay deleted
// while it is recorded.

#include "battle/loop/replay/ReplayLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/replay/ReplayFile.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using Bytes = std::vector<uint8_t>;

// A replay file of `frames` frames without inputs, recorded on `level`.
Bytes Replay(uint32_t frames, int32_t level) {
    // Two players and frames without inputs give the smallest valid recording. Such a frame takes
    // 5 bytes, which the cut-file test below relies on.
    LockStepReplayInfo info;
    info.RoomId = 4242;
    info.AllPlayerId = {16, 17};
    info.WarLevel = level;
    std::string error;
    Bytes out = ReplayFile::EncodeHead(info, error);
    for (uint32_t f = 0; f < frames; ++f) ReplayFile::AppendFrame(RecordedFrameSource::MakeFrame(f, {}), f, out);
    return out;
}

// Leaves the kept flag, the playable flag and the note at their defaults, as ParseRow does, so
// rows from both can be compared whole.
ReplayRow Row(const std::string& file, int64_t date, int32_t level, uint32_t frames, int32_t ship,
              ReplayResult result) {
    ReplayRow row;
    row.file = file;
    row.date = date;
    row.warLevel = level;
    row.frames = frames;
    row.shipId = ship;
    row.result = result;
    return row;
}

// Gives each test its own temporary folder with the replays and the index side by side. Neither
// subfolder exists until something is written to it.
class ReplayLibraryTest : public ::testing::Test {
  protected:
    std::filesystem::path Folder() const { return dir_.path() / "Replay"; }
    std::filesystem::path Index() const { return dir_.path() / "ReplayIndex"; }
    // A new library over the same folders shares nothing with an earlier one but the files on
    // disk.
    ReplayLibrary Library(size_t bound = 3) const { return ReplayLibrary(Folder(), Index(), bound); }

    void WriteFile(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories(Folder());
        // The stream is a temporary: it closes at the end of the statement, so the bytes are on
        // file before a library reads them.
        std::ofstream(Folder() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A finished recording of date `date`, as the client adds it.
    ReplayRow Finish(ReplayLibrary& library, const std::string& name, int64_t date,
                     ReplayResult result = ReplayResult::Win) const {
        WriteFile(name, Replay(90, 1));
        // Ship 1002 and the result are in the row alone, not in the replay file, so a test can
        // tell a stored row from a rebuilt one.
        const ReplayRow row = Row(name, date, 1, 90, 1002, result);
        std::string error;
        EXPECT_TRUE(library.Add(row, error)) << error;
        return row;
    }

    static std::vector<std::string> Names(const std::vector<ReplayRow>& rows) {
        std::vector<std::string> out;
        for (const ReplayRow& r : rows) out.push_back(r.file);
        return out;
    }

    testing::TempDir dir_;
};

TEST_F(ReplayLibraryTest, TheNewestStayWithinTheBoundAndKeptOnesAreNeverPruned) {
    ReplayLibrary library = Library(3);
    Finish(library, "Replay_a.bin", 100);
    Finish(library, "Replay_b.bin", 200);
    std::string error;
    ASSERT_TRUE(library.Keep("Replay_a.bin", true, error)) << error;
    // With the bound at 3, adding c2 makes four loose replays and b goes; adding c3 then pushes
    // out c0. The kept one takes no place in the count.
    for (int i = 0; i < 4; ++i) Finish(library, "Replay_c" + std::to_string(i) + ".bin", 300 + i);
    // Three not kept, newest first, and the kept one however old.
    EXPECT_EQ(Names(library.List()),
              (std::vector<std::string>{"Replay_c3.bin", "Replay_c2.bin", "Replay_c1.bin", "Replay_a.bin"}));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Replay_b.bin"));
    EXPECT_FALSE(std::filesystem::exists(Index() / "Replay_b.bin.row"));
    const ReplayRow kept = *library.Find("Replay_a.bin");
    EXPECT_TRUE(kept.kept);
    // These two values survive only if the row was read from the index; a rebuilt one would say
    // Unknown and 0.
    EXPECT_EQ(kept.result, ReplayResult::Win);
    EXPECT_EQ(kept.shipId, 1002);

    // Let go again, it is the oldest beyond the bound at the next battle.
    ASSERT_TRUE(library.Keep("Replay_a.bin", false, error)) << error;
    // Keep does not prune, so it takes this Add to act: of five loose replays the two oldest, a
    // and c1, go.
    Finish(library, "Replay_d.bin", 400);
    EXPECT_EQ(Names(library.List()),
              (std::vector<std::string>{"Replay_d.bin", "Replay_c3.bin", "Replay_c2.bin"}));
    // The replay folder holds replay files only.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().extension(), ".bin") << entry.path();
}

TEST_F(ReplayLibraryTest, ADamagedRowIsMadeAgainFromItsFileAndADamagedFileIsListedWithANote) {
    const std::vector<std::pair<const char*, std::string>> rows = {
        {"missing", ""},
        {"not a row", "garbage\n\x01\x02"},
        {"another file's row", "replay-row 1\nfile Replay_x.bin\ndate 5\nlevel 1\nframes 9\nship 1\nresult win\n"},
        {"a key missing", "replay-row 1\nfile Replay_r.bin\ndate 5\nlevel 1\nframes 9\nresult win\n"},
        {"a bad number", "replay-row 1\nfile Replay_r.bin\ndate 5\nlevel one\nframes 9\nship 1\nresult win\n"},
        {"a bad result", "replay-row 1\nfile Replay_r.bin\ndate 5\nlevel 1\nframes 9\nship 1\nresult draw\n"},
        {"cut short", "replay-row 1\nfile Replay_r.bin\ndate 5\nlev"},
    };
    // The replay has level 3 and 150 frames while the bad rows say level 1 and 9 frames where they
    // get that far, so a row wrongly accepted would show.
    for (const auto& [what, text] : rows) {
        SCOPED_TRACE(what);
        // Clears the row rebuilt in the round before, which would otherwise hide the damage under
        // test.
        std::filesystem::remove_all(Index());
        WriteFile("Replay_r.bin", Replay(150, 3));
        // Tests the first letter of the label: "missing" alone starts with m and gets no row file.
        // A new label starting with m would be skipped as well.
        if (*what != 'm') dir_.Write("ReplayIndex/Replay_r.bin.row", text);
        ReplayLibrary library = Library();
        const std::vector<ReplayRow> listed = library.List();
        ASSERT_EQ(listed.size(), 1u);
        const ReplayRow& row = listed[0];
        EXPECT_TRUE(row.playable);
        EXPECT_EQ(row.warLevel, 3);
        EXPECT_EQ(row.frames, 150u);
        // The rebuilt date is the file's modification time, so its exact value is not known here.
        EXPECT_GT(row.date, 0);
        EXPECT_EQ(row.shipId, 0);
        EXPECT_EQ(row.result, ReplayResult::Unknown);
        // Written again whole, and read from the index from now on.
        std::ifstream in(Index() / "Replay_r.bin.row");
        const std::string stored{std::istreambuf_iterator<char>(in), {}};
        // The date comes from the listed row; everything else must match what the replay file can
        // tell.
        EXPECT_EQ(ReplayLibrary::ParseRow(stored), std::optional<ReplayRow>(Row("Replay_r.bin", row.date, 3, 150, 0, ReplayResult::Unknown)));
        EXPECT_EQ(library.Find("Replay_r.bin"), row);
    }

    // Files that are no replay are listed, not played, and say why; the good one beside them is whole.
    Bytes cut = Replay(40, 1);
    // Takes 3 of the last frame's 5 bytes, leaving 2: too few for a frame head, so frames 0 to 38
    // remain.
    cut.resize(cut.size() - 3);
    // The second file declares a header of 32767 bytes, just within the limit, but has 3 left; the
    // third declares 5 and has 1. Both fail because the header runs past the end.
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"Replay_empty.bin", {}},
        {"Replay_noise.bin", Bytes{0xff, 0x7f, 1, 2, 3}},
        {"Replay_headless.bin", Bytes{0x05, 0x00, 0x08}},
    };
    std::filesystem::remove_all(Folder());
    std::filesystem::remove_all(Index());
    for (const auto& [name, bytes] : files) WriteFile(name, bytes);
    WriteFile("Replay_cut.bin", cut);
    ReplayLibrary library = Library(10);
    const std::vector<ReplayRow> listed = library.List();
    ASSERT_EQ(listed.size(), files.size() + 1);
    for (const ReplayRow& row : listed) {
        SCOPED_TRACE(row.file);
        if (row.file == "Replay_cut.bin") {
            // A battle cut by a crash plays up to its last whole frame, and says so.
            EXPECT_TRUE(row.playable);
            EXPECT_EQ(row.frames, 39u);
            EXPECT_NE(row.note.find("after frame 38"), std::string::npos) << row.note;
        } else {
            EXPECT_FALSE(row.playable);
            // The message carries the path it was loaded from, so the file's name must appear in
            // it.
            EXPECT_NE(row.note.find(row.file), std::string::npos) << row.note;
        }
    }
}

// With a bound of 1, a single loose replay may stay beside the one being recorded.
TEST_F(ReplayLibraryTest, TheReplayBeingRecordedIsNeverPrunedAndOnceDeletedGetsNoRow) {
    ReplayLibrary library = Library(1);
    Finish(library, "Replay_old.bin", 100);
    // A battle starts: its file is there from its first frame, its row only at its end.
    WriteFile("Replay_now.bin", Replay(30, 1));
    library.SetRecording("Replay_now.bin");
    // Its date of 50 is older than the 100 of Replay_old, so the replay just added is the one
    // pruned.
    Finish(library, "Replay_other.bin", 50);
    std::vector<ReplayRow> listed = library.List();
    // The one being recorded is the newest; the older of the two others went.
    EXPECT_EQ(Names(listed), (std::vector<std::string>{"Replay_now.bin", "Replay_old.bin"}));
    // There is no row yet, so the 30 frames were counted in the file itself.
    EXPECT_EQ(listed[0].frames, 30u);
    // Listing must not store a row for it: the frame count would be frozen before the battle ends.
    EXPECT_FALSE(std::filesystem::exists(Index() / "Replay_now.bin.row"));

    // The player deletes it while it is recorded: the end of the battle brings back no row.
    std::string error;
    ASSERT_TRUE(library.Delete("Replay_now.bin", error)) << error;
    // Add reports success although it writes nothing, since a replay deleted during its battle is
    // no fault.
    ASSERT_TRUE(library.Add(Row("Replay_now.bin", 900, 1, 30, 1002, ReplayResult::Lose), error)) << error;
    EXPECT_EQ(Names(library.List()), (std::vector<std::string>{"Replay_old.bin"}));
    EXPECT_FALSE(std::filesystem::exists(Index() / "Replay_now.bin.row"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Replay_now.bin"));
}

TEST_F(ReplayLibraryTest, OnlyPlainReplayNamesOfItsFolderAreTouched) {
    ReplayLibrary library = Library();
    Finish(library, "Replay_a.bin", 100);
    dir_.Write("outside.bin", "keep me");
    // A file that does exist in the replay folder, so its refusal below comes from its name.
    dir_.Write("Replay/notes.txt", "not a replay");
    std::string error;
    // The first name has the right ending and leads to a real file, so the plain-name check has to
    // stop it. The last one is well formed and fails because no such replay exists.
    for (const char* name : {"../outside.bin", "/etc/passwd", "notes.txt", "", ".bin", "Replay_missing.bin"}) {
        SCOPED_TRACE(name);
        // Emptied each round, so that the check below sees this call's message and not the one
        // before.
        error.clear();
        EXPECT_FALSE(library.Delete(name, error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(library.Keep(name, true, error));
    }
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "outside.bin"));
    EXPECT_TRUE(std::filesystem::exists(Folder() / "notes.txt"));
    // The text file beside the replay is passed over by the listing as well.
    EXPECT_EQ(Names(library.List()), (std::vector<std::string>{"Replay_a.bin"}));
}

// Covers every result, because each has a word of its own that must read back to the same value.
TEST(ReplayRowTest, ARowReadsBackAsWrittenAndLengthsReadAsMinutesAndSeconds) {
    for (const ReplayResult r : {ReplayResult::Unknown, ReplayResult::Win, ReplayResult::Lose, ReplayResult::Unfinished}) {
        const ReplayRow row = Row("Replay_261231_5.bin", 1798675200, 4, 36000, 1004, r);
        EXPECT_EQ(ReplayLibrary::ParseRow(ReplayLibrary::RowText(row)), row);
    }
    // The pairs sit on the edges of the rounding: 29 frames are still 0 seconds and 30 are 1, 1799
    // are 59 seconds and 1800 a full minute. The last needs three digits for its minutes.
    const std::vector<std::pair<uint32_t, const char*>> lengths = {
        {0, "00:00"}, {29, "00:00"}, {30, "00:01"}, {1799, "00:59"}, {1800, "01:00"}, {36000, "20:00"}, {180000, "100:00"}};
    for (const auto& [frames, text] : lengths) EXPECT_EQ(ReplayLibrary::Length(frames), text) << frames;
}

}  // namespace
}  // namespace naval
