/*
 * Turns active revealers into a grid of visible and explored cells plus a four-byte-per-cell
 * texture. A pass runs in three steps: Snapshot copies the live records, Compute marks discs and
 * line of sight, and Publish puts the result into the front buffers that queries read. With
 * threading on, Update hands the snapshot to the worker and `busy_` allows one pass at a time. The
 * mutex guards the hand-over and the front buffers but not edits to the revealers or blockers, so
 * those belong on the thread that calls Update.
 */
#include "platform/fog/FogCore.h"

#include <algorithm>
#include <cmath>

namespace naval {

namespace {
// The core built last; the static functions act on it, and do nothing or return null or 0 when
// there is none.
FogCore* g_instance = nullptr;
uint64_t g_serial = 0;
}  // namespace

// What one pass works on: copies, so the worker never reads a live record.
struct FogCore::Pass {
    struct Eye {
        uint32_t id;
        FogLineOfSight los;
        float cx, cz;  // in cells
        float inner, outer;
        // Set when the worker must build the line-of-sight mask afresh instead of using the one
        // stored under `id`.
        bool computeMask;
    };
    std::vector<Eye> eyes;
    std::vector<uint32_t> removed;
    bool hasBlockers = false;
    std::vector<uint8_t> blockers;
    std::vector<uint8_t> visible;
    std::vector<uint8_t> texture;
};

FogCore::FogCore(FogSettings settings) : settings_(settings) {
    settings_.cells = std::clamp(settings_.cells, 1, 4096);
    // Written as a negation so that NaN is replaced too; cell sizes are later found by dividing by
    // this.
    if (!(settings_.worldSize > 0.0f)) settings_.worldSize = 1.0f;
    const size_t n = static_cast<size_t>(settings_.cells) * static_cast<size_t>(settings_.cells);
    explored_.assign(n, 0);
    visibleFront_.assign(n, 0);
    exploredFront_.assign(n, 0);
    textureFront_.assign(n * 4, 0);
    // Byte 3 at 255 is the value of an unexplored cell, so the texture is right before the first
    // pass.
    for (size_t i = 0; i < n; ++i) textureFront_[i * 4 + 3] = 255;
    g_instance = this;
    serial_ = ++g_serial;
    // Started last, once the buffers the worker uses exist.
    if (settings_.threaded) worker_ = std::thread([this] { WorkerLoop(); });
}

// A pass being computed is finished and published before the join returns; one still waiting is
// dropped. The flag is set under the mutex so the worker cannot miss it between its check and its
// sleep.
FogCore::~FogCore() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    cv_.notify_all();
    if (worker_.joinable()) worker_.join();
    if (g_instance == this) g_instance = nullptr;
}

FogCore* FogCore::Instance() {
    return g_instance;
}

// Counts from 1 for each core built, so 0 means no core and a changed value means another core.
uint64_t FogCore::Serial() {
    return g_instance != nullptr ? g_instance->serial_ : 0;
}

// The core owns the record; the pointer stays good as the list grows, until DeleteRevealer or the
// core's end.
FogRevealer* FogCore::CreateRevealer() {
    FogCore* core = g_instance;
    if (core == nullptr) return nullptr;
    auto record = std::make_unique<FogRevealer>();
    record->id = core->nextId_++;
    core->revealers_.push_back(std::move(record));
    return core->revealers_.back().get();
}

void FogCore::DeleteRevealer(FogRevealer* revealer) {
    FogCore* core = g_instance;
    if (core == nullptr || revealer == nullptr) return;
    auto& list = core->revealers_;
    auto it =
        std::find_if(list.begin(), list.end(), [revealer](const auto& r) { return r.get() == revealer; });
    if (it == list.end()) return;
    // The worker's mask of it goes with the next pass.
    core->removedIds_.push_back((*it)->id);
    list.erase(it);
}

// One byte per cell, row by row (z * cells + x), non-zero for blocked. A wrong size is refused and
// the former blockers stay.
bool FogCore::SetBlockers(std::vector<uint8_t> blocked) {
    const size_t n = static_cast<size_t>(settings_.cells) * static_cast<size_t>(settings_.cells);
    if (blocked.size() != n) return false;
    blockers_ = std::move(blocked);
    blockersChanged_ = true;
    // Every line-of-sight mask depends on them.
    for (auto& r : revealers_) r->cachedMask = false;
    return true;
}

