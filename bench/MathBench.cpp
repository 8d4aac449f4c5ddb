#include <benchmark/benchmark.h>

#include "math/FInt.h"

namespace naval {
namespace {

void BM_FIntMul(benchmark::State& state) {
    FInt a = FInt::FromRaw(5000000000LL), b = FInt::FromRaw(4300000000LL);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a = a * b);
    }
}
BENCHMARK(BM_FIntMul);

}  // namespace
}  // namespace naval
