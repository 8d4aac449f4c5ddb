// Hits on battle units of the sample game: 50 live hit volumes checked
// against 60 roles in one frame (the shape tests, the hit reactions and the
// volumes' upkeep; BM_HitFrameRectangle is the bare shape-test cost beside it),
// 200 damage computations in one frame, and one target search (type pass and
// circle) over 60 roles. Each reports its heap allocations per frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/common/Global.h"
#include "foundation/tables/SkillRecords.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Battle lays the roles out in rows of ten, so 60 gives six full rows. Another count also changes
// how many heroes and soldiers the benchmarks below find.
constexpr int kRoles = 60;
constexpr int kVolumes = 50;
constexpr int kComputations = 200;

// 60 roles on a 10 x 6 grid, 3 world units apart: red and blue heroes and soldiers.
struct Battle {
    // Declared ahead of the world, so it is constructed before it, destroyed after it, and spans
    // the world's whole life.
    testing::LogCapture quiet;
    testing::UnitWorld world{7};
    // Both lists hold the addresses of roles that AddRole returned by reference. The world is
    // declared earlier and so outlives them; a hero stands in both lists.
    std::vector<testing::FakeUnitRole*> heroes;
    std::vector<testing::FakeUnitRole*> all;

    Battle() {
        for (int i = 0; i < kRoles; ++i) {
            // The column is the index modulo ten and the row is the index divided by ten: role 37
            // stands at (21, 9).
            const Vector2d at{FInt(i % 10) * FInt(3), FInt(i / 10) * FInt(3)};
            // Even indices are red and odd ones blue. A multiple of six is even, so the ten heroes
            // are all red, and the 50 soldiers split into 20 red and 30 blue.
            const WarRoleOwn own = i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam;
            // Hero ids cycle through 1001 to 1005: role 24 gets 1001 + 4 = 1005 and role 30 starts
            // again at 1001.
            testing::FakeUnitRole* r = i % 6 == 0
                                           ? &world.AddRole(1001 + (i / 6) % 5, own, WarRoleType::Hero, at)
                                           : &world.AddRole(200 + i % 3, own, WarRoleType::Soldier, at);
            if (i % 6 == 0) heroes.push_back(r);
            all.push_back(r);
        }
        world.Steps(2);  // past the initial hit stops
    }
};

// A long-lived box of 6 x 6 that checks once a frame and hits every unit inside, again and again.
std::unique_ptr<TAction::AttackDef> LongBox() {
    auto def = std::make_unique<TAction::AttackDef>();
    def->id = "bench";
    def->FramType(TAction::HitDefnitionFramType::CuboidType);
    // The static cast is unchecked. It relies on the FramType call above having made attackType a
    // cuboid, so that call has to come first.
    auto* box = static_cast<TAction::FrameCuboid*>(def->attackType.get());
    box->width = 600;
    box->height = 100;
    box->length = 600;
    // Duration and hit count are set very high so that the same volumes are there in every frame.
    // A volume that ended midway would lower the load and upset the hit difference taken in the
    // benchmark below.
    def->duration = 3000000;
    def->hitCount = 90000;
    def->attackerTime = 0;
    def->normalHit->attackeeTime = 0;
    return def;
}

void BM_HitVolumes50Against60Roles(benchmark::State& state) {
    Battle battle;
    auto def = LongBox();
    HitDefinitionManager& volumes = HitDefinitionManager::Instance();
    for (int v = 0; v < kVolumes; ++v) {
        testing::FakeUnitRole* owner = battle.heroes[static_cast<size_t>(v) % battle.heroes.size()];
        // Volume v is placed on the grid spot of role v, while its owner comes from the ten heroes
        // in turn: volume 37 belongs to heroes[7] and gets (21, 9). A hero comes round again ten
        // volumes later and its SkillPos is overwritten, so the write stays paired with the Create
        // that follows it.
        owner->unit->SkillPos = {FInt(v % 10) * FInt(3), FInt((v / 10) % 6) * FInt(3)};
        volumes.Create(*def, owner->unit.get(), nullptr, nullptr);
    }
    // These passes run before the counters start, so buffers that grow only at first stay out of
    // allocs_per_frame.
    for (int i = 0; i < 30; ++i) volumes.FixedUpdate(Global::detalTime);  // warm
    uint64_t allocations = 0;
    int64_t frames = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        // hitSucessCount runs on over a volume's life, so a frame's hits are the sum after the
        // pass minus the sum before it: 400 before and 460 after add 60. Both sums are taken
        // outside the allocation window.
        int64_t before = 0;
        for (const HitDefinition* h : volumes.HitDefinitions()) before += h->hitSucessCount;
        const uint64_t allocs = bench::AllocationCount();
        volumes.FixedUpdate(Global::detalTime);
        allocations += bench::AllocationCount() - allocs;
        for (const HitDefinition* h : volumes.HitDefinitions()) hits += h->hitSucessCount;
        hits -= before;
        ++frames;
    }
    // The rate counts nominal pairs, 50 x 60 = 3000 a frame, however many of them get as far as a
    // shape test.
    state.SetItemsProcessed(frames * kVolumes * kRoles);
    state.counters["hits_per_frame"] = static_cast<double>(hits) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // The manager is a shared instance that outlives this function, so its volumes are cleared
    // while def and the battle's units still exist.
    volumes.Clear();
}
BENCHMARK(BM_HitVolumes50Against60Roles);

