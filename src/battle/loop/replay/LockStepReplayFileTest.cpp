// The replay file's byte layout, its writer thread and its reader.

#include "battle/loop/replay/LockStepReplayFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "battle/loop/RecordedFrameSource.h"
#include "battle/loop/replay/ReplayFile.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

LockStepReplayInfo TwoPlayers() {
    LockStepReplayInfo info;
    info.RoomId = 313131;
    info.AllPlayerId = {16, 17};
    return info;
}

Bytes Head(const LockStepReplayInfo& info) {
    std::string error;
    return ReplayFile::EncodeHead(info, error);
}

Bytes Encode(const cs_relay::CSFrame& f, uint32_t n) {
    Bytes out;
    ReplayFile::AppendFrame(f, n, out);
    return out;
}

TEST(ReplayFileTest, FrameRecordsFollowTheLayout) {
    using F = RecordedFrameSource;
    // No inputs: the number, then the byte 0.
    EXPECT_EQ(Encode(F::MakeFrame(9, {}), 0x01020304), (Bytes{0x04, 0x03, 0x02, 0x01, 0x00}));
    // One input: a 3-byte direction record and one event of 7 bytes.
    const Bytes dir{0x00, 0x05, 0x00};
    const Bytes skill{0x02, 0x02, 0x00, 0xa6, 0xff, 0x00, 0x00};
    EXPECT_EQ(Encode(F::MakeFrame(0, {{dir, skill}}), 2),
              (Bytes{2, 0, 0, 0, 0x01, 0x03, 0x00, 0x05, 0x00, 0x01, 0x07, 0x02, 0x02, 0x00, 0xa6, 0xff, 0x00,
                     0x00}));
    // An input without state bytes is the byte 0 alone, its events unrecorded; an event of 2
    // bytes is recorded by its count alone.
    cs_relay::CSFrame f = F::MakeFrame(0, {{}, {dir, Bytes{0x09, 0x09}}});
    f.astInput[0].bEventCount = 1;
    f.astInput[0].astEvent.assign(1, cs_relay::CSInputEvent{});
    f.astInput[0].astEvent[0].bByteCount = 1;
    EXPECT_EQ(Encode(f, 0), (Bytes{0, 0, 0, 0, 0x02, 0x00, 0x03, 0x00, 0x05, 0x00, 0x01, 0x02}));

    // The length field counts the serialised header only.
    const Bytes head = Head(TwoPlayers());
    ASSERT_GE(head.size(), 2u);
    EXPECT_EQ(static_cast<size_t>(head[0] | head[1] << 8), head.size() - 2);
}

TEST(ReplayFileTest, AHeaderTooLongForTheLengthFieldIsRefused) {
    LockStepReplayInfo info = TwoPlayers();
    TeaMemberInfo m;
    m.PlayerName = std::string(4000, 'n');
    info.TeamMemberInfoList1.assign(10, m);
    std::string error;
    EXPECT_TRUE(ReplayFile::EncodeHead(info, error).empty());
    EXPECT_NE(error.find("more than 32767"), std::string::npos) << error;
}

TEST(LockStepReplayFileTest, WritesEveryArrayInOrderBeforeItCloses) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto path = dir.path() / "Replay" / "Replay_261229_5.bin";
    Bytes expected;
    {
        LockStepReplayFile writer(path);
        ASSERT_TRUE(writer.Opened());
        for (uint32_t i = 0; i < 20000; ++i) {
            Bytes a(1 + i % 7, static_cast<uint8_t>(i));
            expected.insert(expected.end(), a.begin(), a.end());
            writer.WriteData(std::move(a));
        }
        // Closed at once: what was handed over is still written, and nothing after.
        EXPECT_TRUE(writer.Close());
        writer.WriteData(Bytes{1, 2, 3});
    }
    EXPECT_EQ(ReadAll(path), expected);
}

