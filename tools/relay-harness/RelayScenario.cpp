/*
 * Plays one room of relay clients and judges what they received. RunScenario starts the peer, sets
 * the global Config, runs RunClient on one thread per client and merges the results after joining
 * them. Each client sends the inputs of ScriptInput, checks the pulled frames against the same
 * script and keeps their packed bytes, so that the clients' frames can be compared byte by byte.
 * Each thread fills its own ClientRun, while a watcher thread passes on the start time of frame 0.
 * Config is shared by the process, so two scenarios must not run at the same time.
 */
#include "RelayScenario.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "RelayPeerProcess.h"
#include "relay/Config.h"
#include "relay/LockstepSDK.h"
#include "relay/Logger.h"
#include "relay/wire/QelWriteBuf.h"

namespace naval::relaytest {

using namespace libKandrel;
using cs_relay::CSFrame;
using cs_relay::CSInput;
namespace fs = std::filesystem;

namespace {

// Thirty steps a second, the rate also set in Config::FRAME_RATE and used in the deadline and
// battle-minute sums; they have to change together.
constexpr double kFramePeriodNs = 1e9 / 30.0;

// Wall clock rather than steady clock, because the value is compared with a time printed by the
// peer, another process.
int64_t WallNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// User plus system time of this whole process, all its threads included. The relay peer is a child
// process and is not counted.
double CpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Keeps the error lines (and everything when verbose).
class HarnessLogger final : public Logger {
  public:
    HarnessLogger(int client, bool verbose) : client_(client), verbose_(verbose) {}
    void Shutdown() override {}
    void LogDebug(const std::string& log) override { Print(log); }
    void LogInfo(const std::string& log) override { Print(log); }
    void LogError(const std::string& log) override {
        {
            std::lock_guard lock(mutex_);
            errors_.push_back(log);
        }
        Print(log);
    }
    std::vector<std::string> Errors() {
        std::lock_guard lock(mutex_);
        return errors_;
    }

