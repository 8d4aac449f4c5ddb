// Cross-checks the codec against the independent Python codec in tests/peers, both ways.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "relay/FrameBuffer.h"
#include "relay/RelayTestUtil.h"
#include "relay/wire/CSPkg.h"

namespace naval::libKandrel {
namespace {

namespace fs = std::filesystem;
using namespace cs_relay;

// Writes two lowercase digits per byte, high half first, so 0x0A becomes "0a" and the length is
// always 2 * n. The Python side's lines are compared as text, so the letter case matters.
std::string Hex(const uint8_t* data, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 15];
    }
    return out;
}

std::vector<uint8_t> Bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    // The bound i + 1 keeps substr on full pairs; a single digit left at the end is dropped. Text
    // that is not hex makes stoul throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// One line holds both the wire bytes and the printed fields, so a comparison catches a wrong byte
// as well as a field that was read wrongly.
std::string PkgLine(CSPkg& pkg, const uint8_t* data, size_t n) {
    std::string text;
    EXPECT_EQ(pkg.visualize(text, 0, '|'), 0);
    return "pkg " + Hex(data, n) + " " + text;
}

// Unlike PkgLine this packs the frame itself, so the hex in the line is fresh output of the C++
// codec.
std::string FrameLine(const CSFrame& frame) {
    QelWriteBuf w(9000);
    EXPECT_EQ(frame.pack(w, 1), 0);
    std::string text;
    EXPECT_EQ(frame.visualize(text, 0, '|'), 0);
    return "frame " + Hex(w.getBeginPtr(), static_cast<size_t>(w.getUsedSize())) + " " + text;
}

// Fills a record with random values: every count between 0 and its limit, arrays sized to it.
class RandomWalker {
  public:
    explicit RandomWalker(std::mt19937_64& rng) : rng_(rng) {}
    template <class T>
    void Field(std::string_view, T& v) {
        // A quarter of the picks give the type's minimum, a quarter its maximum and the rest
        // random bits cut to the type's width, so the extreme values turn up often.
        const uint64_t pick = rng_() % 4;
        v = pick == 0   ? std::numeric_limits<T>::min()
            : pick == 1 ? std::numeric_limits<T>::max()
                        : static_cast<T>(rng_());
    }
    // Addresses get the same treatment as plain numbers; the walker needs the method because Walk
    // calls it by this name.
    void Ip(std::string_view name, uint32_t& v) { Field(name, v); }
    template <class R>
    void Record(std::string_view, R& r) {
        r.Walk(*this);
    }
    template <class C, class R>
    void Array(std::string_view, C& count, size_t limit, std::string_view, std::vector<R>& arr) {
        // The count is drawn before the array so that the array can never be shorter than it. With
        // a count of 3 the array gets 3 or 4 items, and the fourth must not reach the wire.
        count = static_cast<C>(Count(limit));
        arr.assign(count + rng_() % 2, R{});  // sometimes longer than the count
        for (R& item : arr) item.Walk(*this);
    }
    template <class C>
    void Bytes(std::string_view, C& count, size_t limit, std::string_view, std::vector<uint8_t>& b) {
        count = static_cast<C>(Count(limit));
        b.resize(count + rng_() % 2);
        for (uint8_t& x : b) x = static_cast<uint8_t>(rng_());
    }

  private:
    size_t Count(size_t limit) {
        // Zero and the limit are each forced in a quarter of the draws. The remaining half is
        // spread over 0 to limit inclusive, hence the + 1, which also keeps the divisor from being
        // 0.
        const uint64_t pick = rng_() % 4;
        return pick == 0 ? 0 : pick == 1 ? limit : rng_() % (limit + 1);
    }
    std::mt19937_64& rng_;
};

// Gives each test an own temporary directory and a way to run the Python codec as a child process
// with files for its input, output and errors.
class RelayPeerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* source = std::getenv("NAVAL_SOURCE_DIR");
        ASSERT_NE(source, nullptr) << "NAVAL_SOURCE_DIR is not set";
        peer = fs::path(source) / "tests/peers/relay_codec.py";
        ASSERT_TRUE(fs::exists(peer)) << peer;
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and
        // not a string literal.
        char pattern[] = "/tmp/naval_relay_peer_XXXXXX";
        dir = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the peer with `args`, feeding `input`; returns its exit code, output in `output`.
    int Peer(const std::string& args, const std::string& input, std::string& output) {
        const fs::path in = dir / "in.txt", out = dir / "out.txt", err = dir / "err.txt";
        // The temporary stream closes at the end of this statement, so the whole input is on disk
        // before the child process reads it.
        std::ofstream(in) << input;
        const std::string command = "/usr/bin/python3 " + peer.string() + " " + args + " < " + in.string() +
                                    " > " + out.string() + " 2> " + err.string();
        const int status = std::system(command.c_str());
        std::ifstream o(out), e(err);
        std::stringstream so, se;
        so << o.rdbuf();
        se << e.rdbuf();
        output = so.str();
        stderrText = se.str();
        // A child that did not exit by itself, for example one ended by a signal, gives -1, which
        // no real exit code can equal.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path peer, dir;
    std::string stderrText;
};

