#include "battle/objects/projectiles/BulletManager.h"

#include <algorithm>
#include <cstddef>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/WeaponItem.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletGuidedMissile.h"
#include "battle/objects/projectiles/BulletNormal.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
IBulletView& NoView() {
    static IBulletView none;
    return none;
}
}  // namespace

BulletManager::BulletManager() = default;

BulletManager::~BulletManager() {
    if (instance_ == this) instance_ = nullptr;
    if (IBulletLauncher::Current() == this) IBulletLauncher::Install(nullptr);
}

void BulletManager::Register() {
    if (instance_ == nullptr) instance_ = this;
    if (IBulletLauncher::Current() == nullptr) IBulletLauncher::Install(this);
}

IBulletView& BulletManager::View() const {
    return view_ != nullptr ? *view_ : NoView();
}

BulletKind BulletManager::KindOf(std::string_view modleID) const {
    if (const auto it = kinds_.find(modleID); it != kinds_.end()) return it->second;
    return modleID.starts_with("Missile") ? BulletKind::GuidedMissile : BulletKind::Normal;
}

BulletManager::Pool& BulletManager::PoolOf(const std::string& model) {
    if (const auto it = poolIndex_.find(model); it != poolIndex_.end()) return *pools_[it->second];
    poolIndex_.emplace(model, pools_.size());
    pools_.push_back(std::make_unique<Pool>());
    pools_.back()->model = model;
    return *pools_.back();
}

const BulletManager::Pool* BulletManager::FindPool(std::string_view model) const {
    const auto it = poolIndex_.find(model);
    return it != poolIndex_.end() ? pools_[it->second].get() : nullptr;
}

BulletBase* BulletManager::GetBullet(std::string_view modleID, bool active) {
    const std::string id(modleID.empty() ? EmptyModel : modleID);
    Pool& pool = PoolOf(id);
    ++pool.writes;
    BulletBase* bullet = nullptr;
    if (!pool.idle.empty()) {
        bullet = pool.idle.back();
        pool.idle.pop_back();
        bullet->pooled_ = false;
    } else {
        std::unique_ptr<BulletBase> made;
        if (KindOf(id) == BulletKind::GuidedMissile)
            made = std::make_unique<BulletGuidedMissile>();
        else
            made = std::make_unique<BulletNormal>();
        made->Id = ++nextId_;
        made->manager_ = this;
        made->Bounding.Position = Vector2d::zero();
        bullet = made.get();
        pool.all.push_back(std::move(made));
    }
    pool.inUse.push_back(bullet);
    // Named before it is shown or hidden: the view makes a shot's model from the name at its first sight.
    if (bullet->ModleID.empty()) bullet->ModleID = id;
    if (bullet->active != active) bullet->SetActive(active);
    return bullet;
}

void BulletManager::RecoveryBullet(BulletBase* item) {
    if (item == nullptr) return;
    item->SetActive(false);
    const auto it = poolIndex_.find(item->ModleID);
    Pool* pool = it != poolIndex_.end() ? pools_[it->second].get() : nullptr;
    const auto at = pool != nullptr ? std::find(pool->inUse.begin(), pool->inUse.end(), item)
                                    : std::vector<BulletBase*>::iterator{};
    if (pool == nullptr || at == pool->inUse.end()) {
        // Returned twice, or never taken: the pool's lists stay as they are.
        Debug::LogError("bullet " + std::to_string(item->Id) + " of model \"" + item->ModleID +
                        "\" returned to a pool that does not hold it in use");
        return;
    }
    ++pool->writes;
    pool->inUse.erase(at);
    pool->idle.push_back(item);
    item->pooled_ = true;
    ++item->poolReturns_;
}

void BulletManager::FixedUpdateFunction() {
    if (over) return;
    // By position in the live lists: a shot that returns itself pulls the one behind it into its
    // place, which then waits for the next frame; shots made during the walk are stepped in it.
    for (size_t p = 0; p < pools_.size(); ++p) {
        Pool& pool = *pools_[p];
        for (size_t i = 0; i < pool.inUse.size(); ++i) pool.inUse[i]->FixedUpdateFunction();
    }
}