// Converts world units to cells: with 128 cells over 256 units and an origin of -128, x = -100
// becomes (-100 + 128) * 0.5 = 14. The caller must make sure no other thread is changing the
// records.
std::unique_ptr<FogCore::Pass> FogCore::Snapshot() {
    auto pass = std::make_unique<Pass>();
    const float perCell = static_cast<float>(settings_.cells) / settings_.worldSize;
    pass->eyes.reserve(revealers_.size());
    for (auto& r : revealers_) {
        if (!r->isActive) continue;
        // A record with a non-finite field, or too far off the grid to reach it, reveals nothing;
        // no reach exceeds the grid's diagonal, so the worker's loops stay bounded.
        const float n = static_cast<float>(settings_.cells);
        const float cx = (r->x - settings_.originX) * perCell;
        const float cz = (r->z - settings_.originZ) * perCell;
        const float outer = std::min(r->outer * perCell, 2.0f * n);
        const float inner = std::min(r->inner * perCell, outer);
        if (!std::isfinite(cx) || !std::isfinite(cz) || !std::isfinite(outer) || !std::isfinite(inner))
            continue;
        if (cx < -3.0f * n || cz < -3.0f * n || cx > 4.0f * n || cz > 4.0f * n) continue;
        const bool compute = r->los != FogLineOfSight::None && !r->cachedMask;
        pass->eyes.push_back({r->id, r->los, cx, cz, std::max(0.0f, inner), std::max(0.0f, outer), compute});
        // Reached only by records that go into the pass; a skipped one keeps its flag and has its
        // mask built when it next takes part.
        if (r->los != FogLineOfSight::None) r->cachedMask = true;
    }
    pass->removed = std::move(removedIds_);
    removedIds_.clear();
    if (blockersChanged_) {
        pass->hasBlockers = true;
        pass->blockers = blockers_;
        blockersChanged_ = false;
    }
    return pass;
}

void FogCore::Update(float now) {
    if (now < nextPass_) return;
    if (!settings_.threaded) {
        nextPass_ = now + settings_.updateInterval;
        UpdateNow();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Returns without moving `nextPass_`, so the next call tries again and does not wait a
        // full interval.
        if (busy_) return;
        pending_ = Snapshot();
        busy_ = true;
    }
    nextPass_ = now + settings_.updateInterval;
    // The worker and WaitIdle wait on the same condition variable, so all are woken and each
    // checks its own condition.
    cv_.notify_all();
}

// Runs on the calling thread even when there is a worker. Waiting first matters, because Compute
// changes `explored_`, `masks_` and the worker's blockers without a lock.
void FogCore::UpdateNow() {
    WaitIdle();
    std::unique_ptr<Pass> pass = Snapshot();
    Compute(*pass);
    Publish(*pass);
}

void FogCore::WaitIdle() {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return !busy_; });
}

void FogCore::WorkerLoop() {
    for (;;) {
        std::unique_ptr<Pass> pass;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return quit_ || pending_ != nullptr; });
            if (quit_) return;
            pass = std::move(pending_);
        }
        // Outside the lock, so queries go on reading the last published grid meanwhile.
        Compute(*pass);
        Publish(*pass);
    }
}

