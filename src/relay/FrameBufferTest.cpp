/*
 * Tests FrameBuffer by sending it hand-built or random notices through Input and checking what
 * comes back: the frames from Output, the resend requests, the counters, the snapshot text and the
 * log. A fixture joins the buffer to a fake clock and a recording logger, so that timing can be
 * checked to the tick. Its helpers cover the usual path: Give files frames by number, Drain takes
 * them out, Fetch asks what is due for resending. Two long random tests go further, one against a
 * second reader of the wire format, the other against a simple model of the store.
 */
#include "relay/FrameBuffer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>

#include "relay/RelayTestUtil.h"
#include "relay/wire/WireTestUtil.h"

namespace naval::libKandrel {
namespace {

using cs_relay::CSFrame;
using cs_relay::testing::FromHex;
using cs_relay::testing::FullState;
using cs_relay::testing::ToHex;
using testing::AddRecord;
using testing::MakeFrame;
using testing::MakeNtf;
using testing::PackFrame;
using Request = FrameBuffer::ResendRequest;

// guard is declared first, so it exists before the constructor body changes the static Config
// values and outlives the other members. fb is built in the body, once Config is set, and being
// declared last it is destroyed before the clock and the logger it was given.
class FrameBufferTest : public ::testing::Test {
  protected:
    FrameBufferTest() {
        Config::MIN_FRAME_BUFFER_SIZE = 1;
        Config::ENABLE_BUFFERING = false;
        Config::ENABLE_DEBUG = false;
        fb = std::make_unique<FrameBuffer>(log, clock, 305, "/nonexistent/");
    }

    // Wraps each number in a frame with one input, whose single state byte is the low byte of the
    // number, and sends them as one notice in the given order. Gaps, repeats and disorder in the
    // list therefore reach the buffer as they stand.
    void Give(std::vector<uint32_t> numbers) {
        std::vector<CSFrame> frames;
        for (uint32_t n : numbers) frames.push_back(MakeFrame(n, {{static_cast<uint8_t>(n)}}));
        fb->Input(MakeNtf(frames), clock.NowTicks());
    }

    // Frame numbers and resend counts that Output hands out until it runs dry.
    std::vector<std::pair<uint32_t, uint16_t>> Drain() {
        std::vector<std::pair<uint32_t, uint16_t>> out;
        // Starting at 99 shows that Output writes the count itself: the call that finds no frame
        // must set it to 0, even if nothing came out before.
        uint16_t resend = 99;
        CSFrame frame;
        while (fb->Output(frame, resend, true)) out.emplace_back(frame.dwFrameNo, resend);
        EXPECT_EQ(resend, 0);
        return out;
    }

    std::vector<Request> Fetch() {
        std::vector<Request> requests;
        fb->FetchResendRequests(requests);
        return requests;
    }

    testing::ConfigGuard guard;
    testing::FakeClock clock;
    testing::RecordingLogger log;
    std::unique_ptr<FrameBuffer> fb;
};

using Out = std::vector<std::pair<uint32_t, uint16_t>>;

TEST_F(FrameBufferTest, ConsecutiveFramesComeOutInOrder) {
    Give({0, 1, 2});
    EXPECT_EQ(fb->Status(), FrameBuffer::eStatus::Normal);
    EXPECT_EQ(fb->StockSize(), 3);
    EXPECT_EQ(Drain(), (Out{{0, 0}, {1, 0}, {2, 0}}));
    // Taking the last frame puts the buffer back into Buffering, while both counters keep what
    // they have counted.
    EXPECT_EQ(fb->Status(), FrameBuffer::eStatus::Buffering);
    EXPECT_EQ(fb->TotalRecvedFrames(), 3);
    EXPECT_EQ(fb->EffectiveFrames(), 3);
}

TEST_F(FrameBufferTest, GapBecomesPlaceholdersThatAreRequestedAgain) {
    Give({0, 1, 4});
    // The stock is the unbroken run from the next frame to hand out, so 4, waiting behind the gap,
    // is not in it. totalFrame below counts all five entries: 0, 1, the placeholders 2 and 3, and
    // 4.
    EXPECT_EQ(fb->StockSize(), 2);
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 4);
    EXPECT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:2]:[*0-1*][ 2-3 ][*4-4*]");
    EXPECT_EQ(fb->BufferSnapshot().totalFrame, 5u);

    // One tick short of kRto nothing is due; on the next tick the gap is requested as {2, 2},
    // start 2 and a length of two frames. That request starts a new wait, so asking again at the
    // same tick yields nothing.
    clock.now += FrameBuffer::kRto - 1;
    EXPECT_TRUE(Fetch().empty()) << "not due before 100 ms";
    clock.now += 1;
    EXPECT_EQ(Fetch(), (std::vector<Request>{{2, 2}}));
    EXPECT_TRUE(Fetch().empty()) << "the next request is due 100 ms later";

