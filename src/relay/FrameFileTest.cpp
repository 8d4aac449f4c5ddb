/*
 * Checks the bytes FrameBuffer leaves in frame_buffer.bin and what a later buffer reloads from
 * them. Connect starts a buffer on the test's own folder, Give feeds it frames and waits for the
 * disk, File reads the bytes back, and Expected builds the bytes that should be there. Drain takes
 * the frames out on the battle's side, so a test can show that play goes on when the file fails.
 * The cases run from plain appending through batches and bursts to damaged, foreign or unusable
 * files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/files/FileSizeLimit.h"
#include "relay/FrameBuffer.h"
#include "relay/RelayTestUtil.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::libKandrel {
namespace {

namespace fs = std::filesystem;
using cs_relay::CSFrame;
using cs_relay::testing::ToHex;
using testing::MakeFrame;
using testing::MakeNtf;
using testing::PackFrame;

// Four different bytes, so that a wrong byte order in the file header shows.
constexpr uint32_t kRoom = 0x01020304;

// Each test has a temporary directory of its own, removed with all its content at the end. Buffers
// are locals of the test bodies, so they are gone before the clock and the logger they were given.
class FrameFileTest : public ::testing::Test {
  protected:
    FrameFileTest() {
        Config::MIN_FRAME_BUFFER_SIZE = 1;
        Config::ENABLE_BUFFERING = true;
        Config::ENABLE_DEBUG = false;
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/naval_frame_file_XXXXXX";
        dir = mkdtemp(pattern);
        // Only the name is set, the folder is not made: the first test checks that Connect creates
        // it. The slash at the end is needed because file names are appended directly.
        folder = dir.string() + "/Buffer/";
    }
    ~FrameFileTest() override { fs::remove_all(dir); }

    // Loads at once, as a client that joins does. A second call in one test therefore plays a
    // reconnection that finds what the first buffer left.
    std::unique_ptr<FrameBuffer> Connect(uint32_t room = kRoom) {
        auto fb = std::make_unique<FrameBuffer>(log, clock, room, folder);
        fb->LoadSavedFrames();
        return fb;
    }

    // The content depends on the number alone, so Expected can build the same frame again. Only
    // the low byte goes in: F(300) carries 0x2C, 0x20, and its second entry is empty.
    static CSFrame F(uint32_t n) { return MakeFrame(n, {{static_cast<uint8_t>(n), 0x20}, {}}); }

    // Sends all the numbers in one notice, in the order given, gaps included.
    void Give(FrameBuffer& fb, std::vector<uint32_t> numbers) {
        std::vector<CSFrame> frames;
        for (uint32_t n : numbers) frames.push_back(F(n));
        fb.Input(MakeNtf(frames), clock.NowTicks());
        // Without this wait File() could read before the writer is done.
        fb.WaitSaveCompletion();
    }

    // A file that is missing gives an empty vector, which differs even from a file without frames,
    // as that one has its four header bytes.
    std::vector<uint8_t> File() {
        std::ifstream in(folder + "frame_buffer.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the bytes are there before a following Connect.
    void WriteFile(const std::vector<uint8_t>& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder + "frame_buffer.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The file layout: the room number in four bytes, lowest first, then the packed frames with no
    // count or separator between them. Expected(77, {}) is 4D 00 00 00.
    static std::vector<uint8_t> Expected(uint32_t room, std::vector<uint32_t> numbers) {
        std::vector<uint8_t> bytes = {static_cast<uint8_t>(room), static_cast<uint8_t>(room >> 8),
                                      static_cast<uint8_t>(room >> 16), static_cast<uint8_t>(room >> 24)};
        for (uint32_t n : numbers) {
            const auto packed = PackFrame(F(n));
            bytes.insert(bytes.end(), packed.begin(), packed.end());
        }
        return bytes;
    }
    // Takes frames until none is due, so a gap ends the list and later frames stay in the buffer.
    std::vector<uint32_t> Drain(FrameBuffer& fb) {
        std::vector<uint32_t> out;
        uint16_t resend = 0;
        CSFrame frame;
        while (fb.Output(frame, resend, true)) out.push_back(frame.dwFrameNo);
        return out;
    }

    // Declared first, so it exists before the constructor body changes Config and is destroyed
    // after the other members.
    testing::ConfigGuard guard;
    testing::FakeClock clock;
    testing::RecordingLogger log;
    fs::path dir;
    // Must be changed before Connect to have an effect, since the buffer receives it there.
    std::string folder;
};

TEST_F(FrameFileTest, FirstBattleCreatesTheFileAndAppendsInOrder) {
    auto fb = Connect();
    EXPECT_TRUE(fs::is_directory(folder)) << "the folder is created";
    // The header is written on connecting, before any frame: 0x01020304 with its lowest byte
    // first.
    EXPECT_EQ(ToHex(File()), "04 03 02 01");
    Give(*fb, {0, 1, 2});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2}));
    // The file holds an unbroken run of numbers, because a reload ends at the first number out of
    // sequence. Frame 5 would be lost there if it were written before 4.
    Give(*fb, {3, 5});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2, 3})) << "5 waits for 4";
    Give(*fb, {4});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(log.Errors().empty());
}

// Frames reach the file a second of them at a time, one write for them all, not a write a frame;
// the shutdown writes those still waiting.
TEST_F(FrameFileTest, FramesReachTheFileASecondAtATimeAndTheRestAtTheShutdown) {
    auto fb = Connect();
    const auto batch = static_cast<uint32_t>(FrameBuffer::kSaveBatchFrames);
    std::vector<uint32_t> numbers;
    const auto give = [&](uint32_t n) {
        fb->Input(MakeNtf({F(n)}), clock.NowTicks());
        numbers.push_back(n);
    };
    // Stops one short of a batch: were the batch 30, this would give frames 0 to 28, and the
    // single frame 29 below would set off the write.
    for (uint32_t n = 0; n + 1 < batch; ++n) give(n);
    // Not the wait that Give uses: after that one even three frames are in the file, which would
    // hide the batching.
    fb->WaitForWrite();
    EXPECT_EQ(File(), Expected(kRoom, {})) << "no write for less than a second of frames";
    give(batch - 1);
    fb->WaitForWrite();
    EXPECT_EQ(File(), Expected(kRoom, numbers));
    // A copy, because give goes on adding to numbers while the file is expected to stay as it is.
    const std::vector<uint32_t> written = numbers;
    for (uint32_t n = batch; n < batch + 5; ++n) give(n);
    fb->WaitForWrite();
    EXPECT_EQ(File(), Expected(kRoom, written));
    fb->Shutdown();
    EXPECT_EQ(File(), Expected(kRoom, numbers));
    EXPECT_TRUE(log.Errors().empty());
}

// Frames come in bursts, out of order, while a write runs: every one reaches the file once, in
// number order, also a backlog that is many writes' worth at once and frames that waited for a gap.
TEST_F(FrameFileTest, BurstsOutOfOrderReachTheFileOnceAndInOrder) {
    const struct {
        const char* what;
        uint32_t frames;
        uint32_t perNotice;
        bool lateHalf;  // each notice's first half comes after its second half
    } cases[] = {
        {"one by one", 70, 1, false},
        {"a second at a time, halves swapped", 300, 30, true},
        {"a long backlog in large notices", 3000, 200, false},
        {"a long backlog, halves swapped", 3000, 64, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise Connect would reload the frames of the case before, which belong to the same
        // room.
        fs::remove_all(folder);
        auto fb = Connect();
        std::vector<uint32_t> all;
        for (uint32_t first = 0; first < c.frames; first += c.perNotice) {
            // The last notice may be shorter: 3000 frames by 64 make 46 full notices and one of
            // 56.
            const uint32_t end = std::min(first + c.perNotice, c.frames);
            std::vector<CSFrame> late, early;
            // With first = 30 and halves swapped, 30 to 44 go to late and 45 to 59 to early, so
            // the frames sent first must wait for the gap to close.
            for (uint32_t n = first; n < end; ++n) {
                (c.lateHalf && n < first + (end - first) / 2 ? late : early).push_back(F(n));
                all.push_back(n);
            }
            fb->Input(MakeNtf(early), clock.NowTicks());
            // A copy of a frame already packed changes nothing.
            if (!early.empty()) fb->Input(MakeNtf({early.front()}), clock.NowTicks());
            if (!late.empty()) fb->Input(MakeNtf(late), clock.NowTicks());
            // Frames are taken out with no wait for the writer, so output and saving may overlap.
            Drain(*fb);
        }
        // The last frames may be less than a batch and reach the file only here.
        fb->Shutdown();
        EXPECT_EQ(File(), Expected(kRoom, all));
        EXPECT_TRUE(log.Errors().empty());
    }
}

// A frame file that stops fitting (a size limit, a full disk): one error line, the frames written
// before stay whole on disk, and every frame still reaches the battle.
TEST_F(FrameFileTest, AFileThatStopsFittingIsSaidOnceAndTheFramesGoOn) {
    const std::size_t fits = Expected(kRoom, {0, 1}).size();
    std::vector<uint32_t> drained;
    {
        // Three bytes more than frames 0 and 1 need, so the limit falls inside frame 2. The buffer
        // is declared after the limit and so is destroyed while the limit object still exists.
        naval::testing::FileSizeLimit limit(fits + 3);
        ASSERT_TRUE(limit.ok());
        auto fb = Connect();
        for (uint32_t n = 0; n < 20; ++n) {
            // Saving is waited for after each frame, so the frames after the failed write would
            // each have a chance to log a second error.
            Give(*fb, {n});
            const auto got = Drain(*fb);
            drained.insert(drained.end(), got.begin(), got.end());
        }
    }
    std::vector<uint32_t> all(20);
    for (uint32_t n = 0; n < 20; ++n) all[n] = n;
    EXPECT_EQ(drained, all);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("write failed: File too large; no more frames are saved"),
              std::string::npos)
        << log.Errors()[0];
    // Up to three bytes of frame 2 may follow the whole frames, so only the first part is
    // compared.
    const std::vector<uint8_t> kept = File();
    ASSERT_GE(kept.size(), fits);
    EXPECT_EQ(std::vector<uint8_t>(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(fits)),
              Expected(kRoom, {0, 1}));
}

// The first buffer is destroyed before the second opens the file. Reloaded frames count as
// received and are handed out again from frame 0.
TEST_F(FrameFileTest, ReconnectionReloadsTheRoomsFrames) {
    {
        auto fb = Connect();
        Give(*fb, {0, 1, 2});
    }
    auto fb = Connect();
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 2);
    EXPECT_EQ(fb->StockSize(), 3);
    Give(*fb, {3});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2, 3}));
    EXPECT_EQ(Drain(*fb), (std::vector<uint32_t>{0, 1, 2, 3}));
}

TEST_F(FrameFileTest, DamagedTailIsCutAndContinued) {
    std::vector<uint8_t> bytes = Expected(kRoom, {0, 1, 2});
    // Frame 2 loses its last two bytes. What remains of it must be cut from the file, or the
    // frames appended later would not start on a frame boundary.
    bytes.erase(bytes.end() - 2, bytes.end());
    WriteFile(bytes);
    auto fb = Connect();
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 1);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"load frames unpack error: QEL_ERR_SHORT_BUF_FOR_READ"});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1}));
    Give(*fb, {2, 3});
    EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2, 3}));
}

TEST_F(FrameFileTest, FramesOutOfSequenceEndTheReload) {
    std::vector<uint8_t> bytes = Expected(kRoom, {0, 1});
    // An intact frame with a number that does not follow. It is above 2147483647, so a signed
    // 32-bit reading would show it as negative in the error line.
    const auto far = PackFrame(F(4'000'000'000u));
    bytes.insert(bytes.end(), far.begin(), far.end());
    WriteFile(bytes);
    auto fb = Connect();
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 1);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("frame 4000000000 found where frame 2 belongs"), std::string::npos);
    EXPECT_EQ(File(), Expected(kRoom, {0, 1}));
}

TEST_F(FrameFileTest, FileOfAnotherRoomIsReplaced) {
    // These frames are whole and in order; the room number alone keeps them out.
    WriteFile(Expected(77, {0, 1}));
    auto fb = Connect();
    EXPECT_EQ(fb->LatestRecvedFrameNo(), -1);
    EXPECT_EQ(File(), Expected(kRoom, {}));
    EXPECT_TRUE(log.Errors().empty()) << "another room is not an error";
}

TEST_F(FrameFileTest, UnreadableHeaderIsLoggedAndReplaced) {
    // Half a header. The two bytes agree with the start of this room's header, so a match of the
    // part that is there must not be enough.
    WriteFile({0x04, 0x03});
    auto fb = Connect();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(File(), Expected(kRoom, {}));
}

// What a rejoining client may find in the frame file's place: nothing of it is
// loaded, nothing throws, and the frames come from the relay from frame 0 on.
TEST_F(FrameFileTest, UnreadableFileIsDroppedAndTheFramesComeFromTheRelay) {
    const std::string file = folder + "frame_buffer.bin";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
        bool replaced;  // a fresh file of the room stands there afterwards
    };
    const Case cases[] = {
        {"an empty directory", [&] { fs::create_directories(file); }, "is a directory", true},
        {"a directory with a file in it", [&] { fs::create_directories(file + "/kept"); }, "is a directory",
         false},
        {"a FIFO",
         [&] {
             fs::create_directories(folder);
             // ASSERT needs a function returning void, which the lambda is; a failure leaves only
             // the lambda. Opening a FIFO to read normally blocks until a writer comes, so the
             // load has to notice what it is without waiting.
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "is a FIFO", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        c.make();
        log.Clear();
        std::unique_ptr<FrameBuffer> fb;
        ASSERT_NO_THROW(fb = Connect());
        EXPECT_TRUE(log.HasError("frame file unreadable, dropped: " + file + ": " + c.why));
        EXPECT_EQ(fb->LatestRecvedFrameNo(), -1);
        Give(*fb, {0, 1, 2});
        EXPECT_EQ(Drain(*fb), (std::vector<uint32_t>{0, 1, 2}));
        // Where the directory stays there can be no frame file, and the frames above came out all
        // the same.
        if (c.replaced) {
            EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2}));
        } else {
            EXPECT_TRUE(fs::is_directory(file)) << "what the folder holds is not ours to delete";
        }
    }
}

// A link planted in the frame file's place, even one to a file of this room's frames: nothing is
// read or written through it, its target stays as it was, and a new file of its own takes the
// frames the relay sends.
TEST_F(FrameFileTest, APlantedLinkIsNeverFollowedAndANewFileIsStarted) {
    const std::string file = folder + "frame_buffer.bin";
    const fs::path outside = dir / "outside.bin";
    // Valid frames of the same room: if the link were followed, the latest frame would be 1 and
    // not -1.
    const std::vector<uint8_t> target = Expected(kRoom, {0, 1});
    const struct {
        const char* what;
        fs::path to;
    } cases[] = {{"a link to a file of the room", outside}, {"a dangling link", dir / "nowhere"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Written anew for each case, as it lies outside the folder that is cleared.
        std::ofstream(outside, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(target.data()), static_cast<std::streamsize>(target.size()));
        fs::create_symlink(c.to, file);
        log.Clear();
        auto fb = Connect();
        EXPECT_TRUE(
            log.HasError("frame file " + file + " is a symbolic link; it is removed, a new file is started"))
            << ::testing::PrintToString(log.Errors());
        EXPECT_EQ(fb->LatestRecvedFrameNo(), -1) << "nothing is read through the link";
        Give(*fb, {0, 1, 2});
        EXPECT_EQ(Drain(*fb), (std::vector<uint32_t>{0, 1, 2}));
        // Needed beside the check of the content, because File() itself would read through a link.
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(File(), Expected(kRoom, {0, 1, 2}));
        std::ifstream in(outside, std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), target);
        EXPECT_FALSE(fs::exists(dir / "nowhere")) << "a dangling link's target is not made";
    }
}

TEST_F(FrameFileTest, BufferingOffTouchesNoFile) {
    // Has to come before Connect, which is where the folder would be made.
    Config::ENABLE_BUFFERING = false;
    auto fb = Connect();
    Give(*fb, {0, 1});
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(Drain(*fb), (std::vector<uint32_t>{0, 1}));
}

TEST_F(FrameFileTest, UnwritableFolderIsLoggedAndFramesStillFlow) {
    std::ofstream(dir / "plainfile") << "x";
    // A regular file stands where the folder should be, so creating it fails even for root, whom
    // permission bits would not stop.
    folder = (dir / "plainfile").string() + "/";
    auto fb = Connect();
    EXPECT_FALSE(log.Errors().empty());
    Give(*fb, {0, 1});
    EXPECT_EQ(Drain(*fb), (std::vector<uint32_t>{0, 1}));
}

TEST_F(FrameFileTest, ShutdownFinishesTheWriteInProgress) {
    auto fb = Connect();
    std::vector<CSFrame> frames;
    for (uint32_t n = 0; n < 40; ++n) frames.push_back(F(n));
    // Calls Input directly, because Give would wait for the save and leave the shutdown nothing to
    // finish.
    fb->Input(MakeNtf(frames), 0);
    fb.reset();  // joins the writer after its write
    std::vector<uint32_t> numbers(40);
    for (uint32_t n = 0; n < 40; ++n) numbers[n] = n;
    EXPECT_EQ(File(), Expected(kRoom, numbers));
}

}  // namespace
}  // namespace naval::libKandrel
