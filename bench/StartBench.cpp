// Start-up of the client: from the program's start to its first logic frame, a headless local
// battle of war level 1 that stops after that frame (so its own teardown is inside too), on the
// wall clock and in the process's CPU time. Each iteration starts the program afresh, with a
// writable data folder of its own. Beside it, the dynamic loader's part: the same program
// asked only for its help text. NAVAL_BENCH_PROGRAM names another build of the client to start
// (a build before a change, side by side); by default it is the one built with this benchmark.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace naval {
namespace {

struct Run {
    bool ok = false;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
};

const char* Program() {
    const char* other = std::getenv("NAVAL_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : NAVAL_PROGRAM;
}

// Runs the program with `args`, its output to /dev/null.
Run RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Program()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, Program(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args) {
    double cpu = 0.0;
    for (auto _ : state) {
        const Run r = RunProgram(args);
        if (!r.ok) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        cpu += r.cpuSeconds;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3 / static_cast<double>(state.iterations()));
}

void BM_StartToFirstLogicFrame(benchmark::State& state) {
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("naval-start-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dataDir);
    Measure(state, {"--headless", "--local-battle", "1", "--frames", "1", "--data",
                    std::string(NAVAL_SOURCE_DIR) + "/data", "--data-dir", dataDir.string()});
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}
BENCHMARK(BM_StartToFirstLogicFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartHelpOnly_Baseline(benchmark::State& state) {
    Measure(state, {"--help"});
}
BENCHMARK(BM_StartHelpOnly_Baseline)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace naval
