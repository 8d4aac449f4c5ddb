// Asset lookup figures: a built-in hit, a hit in a cached archive, and a first
// open that reads an archive and its two dependencies; each with a baseline.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/AssetPacker.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;

// A packed tree (three archives, "ships" depending on "common" and "fx") and a
// built-in resource folder, made once per process.
struct Fixture {
    fs::path root;
    std::unique_ptr<naval::Engine> engine;
    // Holds the paths of all packed archives, not just the one for "ships": opening "ships" needs
    // the other two as well.
    std::vector<fs::path> shipFiles;

    Fixture() {
        // The random suffix keeps benchmark processes running side by side out of each other's
        // tree, which the destructor deletes.
        root = fs::temp_directory_path() / ("naval-bench-" + std::to_string(std::random_device{}()));
        auto write = [&](const std::string& rel, const std::string& text) {
            fs::create_directories((root / rel).parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before Pack reads the folder.
            std::ofstream(root / rel, std::ios::binary) << text;
        };
        const std::string table(64 * 1024, 'x');
        write("in/common/Tex/Sea.txt", table);
        write("in/fx/Effects/Splash.txt", table);
        write("in/ships/Model/Sloop.txt", table);
        write("in/ships/.deps", "common\nfx\n");
        write("builtin/TxtTable/Unit.txt", table);
        const auto packed = naval::AssetPacker::Pack(root / "in", root / "srv");
        // Without the packed tree no figure here would mean anything, so the process stops.
        if (!packed.ok) std::abort();
        for (const auto& [folder, file] : packed.archives) shipFiles.push_back(root / "srv/Android" / file);
        naval::Debug::SetConsoleEcho(false);
        engine = std::make_unique<naval::Engine>(naval::EngineConfig{root / "builtin", {}, nullptr});
        // path::string() adds no trailing separator, so it is appended by hand.
        naval::AssetBundleUpdate::LocalABPath = (root / "srv/Android").string() + "/";
        auto manifest = naval::AssetArchive::OpenFile(root / "srv/Android/Android");
        naval::AssetBundleUpdate::curConfig = naval::AssetBundleManifest::FromArchive(*manifest);
        std::ifstream in(root / "srv/Android/PathData.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<naval::AssetPathData> list;
        naval::AssetPathData::ParseList(ss.str(), list);
        // Fills the path-to-hash table from the packer's own listing, so that GetAsset can be
        // asked for packed assets by path.
        for (const auto& e : list) naval::AssetBundleUpdate::_assetNames[e.Path] = e.Hash;
    }
    // Order matters: the asset store is reset while the engine still exists, and the files go
    // last, once neither is using them. The error_code overload keeps a failed removal from
    // throwing out of a destructor.
    ~Fixture() {
        naval::AssetBundleUpdate::ResetStore();
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Fixture& F() {
    // Built on the first call and shared by the benchmarks, which is why each calls F() before its
    // loop: packing and engine start-up then stay outside the timing.
    static Fixture f;
    return f;
}

void BM_GetAsset_BuiltInHit(benchmark::State& state) {
    F();
    for (auto _ : state) benchmark::DoNotOptimize(naval::AssetBundleUpdate::GetAsset("TxtTable/Unit"));
}
BENCHMARK(BM_GetAsset_BuiltInHit);

void BM_GetAsset_CachedArchiveHit(benchmark::State& state) {
    F();
    // Does two jobs: it proves the asset can be found, and it loads the archives so that the loop
    // below sees only cached hits.
    if (!naval::AssetBundleUpdate::GetAsset("Model/Sloop")) state.SkipWithError("no asset");
    for (auto _ : state) benchmark::DoNotOptimize(naval::AssetBundleUpdate::GetAsset("Model/Sloop"));
}
BENCHMARK(BM_GetAsset_CachedArchiveHit);

// Baseline for both hits: one lookup in a string-keyed map of the same size.
void BM_Baseline_MapLookup(benchmark::State& state) {
    std::map<std::string, std::string> m = {{"Model/Sloop", "a"}, {"Tex/Sea", "b"}, {"Effects/Splash", "c"}};
    // The map is keyed by std::string, so each lookup also builds a temporary string from the
    // literal, and that is part of the baseline.
    for (auto _ : state) benchmark::DoNotOptimize(m.find("Model/Sloop"));
}
BENCHMARK(BM_Baseline_MapLookup);

void BM_GetAsset_FirstOpenWithTwoDependencies(benchmark::State& state) {
    F();
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the archives opened by the previous iteration, so that the next GetAsset has to
        // open them again. The clearing is done with the clock paused, because freeing them isn't
        // part of a first open.
        naval::AssetBundleUpdate::memoryList.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(naval::AssetBundleUpdate::GetAsset("Model/Sloop"));
    }
}
BENCHMARK(BM_GetAsset_FirstOpenWithTwoDependencies)->Unit(benchmark::kMicrosecond);

// Baseline for the first open: reading the three archive files' bytes.
void BM_Baseline_ReadThreeArchiveFiles(benchmark::State& state) {
    const auto files = F().shipFiles;
    for (auto _ : state) {
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            // str() returns a copy, so the baseline covers opening each file, reading it into the
            // stream's buffer and copying it out once.
            benchmark::DoNotOptimize(ss.str());
        }
    }
}
BENCHMARK(BM_Baseline_ReadThreeArchiveFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