    Give({3});
    EXPECT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:2]:[*0-1*][ 2-2 ][*3-4*]");
    EXPECT_EQ(fb->EffectiveFrames(), 3) << "filling a placeholder is not a new entry";

    // Output stops at placeholder 2, although 3 and 4 are already in.
    EXPECT_EQ(Drain(), (Out{{0, 0}, {1, 0}}));
    clock.AdvanceMs(100);
    EXPECT_EQ(Fetch(), (std::vector<Request>{{2, 1}}));
    Give({2});
    // A frame that never was a placeholder comes out with count 0, the others with one more than
    // the requests made for them: 2 was asked for twice and gives 3, 3 was asked for once and
    // gives 2.
    EXPECT_EQ(Drain(), (Out{{2, 3}, {3, 2}, {4, 0}}));
    EXPECT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:0]:");
}

TEST_F(FrameBufferTest, SnapshotTextAfterFramesWereHandedOut) {
    for (uint32_t n = 0; n < 10; ++n) Give({n});
    Drain();
    // Frames 0 to 9 are gone, so the picture starts at 10, the next one to hand out, and not at 0.
    Give({10, 11, 15});
    EXPECT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:2]:[*10-11*][ 12-14 ][*15-15*]");
}

TEST_F(FrameBufferTest, BufferingWaitsForTheRecommendedStock) {
    // The minimum is raised before a second buffer is built, because the fixture's own buffer was
    // built with a minimum of 1.
    Config::MIN_FRAME_BUFFER_SIZE = 3;
    FrameBuffer three(log, clock, 1, "/nonexistent/");
    EXPECT_EQ(three.StockSizeRecommend(), 3);
    uint16_t resend = 0;
    three.Input(MakeNtf({MakeFrame(0), MakeFrame(1)}), 0);
    CSFrame frame;
    // Frames 0 and 1 are in order and complete, yet a stock of two is below the recommended three;
    // frame 2 releases them.
    EXPECT_FALSE(three.Output(frame, resend, true));
    three.Input(MakeNtf({MakeFrame(2)}), 0);
    EXPECT_TRUE(three.Output(frame, resend, true));
}

TEST_F(FrameBufferTest, FramesAlreadyHandedOutAreIgnoredButCounted) {
    Give({0, 1});
    Drain();
    Give({1, 0});
    // All four arrivals count as received, but only the first copies of 0 and 1 count as
    // effective, and the late copies create no new entries.
    EXPECT_EQ(fb->TotalRecvedFrames(), 4);
    EXPECT_EQ(fb->EffectiveFrames(), 2);
    EXPECT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:0]:");
}

TEST_F(FrameBufferTest, SecondCopyReplacesTheFirst) {
    fb->Input(MakeNtf({MakeFrame(0, {{1}})}), 0);
    // Frame 0 has not been handed out yet, so the later copy takes its place, and the entry is
    // still counted once.
    fb->Input(MakeNtf({MakeFrame(0, {{2}})}), 0);
    EXPECT_EQ(fb->EffectiveFrames(), 1);
    uint16_t resend = 0;
    CSFrame frame;
    ASSERT_TRUE(fb->Output(frame, resend, false));
    EXPECT_EQ(frame.astInput[0].szByte, std::vector<uint8_t>{2});
}