// Waits (up to 10 s) until the file on disk holds at least `size` bytes.
Bytes WhenOnDisk(const std::filesystem::path& p, size_t size) {
    Bytes on;
    for (int i = 0; i < 1000 && (on = ReadAll(p)).size() < size; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return on;
}

// A client killed in a battle never closes its writer: what is on disk then is
// the header and every frame up to the last bound, in arrays or in time.
TEST(LockStepReplayFileTest, TheHeaderAndThenEveryBoundOfFramesReachTheDiskWithoutAClose) {
    testing::LogCapture log;
    testing::TempDir dir;
    const Bytes head = Head(TwoPlayers());
    Bytes frames;
    for (uint32_t n = 0; n < 25; ++n) {
        const Bytes f = Encode(RecordedFrameSource::MakeFrame(n, {{{0, 1, 0}}}), n);
        frames.insert(frames.end(), f.begin(), f.end());
    }
    const size_t frameBytes = frames.size() / 25;
    Bytes all = head;
    all.insert(all.end(), frames.begin(), frames.end());
    auto prefix = [&](const Bytes& on) {
        return on.size() <= all.size() && std::equal(on.begin(), on.end(), all.begin());
    };
    {
        // By count: ten frames at a time, however long they take.
        LockStepReplayFile writer(dir.path() / "count.bin", {10, std::chrono::hours(1)});
        writer.WriteData(head);
        EXPECT_EQ(WhenOnDisk(writer.Path(), head.size()), head);
        for (size_t n = 0; n < 25; ++n)
            writer.WriteData(Bytes(frames.begin() + static_cast<std::ptrdiff_t>(n * frameBytes),
                                   frames.begin() + static_cast<std::ptrdiff_t>((n + 1) * frameBytes)));
        const Bytes on = WhenOnDisk(writer.Path(), head.size() + 20 * frameBytes);
        EXPECT_GE(on.size(), head.size() + 20 * frameBytes);
        EXPECT_TRUE(prefix(on));
    }
    {
        // By time: a few frames that never make a count still reach the disk.
        LockStepReplayFile writer(dir.path() / "time.bin", {1000, std::chrono::milliseconds(20)});
        writer.WriteData(head);
        writer.WriteData(Bytes(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(3 * frameBytes)));
        EXPECT_EQ(
            WhenOnDisk(writer.Path(), head.size() + 3 * frameBytes),
            Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(head.size() + 3 * frameBytes)));
    }
}

// A battle hands over a frame every logic frame; the writer thread wakes once a bound of them (and
// once for the header), not once a frame, and still writes them all in order.
TEST(LockStepReplayFileTest, TheWriterWakesOncePerBoundOfFramesNotPerFrame) {
    testing::LogCapture log;
    testing::TempDir dir;
    const Bytes head = Head(TwoPlayers());
    Bytes all = head;
    LockStepReplayFile writer(dir.path() / "batched.bin", {60, std::chrono::hours(1)});
    writer.WriteData(head);
    for (uint32_t n = 0; n < 600; ++n) {
        const Bytes f = Encode(RecordedFrameSource::MakeFrame(n, {{{0, 1, 0}}}), n);
        all.insert(all.end(), f.begin(), f.end());
        writer.WriteData(f);
    }
    // Every whole bound is on disk without a close (the last arrays may wait for their bound).
    const size_t frameBytes = (all.size() - head.size()) / 600;
    const Bytes on = WhenOnDisk(writer.Path(), head.size() + 540 * frameBytes);
    EXPECT_GE(on.size(), head.size() + 540 * frameBytes);
    EXPECT_TRUE(std::equal(on.begin(), on.end(), all.begin()));
    EXPECT_LE(writer.Rounds(), 11);
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadAll(writer.Path()), all);
}

// A full disk, made by a file size limit: a file without its whole header is
// removed, one with it keeps what was written before the failure.
TEST(LockStepReplayFileTest, AFailedWriteLeavesNoFileWithoutItsHeader) {
    const Bytes head = Head(TwoPlayers());
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limit : {rlim_t{0}, rlim_t{head.size() - 1}, rlim_t{head.size() + 3}}) {
        SCOPED_TRACE(limit);
        testing::LogCapture log;
        testing::TempDir dir;
        std::filesystem::path file;
        bool closed = true;
        {
            struct rlimit low = saved;
            low.rlim_cur = limit;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
            LockStepReplayFile writer(dir.path() / "Replay_261229_5.bin");
            ASSERT_TRUE(writer.Opened());
            file = writer.Path();
            writer.WriteData(head);
            for (uint32_t n = 0; n < 50; ++n)
                writer.WriteData(Encode(RecordedFrameSource::MakeFrame(n, {}), n));
            closed = writer.Close();
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
        }
        EXPECT_FALSE(closed);
        if (limit < head.size()) {
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_TRUE(log.Has(LogType::Error, "no whole header and is removed"));
        } else {
            Bytes kept = head;
            kept.insert(kept.end(), {0, 0, 0});
            EXPECT_EQ(ReadAll(file), kept);
            EXPECT_TRUE(log.Has(LogType::Error, "bytes written before stay"));
        }
    }
    std::signal(SIGXFSZ, signal);
}

TEST(LockStepReplayFileTest, ASecondBattleOfTheSameRoomAndDayGetsANewName) {
    testing::LogCapture log;
    testing::TempDir dir;
    const auto path = dir.path() / "Replay_261229_5.bin";
    std::filesystem::path second;
    {
        LockStepReplayFile first(path);
        first.WriteData(Bytes{1});
    }
    {
        LockStepReplayFile again(path);
        again.WriteData(Bytes{2});
        second = again.Path();
    }
    EXPECT_EQ(second, dir.path() / "Replay_261229_5_2.bin");
    EXPECT_EQ(ReadAll(path), Bytes{1});
    EXPECT_EQ(ReadAll(second), Bytes{2});
}

