/*
 * Times the decoding of action and buff config files from the source tree, with a plain memory
 * copy of the action files as the floor. Every benchmark loads its input before its timed loop, so
 * disk access stays out of the figures, and reports throughput from the sizes it loaded. The full
 * decode, the graph-only read and the copy run over the same set of files, so their byte rates can
 * be compared directly.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/actions/ActionManager.h"
#include "battle/attributes/buffs/BuffTableLoader.h"
#include "platform/nrbf/NrbfReader.h"

namespace naval {
namespace {

std::vector<uint8_t> ConfigFile(const std::string& name) {
    std::ifstream in(std::string(NAVAL_SOURCE_DIR) + "/data/ActionConfig/" + name + ".bytes",
                     std::ios::binary);
    // A file that can't be opened gives an empty vector, not an error: the stream iterator is then
    // at its end from the start.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::vector<uint8_t>> PreloadSet() {
    std::vector<std::vector<uint8_t>> files;
    for (int32_t id : ActionManager::actionIds) files.push_back(ConfigFile("Action_" + std::to_string(id)));
    return files;
}

int64_t TotalBytes(const std::vector<std::vector<uint8_t>>& files) {
    int64_t n = 0;
    for (const auto& f : files) n += static_cast<int64_t>(f.size());
    return n;
}

// The 17 preloaded action files into records, as the first battle scene does.
void BM_ActionConfigDecodePreloadSet(benchmark::State& state) {
    const auto files = PreloadSet();
    for (auto _ : state) {
        for (const auto& bytes : files) {
            std::string error;
            auto info = ActionManager::Decode(bytes, error);
            // SkipWithError ends the outer loop at its next check, but the remaining files of this
            // pass are still decoded.
            if (!info) state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(info);
        }
    }
    // The library wants the total over the whole run, so the size of one pass is multiplied by the
    // iterations.
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_ActionConfigDecodePreloadSet)->Unit(benchmark::kMillisecond);

// The same files through the reader only (the object graph, no records).
void BM_ActionConfigGraphOnlyPreloadSet(benchmark::State& state) {
    const auto files = PreloadSet();
    for (auto _ : state) {
        for (const auto& bytes : files) {
            nrbf::ReadResult result = nrbf::NrbfReader::Read(bytes);
            // The result is destroyed at the end of this inner body, so freeing it is part of the
            // measured time.
            benchmark::DoNotOptimize(result.graph);
        }
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_ActionConfigGraphOnlyPreloadSet)->Unit(benchmark::kMillisecond);

void BM_ActionConfigDecodeBuffTable(benchmark::State& state) {
    const std::vector<uint8_t> bytes = ConfigFile("BuffTable");
    for (auto _ : state) {
        std::string error;
        auto table = BuffTableLoader::Decode(bytes, error);
        if (!table) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(table);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ActionConfigDecodeBuffTable)->Unit(benchmark::kMicrosecond);

// Baseline: a plain copy of the preload set's bytes.
void BM_ActionConfigBaselineCopy(benchmark::State& state) {
    const auto files = PreloadSet();
    // Sized once, outside the loop, to the sum of all files. Files of 100 and 50 bytes land at
    // offsets 0 and 100 and fill the 150 bytes exactly.
    std::vector<uint8_t> copy(static_cast<size_t>(TotalBytes(files)));
    for (auto _ : state) {
        size_t at = 0;
        for (const auto& f : files) {
            std::memcpy(copy.data() + at, f.data(), f.size());
            at += f.size();
        }
        benchmark::DoNotOptimize(copy.data());
        // Makes the compiler treat the copied bytes as read, so the memcpy calls can't be dropped
        // as dead stores.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * TotalBytes(files));
}
BENCHMARK(BM_ActionConfigBaselineCopy);

}  // namespace
}  // namespace naval