// Marks the disc of one eye; cells behind blockers stay dark unless within the inner radius.
void FogCore::Compute(Pass& pass) {
    const int n = settings_.cells;
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>(n);
    // Sent only after a change; otherwise the copy from an earlier pass is still in use.
    if (pass.hasBlockers) workerBlockers_ = std::move(pass.blockers);
    for (uint32_t id : pass.removed) masks_.erase(id);
    pass.visible.assign(count, 0);
    const bool blocking = !workerBlockers_.empty();
    auto blockedAt = [&](int x, int z) {
        return x >= 0 && z >= 0 && x < n && z < n && workerBlockers_[static_cast<size_t>(z) * n + x] != 0;
    };
    for (const Pass::Eye& eye : pass.eyes) {
        const int ox = static_cast<int>(std::floor(eye.cx));
        const int oz = static_cast<int>(std::floor(eye.cz));
        const int reach = static_cast<int>(std::ceil(eye.outer));
        const int side = 2 * reach + 1;
        const float outer2 = eye.outer * eye.outer;
        const float inner2 = eye.inner * eye.inner;
        const bool useLos = eye.los != FogLineOfSight::None && blocking;
        std::vector<uint8_t>* mask = nullptr;
        if (useLos) {
            mask = &masks_[eye.id];
            // The size test also rebuilds a stored mask when the eye's reach in whole cells has
            // changed.
            if (eye.computeMask || mask->size() != static_cast<size_t>(side) * side) {
                mask->assign(static_cast<size_t>(side) * side, 0);
                for (int dz = -reach; dz <= reach; ++dz)
                    for (int dx = -reach; dx <= reach; ++dx) {
                        const float d2 = static_cast<float>(dx * dx + dz * dz);
                        if (d2 > outer2) continue;
                        bool clear = true;
                        // `inner2` is never negative, so the eye's own cell (d2 = 0) skips the
                        // walk and `steps` below cannot be 0.
                        if (d2 > inner2) {
                            // Walk the cells between the eye and this one; a blocker hides what lies behind
                            // it. Cell centres along the line, rounded half away from the eye's cell.
                            const int steps = std::max(std::abs(dx), std::abs(dz));
                            const float sx = static_cast<float>(dx) / static_cast<float>(steps);
                            const float sz = static_cast<float>(dz) / static_cast<float>(steps);
                            float fx = static_cast<float>(ox) + 0.5f;
                            float fz = static_cast<float>(oz) + 0.5f;
                            // For dx = 3, dz = 1 the walk tests the offsets (1, 0) and (2, 1). The
                            // target cell itself is not tested, so a blocker can be seen while
                            // what lies behind it stays dark.
                            for (int s = 1; s < steps && clear; ++s) {
                                fx += sx;
                                fz += sz;
                                clear = !blockedAt(static_cast<int>(std::floor(fx)),
                                                   static_cast<int>(std::floor(fz)));
                            }
                        }
                        (*mask)[static_cast<size_t>(dz + reach) * side + (dx + reach)] = clear ? 1 : 0;
                    }
            }
        }
        // The mask is relative to the eye and may reach past the grid; cells are clipped here, on
        // copying into the grid.
        for (int dz = -reach; dz <= reach; ++dz) {
            const int z = oz + dz;
            if (z < 0 || z >= n) continue;
            for (int dx = -reach; dx <= reach; ++dx) {
                const int x = ox + dx;
                if (x < 0 || x >= n) continue;
                if (static_cast<float>(dx * dx + dz * dz) > outer2) continue;
                if (mask != nullptr && (*mask)[static_cast<size_t>(dz + reach) * side + (dx + reach)] == 0)
                    continue;
                pass.visible[static_cast<size_t>(z) * n + x] = 1;
            }
        }
    }
    // Bytes per cell with an `exploredAlpha` of 160: visible 255, 255, 0, 0; explored 0, 255, 0,
    // 160; never seen 0, 0, 0, 255.
    pass.texture.assign(count * 4, 0);
    for (size_t i = 0; i < count; ++i) {
        // Only ever set, so an explored cell stays explored when the eye moves on.
        if (pass.visible[i]) explored_[i] = 1;
        const uint8_t alpha = pass.visible[i] ? 0 : explored_[i] ? settings_.exploredAlpha : 255;
        pass.texture[i * 4 + 0] = pass.visible[i] ? 255 : 0;
        pass.texture[i * 4 + 1] = explored_[i] ? 255 : 0;
        pass.texture[i * 4 + 3] = alpha;
    }
}

void FogCore::Publish(Pass& pass) {
    {
        std::lock_guard lock(mutex_);
        visibleFront_.swap(pass.visible);
        // Copied and not swapped like the other two, because later passes keep adding to
        // `explored_`.
        exploredFront_ = explored_;
        textureFront_.swap(pass.texture);
        ++version_;
        busy_ = false;
    }
    cv_.notify_all();
}

// The upper edge is outside: with 128 cells over 256 units from -128, x = 127.9 falls in cell 127
// and x = 128 is refused. On false, `cx` and `cz` are left unchanged.
bool FogCore::CellOf(float x, float z, int& cx, int& cz) const {
    const float perCell = static_cast<float>(settings_.cells) / settings_.worldSize;
    const float fx = (x - settings_.originX) * perCell;
    const float fz = (z - settings_.originZ) * perCell;
    // Also refuses NaN.
    if (!(fx >= 0.0f && fz >= 0.0f && fx < settings_.cells && fz < settings_.cells)) return false;
    cx = static_cast<int>(fx);
    cz = static_cast<int>(fz);
    return true;
}

// Answers from the last published pass, so a revealer moved since then does not count yet; points
// off the grid are not visible.
bool FogCore::IsVisible(float x, float z) const {
    int cx = 0, cz = 0;
    if (!CellOf(x, z, cx, cz)) return false;
    std::lock_guard lock(mutex_);
    return visibleFront_[static_cast<size_t>(cz) * settings_.cells + cx] != 0;
}

bool FogCore::IsExplored(float x, float z) const {
    int cx = 0, cz = 0;
    if (!CellOf(x, z, cx, cz)) return false;
    std::lock_guard lock(mutex_);
    return exploredFront_[static_cast<size_t>(cz) * settings_.cells + cx] != 0;
}

// Returns a copy, so the caller can use it while later passes are published.
std::vector<uint8_t> FogCore::Texture() const {
    std::lock_guard lock(mutex_);
    return textureFront_;
}

// Goes up by one with each published pass. It is read under a separate lock from Texture, so a
// pass may be published between the two calls.
uint64_t FogCore::TextureVersion() const {
    std::lock_guard lock(mutex_);
    return version_;
}

uint64_t FogCore::Passes() const {
    return TextureVersion();
}

}  // namespace naval