// Frames handed out leave their entries and records to the frames that come next: a frame filed
// into a kept entry, and handed out through the caller's record, must carry nothing of the frames
// those held before (inputs, events, resend counts), and still count as new exactly once.
TEST_F(FrameBufferTest, FramesFiledIntoKeptRecordsCarryNothingOfEarlierOnes) {
    // Shapes that grow and shrink: 1-4 inputs of 0-3 state bytes, some with one or two events.
    const auto shaped = [](uint32_t n) {
        CSFrame f = MakeFrame(n);
        // The input count runs through 1, 4, 3, 2 as n grows, so records are refilled by larger as
        // well as smaller frames.
        f.bInputCount = static_cast<uint8_t>(1 + (n * 7) % 4);
        f.astInput.assign(f.bInputCount, cs_relay::CSInput{});
        for (uint32_t i = 0; i < f.bInputCount; ++i) {
            cs_relay::CSInput& in = f.astInput[i];
            in.bByteCount = static_cast<uint8_t>((n + i) % 4);
            in.szByte.assign(in.bByteCount, static_cast<uint8_t>(n + i));
            // n * 3 adds nothing modulo 3, so the event count depends on the input's place alone:
            // 0, 1, 2, 0 for inputs 0 to 3.
            in.bEventCount = static_cast<uint8_t>((n * 3 + i) % 3);
            in.astEvent.assign(std::max<size_t>(1, in.bEventCount), cs_relay::CSInputEvent{});
            for (uint32_t e = 0; e < in.bEventCount; ++e) {
                in.astEvent[e].bByteCount = static_cast<uint8_t>(1 + (n + e) % 5);
                in.astEvent[e].szByte.assign(in.astEvent[e].bByteCount, static_cast<uint8_t>(0x80 + e));
            }
        }
        return f;
    };
    std::vector<uint32_t> fresh;
    // Notes the numbers in the order they are reported as new. At the end they must equal arrived,
    // the order of sending, so a frame reported twice, out of turn or not at all fails the test.
    fb->OnNewFrame = [&](const CSFrame& f) { fresh.push_back(f.dwFrameNo); };
    // Everything a record holds, as a record read afresh from the frame's bytes holds it.
    const auto read = [](const CSFrame& f) {
        // Going through the packed bytes gives both sides of the comparison the same origin. A
        // frame straight from shaped keeps one event element even where the event count is 0,
        // which a record read from bytes need not have.
        const std::vector<uint8_t> bytes = PackFrame(f);
        CSFrame fresh;
        int32_t used = 0;
        EXPECT_EQ(fresh.unpack(bytes, static_cast<int32_t>(bytes.size()), used, 1), 0);
        return FullState(fresh);
    };
    // This one record receives all 120 frames, so anything left in it by a larger frame shows up
    // in a later comparison.
    CSFrame out;
    uint16_t resend = 0;
    std::vector<uint32_t> arrived;
    for (uint32_t n = 0; n < 120; n += 3) {
        // True for n = 15, 45, 75 and 105. Frame n is held back until 150 ms have passed, more
        // than the 100 ms wait, so exactly one request names it. It then arrives last of its three
        // but is still handed out first.
        if (n % 30 == 15) {
            // A frame lost and asked for again: its entry goes back with a resend count.
            fb->Input(MakeNtf({shaped(n + 1), shaped(n + 2)}), clock.NowTicks());
            clock.AdvanceMs(150);
            EXPECT_EQ(Fetch(), (std::vector<Request>{{n, 1}}));
            fb->Input(MakeNtf({shaped(n)}), clock.NowTicks());
            arrived.insert(arrived.end(), {n + 1, n + 2, n});
        } else {
            fb->Input(MakeNtf({shaped(n), shaped(n + 1), shaped(n + 2)}), clock.NowTicks());
            arrived.insert(arrived.end(), {n, n + 1, n + 2});
        }
        for (uint32_t k = n; k < n + 3; ++k) {
            ASSERT_TRUE(fb->Output(out, resend, false)) << "frame " << k;
            EXPECT_EQ(FullState(out), read(shaped(k))) << "frame " << k;
            // One request gives a count of 2, as for any placeholder asked for once; all other
            // frames were never missing and give 0.
            EXPECT_EQ(resend, n % 30 == 15 && k == n ? 2 : 0) << "frame " << k;
        }
    }
    EXPECT_FALSE(fb->Output(out, resend, false));
    EXPECT_EQ(fresh, arrived);
}

TEST_F(FrameBufferTest, GoodFrameEventOnlyForTheDirectSuccessor) {
    std::vector<uint32_t> good;
    fb->OnGoodFrameReceived = [&](const CSFrame& f, int64_t) { good.push_back(f.dwFrameNo); };
    // The event compares each arrival with the newest number so far: 3 skips over 2, and 2 is then
    // older than 3, so neither counts. 4 follows 3 directly and counts, although 2 came in
    // between.
    Give({0, 1, 3, 2, 4});
    EXPECT_EQ(good, (std::vector<uint32_t>{0, 1, 4}));
}

TEST_F(FrameBufferTest, RepeatStateInputRestoresOmittedStateBytes) {
    CSFrame first = MakeFrame(0, {{9}, {}, {}, {0x01, 0x02}});
    // The second frame carries no state bytes at all. Inputs 0 and 3 must come out with the bytes
    // of the first frame, {9} and {0x01, 0x02}, each remembered by its place in the frame; inputs
    // 1 and 2 have nothing to repeat.
    CSFrame second = MakeFrame(1, {{}, {}, {}, {}});
    fb->Input(MakeNtf({first, second}), 0);
    uint16_t resend = 0;
    CSFrame out;
    ASSERT_TRUE(fb->Output(out, resend, true));
    // Both frames must be taken in order, since the second one is completed from what the first
    // one left.
    ASSERT_TRUE(fb->Output(out, resend, true));
    EXPECT_EQ(out.astInput[3].bByteCount, 2);
    EXPECT_EQ(out.astInput[3].szByte, (std::vector<uint8_t>{0x01, 0x02}));
    EXPECT_EQ(out.astInput[0].szByte, std::vector<uint8_t>{9});
    EXPECT_EQ(out.astInput[1].bByteCount, 0);
    EXPECT_TRUE(out.astInput[1].szByte.empty()) << "nothing remembered: an empty array";
}

