// The harbour's replay list, played through its button and rows: what a row shows, keeping,
// deleting after the confirmation, playing, pages and the close control Esc takes.

#include <gtest/gtest.h>

#include <fstream>

#include "app/windows/WindowKeys.h"
#include "battle/common/Global.h"
#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/replay/PlayerReplays.h"
#include "battle/loop/replay/ReplayFile.h"
#include "ui/lobby/testing/HarbourTestSupport.h"
#include "ui/replays/ReplayListMediator.h"
#include "ui/replays/ReplayScreens.h"

namespace naval {
namespace {

// Runs the list against a real library in a temporary folder, with the harbour logged in. Battle
// and Write put replays on disk, OpenList shows them through the real buttons, and the small
// readers look at the window's objects by path.
class ReplayListTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        // The files path is global to the process, so the old one is kept for TearDown to put
        // back.
        files_ = Global::FilesPath;
        Global::SetFilesPath(folder_.path().string());
        ReplayScreens::Register();
        PlayerReplays::Install(20);
        LogIn();
    }
    void TearDown() override {
        // A test's player may capture locals by reference and is stored in a static, so it must
        // not outlive the test.
        ReplayScreens::SetPlayer(nullptr);
        PlayerReplays::Uninstall();
        Global::SetFilesPath(files_);
    }

    std::filesystem::path Replays() const { return folder_.path() / "Replay"; }
    // Valid only between Install and Uninstall, as it dereferences the library pointer.
    ReplayLibrary& Library() { return *PlayerReplays::Library(); }

