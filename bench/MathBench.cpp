// FInt and vector operations beside the same operation on double. Each case
// runs over 1024 independent operand pairs so both sides are measured at
// throughput, not at the latency of one dependent chain.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {
namespace {

// Every operand column and output vector holds this many entries, and one benchmark iteration
// performs this many operations. It is also the chain length in RunChain, so changing it changes
// how far those products drift.
constexpr int kN = 1024;

// Index i means the same draw in every column: a[i] and b[i] are da[i] and db[i] converted, va[i]
// is (dvx[i], dvy[i]) and vb[i] is (dwx[i], dwy[i]). Keep the pushes in step, or the FInt and
// double cases stop working on the same inputs.
struct Operands {
    std::vector<FInt> a, b;
    std::vector<double> da, db;
    std::vector<Vector2d> va, vb;
    std::vector<double> dvx, dvy, dwx, dwy;

    Operands() {
        // The fixed seed repeats the same operands on every run, so timings can be compared. The
        // order of the draws below is part of that sequence.
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> u(-1000.0, 1000.0);
        for (int i = 0; i < kN; ++i) {
            double x = u(rng), y = u(rng);
            // y is the divisor in the division cases. A draw of 0.004 becomes 0.5, while 0.01
            // stays, so |x / y| cannot exceed about 100,000.
            if (std::abs(y) < 0.01) y = 0.5;
            a.push_back(FInt::FromDouble(x));
            b.push_back(FInt::FromDouble(y));
            da.push_back(x);
            db.push_back(y);
            const double px = u(rng), py = u(rng), qx = u(rng), qy = u(rng);
            va.emplace_back(FInt::FromDouble(px), FInt::FromDouble(py));
            vb.emplace_back(FInt::FromDouble(qx), FInt::FromDouble(qy));
            dvx.push_back(px);
            dvy.push_back(py);
            dwx.push_back(qx);
            dwy.push_back(qy);
        }
    }
};

// Built on the first call and shared read-only afterwards. Callers fetch it before their timed
// loop, which keeps the random generation out of the measurement.
const Operands& Ops() {
    static const Operands ops;
    return ops;
}

// The operation is a template parameter, so the compiler can inline the lambda into the loop
// instead of calling through a pointer. Unary cases ignore the second operand.
template <typename Op>
void RunFInt(benchmark::State& state, Op op) {
    const Operands& o = Ops();
    std::vector<FInt> out(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) out[i] = op(o.a[i], o.b[i]);
        // Exposing the buffer and then clobbering memory forces the stores to happen; without the
        // pair the compiler could drop the whole loop as unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    // The reported time covers a whole pass, so 2,048 ns means 2 ns per operation; the items rate
    // is already per operation.
    state.SetItemsProcessed(state.iterations() * kN);
}

template <typename Op>
void RunDouble(benchmark::State& state, Op op) {
    const Operands& o = Ops();
    std::vector<double> out(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) out[i] = op(o.da[i], o.db[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}

// The same loop kept scalar: FInt has no SIMD form, and battle formulas are
// scalar code, so this is the like-for-like baseline beside the vectorised one.
template <typename Op>
__attribute__((optimize("no-tree-vectorize"))) void RunDoubleScalar(benchmark::State& state, Op op) {
    const Operands& o = Ops();
    std::vector<double> out(kN);
    for (auto _ : state) {
        // Same body as in RunDouble. Only the function's attribute differs, so a gap between the
        // two comes from vectorisation.
        for (int i = 0; i < kN; ++i) out[i] = op(o.da[i], o.db[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}

void BM_DoubleScalar_Mul(benchmark::State& s) {
    RunDoubleScalar(s, [](double x, double y) { return x * y; });
}
void BM_DoubleScalar_Div(benchmark::State& s) {
    RunDoubleScalar(s, [](double x, double y) { return x / y; });
}
BENCHMARK(BM_DoubleScalar_Mul);
BENCHMARK(BM_DoubleScalar_Div);

void BM_FInt_Add(benchmark::State& s) {
    RunFInt(s, [](FInt x, FInt y) { return x + y; });
}
void BM_Double_Add(benchmark::State& s) {
    RunDouble(s, [](double x, double y) { return x + y; });
}
void BM_FInt_Mul(benchmark::State& s) {
    RunFInt(s, [](FInt x, FInt y) { return x * y; });
}
void BM_Double_Mul(benchmark::State& s) {
    RunDouble(s, [](double x, double y) { return x * y; });
}
void BM_FInt_Div(benchmark::State& s) {
    RunFInt(s, [](FInt x, FInt y) { return x / y; });
}
void BM_Double_Div(benchmark::State& s) {
    RunDouble(s, [](double x, double y) { return x / y; });
}
void BM_FInt_Sqrt(benchmark::State& s) {
    // About half of the draws are negative, hence Abs. The double case does the same, so both
    // sides carry that cost.
    RunFInt(s, [](FInt x, FInt) { return FInt::Sqrt(FInt::Abs(x)); });
}
void BM_Double_Sqrt(benchmark::State& s) {
    RunDouble(s, [](double x, double) { return std::sqrt(std::abs(x)); });
}
void BM_FInt_Sin(benchmark::State& s) {
    // Angles reach 1000 radians, about 159 full turns, so reducing the argument to one turn is
    // part of what is timed.
    RunFInt(s, [](FInt x, FInt) { return FInt::Sin(x); });
}
void BM_Double_Sin(benchmark::State& s) {
    RunDouble(s, [](double x, double) { return std::sin(x); });
}
void BM_FInt_Atan2(benchmark::State& s) {
    // The pair's second operand goes in as the first argument, in the same order as in the
    // std::atan2 case; swap both or neither.
    RunFInt(s, [](FInt x, FInt y) { return FInt::Atan2(y, x); });
}
void BM_Double_Atan2(benchmark::State& s) {
    RunDouble(s, [](double x, double y) { return std::atan2(y, x); });
}
BENCHMARK(BM_FInt_Add);
BENCHMARK(BM_Double_Add);
BENCHMARK(BM_FInt_Mul);
BENCHMARK(BM_Double_Mul);
BENCHMARK(BM_FInt_Div);
BENCHMARK(BM_Double_Div);
BENCHMARK(BM_FInt_Sqrt);
BENCHMARK(BM_Double_Sqrt);
BENCHMARK(BM_FInt_Sin);
BENCHMARK(BM_Double_Sin);
BENCHMARK(BM_FInt_Atan2);
BENCHMARK(BM_Double_Atan2);

// Latency: each result feeds the next operation, as in a chain of formula steps.
// The factor is close to 1 so the chain neither overflows nor underflows.
template <typename T, typename Op>
void RunChain(benchmark::State& state, T start, T factor, Op op) {
    T x = start;
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) {
            x = op(x, factor);
            // Passing the factor through an optimisation barrier at each step keeps the compiler
            // from collapsing the chain into one precomputed result.
            benchmark::DoNotOptimize(factor);
        }
        benchmark::DoNotOptimize(x);
        // One pass takes 3 to about 3.32 when multiplying by 1.0001, or to about 2.71 when
        // dividing. Without this reset the drift would compound, reaching about 84,000 after 100
        // multiplying passes.
        x = start;
    }
    state.SetItemsProcessed(state.iterations() * kN);
}
void BM_FInt_MulChain(benchmark::State& s) {
    // T is deduced from both start and factor, so the two must have the same type: FInt(3) here,
    // 3.0 in the double case.
    RunChain(s, FInt(3), FInt::FromDouble(1.0001), [](FInt x, FInt y) { return x * y; });
}
void BM_Double_MulChain(benchmark::State& s) {
    RunChain(s, 3.0, 1.0001, [](double x, double y) { return x * y; });
}
void BM_FInt_DivChain(benchmark::State& s) {
    RunChain(s, FInt(3), FInt::FromDouble(1.0001), [](FInt x, FInt y) { return x / y; });
}
void BM_Double_DivChain(benchmark::State& s) {
    RunChain(s, 3.0, 1.0001, [](double x, double y) { return x / y; });
}
BENCHMARK(BM_FInt_MulChain);
BENCHMARK(BM_Double_MulChain);
BENCHMARK(BM_FInt_DivChain);
BENCHMARK(BM_Double_DivChain);

void BM_Vector2d_Normalize(benchmark::State& state) {
    const Operands& o = Ops();
    std::vector<Vector2d> out(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) out[i] = Vector2d::Normalize(o.va[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_Vector2d_Normalize);

void BM_Double2_Normalize(benchmark::State& state) {
    const Operands& o = Ops();
    std::vector<double> ox(kN), oy(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) {
            // One division and two multiplications replace two divisions: (3, 4) gives f = 0.2 and
            // the result (0.6, 0.8). The length must not be zero.
            const double f = 1.0 / std::sqrt(o.dvx[i] * o.dvx[i] + o.dvy[i] * o.dvy[i]);
            ox[i] = o.dvx[i] * f;
            oy[i] = o.dvy[i] * f;
        }
        // Each output array has to be exposed separately, or the stores to the other could be
        // removed.
        benchmark::DoNotOptimize(ox.data());
        benchmark::DoNotOptimize(oy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_Double2_Normalize);

void BM_Vector2d_Distance(benchmark::State& state) {
    const Operands& o = Ops();
    std::vector<FInt> out(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) out[i] = Vector2d::Distance(o.va[i], o.vb[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_Vector2d_Distance);

void BM_Double2_Distance(benchmark::State& state) {
    const Operands& o = Ops();
    std::vector<double> out(kN);
    for (auto _ : state) {
        for (int i = 0; i < kN; ++i) {
            const double dx = o.dvx[i] - o.dwx[i], dy = o.dvy[i] - o.dwy[i];
            out[i] = std::sqrt(dx * dx + dy * dy);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kN);
}
BENCHMARK(BM_Double2_Distance);

// The seed, the byte order and the table length all feed the pinned values compared in
// BM_FInt_BuildTables; changing one of them means pinning new hashes.
uint64_t TableHash(const int64_t* table) {
    uint64_t h = 1469598103934665603ULL;
    for (int i = 0; i < FInt::LUT_SIZE; ++i)
        for (int b = 0; b < 8; ++b) {
            // Bytes are taken lowest first by shifting, so the result does not depend on the
            // machine's endianness. An entry of 0x0102 feeds 0x02, 0x01 and then six zero bytes.
            h ^= (static_cast<uint64_t>(table[i]) >> (8 * b)) & 0xFF;
            h *= 1099511628211ULL;
        }
    return h;
}

// What the first use of the trigonometry pays: the three 205,887-entry tables, built in integers.
// The tables built must be the pinned ones (FNV-1a of each, as the tables' test pins them).
void BM_FInt_BuildTables(benchmark::State& state) {
    // Allocated once, about 1.6 MB per table, so the loop times only the building; every iteration
    // overwrites the same arrays.
    auto sinLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto acosLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto tanLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    for (auto _ : state) {
        FInt::BuildLuts(sinLut.get(), acosLut.get(), tanLut.get());
        benchmark::DoNotOptimize(sinLut.get());
        benchmark::ClobberMemory();
    }
    // Hashing runs after the timed loop, on the tables of the last iteration. A mismatch reports
    // an error for the case.
    if (TableHash(sinLut.get()) != 5812016330618551003ULL ||
        TableHash(acosLut.get()) != 3168102037519779055ULL ||
        TableHash(tanLut.get()) != 6041819200558758569ULL)
        state.SkipWithError("the tables differ from their pinned hashes");
}
BENCHMARK(BM_FInt_BuildTables)->Unit(benchmark::kMillisecond);

// Baseline: the same tables from the C library's sin, tan and acos (same bits with glibc, which
// rounds these arguments correctly; not with every C library).
void BM_FInt_BuildTablesLibm(benchmark::State& state) {
    auto sinLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto acosLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    auto tanLut = std::make_unique<int64_t[]>(FInt::LUT_SIZE);
    for (auto _ : state) {
        for (int i = 0; i < FInt::LUT_SIZE; ++i) {
            // Maps 0..205886 onto 0..π/2, so entry 102943 is π/4. Keep the order of the
            // operations, since regrouping them can change the last bits.
            const double angle = ((static_cast<double>(i) * 3.141592653589793) * 0.5) / 205886.0;
            // Values are scaled by 2^32 and truncated toward zero: sin(π/4) is stored as
            // 3037000499.
            sinLut[i] = static_cast<int64_t>(std::sin(angle) * 4294967296.0);
            // At π/2 the double tangent is finite but huge, and scaled it would not fit in
            // int64_t, so the last entry is set directly. The entry before it, about 131,071
            // before scaling, fits.
            tanLut[i] = i == FInt::LUT_SIZE - 1 ? FInt::MAX_VALUE
                                                : static_cast<int64_t>(std::tan(angle) * 4294967296.0);
            // The quotient is rounded to float before it is widened for acos, and that rounding
            // shapes the stored bits. Entry 0 gives π/2, the last entry 0.
            const float q = static_cast<float>(i) / static_cast<float>(FInt::LUT_SIZE - 1);
            acosLut[i] = static_cast<int64_t>(std::acos(static_cast<double>(q)) * 4294967296.0);
        }
        benchmark::DoNotOptimize(sinLut.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FInt_BuildTablesLibm)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace naval