TEST_F(FrameBufferTest, CatchAllRequestOncePerSecondAfterLogin) {
    clock.AdvanceMs(5000);
    EXPECT_TRUE(Fetch().empty()) << "no catch-all before the login time is set";
    // The time is set one second into the future, so after 2000 ms the clock stands exactly one
    // second past it. The comparison is strict: only one tick more brings the request, which
    // starts at 0 as nothing has arrived.
    fb->LastReceiveTimeForForceResend(clock.NowTicks() + Clock::kTicksPerSecond);
    clock.AdvanceMs(2000);
    EXPECT_TRUE(Fetch().empty()) << "exactly one second past is not more than one second";
    clock.now += 1;
    EXPECT_EQ(Fetch(), (std::vector<Request>{{0, 0x7FFFFFFF}}));
    clock.now += Clock::kTicksPerSecond;
    EXPECT_TRUE(Fetch().empty()) << "at most one a second";
    clock.now += 1;
    Give({0, 1});
    // 2147483647 is the same count as 0x7FFFFFFF above. The start has moved to 2, one past the
    // newest frame received, although neither 0 nor 1 was handed out.
    EXPECT_EQ(Fetch(), (std::vector<Request>{{2, 2147483647}}));
}

TEST_F(FrameBufferTest, TruncatedRecordEndsTheNotice) {
    std::vector<uint8_t> blob;
    AddRecord(blob, PackFrame(MakeFrame(0)));
    AddRecord(blob, PackFrame(MakeFrame(1)));
    // A frame without inputs packs to five bytes, a four-byte number and an input count. Dropping
    // one leaves the second record's length pointing past the end, while the first record is still
    // filed.
    blob.pop_back();
    fb->Input(testing::MakeNtf(blob), 0);
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 0);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("announces 5 bytes, only 4 left"), std::string::npos) << log.Errors()[0];
}

TEST_F(FrameBufferTest, CompressedFrameExample) {
    // The example holds frame 258, which can only come out next once 0 to 257 have been received
    // and drained.
    for (uint32_t n = 0; n < 258; ++n) Give({n});
    Drain();
    // Two bytes of record head, then seven that decode to 00 00 01 02 01 03 14 2A C8 00: number
    // 258, one input, three state bytes 14 2A C8 and no events.
    fb->Input(testing::MakeNtf(FromHex("07 80 F0 12 13 C8 DE EC 80")), 0);
    uint16_t resend = 0;
    CSFrame frame;
    ASSERT_TRUE(fb->Output(frame, resend, false));
    EXPECT_EQ(frame.dwFrameNo, 258u);
    ASSERT_EQ(frame.bInputCount, 1);
    EXPECT_EQ(frame.astInput[0].szByte, (std::vector<uint8_t>{0x14, 0x2A, 0xC8}));
    EXPECT_EQ(frame.astInput[0].bEventCount, 0);
}

// Every undecodable record is logged, skipped, and leaves the buffer as it was.
TEST_F(FrameBufferTest, UndecodableRecordsAreLoggedAndSkipped) {
    Give({0});
    // Frame 0 stays in the buffer, so the picture is not empty and a change made by a damaged
    // record can be seen.
    const std::string before = fb->BufferSnapshotStr();
    std::vector<uint8_t> manyZeros;
    for (int i = 0; i < 61; ++i) manyZeros.push_back(0xFF);  // 61 * 17 zero bytes overflow 1024
    struct Case {
        const char* name;
        std::vector<uint8_t> record;
        bool compressed;
        std::string error;
    };
    // E5 is a token that lacks its third nibble and decodes to no bytes, which is reported like an
    // empty record. 12 decodes to the two bytes 01 02, too few for a frame number. 65 is 101
    // inputs, one above the limit of 100, and the cut frame announces two state bytes but holds
    // none.
    const Case cases[] = {
        {"empty record", {}, false, "frame buffer decode failed"},
        {"compressed to nothing", {0xE5}, true, "frame buffer decode failed"},
        {"compressed overflow", manyZeros, true, "frame buffer decode failed"},
        {"compressed, bad frame", {0x12}, true, "compress frame unpack error: QEL_ERR_SHORT_BUF_FOR_READ"},
        {"count above limit", FromHex("00 00 00 05 65"), false,
         "frame unpack error: QEL_ERR_REFER_SURPASS_COUNT"},
        {"cut frame", FromHex("00 00 00 05 01 02"), false, "frame unpack error: QEL_ERR_SHORT_BUF_FOR_READ"},
    };
    for (const Case& c : cases) {
        // Clearing the log for each case lets the check below demand exactly one error, the one of
        // this record.
        log.Clear();
        std::vector<uint8_t> blob;
        AddRecord(blob, c.record, c.compressed);
        fb->Input(testing::MakeNtf(blob), 0);
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error}) << c.name;
        EXPECT_EQ(fb->BufferSnapshotStr(), before) << c.name;
        EXPECT_EQ(fb->LatestRecvedFrameNo(), 0) << c.name;
    }
    // Only frame 0 is counted: a record that cannot be decoded does not add to the received
    // frames.
    EXPECT_EQ(fb->TotalRecvedFrames(), 1);
}