    // A recorded battle of `frames` frames that ended as `result`, recorded at `date`.
    void Battle(const std::string& name, int64_t date, uint32_t frames, int32_t ship, ReplayResult result,
                int32_t level = 1) {
        LockStepReplayInfo info;
        info.RoomId = 9;
        info.AllPlayerId = {16, 17};
        info.WarLevel = level;
        std::string error;
        // The file is the encoded head followed by the frames, numbered from 0. The row added
        // below repeats its level and frame count, so the two agree.
        std::vector<uint8_t> bytes = ReplayFile::EncodeHead(info, error);
        for (uint32_t f = 0; f < frames; ++f)
            ReplayFile::AppendFrame(RecordedFrameSource::MakeFrame(f, {}), f, bytes);
        Write(name, bytes);
        ReplayRow row;
        row.file = name;
        row.date = date;
        row.warLevel = level;
        row.frames = frames;
        row.shipId = ship;
        row.result = result;
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(Library().Add(row, error)) << error;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories(Replays());
        // The temporary stream closes at the end of the statement, so the bytes are on disk when
        // Write returns. Called on its own, it leaves a file that was never added to the library.
        std::ofstream(Replays() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void OpenList() {
        // An open list is closed first, because it reads the library when it shows and would miss
        // replays added since.
        if (Open("ReplayList")) {
            ASSERT_TRUE(Click("ReplayList", "Panel/CloseBtn"));
        }
        ASSERT_TRUE(Click("PublicFunc", "Replays"));
        ASSERT_TRUE(Open("ReplayList"));
    }
    GameObject* Row(int i) { return Find("ReplayList", "Panel/Rows/Row" + std::to_string(i)); }
    // A missing object counts as not shown, and so does an active one under a hidden parent, such
    // as a button in an unused row.
    bool Shown(const std::string& path) {
        GameObject* go = Find("ReplayList", path);
        return go != nullptr && go->activeInHierarchy();
    }
    std::string Cell(int row, const std::string& cell) {
        return TextOf("ReplayList", "Panel/Rows/Row" + std::to_string(row) + "/" + cell);
    }
    ReplayListMediator* List() { return Windows().GetMediator<ReplayListMediator>("ReplayList"); }

    testing::TempDir folder_;
    std::string files_;
};

TEST_F(ReplayListTest, AnEmptyListSaysSoAndEachRowShowsItsBattle) {
    OpenList();
    EXPECT_TRUE(Shown("Panel/Empty"));
    EXPECT_NE(TextOf("ReplayList", "Panel/Empty").find("还没有录像"), std::string::npos);
    EXPECT_FALSE(Shown("Panel/Rows/Row0"));

    // The lengths expected below follow from 30 frames a second: 5430 frames are 181 seconds,
    // "03:01", and 95 frames round down to "00:03".
    Battle("Replay_a.bin", 1700000000, 5430, 1002, ReplayResult::Win);
    Battle("Replay_b.bin", 1700090000, 95, 1001, ReplayResult::Lose, 3);
    Battle("Replay_c.bin", 1700100000, 30, 0, ReplayResult::Unfinished);
    Write("Replay_d.bin", {0x01});  // no replay at all
    OpenList();
    EXPECT_FALSE(Shown("Panel/Empty"));
    // Newest first; the damaged file by its time, which is now.
    ASSERT_TRUE(Shown("Panel/Rows/Row3"));
    EXPECT_FALSE(Shown("Panel/Rows/Row4"));
    // Compared through DateText because the text depends on the local time zone.
    EXPECT_EQ(Cell(1, "Date"), ReplayListMediator::DateText(1700100000));
    // This battle was added with ship 0, which has no name to show.
    EXPECT_EQ(Cell(1, "Ship"), "?");
    EXPECT_EQ(Cell(1, "Result"), "未完");
    EXPECT_EQ(Cell(2, "Level"), "战场 3");
    EXPECT_EQ(Cell(2, "Length"), "00:03");
    EXPECT_EQ(Cell(2, "Ship"), "炮舰");
    EXPECT_EQ(Cell(2, "Result"), "失败");
    EXPECT_EQ(Cell(3, "Level"), "战场 1");
    EXPECT_EQ(Cell(3, "Length"), "03:01");
    EXPECT_EQ(Cell(3, "Ship"), "海员号");
    EXPECT_EQ(Cell(3, "Result"), "胜利");
    // The damaged one says so and offers no play.
    EXPECT_NE(Cell(0, "Note").find("损坏"), std::string::npos);
    EXPECT_FALSE(Shown("Panel/Rows/Row0/Play"));
    EXPECT_TRUE(Shown("Panel/Rows/Row0/Delete"));
}

TEST_F(ReplayListTest, KeepingMarksTheRowAndDeletingWaitsForTheConfirmation) {
    // The list is newest first, so b takes Row0 and a takes Row1.
    Battle("Replay_a.bin", 1700000000, 300, 1002, ReplayResult::Win);
    Battle("Replay_b.bin", 1700090000, 300, 1001, ReplayResult::Lose);
    OpenList();
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row1/Keep"));
    // Asks the library as well as the label, so a change made only on screen would fail.
    EXPECT_TRUE(Library().Find("Replay_a.bin")->kept);
    EXPECT_EQ(Cell(1, "Keep/Label"), "已保留");
    EXPECT_EQ(Cell(0, "Keep/Label"), "保留");

    // Delete asks first; the cancel leaves the file, and Esc's close control is the cancel.
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Delete"));
    EXPECT_TRUE(Shown("Confirm"));
    // Holds because AskDelete hides the panel's own close button, which leaves the confirmation's
    // as the topmost.
    EXPECT_EQ(WindowKeys::TopmostClose(), Find("ReplayList", "Confirm/Panel/CloseBtn"));
    ASSERT_TRUE(Click("ReplayList", "Confirm/Panel/CloseBtn"));
    EXPECT_FALSE(Shown("Confirm"));
    EXPECT_TRUE(std::filesystem::exists(Replays() / "Replay_b.bin"));
    // The cancel has to bring the panel's button back, or the list could no longer be closed with
    // it.
    EXPECT_EQ(WindowKeys::TopmostClose(), Find("ReplayList", "Panel/CloseBtn"));

    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Delete"));
    ASSERT_TRUE(Click("ReplayList", "Confirm/Panel/Yes"));
    EXPECT_FALSE(Shown("Confirm"));
    EXPECT_FALSE(std::filesystem::exists(Replays() / "Replay_b.bin"));
    // The kept one moved up, still kept.
    EXPECT_EQ(Cell(0, "Result"), "胜利");
    EXPECT_EQ(Cell(0, "Keep/Label"), "已保留");
    // One replay is left, so the second slot must be hidden and not keep its old texts.
    EXPECT_FALSE(Shown("Panel/Rows/Row1"));

    // Kept, let go again.
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Keep"));
    EXPECT_FALSE(Library().Find("Replay_a.bin")->kept);
    ASSERT_TRUE(Click("ReplayList", "Panel/CloseBtn"));
    EXPECT_FALSE(Open("ReplayList"));
}

TEST_F(ReplayListTest, PlayHandsTheFileToThePlayerAndSaysWhyWhenItCannot) {
    Battle("Replay_a.bin", 1700000000, 300, 1002, ReplayResult::Win);
    OpenList();
    // No player installed: the way to play it is told.
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Play"));
    EXPECT_NE(TextOf("ReplayList", "Panel/Message").find("--replay " + (Replays() / "Replay_a.bin").string()),
              std::string::npos);
    std::vector<std::filesystem::path> played;
    ReplayScreens::SetPlayer([&](const std::filesystem::path& file, std::string& error) {
        played.push_back(file);
        error = "the viewer refused it";
        // Refuses the first call, when one file has been recorded, and accepts the second. The
        // error is set both times, though the list shows it only on a refusal.
        return played.size() > 1;
    });
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Play"));
    EXPECT_EQ(TextOf("ReplayList", "Panel/Message"), "the viewer refused it");
    ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Play"));
    // Both clicks must hand over the full path, not the bare file name of the row.
    EXPECT_EQ(played, (std::vector<std::filesystem::path>{Replays() / "Replay_a.bin", Replays() / "Replay_a.bin"}));
}

TEST_F(ReplayListTest, ALongListGoesAPageAtATime) {
    // Eight replays: a full page of six and a second page with two.
    const int n = ReplayListMediator::kRowsPerPage + 2;
    for (int i = 0; i < n; ++i)
        Battle("Replay_" + std::to_string(i) + ".bin", 1700000000 + i, 30 * (i + 1), 1001, ReplayResult::Win);
    OpenList();
    EXPECT_EQ(TextOf("ReplayList", "Panel/Page"), "1 / 2");
    EXPECT_FALSE(Shown("Panel/PrevBtn"));
    // Each replay is a second newer and 30 frames longer than the one before, so the first row is
    // the last one added, with 240 frames.
    EXPECT_EQ(Cell(0, "Length"), ReplayLibrary::Length(30 * n));
    ASSERT_TRUE(Click("ReplayList", "Panel/NextBtn"));
    EXPECT_EQ(TextOf("ReplayList", "Panel/Page"), "2 / 2");
    EXPECT_FALSE(Shown("Panel/NextBtn"));
    EXPECT_TRUE(Shown("Panel/Rows/Row1"));
    EXPECT_FALSE(Shown("Panel/Rows/Row2"));
    // The last row of the last page is the oldest replay: 30 frames, one second.
    EXPECT_EQ(Cell(1, "Length"), "00:01");
    // A deletion on the last page that empties it goes back a page.
    for (int k = 0; k < 2; ++k) {
        // Row0 both times, since the remaining replay moves up after the first deletion.
        ASSERT_TRUE(Click("ReplayList", "Panel/Rows/Row0/Delete"));
        ASSERT_TRUE(Click("ReplayList", "Confirm/Panel/Yes"));
    }
    // Six replays are left, so Refresh pulls the page index from 1 back to 0 and the page is full
    // again.
    EXPECT_EQ(TextOf("ReplayList", "Panel/Page"), "1 / 1");
    EXPECT_TRUE(Shown("Panel/Rows/Row5"));
}

}  // namespace
}  // namespace naval
