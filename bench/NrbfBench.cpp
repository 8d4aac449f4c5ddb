/*
 * Measures how fast NrbfReader::Read turns serialized bytes into an object graph, beside a plain
 * memory copy as the lower bound. Each case loads its sample before the timed loop, so file access
 * stays out of the figure, then processes the same buffer on every iteration. All cases report
 * bytes processed, which makes their throughputs comparable.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"

namespace naval {
namespace {

// Reads the whole file unchanged, in binary mode. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> Sample(const char* name) {
    std::string path = std::string(NAVAL_SOURCE_DIR) + "/src/platform/nrbf/testdata/" + name;
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decoding a 300 KB stream of 5,000 small records (15,000 class records, 5,000 strings).
void BM_NrbfDecodeLarge(benchmark::State& state) {
    std::vector<uint8_t> bytes = Sample("large.bin");
    for (auto _ : state) {
        nrbf::ReadResult result = nrbf::NrbfReader::Read(bytes);
        // A failed decode is reported as an error, so its time is not taken for a result.
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.graph);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfDecodeLarge)->Unit(benchmark::kMillisecond);

// Mixed sample with every record kind.
void BM_NrbfDecodeHolder(benchmark::State& state) {
    std::vector<uint8_t> bytes = Sample("holder.bin");
    for (auto _ : state) {
        nrbf::ReadResult result = nrbf::NrbfReader::Read(bytes);
        benchmark::DoNotOptimize(result.graph);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfDecodeHolder);

// Baseline: a plain copy of the same bytes.
void BM_NrbfBaselineCopy(benchmark::State& state) {
    std::vector<uint8_t> bytes = Sample("large.bin");
    // Sized before the loop, so allocation is not timed.
    std::vector<uint8_t> copy(bytes.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NrbfBaselineCopy);

}  // namespace
}  // namespace naval