  private:
    void Print(const std::string& log) {
        if (verbose_) std::fprintf(stderr, "[client %d] %s\n", client_, log.c_str());
    }
    int client_;
    bool verbose_;
    std::mutex mutex_;
    std::vector<std::string> errors_;
};

// The scripted input of script seat `s` at step `i`: three state bytes that change every few
// steps, and now and then an event carrying the step.
CSInput ScriptInput(int s, int i) {
    CSInput in;
    // Seats change state every 4 to 8 steps. Seat 2 has period 6, so step 13 gives value 2. The
    // value never falls as steps go on (within its 16 bits), which lets RunClient notice a state
    // that went back.
    const int period = 4 + s % 5;
    const int value = i / period;
    in.bByteCount = 3;
    in.szByte = {static_cast<uint8_t>(s), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    // One event every 11 steps, shifted by seat: seat 3 sends at steps 3, 14, 25 and so on.
    if (i % 11 == s % 11) {
        in.bEventCount = 1;
        in.astEvent.resize(1);
        in.astEvent[0].bByteCount = 3;
        // Seat 2 at step 300 sends 0xE2, 0x2C, 0x01: the seat in the low four bits, then the step
        // with its low byte first. The step tells one event of a seat from another.
        in.astEvent[0].szByte = {static_cast<uint8_t>(0xE0 | (s & 0x0F)), static_cast<uint8_t>(i),
                                 static_cast<uint8_t>(i >> 8)};
    } else {
        in.bEventCount = 0;
    }
    return in;
}

// Returns only the bytes written, so two frames count as equal when their packed forms match.
std::vector<uint8_t> Pack(const CSFrame& frame) {
    cs_relay::QelWriteBuf w(16384);
    frame.pack(w, 1);
    return {w.getBeginPtr(), w.getBeginPtr() + w.getUsedSize()};
}

// What one client thread leaves behind. The packed frames serve only the comparison in RunScenario
// and are not passed on in the result.
struct ClientRun {
    ClientResult result;
    std::vector<std::vector<uint8_t>> frames;
};

// Runs one client from init to shutdown on the calling thread. The loop sends scripted inputs at
// 30 a second and checks each frame it pulls; faults go into `run` and do not stop it, while an
// error from the SDK does.
void RunClient(int index, const ScenarioOptions& o, uint32_t room, const std::vector<uint32_t>& ids,
               const std::string& folder, int64_t frame0Ns, std::atomic<int64_t>& frame0, ClientRun& run) {
    (void)frame0Ns;
    // Declared outside the inner block so that it outlives the SDK, which holds a pointer to it;
    // lines logged during shutdown are still collected below.
    HarnessLogger logger(index, o.verbose);
    ClientResult& r = run.result;
    {
        LockstepSDK sdk(&logger);
        bool ready = false, failed = false;
        // Ready is sent from the connected callback, and inputs wait until everybody is ready.
        sdk.OnConnected.Add([&] { sdk.Ready(); });
        sdk.OnEverybodyReady.Add([&] { ready = true; });
        sdk.OnError.Add([&](ErrorID id, int param) {
            r.errors.emplace_back(id, param);
            failed = true;
        });
        if (!sdk.InitWithConfig(ids[static_cast<size_t>(index)], folder)) {
            r.problem = "init failed";
            return;
        }
        // Every client gets the room's ids in another order.
        std::vector<uint32_t> shuffled = ids;
        // With ids 9000, 8963, 8926, client 1 passes 8963, 8926, 9000. Seats must therefore come
        // out the same whatever order a client names the ids in.
        std::rotate(shuffled.begin(), shuffled.begin() + index % static_cast<int>(ids.size()),
                    shuffled.end());
        sdk.Connect(room, shuffled);

        const int seats = static_cast<int>(ids.size());
        // Seat of each script index: the rank of its id.
        std::vector<uint32_t> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // RunScenario hands out falling ids, so with three clients the sorted order is the reverse
        // and this becomes {2, 1, 0}: seat 0 plays script 2.
        std::vector<int> scriptOfSeat(static_cast<size_t>(seats));
        for (int s = 0; s < seats; ++s)
            scriptOfSeat[static_cast<size_t>(
                std::find(sorted.begin(), sorted.end(), ids[static_cast<size_t>(s)]) - sorted.begin())] = s;
        // -1 means that no state of the seat has arrived yet; until then an empty state is
        // accepted.
        std::vector<int> lastValue(static_cast<size_t>(seats), -1);
        std::vector<std::set<int>> eventSteps(static_cast<size_t>(seats));
        // Inputs end two seconds before the last frame, so every input the relay took in is in
        // the frames the clients wait for.
        const int inputSteps = std::max(0, o.frames - 60);
        int step = 0;
        auto nextInput = std::chrono::steady_clock::now();
        const auto period = std::chrono::nanoseconds(static_cast<int64_t>(kFramePeriodNs));
        // For 150 frames the default is 5,000 + 20,000 ms. The LL keeps the product out of int
        // range trouble at high frame counts.
        const int64_t deadlineMs = o.deadlineMs > 0 ? o.deadlineMs : o.frames * 1000LL / 30 + 20'000;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
        int64_t firstNs = 0, lastNs = 0;
        CSFrame frame;  // each pulled frame comes into it, its storage kept
        while (!failed && r.framesReceived < o.frames && std::chrono::steady_clock::now() < deadline) {
            const auto now = std::chrono::steady_clock::now();
            if (ready && step < inputSteps && now >= nextInput) {
                CSInput in = ScriptInput(index, step);
                const bool events = in.bEventCount > 0;
                sdk.Input(in, events ? o.redundance : 0);
                // ScriptInput always fills three state bytes, so a zero after the call means that
                // Input took the unchanged state out of `in`.
                if (in.bByteCount == 0) ++r.statesOmitted;
                r.eventsSent += in.bEventCount;
                ++step;
                // Adding to the planned time keeps the average rate when a turn comes a little
                // late. After a longer stall the plan restarts from now, so missed steps are not
                // sent in a burst.
                nextInput += period;
                if (nextInput < now) nextInput = now + period;
            }
            sdk.Update(0.0);
            uint16_t resend = 0, stock = 0, recommend = 0;
            // Several frames may be waiting after a gap is filled, so all are taken before the
            // next sleep.
            while (sdk.UpdateLockstep(frame, resend, stock, recommend, true)) {
                const int64_t ns = WallNs();
                if (firstNs == 0) firstNs = ns;
                lastNs = ns;
                // Frame numbers must equal the count received so far, starting at 0. After 0, 1, 3
                // every later frame is off too, so only the first mismatch writes the problem
                // text.
                if (static_cast<int>(frame.dwFrameNo) != r.framesReceived) {
                    if (r.inOrder) r.problem = "frame " + std::to_string(frame.dwFrameNo) + " out of order";
                    r.inOrder = false;
                }
                if (resend > 0) ++r.framesResent;
                // Stays 0 until the watcher has read the peer's FRAME0 line; frames pulled before
                // that are left out of the delay.
                const int64_t f0 = frame0.load();
                if (f0 > 0) {
                    // Frame 30 is due one second after frame 0; pulled 1.04 s after it, it counts
                    // as 40 ms late.
                    const double delay = (ns - (f0 + frame.dwFrameNo * kFramePeriodNs)) / 1e6;
                    r.worstDelayMs = std::max(r.worstDelayMs, delay);
                }
                if (frame.bInputCount != seats) {
                    r.inputsComplete = false;
                    r.problem = "frame " + std::to_string(frame.dwFrameNo) + " has " +
                                std::to_string(frame.bInputCount) + " inputs";
                }
                // Bounded by both counts, so a frame with too few inputs is still checked for the
                // seats it has.
                for (int seat = 0; seat < std::min<int>(seats, frame.bInputCount); ++seat) {
                    const CSInput& in = frame.astInput[static_cast<size_t>(seat)];
                    const int s = scriptOfSeat[static_cast<size_t>(seat)];
                    int& last = lastValue[static_cast<size_t>(seat)];
                    if (in.bByteCount == 3 && in.szByte[0] == s) {
                        const int value = in.szByte[1] | in.szByte[2] << 8;
                        // An equal value is normal because a state lasts several steps, and a jump
                        // ahead is normal when steps were lost. Only a lower value is a fault.
                        if (value < last) {
                            r.inputsComplete = false;
                            r.problem = "seat " + std::to_string(seat) + " state went back";
                        }
                        last = value;
                    } else if (last >= 0 || in.bByteCount != 0) {
                        // Once a seat's state arrived, every frame must carry it again.
                        r.inputsComplete = false;
                        // Also reached when the bytes carry another seat's number or have another
                        // length.
                        r.problem = "seat " + std::to_string(seat) + " state not restored in frame " +
                                    std::to_string(frame.dwFrameNo);
                    }
                    for (size_t e = 0; e < in.bEventCount && e < in.astEvent.size(); ++e) {
                        const auto& ev = in.astEvent[e];
                        // Reordered datagrams may bring events out of order, but each only once.
                        const int evStep = ev.szByte[1] | ev.szByte[2] << 8;
                        // The step is inserted only when length and seat fit; a failed insert
                        // means this seat's event was already in an earlier frame or input.
                        if (ev.bByteCount != 3 || (ev.szByte[0] & 0x0F) != (s & 0x0F) ||
                            !eventSteps[static_cast<size_t>(seat)].insert(evStep).second) {
                            r.inputsComplete = false;
                            r.problem = "seat " + std::to_string(seat) + " event repeated or foreign";
                        }
                        // Every client sees the events of all seats. Counting only its own lets
                        // RunScenario add up the clients without counting an event once per
                        // client.
                        if (s == index) ++r.eventsSeen;
                    }
                }
                run.frames.push_back(Pack(frame));
                ++r.framesReceived;
                // Stops at exactly o.frames even if more are waiting, because RunScenario requires
                // that exact count.
                if (r.framesReceived >= o.frames) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(o.pollMs));
        }
        r.everybodyReady = ready;
        // n frames span n - 1 intervals: 150 frames over 5 s make 29.8 a second. With fewer than
        // two frames the rate stays 0.
        if (lastNs > firstNs && r.framesReceived > 1)
            r.framesPerSecond = (r.framesReceived - 1) / ((lastNs - firstNs) / 1e9);
        // Read before Disconnect, since the logout closes the relay connection. A client that
        // never got a relay keeps zeros here.
        if (RelayServerConnection* relay = sdk.RelayServer()) {
            r.relayPort = relay->Addr().wRelayPort;
            r.inputResends = relay->InputResends();
            r.inputsGivenUp = relay->InputsGivenUp();
        }
        sdk.Disconnect();
        // Wait for the logout reply, which closes the relay connection.
        const auto logoutDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        // Update has to go on being called for the reply to be handled; a lost reply costs two
        // seconds at most.
        while (sdk.RelayServer() && sdk.RelayServer()->Inited() &&
               std::chrono::steady_clock::now() < logoutDeadline) {
            sdk.Update(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sdk.Shutdown();
    }
    r.errorLines = logger.Errors();
    // Only fills in a shortfall that neither a recorded problem nor an SDK error already explains.
    if (r.problem.empty() && r.framesReceived < o.frames && r.errors.empty())
        r.problem = "only " + std::to_string(r.framesReceived) + " frames";
}

}  // namespace

// Each option is followed by a blank, the last one too: {"--fail", "5=3"} becomes "--fail 5=3 ".
std::string PeerArgs(const ScenarioOptions& o) {
    std::string out;
    for (const auto& a : o.peerArgs) out += a + " ";
    return out;
}

// Compares the end of each line, so whatever the logger's caller puts in front does not matter.
// The size test comes first because the unsigned subtraction would wrap on a shorter line.
bool ClientResult::HasErrorLine(const std::string& text) const {
    for (const auto& line : errorLines)
        if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
            return true;
    return false;
}

// Demands exactly one error from each client, so a second error after the expected one fails. No
// clients at all also gives false, where the loop alone would give true.
bool ScenarioResult::AllErrorsAre(ErrorID id, int param) const {
    if (clients.empty()) return false;
    for (const auto& c : clients)
        if (c.errors.size() != 1 || c.errors[0].first != id || c.errors[0].second != param) return false;
    return true;
}

// Looks at the errors reported through OnError, not at the logged error lines.
bool ScenarioResult::NoErrors() const {
    for (const auto& c : clients)
        if (!c.errors.empty()) return false;
    return true;
}

// Errors are listed as client:name(parameter), joined by commas. They come last, so when the text
// outgrows the buffer the cut falls on them and not on the figures.
std::string ScenarioResult::Summary() const {
    char line[768];
    std::string errors;
    for (size_t i = 0; i < clients.size(); ++i)
        for (const auto& [id, param] : clients[i].errors) {
            if (!errors.empty()) errors += ',';
            errors += std::to_string(i);
            errors += ':';
            errors += ErrorIDName(static_cast<int>(id));
            errors += '(';
            errors += std::to_string(param);
            errors += ')';
        }
    // The frame count shown is that of the client that received the fewest.
    int frames = clients.empty() ? 0 : clients[0].framesReceived;
    for (const auto& c : clients) frames = std::min(frames, c.framesReceived);
    std::snprintf(
        line, sizeof line,
        "clients=%zu frames=%d identical=%s in_order=%s inputs_present=%s resend_requests=%lld "
        "max_ranges_per_request=%lld frames_resent=%d worst_frame_delay_ms=%.1f min_frames_per_s=%.2f "
        "cpu_ms_per_client_minute=%.0f events_sent=%lld events_taken=%lld events_in_frames=%lld "
        "input_resends=%lld inputs_given_up=%lld errors=%s",
        clients.size(), frames, identical ? "yes" : "no", inOrder ? "yes" : "no",
        inputsComplete ? "yes" : "no", static_cast<long long>(resendRequests),
        static_cast<long long>(maxRangesPerRequest), framesResent, worstDelayMs, minFramesPerSecond,
        cpuMsPerClientMinute, static_cast<long long>(eventsSent), static_cast<long long>(eventsTaken),
        static_cast<long long>(eventsInFrames), static_cast<long long>(inputResends),
        static_cast<long long>(inputsGivenUp), errors.empty() ? "none" : errors.c_str());
    return line;
}

// Blocks until the whole room is finished. When `started` is false only `error` is meaningful;
// otherwise the flags begin as true and any client can clear them.
ScenarioResult RunScenario(const ScenarioOptions& o) {
    ScenarioResult result;
    RelayPeerProcess peer;
    std::vector<std::string> args = {
        "--relays",  std::to_string(o.relays),  "--seed",  std::to_string(o.seed),
        "--loss",    std::to_string(o.loss),    "--dup",   std::to_string(o.dup),
        "--reorder", std::to_string(o.reorder), "--delay", std::to_string(o.delayMs),
        "--frames",  std::to_string(o.frames)};
    if (!o.pingDelay.empty()) args.insert(args.end(), {"--ping-delay", o.pingDelay});
    if (!o.pingLoss.empty()) args.insert(args.end(), {"--ping-loss", o.pingLoss});
    args.insert(args.end(), o.peerArgs.begin(), o.peerArgs.end());
    if (!peer.Start(PeerScriptPath(), args, result.error)) return result;
    result.started = true;
    result.relayPorts = peer.RelayPorts();

    // Set after Start, which is when the center's port is known, and before the client threads
    // that read these values exist.
    Config::PROJECT_ID = 1;
    Config::CENTER_SERVER_IP = "localhost";  // a host name, resolved by the client
    Config::CENTER_SERVER_PORT = peer.CenterPort();
    Config::NEED_PING_TEST = o.pingTest;
    Config::ENABLE_DEBUG = false;
    Config::MIN_FRAME_BUFFER_SIZE = 1;
    Config::FRAME_RATE = 30;
    Config::ENABLE_BUFFERING = true;
    Config::SERVER_TIMEOUT_MS = o.serverTimeoutMs;

    const fs::path folder = fs::temp_directory_path() / ("naval-relay-harness-" + std::to_string(getpid()) +
                                                         "-" + std::to_string(o.seed));
    std::error_code ec;
    // Runs with the same seed in one process share this folder, as the loss levels of the harness
    // do, so each begins by emptying it.
    fs::remove_all(folder, ec);
    const uint32_t room = 40'000 + static_cast<uint32_t>(o.seed);
    std::vector<uint32_t> ids;
    for (int i = 0; i < o.clients; ++i) ids.push_back(static_cast<uint32_t>(9000 - 37 * i));

    std::atomic<int64_t> frame0{0};
    std::atomic<bool> watching{true};
    // Polls the peer's lines beside the clients, which use the time for their delays, and ends
    // once it is stored.
    std::thread watcher([&] {
        while (watching.load() && frame0.load() == 0) {
            const auto lines = peer.Lines("FRAME0");
            if (!lines.empty()) frame0.store(std::stoll(lines[0]));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    // Sized before the threads start and never resized, since each thread holds a reference to its
    // element.
    std::vector<ClientRun> runs(static_cast<size_t>(o.clients));
    const double cpuBefore = CpuMs();
    std::vector<std::thread> threads;
    for (int i = 0; i < o.clients; ++i) {
        const std::string dir = (folder / ("client" + std::to_string(i))).string() + "/";
        // The index and folder are copied into the thread, as both are gone or changed by the next
        // turn of the loop.
        threads.emplace_back(
            [&, i, dir] { RunClient(i, o, room, ids, dir, 0, frame0, runs[static_cast<size_t>(i)]); });
    }
    for (auto& t : threads) t.join();
    const double cpuMs = CpuMs() - cpuBefore;
    // Releases the watcher when no FRAME0 line ever came; otherwise its join would wait forever.
    watching.store(false);
    watcher.join();
    // Stops the peer before its statistics are read, because Stats and Stat take no lock and need
    // the reader to have ended.
    peer.Stop();
    fs::remove_all(folder, ec);

    result.peerStats = peer.Stats();
    result.resendRequests = peer.Stat("resend_requests");
    result.maxRangesPerRequest = peer.Stat("resend_ranges_max");
    result.eventsTaken = peer.Stat("events");
    const auto selected = peer.Lines("SELECTED");
    if (!selected.empty()) result.selectedRelay = std::stoi(selected[0]);
    // An unreported key gives -1, so this fires only on a count that really arrived.
    if (peer.Stat("bad") > 0) result.error = "the relay received packets it could not read";

    // A start value above real rates for the minimum; it goes back to 0 below when there are no
    // clients.
    result.minFramesPerSecond = 1e9;
    for (auto& run : runs) {
        ClientResult& c = run.result;
        result.inOrder = result.inOrder && c.inOrder;
        result.inputsComplete = result.inputsComplete && c.inputsComplete;
        result.framesResent += c.framesResent;
        result.worstDelayMs = std::max(result.worstDelayMs, c.worstDelayMs);
        result.minFramesPerSecond = std::min(result.minFramesPerSecond, c.framesPerSecond);
        result.eventsSent += c.eventsSent;
        result.eventsInFrames += c.eventsSeen;
        result.inputResends += c.inputResends;
        result.inputsGivenUp += c.inputsGivenUp;
        if (run.frames != runs[0].frames) result.identical = false;
        // Clients that all stopped at the same frame, or received none, would still match each
        // other, so the count is checked as well.
        if (static_cast<int>(run.frames.size()) != o.frames) result.identical = false;
    }
    if (runs.empty()) result.minFramesPerSecond = 0;
    // Every event the relay took in is in the frames, and every event sent was taken in.
    if (result.eventsInFrames != result.eventsTaken || result.eventsInFrames != result.eventsSent)
        result.inputsComplete = false;
    // 150 frames are 5 s or 1/12 minute; 100 ms of CPU for two clients then make 600 ms per client
    // minute.
    const double battleMinutes = o.frames / 30.0 / 60.0;
    if (o.clients > 0 && battleMinutes > 0) result.cpuMsPerClientMinute = cpuMs / o.clients / battleMinutes;
    // Moves the results out, so it has to follow every loop that reads them through `runs`.
    for (auto& run : runs) result.clients.push_back(std::move(run.result));
    return result;
}

}  // namespace naval::relaytest
