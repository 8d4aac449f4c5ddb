// Every log message passes through LogText::Escape on its way to the console, the
// log file and the callbacks. The figures: a clean line of mixed ASCII and Chinese
// (the common case, checked and copied once), a line that needs escaping, and a
// plain copy of the same line as the baseline.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/LogText.h"

namespace naval {
namespace {

const std::string kClean =
    "Table SkillStage row 42 column 7 (ReleaseInfo): \"技能释放\" does not convert to Int32; "
    "the field keeps its default";
const std::string kDirty = kClean + std::string("\0\x1b[2J\xff", 6);

void BM_EscapeCleanLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LogText::Escape(kClean));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kClean.size()));
}
BENCHMARK(BM_EscapeCleanLine);

void BM_EscapeDirtyLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LogText::Escape(kDirty));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDirty.size()));
}
BENCHMARK(BM_EscapeDirtyLine);

void BM_CopyLineBaseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(std::string(kClean));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kClean.size()));
}
BENCHMARK(BM_CopyLineBaseline);

}  // namespace
}  // namespace naval