// Notices are decoded into the records of the notice before: a frame smaller than the one read
// into its record before (fewer inputs, fewer bytes, no event), or read after a record that failed
// half way, comes out exactly as sent.
TEST_F(FrameBufferTest, FramesDecodedIntoEarlierRecordsComeOutAsSent) {
    CSFrame big = MakeFrame(0, {{1, 2, 3, 4, 5}, {6, 7, 8}, {9}});
    big.astInput[1].bEventCount = 2;
    big.astInput[1].astEvent.assign(2, cs_relay::CSInputEvent{});
    big.astInput[1].astEvent[0].bByteCount = 7;
    big.astInput[1].astEvent[0].szByte = {2, 0, 1, 1, 0, 0x40, 0x1F};
    big.astInput[1].astEvent[1].bByteCount = 3;
    big.astInput[1].astEvent[1].szByte = {4, 5, 6};
    const CSFrame small = MakeFrame(1, {{0x21}});
    const CSFrame empty = MakeFrame(2);
    std::vector<uint8_t> blob;
    AddRecord(blob, PackFrame(big));
    // The same frame twice is deliberate here: it fills two decoding records with large contents
    // before the smaller frames are read. In the buffer the copy merely replaces frame 0.
    AddRecord(blob, PackFrame(big));
    fb->Input(testing::MakeNtf(blob), 0);
    blob.clear();
    // A frame whose third input is cut short, then the two smaller frames.
    std::vector<uint8_t> cut = PackFrame(MakeFrame(9, {{1}, {2}, {3, 4}}));
    // Without its last byte the frame fails only after two whole inputs have been read, so it
    // leaves a half-filled record behind.
    cut.pop_back();
    AddRecord(blob, cut);
    AddRecord(blob, PackFrame(small));
    AddRecord(blob, PackFrame(empty));
    log.Clear();
    fb->Input(testing::MakeNtf(blob), 0);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"frame unpack error: QEL_ERR_SHORT_BUF_FOR_READ"});
    uint16_t resend = 0;
    CSFrame out;
    for (const CSFrame* sent : std::initializer_list<const CSFrame*>{&big, &small, &empty}) {
        ASSERT_TRUE(fb->Output(out, resend, false));
        // Equal bytes show that the frame would be sent on unchanged; the text below compares the
        // frames a second time by what visualize prints.
        EXPECT_EQ(PackFrame(out), PackFrame(*sent)) << "frame " << sent->dwFrameNo;
        std::string got, want;
        out.visualize(got, 0, '\n');
        sent->visualize(want, 0, '\n');
        EXPECT_EQ(got, want) << "frame " << sent->dwFrameNo;
    }
}

// A frame as the wire rules give it, read by a reader of its own: frame number (u32), input count
// (u8, at most 100), per input its state bytes (u8 count, at most 16, then the bytes) and events
// (u8 count, at most 4; per event a u8 count, at most 16, then the bytes); big-endian; a record
// shorter than its counts, or a count past its limit, is no frame.
struct PlainInput {
    std::vector<uint8_t> state;
    std::vector<std::vector<uint8_t>> events;
};
struct PlainFrame {
    uint32_t number = 0;
    std::vector<PlainInput> inputs;
};

// Shares no code with the decoder under test, so that one mistake cannot hide in both. at is the
// position of the next unread byte; byte and run move it forward and return nothing when the
// record is too short. Bytes after the last input are not looked at.
std::optional<PlainFrame> ReadByTheRules(const std::vector<uint8_t>& b) {
    size_t at = 0;
    auto byte = [&]() -> std::optional<uint8_t> {
        if (at >= b.size()) return std::nullopt;
        return b[at++];
    };
    auto run = [&](size_t limit) -> std::optional<std::vector<uint8_t>> {
        const auto n = byte();
        // at never passes b.size(), so the subtraction cannot wrap around. The limit is checked as
        // well, since a count of 17 is refused even if 17 bytes follow.
        if (!n || *n > limit || b.size() - at < *n) return std::nullopt;
        std::vector<uint8_t> out(b.begin() + static_cast<std::ptrdiff_t>(at),
                                 b.begin() + static_cast<std::ptrdiff_t>(at + *n));
        at += *n;
        return out;
    };
    if (b.size() < 4) return std::nullopt;
    PlainFrame f;
    // Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24 would
    // not fit a signed int. 00 00 01 02 gives 258.
    f.number = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    at = 4;
    const auto inputs = byte();
    if (!inputs || *inputs > 100) return std::nullopt;
    for (int i = 0; i < *inputs; ++i) {
        PlainInput in;
        auto state = run(16);
        if (!state) return std::nullopt;
        in.state = *state;
        const auto events = byte();
        if (!events || *events > 4) return std::nullopt;
        for (int e = 0; e < *events; ++e) {
            auto ev = run(16);
            if (!ev) return std::nullopt;
            in.events.push_back(*ev);
        }
        f.inputs.push_back(in);
    }
    return f;
}

