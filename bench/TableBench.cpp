// Cold parse of the data tables. Tables parse once per process on the first
// `Instance` request, possibly inside a battle step, so these figures say how
// long that first request takes. The baseline beside each figure only splits
// the same text into lines and cells, the floor any parser pays.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/tables/AllTables.h"
#include "foundation/tables/TableParser.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace naval {
namespace {

const std::filesystem::path kData = std::filesystem::path(NAVAL_SOURCE_DIR) / "data";

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string TableText(std::string_view name) {
    return ReadFile(kData / "TxtTable" / (std::string(name) + ".txt"));
}

// The first map of the grid table: its caption and name lines and 10,240 rows.
const std::string& MapText() {
    static const std::string text = [] {
        const std::string all = TableText("Scenes/MapInfoTable");
        std::size_t pos = 0;
        for (int line = 0; line < 2 + 10240; ++line) pos = all.find('\n', pos) + 1;
        return all.substr(0, pos);
    }();
    return text;
}

// Splits into lines and cells and touches every cell: the work below parsing.
std::size_t SplitOnly(std::string_view text) {
    std::size_t cells = 0;
    std::vector<std::string_view> buffer;
    for (std::string_view line : TableParser::SplitLines(text)) {
        TableParser::SplitCells(line, buffer);
        for (std::string_view c : buffer) cells += c.size();
    }
    return cells;
}

template <class Mgr>
std::size_t Build(const std::string& text) {
    Mgr m(TableParser::ParseText<typename Mgr::ItemType>(Mgr::ItemType::kTable, text));
    return m.ItemCount();
}

template <class... Mgr>
struct AllTablesOf {
    std::vector<std::string> texts = {TableText(Mgr::ItemType::kTable)...};
    std::size_t Parse() const {
        std::size_t i = 0, rows = 0;
        ((rows += Build<Mgr>(texts[i++])), ...);
        return rows;
    }
};
using AllTables =
    AllTablesOf<ItemBaseConfigManager, AttribIndexManager, BuildingManager, BuildingUpgradeManager,
                CreatTeamTableMgr, DockBaseConfigManager, DropBoxBuffManager, DrunkerySailorConfigManager,
                EffectTableMgr, FormationTableMgr, FullAttributeManager, GameMusicTableMgr,
                GameSceneLoadConfigManager, GlobalConfigTableManager, ModelTableMgr, MonsterRefreshTableMgr,
                NarratorTableMgr, NoviceGuideTable, OccupyFunctionTableMgr, OccupyPointTableMgr,
                RecommendedSchemeTableMgr, RoleExpConfigManager, RoleNameTableManager, SampleTableManager,
                MapInfoTableMgr, SkillShakeManager, ShakeManager, SkillBaseManager, SkillLevelManager,
                SkillStageManager, TeamTableMgr, TeamCreatePointMgr, TipsTableMgr, UnitBaseManager,
                UnitCurrencyConfigManager, UnitSkillManager, WarLevelMgr, WildMonsterTableMgr>;

void BM_ParseAllTables(benchmark::State& state) {
    const AllTables all;
    Debug::SetConsoleEcho(false);
    for (auto _ : state) benchmark::DoNotOptimize(all.Parse());
    Debug::SetConsoleEcho(true);
    std::size_t bytes = 0;
    for (const auto& t : all.texts) bytes += t.size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseAllTables)->Unit(benchmark::kMillisecond);

void BM_SplitAllTables_Baseline(benchmark::State& state) {
    const AllTables all;
    for (auto _ : state)
        for (const auto& t : all.texts) benchmark::DoNotOptimize(SplitOnly(t));
}
BENCHMARK(BM_SplitAllTables_Baseline)->Unit(benchmark::kMillisecond);

void BM_ParseMapTable10240(benchmark::State& state) {
    const std::string& text = MapText();
    for (auto _ : state) benchmark::DoNotOptimize(Build<MapInfoTableMgr>(text));
    state.SetItemsProcessed(state.iterations() * 10240);
}
BENCHMARK(BM_ParseMapTable10240)->Unit(benchmark::kMillisecond);

void BM_SplitMapTable10240_Baseline(benchmark::State& state) {
    const std::string& text = MapText();
    for (auto _ : state) benchmark::DoNotOptimize(SplitOnly(text));
    state.SetItemsProcessed(state.iterations() * 10240);
}
BENCHMARK(BM_SplitMapTable10240_Baseline)->Unit(benchmark::kMillisecond);

// What a first `Instance` request costs: reading the file from the built-in
// resource folder of a fresh engine, parsing and indexing. UnitBase is a
// typical small table; the grid table (both maps, 20,480 rows) the largest.
template <class Mgr>
void BM_FirstInstance(benchmark::State& state) {
    for (auto _ : state) {
        Engine engine(EngineConfig{kData, {}, nullptr});
        Mgr m;
        benchmark::DoNotOptimize(m.ItemCount());
    }
}
BENCHMARK_TEMPLATE(BM_FirstInstance, UnitBaseManager)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FirstInstance, MapInfoTableMgr)->Unit(benchmark::kMillisecond);

// Baseline of the first request: reading the grid table file alone.
void BM_ReadMapFile_Baseline(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TableText("Scenes/MapInfoTable").size());
}
BENCHMARK(BM_ReadMapFile_Baseline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace naval