void BulletManager::Clear() {
    pools_.clear();
    poolIndex_.clear();
}

void BulletManager::CreateBullet(const ItemBase& source, Unit* target, const AttributeInfo* attrib,
                                 SkillItem* skill, bool active) {
    BulletBase* bullet = GetBullet(source.ModleID, active);
    BattleCensus::Note(CensusCount::ProjectilesLaunched);
    if (KindOf(bullet->ModleID) == BulletKind::GuidedMissile)
        BattleCensus::Note(CensusCount::MissilesLaunched);
    bullet->InitBody(source);
    bullet->SetAttribs(attrib, source.ParabolaHeight, false);
    bullet->SetTarget(target);
    if (skill != nullptr) bullet->SetSkill(skill);
    if (skill == nullptr && target != nullptr) {
        const FInt far = Vector2d::Distance(bullet->Bounding.Position, target->Position);
        if (far > FInt(WeaponItem::FarShotWarning))
            Debug::LogWarning(bullet->ModleID + "#" + std::to_string(bullet->Id) + " attack " +
                              (target->WarRole() != nullptr ? target->WarRole()->Name() : std::string("?")) +
                              ",distance:" + std::to_string(far.ToFloat()));
    }
    if (!active) bullet->SetActive(true);
}

std::vector<const BulletBase*> BulletManager::InUse(std::string_view modleID) const {
    std::vector<const BulletBase*> out;
    if (const Pool* pool = FindPool(modleID.empty() ? EmptyModel : modleID))
        out.assign(pool->inUse.begin(), pool->inUse.end());
    return out;
}

size_t BulletManager::PoolSize(std::string_view modleID) const {
    const Pool* pool = FindPool(modleID.empty() ? EmptyModel : modleID);
    return pool != nullptr ? pool->all.size() : 0;
}

void BulletManager::Hash(StateHasher& h) const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    h.Scope("projectiles");
    h.Label("nextId");
    h.Add(nextId_);
    h.Label("over");
    h.Add(over);
    h.Label("pools");
    h.Add(static_cast<uint64_t>(pools_.size()));
    for (const auto& pool : pools_) {
        // A pool with a shot out walks its shots after the run; one without is all idle shots,
        // which change only when they return (a write to the pool).
        const bool allIdle = pool->inUse.empty();
        const auto shots = [&pool](StateHasher& s) {
            const auto& all = pool->all;
            for (size_t i = 0; i < all.size(); ++i) {
                // A hash after a sleep finds the shots in memory: the one eight ahead is asked
                // for while this one is walked (its id, pool flag and kept hash lie together).
                if (i + 8 < all.size()) PrefetchLines<0, offsetof(BulletBase, pooledHash_) + sizeof(BulletBase::pooledHash_)>(all[i + 8].get());
                const auto& b = all[i];
                if (s.Tapped()) s.Scope("bullet " + std::to_string(b->Id));
                if (b->pooled_) {
                    // An idle shot is walked once after it went back to its pool.
                    s.Label("bullet");
                    s.AddKept(b->pooledHash_, b->poolReturns_, [&b](StateHasher& f) { b->Hash(f); });
                    continue;
                }
                const StateHasher::Whole whole(s, "bullet");
                b->Hash(s);
            }
        };
        h.AddKeptRun(pool->kept, pool->writes, [&pool, &shots, allIdle](StateHasher& r) {
            r.Scope("projectiles");
            r.Label("pool");
            r.Add(std::string_view(pool->model));
            r.Add(static_cast<uint64_t>(pool->all.size()));
            r.Label("inUse");
            for (const BulletBase* b : pool->inUse) r.Add(b->Id);
            r.Label("idle");
            for (const BulletBase* b : pool->idle) r.Add(b->Id);
            if (allIdle) shots(r);
        });
        if (!allIdle) shots(h);
    }
#pragma GCC diagnostic pop
}

}  // namespace naval