TEST_F(RelayPeerTest, PythonPacksCppRepacks) {
    testing::ConfigGuard guard;
    Config::MIN_FRAME_BUFFER_SIZE = 1;
    Config::ENABLE_BUFFERING = false;
    for (int seed : {1, 2, 3}) {
        const std::string args = std::to_string(seed) + " 500";
        std::string emitted;
        ASSERT_EQ(Peer("emit " + args, "", emitted), 0) << stderrText;

        testing::FakeClock clock;
        testing::RecordingLogger log;
        FrameBuffer frames(log, clock, 0, dir.string() + "/");
        std::string answers;
        std::istringstream lines(emitted);
        std::string kind, hex;
        int packets = 0;
        // Each emitted line is a kind and a hex string; both are split off at white space, and the
        // loop ends when no full pair is left.
        while (lines >> kind >> hex) {
            const std::vector<uint8_t> wire = Bytes(hex);
            CSPkg pkg;
            int32_t used = 0;
            ASSERT_EQ(pkg.unpack(wire, static_cast<int32_t>(wire.size()), used, 1), 0) << hex;
            // A packet must be used up to its last byte; a smaller count would mean that a field
            // was skipped.
            ASSERT_EQ(used, static_cast<int32_t>(wire.size())) << hex;
            std::array<uint8_t, CSPkg::kMaxSize> again{};
            int32_t packed = 0;
            ASSERT_EQ(pkg.pack(again, CSPkg::kMaxSize, packed, 1), 0) << hex;
            answers += PkgLine(pkg, again.data(), static_cast<size_t>(packed)) + "\n";
            // Packets of kind "frames" are also fed to the frame buffer, so the frames it later
            // hands out are checked along with the packets.
            if (kind == "frames") frames.Input(*pkg.stBody.Get<CSFrameBufNtf>(), clock.NowTicks());
            ++packets;
        }
        EXPECT_EQ(packets, 500);
        uint16_t resend = 0;
        CSFrame frame;
        while (frames.Output(frame, resend, false)) answers += FrameLine(frame) + "\n";
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];

        std::string report;
        EXPECT_EQ(Peer("check " + args, answers, report), 0) << "seed " << seed << ":\n" << stderrText;
    }
}

template <class R>
void Randomize(R& r, std::mt19937_64& rng) {
    RandomWalker w(rng);
    r.Walk(w);
}

TEST_F(RelayPeerTest, CppPacksPythonRepacks) {
    std::mt19937_64 rng(20261226);
    std::string input, expected;
    std::vector<uint8_t> commands(std::begin(kCommandIds), std::end(kCommandIds));
    commands.push_back(200);
    for (int round = 0; round < 30; ++round) {
        for (uint8_t cmd : commands) {
            CSPkg pkg;
            Randomize(pkg.stHead, rng);
            pkg.stHead.bCmd = cmd;
            // The visitor passes a type tag for the command; Set makes the body that record, and
            // Randomize fills it in place.
            VisitCommandRecord(
                cmd, [&](auto type) { Randomize(pkg.stBody.Set<typename decltype(type)::type>(), rng); });
            std::array<uint8_t, CSPkg::kMaxSize> out{};
            int32_t used = 0;
            ASSERT_EQ(pkg.pack(out, CSPkg::kMaxSize, used, 1), 0) << int(cmd);
            // The head was randomized, so its length field holds noise until now. It must show the
            // packed size before PkgLine prints it, or the text would differ from what is read off
            // the wire.
            pkg.stHead.wLength = static_cast<uint16_t>(used);
            input += "pkg " + Hex(out.data(), static_cast<size_t>(used)) + "\n";
            expected += PkgLine(pkg, out.data(), static_cast<size_t>(used)) + "\n";
        }
        CSFrame frame;
        Randomize(frame, rng);
        // Brings the count into 0 to 10, so 25 becomes 3. The line after keeps the array at least
        // that long.
        frame.bInputCount = static_cast<uint8_t>(frame.bInputCount % 11);
        frame.astInput.resize(std::max<size_t>(frame.astInput.size(), frame.bInputCount));
        const std::string line = FrameLine(frame);
        // Cuts the hex out of "frame <hex> <text>": 6 is the length of "frame ", and the hex ends
        // at the next space.
        input += "frame " + line.substr(6, line.find(' ', 6) - 6) + "\n";
        expected += line + "\n";
    }
    std::string answers;
    ASSERT_EQ(Peer("repack", input, answers), 0) << stderrText;
    std::istringstream want(expected), got(answers);
    std::string w, g;
    int n = 0;
    while (std::getline(want, w)) {
        ASSERT_TRUE(std::getline(got, g)) << "peer answered only " << n << " lines";
        ASSERT_EQ(g, w) << "line " << n + 1;
        ++n;
    }
    // Each round writes one line per command, 200 included, and one frame line: 20 + 1 = 21.
    EXPECT_EQ(n, 30 * 21);
}

}  // namespace
}  // namespace naval::libKandrel
