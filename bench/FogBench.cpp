// One pass of the fog core on a 256 x 256 grid with 30 revealers of radius 20
// cells scattered over the sea, with their line-of-sight masks recomputed
// every pass (the heroes' and soldiers' mode) against 200 blocking islands,
// and the same with plain discs as the baseline.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/fog/FogCore.h"

namespace naval {
namespace {

void FogPass(benchmark::State& state) {
    const bool lineOfSight = state.range(0) != 0;
    FogSettings s;
    s.worldSize = 256.0f;
    s.cells = 256;
    s.threaded = false;
    FogCore core(s);
    std::vector<uint8_t> blocked(256 * 256, 0);
    for (int i = 0; i < 200; ++i) {
        const int x = (i * 37) % 250 + 2, z = (i * 53) % 250 + 2;
        for (int dz = 0; dz < 3; ++dz)
            for (int dx = 0; dx < 3; ++dx) blocked[static_cast<size_t>(z + dz) * 256 + (x + dx)] = 1;
    }
    core.SetBlockers(std::move(blocked));
    std::vector<FogRevealer*> eyes;
    for (int i = 0; i < 30; ++i) {
        FogRevealer* r = FogCore::CreateRevealer();
        r->isActive = true;
        r->x = static_cast<float>((i * 71) % 240 + 8);
        r->z = static_cast<float>((i * 29) % 240 + 8);
        r->outer = 20.0f;
        r->los = lineOfSight ? FogLineOfSight::EveryUpdate : FogLineOfSight::None;
        eyes.push_back(r);
    }
    for (auto _ : state) {
        for (FogRevealer* r : eyes) r->DropMask();
        core.UpdateNow();
        benchmark::DoNotOptimize(core.Passes());
    }
}
BENCHMARK(FogPass)->Arg(0)->Arg(1)->ArgName("lineOfSight")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