void BM_DamageComputations200(benchmark::State& state) {
    Battle battle;
    AttributePool& pool = AttributePool::Instance();
    // 200 requests, weapon and skill by turns, from the heroes, each at a soldier of the other side.
    std::vector<std::unique_ptr<BattleData>> requests;
    std::vector<testing::FakeUnitRole*> victims;
    const AttributeInfo* shot = AttributeInfo::GetFullAttrib(7001, 0);
    for (int i = 0; i < kComputations; ++i) {
        // With ten heroes taking turns, the turn also fixes the source: heroes at even places in
        // the list attack by weapon each time, those at odd places by skill.
        testing::FakeUnitRole* attacker = battle.heroes[static_cast<size_t>(i) % battle.heroes.size()];
        auto request = std::make_unique<BattleData>();
        request->Source = i % 2 == 0 ? DamageSource::Weapon : DamageSource::Skill;
        request->WeaponNum = 1;
        request->Attacker = attacker->unit.get();
        request->AttackerAttrib = pool.GetAttrib(attacker->unit->CurrentAttrib());
        request->SubAttrib = pool.GetAttrib(shot);
        requests.push_back(std::move(request));
        // The search starts at role 7 * i modulo 60 and walks on to the first enemy soldier. It
        // has no bound of its own and ends because each odd index is a blue soldier and each
        // attacker is red: request 2 starts at role 14, which is red, and takes role 15.
        for (size_t k = 0;; ++k) {
            testing::FakeUnitRole* v = battle.all[(static_cast<size_t>(i) * 7 + k) % battle.all.size()];
            if (v->own != attacker->own && v->type == WarRoleType::Soldier) {
                victims.push_back(v);
                break;
            }
        }
    }
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        // Health back up, so that the victims live through every frame.
        for (testing::FakeUnitRole* v : battle.all)
            v->attrib->SetCurrent(AttributeTarget::HP, FInt(100000));
        // The health refill above is part of the timed frame but not of the allocation window,
        // which covers the computations alone.
        const uint64_t allocs = bench::AllocationCount();
        for (int i = 0; i < kComputations; ++i) {
            Unit* victim = victims[static_cast<size_t>(i)]->unit.get();
            // The victim's attributes are fetched from the pool for each computation and so belong
            // to the measured cost; the attacker's were fetched once during setup.
            requests[static_cast<size_t>(i)]->Compute(victim, pool.GetAttrib(victim->CurrentAttrib()), 0,
                                                      std::nullopt);
        }
        allocations += bench::AllocationCount() - allocs;
        ++frames;
    }
    state.SetItemsProcessed(frames * kComputations);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    requests.clear();
}
BENCHMARK(BM_DamageComputations200);

void BM_TargetSearch60Roles(benchmark::State& state) {
    Battle battle;
    Unit& owner = *battle.heroes[2]->unit;
    SelfInfo self;
    self.Own = battle.heroes[2]->own;
    self.Camp = owner.Camp();
    self.RoleIndex = battle.heroes[2]->index;
    TargetInfo data;
    data.IsUnit = 0;
    data.Camp = 6;
    data.Type = 15;
    data.Order = {1, 2};
    RangeModeInfo range;
    range.RangeMode = 1;
    range.Radiu = 600;  // 8 world units
    std::vector<Unit*> targets;
    // Reserved once outside the loop. clear() keeps the capacity, so a search that stays within
    // 120 entries does not make this vector grow.
    targets.reserve(kRoles * 2);
    uint64_t allocations = 0;
    int64_t searches = 0;
    size_t found = 0;
    for (auto _ : state) {
        const uint64_t allocs = bench::AllocationCount();
        targets.clear();
        // The transform is worked out again for each search and has to be in self before the
        // passes run. The type pass starts from the emptied list, and the circle pass then works
        // on what it left there.
        self.TransData = ActionUtil::GetTransfromData(range, owner, 0);
        ActionUtil::SearchTypeTarget(self, data, targets);
        ActionUtil::SearchRangeTarget(self, range, targets);
        allocations += bench::AllocationCount() - allocs;
        found = targets.size();
        ++searches;
    }
    state.SetItemsProcessed(searches * kRoles);
    state.counters["found"] = static_cast<double>(found);
    state.counters["allocs_per_search"] = static_cast<double>(allocations) / static_cast<double>(searches);
}
BENCHMARK(BM_TargetSearch60Roles);

}  // namespace
}  // namespace naval
