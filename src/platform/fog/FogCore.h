#pragma once

// The fog of war over the battle plane (x and z, y up): a square grid of
// cells, each visible (inside a revealer's reach this pass) and explored
// (visible once). Revealers are records the game writes on the main thread
// once per frame; Update() hands a copy of them to the core's worker, which
// builds the next grid and texture and publishes them whole. The worker never
// touches a record, and the game never sees a half-built grid.
//
// One core per battle scene, reachable through Instance(); it joins its
// worker when it goes.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace naval {

// How a revealer's reach meets the blocking cells.
enum class FogLineOfSight : int32_t {
    None = 0,      // a plain disc
    OnlyOnce = 1,  // the mask is computed once and kept until dropped
    EveryUpdate = 2,
};

// One revealer; the game writes its fields, the core reads them at Update().
struct FogRevealer {
    bool isActive = false;
    FogLineOfSight los = FogLineOfSight::None;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    // Inside the inner radius cells are clear even behind blockers; the outer radius is the reach.
    float inner = 0.0f;
    float outer = 0.0f;
    // False asks the core to compute the line-of-sight mask again.
    bool cachedMask = false;
    void DropMask() { cachedMask = false; }

    uint32_t id = 0;
};

struct FogSettings {
    // World rectangle the grid covers: origin (lower x, lower z) and edge length.
    float originX = 0.0f;
    float originZ = 0.0f;
    float worldSize = 256.0f;
    int cells = 128;
    // Seconds between passes (engine time as the caller gives it).
    float updateInterval = 0.1f;
    // Off: passes run inside Update() on the caller's thread (tests, tools).
    bool threaded = true;
    // Explored but not visible cells show at this brightness (0-255).
    uint8_t exploredAlpha = 100;
};

class FogCore {
  public:
    explicit FogCore(FogSettings settings);
    ~FogCore();
    FogCore(const FogCore&) = delete;
    FogCore& operator=(const FogCore&) = delete;

    // The core of the current scene; none without fog.
    static FogCore* Instance();
    // Tells the current core from an earlier one at the same address; 0 without a core.
    static uint64_t Serial();
    // A record that takes part from the next pass on; null without a core.
    static FogRevealer* CreateRevealer();
    // The record leaves at the next pass; it is freed then, so the caller forgets it now.
    static void DeleteRevealer(FogRevealer* revealer);

    // Cells that block sight (islands), row-major cells x cells, non-zero blocks.
    // A grid of the wrong size is refused.
    bool SetBlockers(std::vector<uint8_t> blocked);
    // Starts a pass when the interval has run out and the last one is done.
    void Update(float now);
    // Runs a pass now on this thread and publishes it (tests and tools).
    void UpdateNow();
    // Blocks until the pass in progress, if any, is published.
    void WaitIdle();

    // Whether the world point is visible in the last published pass.
    bool IsVisible(float x, float z) const;
    bool IsExplored(float x, float z) const;
    // The last published texture, cells x cells RGBA8, row z-major from the lower
    // edge: alpha 0 clear, exploredAlpha explored, 255 dark. Its version grows per pass.
    std::vector<uint8_t> Texture() const;
    uint64_t TextureVersion() const;

    const FogSettings& settings() const { return settings_; }
    size_t RevealerCount() const { return revealers_.size(); }
    // Passes published so far.
    uint64_t Passes() const;

  private:
    struct Pass;
    bool CellOf(float x, float z, int& cx, int& cz) const;
    std::unique_ptr<Pass> Snapshot();
    void Compute(Pass& pass);
    void Publish(Pass& pass);
    void WorkerLoop();

    FogSettings settings_;
    uint64_t serial_ = 0;
    std::vector<std::unique_ptr<FogRevealer>> revealers_;
    uint32_t nextId_ = 1;
    float nextPass_ = 0.0f;
    bool blockersChanged_ = false;
    std::vector<uint32_t> removedIds_;
    std::vector<uint8_t> blockers_;

    // Worker state: line-of-sight masks by revealer id, the explored grid.
    std::map<uint32_t, std::vector<uint8_t>> masks_;
    std::vector<uint8_t> explored_;
    std::vector<uint8_t> workerBlockers_;

    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::unique_ptr<Pass> pending_;
    bool busy_ = false;
    bool quit_ = false;
    std::vector<uint8_t> visibleFront_;
    std::vector<uint8_t> exploredFront_;
    std::vector<uint8_t> textureFront_;
    uint64_t version_ = 0;
    std::thread worker_;
};

}  // namespace naval
