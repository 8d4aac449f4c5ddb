// Lobby figures: a request's round trip over loopback through each transport to the
// Python test lobby (median and 99th percentile over 10,000 requests), beside the
// same exchange on a bare socket; and replies parsed per second beside a plain copy.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "lobby/net/LobbyTestPeer.h"
#include "lobby/net/MqttClient.h"
#include "lobby/net/Response.h"
#include "lobby/net/TcpClient.h"
#include "lobby/net/WebSocketClient.h"
#include "lobby/net/messages/LobbyMessages.pb.h"
#include "platform/engine/Debug.h"

namespace naval {
namespace {

using Clock = std::chrono::steady_clock;
// Used both as the fixed iteration count and as the reserved sample count, so storing a sample
// does not reallocate in mid-run.
constexpr int kRequests = 10'000;

// Sorts the caller's samples in place and reads by index: with 10,000 samples the median is
// us[5000] and the 99th percentile us[9900]. Without samples no counters are set.
void Percentiles(benchmark::State& state, std::vector<double>& us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

void RoundTrip(benchmark::State& state, const char* transport) {
    Debug::SetConsoleEcho(false);
    testing::LobbyTestPeer peer(transport);
    if (!peer.ready()) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return has to follow.
        state.SkipWithError("test lobby did not start");
        return;
    }
    // Copied into a string so that the comparisons below look at the text and not at pointers.
    // Whatever is neither tcp nor ws gets the MQTT client.
    const std::string t = transport;
    std::unique_ptr<BaseClient> client;
    if (t == "tcp")
        client = std::make_unique<TcpClient>();
    else if (t == "ws")
        client = std::make_unique<WebSocketClient>();
    else
        client = std::make_unique<MqttClient>("bench-" + std::to_string(::getpid()));
    client->StartServer("127.0.0.1", peer.port(), EProcessor::Protobuf);
    // The connection may open only after StartServer has returned, so this polls up to 2000 times
    // with sleeps of at least 1 ms, roughly two seconds, before giving up.
    for (int i = 0; i < 2000 && !client->IsSocketOpen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!client->IsSocketOpen()) {
        state.SkipWithError("no connection");
        return;
    }
    std::vector<double> us;
    us.reserve(kRequests);
    const lobby::ExitMatchReq request;
    for (auto _ : state) {
        // One request is in flight at a time. The callback refers to this local, which is valid
        // because the iteration cannot end before the answer has set it.
        bool answered = false;
        const auto start = Clock::now();
        // The clock covers the client's own work as well as the network. The loop that follows
        // pumps the message queue without sleeping, so no sleep interval is added to the sample.
        client->Execute(request, [&](const Response&) { answered = true; });
        while (!answered) client->UpdateMessageQueue();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Percentiles(state, us);
    // The client is closed while the peer is still running; the peer is declared first and is
    // therefore destroyed last.
    client->Close();
}

// The same 12-byte request and 16-byte reply on a blocking socket: the server's own share.
void BareTcpRoundTrip(benchmark::State& state) {
    testing::LobbyTestPeer peer("tcp");
    if (!peer.ready()) {
        state.SkipWithError("test lobby did not start");
        return;
    }
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(peer.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // Without TCP_NODELAY the kernel may hold back a small write while earlier data is
    // unacknowledged, and that delay would end up in the samples.
    const int one = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::vector<double> us;
    us.reserve(kRequests);
    std::int32_t id = 1'000'000;
    for (auto _ : state) {
        // Eight bytes are the same for each request; the copy below fills the last four with the
        // id in host byte order, and the id goes up by one each time.
        std::uint8_t out[12] = {8, 0, 0, 0, 0x4A, 0x01, 0, 0};
        std::memcpy(out + 8, &id, 4);
        ++id;
        std::uint8_t in[16];
        // The request is ready before the clock starts, so a sample holds just the send and the
        // receive. MSG_WAITALL makes recv wait for the full 16 bytes even when the reply arrives
        // in pieces.
        const auto start = Clock::now();
        ::send(s, out, sizeof out, 0);
        ::recv(s, in, sizeof in, MSG_WAITALL);
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    Percentiles(state, us);
    ::close(s);
}

// The fixed iteration count keeps the framework from calling the function several times to find
// one, which would start a new peer each time. Real time is used because waiting for a reply takes
// little CPU time.
BENCHMARK_CAPTURE(RoundTrip, tcp, "tcp")->Iterations(kRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(RoundTrip, ws, "ws")->Iterations(kRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(RoundTrip, mqtt, "mqtt")
    ->Iterations(kRequests)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BareTcpRoundTrip)->Iterations(kRequests)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Builds a 12-byte header and the body: message id at offset 0, sequence id at 4, both in host
// byte order, and zeros at 8 to 11 from the vector's fill. A 20-byte body gives a 32-byte frame.
std::vector<std::uint8_t> Frame(std::int32_t messageId, std::int32_t sequenceId, const std::string& body) {
    std::vector<std::uint8_t> frame(12 + body.size(), 0);
    std::memcpy(frame.data(), &messageId, 4);
    std::memcpy(frame.data() + 4, &sequenceId, 4);
    std::memcpy(frame.data() + 12, body.data(), body.size());
    return frame;
}

// The largest reply the harbour reads: the tavern data with a full line-up.
std::vector<std::uint8_t> CrewDataFrame() {
    lobby::CrewDataRes data;
    for (int g = 1; g <= 3; ++g) {
        auto* group = data.add_groups();
        group->set_key(std::to_string(g));
        // Group 2 holds 20 to 24, five values like the others.
        for (int i = 0; i < 5; ++i) group->add_value(g * 10 + i);
    }
    // Gives the strings 1:0, 2:100 and 3:200.
    for (int i = 0; i < 3; ++i) data.add_totalattr(std::to_string(i + 1) + ":" + std::to_string(100 * i));
    for (int i = 0; i < 15; ++i) {
        auto* c = data.add_allcrews();
        c->set_id(i);
        c->set_roleid(300 + i);
        c->set_duty(i % 4);
        c->set_quality(1 + i % 5);
        c->set_price(50);
        c->set_maj("1:10");
        c->set_min("3:20|5:7");
    }
    // Indexing the map field creates the missing entry, so this adds keys 1 to 3 with prices 50,
    // 100 and 150.
    for (int i = 1; i <= 3; ++i) (*data.mutable_taverncrews())[std::to_string(i)].set_price(50 * i);
    data.set_nextcost(20);
    return Frame(0, 1'000'000, data.SerializeAsString());
}

void ParseCrewDataReply(benchmark::State& state) {
    const auto frame = CrewDataFrame();
    // One Response serves all iterations. SetData runs before each Parse, so both are in the
    // measured time.
    Response r;
    for (auto _ : state) {
        r.SetData(frame, EProcessor::Protobuf);
        benchmark::DoNotOptimize(r.Parse<lobby::CrewDataRes>());
    }
    state.SetItemsProcessed(state.iterations());
    // The byte count includes the 12-byte header, as in CopyCrewDataReply, so the two byte rates
    // compare directly.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(ParseCrewDataReply);

void ParseChatPush(benchmark::State& state) {
    lobby::ReceiveChatRes chat;
    chat.set_roomname("WorldChannel");
    chat.set_content("ahoy there, captain");
    chat.set_accountid("123");
    chat.set_rolename("Bosun");
    // The push is serialized once before the loop; only taking in the frame and parsing it are
    // timed.
    const auto frame = Frame(506, 1, chat.SerializeAsString());
    Response r;
    for (auto _ : state) {
        r.SetData(frame, EProcessor::Protobuf);
        benchmark::DoNotOptimize(r.Parse<lobby::ReceiveChatRes>());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ParseChatPush);

// Baseline: copying the tavern reply's bytes once, as the transport does.
void CopyCrewDataReply(benchmark::State& state) {
    const auto frame = CrewDataFrame();
    // Sized in advance so that the loop measures the copy without an allocation.
    std::vector<std::uint8_t> copy(frame.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), frame.data(), frame.size());
        benchmark::DoNotOptimize(copy.data());
        // Together with DoNotOptimize on the pointer, this makes the compiler treat the written
        // bytes as read, so it cannot drop the repeated copies.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(CopyCrewDataReply);

}  // namespace
}  // namespace naval