// Bursts of frames of every shape, with damaged records among them (cut short, a count past its
// limit, empty, or running past the notice): every frame handed out says what an independent
// reader of its record says, and is in every byte, beyond its counts too, the frame a new record
// reads from that record.
TEST_F(FrameBufferTest, BurstsWithDamagedRecordsComeOutAsAnIndependentReaderReadsThem) {
    // The fixed seed gives the same sequence on each run, so a failing burst can be repeated.
    std::mt19937 rng(1054);
    auto below = [&](uint32_t n) { return static_cast<uint32_t>(rng() % n); };
    // The length is 0 to most, both included, so empty state and event arrays occur too.
    auto someBytes = [&](uint32_t most) {
        std::vector<uint8_t> v(below(most + 1));
        for (uint8_t& x : v) x = static_cast<uint8_t>(rng());
        return v;
    };
    // Writes a valid record by hand: up to four inputs with up to 12 state bytes and two events of
    // up to six bytes, all within the limits ReadByTheRules checks.
    auto randomFrame = [&](uint32_t number) {
        std::vector<uint8_t> b{static_cast<uint8_t>(number >> 24), static_cast<uint8_t>(number >> 16),
                               static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)};
        const uint32_t inputs = below(5);
        b.push_back(static_cast<uint8_t>(inputs));
        for (uint32_t i = 0; i < inputs; ++i) {
            // Part 0 is the state, the later parts are the events. The loop's bound is set during
            // part 0, when the event count is drawn: with 0 events the loop ends there, with 2 it
            // runs on through parts 1 and 2.
            for (int part = 0, events = 1; part <= events; ++part) {
                const std::vector<uint8_t> bytes = someBytes(part == 0 ? 12 : 6);
                b.push_back(static_cast<uint8_t>(bytes.size()));
                b.insert(b.end(), bytes.begin(), bytes.end());
                if (part == 0) {
                    events = static_cast<int>(below(3));
                    b.push_back(static_cast<uint8_t>(events));
                }
            }
        }
        return b;
    };

    uint32_t next = 0;   // number of the next whole frame
    uint32_t taken = 0;  // frames handed out
    std::map<uint32_t, std::vector<uint8_t>> sentRecords;
    int damaged = 0;
    for (int burst = 0; burst < 1000; ++burst) {
        std::vector<uint8_t> blob;
        for (;;) {
            std::vector<uint8_t> record;
            // Six kinds in ten are whole frames; the other four are each damaged in their own way.
            const uint32_t kind = below(10);
            if (kind < 6) {
                record = randomFrame(next);
            } else if (kind == 6) {
                record = randomFrame(9'999'999);
                // The new length is at least one byte shorter than the old. Since the counts
                // account for every byte of the record, any shorter piece of it is invalid.
                record.resize(below(static_cast<uint32_t>(record.size())));  // cut short, maybe to nothing
            } else if (kind == 7) {
                record = randomFrame(9'999'999);
                // Gives 101 to 255, past the limit of 100 and still within one byte.
                record[4] = static_cast<uint8_t>(101 + below(155));  // more inputs than allowed
            } else if (kind == 8) {
                record.clear();  // a record of no bytes
            } else {
                record = randomFrame(9'999'999);
                // A record of five bytes has no input and so no state count at index 5 to spoil;
                // another kind is drawn instead.
                if (record.size() <= 5) continue;
                record[5] = 17;  // more state bytes than allowed
            }
            // Two more bytes are needed for the record head. A whole frame that does not fit is
            // dropped before next moves on, so its number is used again in the next burst and no
            // gap arises.
            if (blob.size() + 2 + record.size() > cs_relay::CSFrameBufNtf::kMaxFrameBuf) break;
            if (kind < 6) {
                // Checks the test's own data first: whole records must be readable and damaged
                // ones must not, or the comparison below would prove nothing.
                ASSERT_TRUE(ReadByTheRules(record).has_value());
                sentRecords[next++] = record;
            } else {
                ASSERT_FALSE(ReadByTheRules(record).has_value()) << ToHex(record);
                ++damaged;
            }
            AddRecord(blob, record);
            if (below(4) == 0) break;
        }
        if (below(8) == 0 && blob.size() + 3 <= cs_relay::CSFrameBufNtf::kMaxFrameBuf) {
            // A last record that announces more bytes than the notice holds ends its cutting.
            blob.push_back(0x40);
            blob.push_back(0x00);
            blob.push_back(0x01);
        }
        fb->Input(MakeNtf(blob), clock.NowTicks());

        uint16_t resend = 0;
        CSFrame out;
        // Emptying the buffer after each burst makes later frames go through entries and records
        // that were already used.
        while (fb->Output(out, resend, false)) {
            ASSERT_EQ(out.dwFrameNo, taken) << "burst " << burst;
            const std::vector<uint8_t>& record = sentRecords.at(taken);
            const PlainFrame want = *ReadByTheRules(record);
            ASSERT_EQ(out.bInputCount, want.inputs.size()) << "frame " << taken;
            for (size_t i = 0; i < want.inputs.size(); ++i) {
                const cs_relay::CSInput& in = out.astInput[i];
                // Only the bytes within the count are compared with the plain reader, which knows
                // nothing of spare bytes; FullState below covers those.
                ASSERT_EQ(std::vector<uint8_t>(in.szByte.begin(), in.szByte.begin() + in.bByteCount),
                          want.inputs[i].state)
                    << "frame " << taken << " input " << i;
                ASSERT_EQ(in.bEventCount, want.inputs[i].events.size())
                    << "frame " << taken << " input " << i;
                for (size_t e = 0; e < want.inputs[i].events.size(); ++e) {
                    const cs_relay::CSInputEvent& ev = in.astEvent[e];
                    ASSERT_EQ(std::vector<uint8_t>(ev.szByte.begin(), ev.szByte.begin() + ev.bByteCount),
                              want.inputs[i].events[e])
                        << "frame " << taken << " input " << i << " event " << e;
                }
            }
            // A record never used before shows what unpack alone produces, so leftovers of earlier
            // frames in out appear as a difference.
            CSFrame fresh;
            int32_t used = 0;
            ASSERT_EQ(fresh.unpack(record, static_cast<int32_t>(record.size()), used, 1), 0);
            ASSERT_EQ(FullState(out), FullState(fresh)) << "frame " << taken;
            ++taken;
        }
    }
    // Every whole frame came out, so none was lost to a damaged neighbour. The last check makes
    // sure that the random mix really held many damaged records.
    EXPECT_EQ(taken, next);
    EXPECT_GT(damaged, 500);
}