// A file of three frames: 0 with two inputs, 1 with a silent seat, 2 without inputs (5 bytes).
Bytes ThreeFrames() {
    using F = RecordedFrameSource;
    Bytes file = Head(TwoPlayers());
    const Bytes a = Encode(F::MakeFrame(0, {{{0, 1, 0}, {4, 8, 0, 0, 0, 0x2c, 0x01}}, {{1, 9, 0}}}), 0);
    const Bytes b = Encode(F::MakeFrame(1, {{{0, 3, 0}}, {}}), 1);
    const Bytes c = Encode(F::MakeFrame(2, {}), 2);
    for (const Bytes* part : {&a, &b, &c}) file.insert(file.end(), part->begin(), part->end());
    return file;
}

TEST(ReplayRecordingTest, ReadsEveryWholeFrameIncludingAFinalOneWithoutInputs) {
    ReplayRecording r;
    std::string error, warning;
    ASSERT_TRUE(r.Read(ThreeFrames(), "t", error, warning)) << error;
    EXPECT_TRUE(warning.empty()) << warning;
    EXPECT_EQ(r.Info(), TwoPlayers());
    ASSERT_EQ(r.FrameCount(), 3u);
    const cs_relay::CSFrame f0 = r.Frame(0);
    ASSERT_EQ(f0.bInputCount, 2);
    EXPECT_EQ(f0.astInput[0].szByte, (Bytes{0, 1, 0}));
    ASSERT_EQ(f0.astInput[0].bEventCount, 1);
    EXPECT_EQ(f0.astInput[0].astEvent[0].szByte, (Bytes{4, 8, 0, 0, 0, 0x2c, 0x01}));
    EXPECT_EQ(r.Frame(1).astInput[1].bByteCount, 0);
    EXPECT_EQ(r.Frame(2).bInputCount, 0);
    // Encoding a read frame gives its bytes again.
    EXPECT_EQ(Encode(r.Frame(0), 0), Encode(f0, 0));
}

TEST(ReplayRecordingTest, AFileCutInsideAFramePlaysToItsLastWholeFrame) {
    const Bytes whole = ThreeFrames();
    const size_t head = Head(TwoPlayers()).size();
    struct Case {
        size_t keep;
        size_t frames;
    };
    // Cut inside frame 1's input, inside frame 2's header, right after frame 1 and inside frame 0.
    const size_t frame1 = head + 23;
    for (const Case c :
         {Case{frame1 + 6, 1}, Case{whole.size() - 2, 2}, Case{frame1 + 11, 2}, Case{head + 9, 0}}) {
        ReplayRecording r;
        std::string error, warning;
        ASSERT_TRUE(r.Read(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.keep)), "cut",
                           error, warning))
            << error;
        EXPECT_EQ(r.FrameCount(), c.frames) << c.keep;
        if (c.keep != frame1 + 11) {
            EXPECT_FALSE(warning.empty()) << c.keep;
        }
    }
}

TEST(ReplayRecordingTest, RefusesFilesThatAreNoWholeRecording) {
    using F = RecordedFrameSource;
    const Bytes head = Head(TwoPlayers());
    const auto with = [&](std::initializer_list<Bytes> frames, Bytes h = {}) {
        Bytes file = h.empty() ? head : h;
        for (const Bytes& f : frames) file.insert(file.end(), f.begin(), f.end());
        return file;
    };
    LockStepReplayInfo none;
    none.RoomId = 5;
    LockStepReplayInfo twice = TwoPlayers();
    twice.AllPlayerId = {16, 16};
    struct Case {
        const char* name;
        Bytes bytes;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "shorter than the header length field"},
        {"header past the end", {0x10, 0x00, 0x08}, "runs past the end"},
        {"header too long", {0xff, 0xff}, "more than 32767"},
        {"header garbage", {0x02, 0x00, 0x0b, 0x01}, "the replay header at byte"},
        {"no players", with({}, Head(none)), "names no players"},
        {"one id twice", with({}, Head(twice)), "holds seats 0 and 1"},
        {"first frame is not 0", with({Encode(F::MakeFrame(0, {}), 1)}), "the first frame is 0"},
        {"repeat", with({Encode(F::MakeFrame(0, {}), 0), Encode(F::MakeFrame(0, {}), 0)}), "repeats"},
        {"gap", with({Encode(F::MakeFrame(0, {}), 0), Encode(F::MakeFrame(0, {}), 2)}), "frames are missing"},
        {"more inputs than players", with({Encode(F::MakeFrame(0, {{}, {}, {}}), 0)}),
         "3 inputs for 2 players"},
    };
    for (const Case& c : cases) {
        ReplayRecording r;
        std::string error, warning;
        EXPECT_FALSE(r.Read(c.bytes, "bad.bin", error, warning)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find("bad.bin"), std::string::npos) << c.name << ": " << error;
    }
    testing::TempDir dir;
    ReplayRecording r;
    std::string error, warning;
    EXPECT_FALSE(r.Load(dir.path() / "missing.bin", error, warning));
    EXPECT_NE(error.find("missing.bin"), std::string::npos) << error;
}

}  // namespace
}  // namespace naval
