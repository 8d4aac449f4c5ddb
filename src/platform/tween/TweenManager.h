#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "platform/tween/Tweener.h"

namespace naval {

class TweenRunner;

// What a tween changes: it reads its start values once the delay is over and
// applies eased progress; `increment` counts finished incremental loops.
class TweenPlugin {
  public:
    virtual ~TweenPlugin() = default;
    virtual void Capture() = 0;
    virtual void Apply(float eased, int increment) = 0;
};

// Runs every tween, in creation order, once per rendered frame. A runner
// component made on first use drives it from the current engine's frame;
// tools without an engine call Update themselves.
class TweenManager {
  public:
    struct Core {
        std::uint64_t id = 0;
        float duration = 0.0f;
        float delay = 0.0f;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::Unset;
        float overshoot = 1.70158f;
        float period = 0.0f;
        float timeScale = 1.0f;
        bool ignoreTimeScale = false;
        bool paused = false;
        bool started = false;
        bool complete = false;
        bool dead = false;
        float elapsed = 0.0f;  // delay included
        const void* target = nullptr;
        std::unique_ptr<TweenPlugin> plugin;
        std::function<void()> onStart, onUpdate, onComplete, onKill;
    };

    static TweenManager& Instance();
    ~TweenManager();

    // A new tween; `apply` gets the eased progress.
    Tweener Add(float duration, std::unique_ptr<TweenPlugin> plugin, const void* target);
    Core* Find(std::uint64_t id);

    void Update(float deltaTime, float unscaledDeltaTime);
    void Kill(std::uint64_t id, bool complete);
    // Kills every tween of a target; the count killed.
    int KillTarget(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    int PauseTarget(const void* target);
    int PlayTarget(const void* target);
    int ActiveCount() const;

    Ease defaultEase = Ease::OutQuad;

    std::mt19937& random() { return random_; }
    void Seed(std::uint32_t seed) { random_.seed(seed); }

    // The runner driving the manager from the engine's frame (made on demand).
    void EnsureRunner();
    void RunnerGone(TweenRunner* r);

    static bool Alive();

  private:
    TweenManager() = default;
    void Step(Core& c, float delta);
    void Finish(Core& c, bool complete);
    void Compact();

    std::vector<std::unique_ptr<Core>> tweens_;
    std::uint64_t nextId_ = 1;
    int updating_ = 0;
    std::mt19937 random_{20240611u};
    TweenRunner* runner_ = nullptr;
};

}  // namespace naval