TEST_F(FrameBufferTest, FrameFarAheadIsDroppedNotPaddedWithPlaceholders) {
    Give({0, 1});
    const std::string before = fb->BufferSnapshotStr();
    // 0x80000000 would be negative as a signed 32-bit number, and kMaxFrameWindow is too far ahead
    // while frame 0 still waits to be handed out. Each is dropped with one error and leaves the
    // newest number at 1.
    for (uint32_t far : {4'000'000'000u, 0x80000000u, static_cast<uint32_t>(FrameBuffer::kMaxFrameWindow)}) {
        log.Clear();
        Give({far});
        EXPECT_EQ(fb->BufferSnapshotStr(), before) << far;
        EXPECT_EQ(fb->LatestRecvedFrameNo(), 1) << far;
        ASSERT_EQ(log.Errors().size(), 1u) << far;
        EXPECT_NE(log.Errors()[0].find("frame " + std::to_string(far) + " dropped"), std::string::npos);
    }
    EXPECT_TRUE(Fetch().empty());

    // The window moves with the frames handed out.
    Drain();
    // With 0 and 1 handed out, the number refused above is accepted. The entries now run from 2 to
    // kMaxFrameWindow, which makes kMaxFrameWindow - 1 of them, nearly all placeholders.
    Give({static_cast<uint32_t>(FrameBuffer::kMaxFrameWindow)});
    EXPECT_EQ(fb->LatestRecvedFrameNo(), FrameBuffer::kMaxFrameWindow);
    EXPECT_EQ(fb->BufferSnapshot().totalFrame, FrameBuffer::kMaxFrameWindow - 1);
}

TEST_F(FrameBufferTest, CountBeyondTheBlobIsBoundedByTheBlob) {
    cs_relay::CSFrameBufNtf ntf = MakeNtf({MakeFrame(0)});
    // The count claims 540 bytes while the blob holds one small record; reading must stop at the
    // end of the blob and still file frame 0.
    ntf.wCSFrameBufCount = 540;  // a record built by hand, not by unpack
    fb->Input(ntf, 0);
    EXPECT_EQ(fb->LatestRecvedFrameNo(), 0);
}

TEST_F(FrameBufferTest, DebugLinesOnlyWhenEnabled) {
    Give({0});
    EXPECT_TRUE(log.Debug().empty());
    // Switched on after the buffer was built, so the setting has to take effect on a living
    // buffer. Of the three lines, two come from the input of frame 1 and one from the output of
    // frame 0.
    Config::ENABLE_DEBUG = true;
    Give({1});
    uint16_t resend = 0;
    CSFrame frame;
    fb->Output(frame, resend, true);
    const auto lines = log.Debug();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "frame buffer input: frameNumber=1");
    // rfind with position 0 finds the text only at the very start, so this compares the beginning
    // and leaves the rest of the line open.
    EXPECT_EQ(lines[1].rfind("input frame:[dwFrameNo]: 1\t[bInputCount]: 0x01\t", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("output frame:[dwFrameNo]: 0\t", 0), 0u) << lines[2];
}

// The stock, the run-length picture and the resend requests are kept from the missing ranges
// alone; a plain model of the store (which numbers are in, which were handed out) must agree
// with them after every step of a long random mix of notices, hand-outs and resend rounds.
TEST_F(FrameBufferTest, StatisticsAgreeWithAPlainModelOfTheStore) {
    uint32_t seed = 12345;
    // A small generator with a fixed seed; the unsigned multiplication wraps around by definition.
    // The low eight bits are shifted away because in such a generator they repeat after short
    // periods.
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    std::set<uint32_t> in;  // received, not handed out
    // -1 stands for no frame yet, so that fetched + 1 is the next number from the start. The
    // signed 64-bit type holds it beside all 32-bit frame numbers.
    int64_t fetched = -1, newest = -1;
    CSFrame frame;
    for (int step = 0; step < 4000; ++step) {
        const uint32_t op = next(10);
        if (op < 6) {
            std::vector<uint32_t> numbers;
            // Zero to three numbers, each at most eleven past the next frame to hand out, so empty
            // notices, repeats, gaps and late arrivals all occur.
            for (uint32_t k = next(4); k > 0; --k)
                numbers.push_back(static_cast<uint32_t>(fetched + 1 + next(12)));
            Give(numbers);
            for (uint32_t n : numbers) {
                if (static_cast<int64_t>(n) > fetched) in.insert(n);
                newest = std::max<int64_t>(newest, n);
            }
        } else if (op < 9) {
            uint16_t resend = 0;
            // When the next frame is missing, Output returns false and the model stays as it is.
            if (fb->Output(frame, resend, false)) {
                ASSERT_EQ(static_cast<int64_t>(frame.dwFrameNo), fetched + 1);
                in.erase(frame.dwFrameNo);
                fetched = frame.dwFrameNo;
            }
        } else {
            // 60 ms is less than the 100 ms wait, so some rounds meet placeholders that are not
            // due yet.
            clock.AdvanceMs(60);
            const std::vector<Request> requests = Fetch();
            // Every request names placeholders only, in ascending order.
            int64_t after = fetched;
            // after is the last number already covered. With fetched at 4, a request {6, 2} moves
            // it to 7, and the next request must start at 8 or later.
            for (const Request& r : requests) {
                if (r.count == 0x7FFFFFFF) continue;  // the forced request for what comes next
                ASSERT_GT(static_cast<int64_t>(r.start), after);
                for (uint32_t n = r.start; n < r.start + r.count; ++n) ASSERT_FALSE(in.count(n)) << n;
                after = static_cast<int64_t>(r.start) + r.count - 1;
            }
        }
        // The model's picture: from the next frame to hand out up to the newest received.
        uint32_t stock = 0;
        while (in.count(static_cast<uint32_t>(fetched + 1 + stock))) ++stock;
        std::string picture;
        // Cuts the numbers into runs that are all present or all missing. With 1 handed out and 2,
        // 3 and 6 received, the stock is 2, the picture is [*2-3*][ 4-5 ][*6-6*] and the total is
        // 5.
        for (int64_t n = fetched + 1; n <= newest;) {
            const bool good = in.count(static_cast<uint32_t>(n)) > 0;
            int64_t end = n;
            while (end + 1 <= newest && (in.count(static_cast<uint32_t>(end + 1)) > 0) == good) ++end;
            const std::string range = std::to_string(n) + "-" + std::to_string(end);
            picture += good ? "[*" + range + "*]" : "[ " + range + " ]";
            n = end + 1;
        }
        ASSERT_EQ(fb->StockSize(), stock) << "step " << step;
        ASSERT_EQ(fb->BufferSnapshotStr(), "BufferState[stock:" + std::to_string(stock) + "]:" + picture)
            << "step " << step;
        ASSERT_EQ(fb->BufferSnapshot().totalFrame,
                  static_cast<uint32_t>(std::max<int64_t>(0, newest - fetched)));
    }
}

}  // namespace
}  // namespace naval::libKandrel
