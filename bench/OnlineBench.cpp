// Online battles of real clients: a room of three headless clients through the test lobby, center
// server and relay (the battle harness), one battle-minute of 1,800 logic frames with every hero
// sailing the wander pattern, at no loss and at 25% loss. The figures are the harness's: each
// client's CPU time over its whole run (start, harbour, battle, back) per battle-minute, and the
// worst delay of a logic frame behind the relay's schedule. The manual time is the harness's wall
// time. NAVAL_BENCH_PROGRAM names another build of the client (a build before a change, side by
// side); by default it is the one built with this benchmark.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace naval {
namespace {

const char* Program() {
    const char* other = std::getenv("NAVAL_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : NAVAL_PROGRAM;
}

// The number after "name=" in the harness's line; negative when missing.
double Field(const std::string& line, const std::string& name) {
    const std::string key = " " + name + "=";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return -1.0;
    return std::strtod(line.c_str() + at + key.size(), nullptr);
}

void BM_OnlineRoomOf3_ClientCpuPerBattleMinute(benchmark::State& state) {
    const double loss = static_cast<double>(state.range(0)) / 100.0;
    const std::string command = std::string(NAVAL_SOURCE_DIR) + "/tools/battle-harness/battle_harness.py --naval '" +
                                Program() + "' --data '" + NAVAL_SOURCE_DIR + "/data' --clients 3 " +
                                "--battle-frames 1800 --loss " + std::to_string(loss) + " 2>&1";
    double cpu = 0.0, delay = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) {
            state.SkipWithError("the harness did not start");
            break;
        }
        std::string line, summary;
        char chunk[4096];
        while (std::fgets(chunk, sizeof chunk, out) != nullptr) {
            line += chunk;
            if (line.empty() || line.back() != '\n') continue;
            if (line.starts_with("clients=")) summary = line;
            line.clear();
        }
        const int status = pclose(out);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (status != 0 || summary.find(" identical=yes ") == std::string::npos) {
            state.SkipWithError(("the room failed: " + summary).c_str());
            break;
        }
        cpu += Field(summary, "cpu_ms_per_client_minute");
        delay = std::max(delay, Field(summary, "worst_frame_delay_ms"));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_client_minute"] = n > 0 ? cpu / n : 0.0;
    state.counters["worst_frame_delay_ms"] = delay;
}
BENCHMARK(BM_OnlineRoomOf3_ClientCpuPerBattleMinute)
    ->Arg(0)
    ->Arg(25)
    ->ArgName("loss_percent")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace naval
