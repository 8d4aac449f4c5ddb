#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace naval {

enum class LoopType { Restart, Yoyo, Incremental };

// Handle of a running tween. Handles stay safe after the tween ends: calls on
// a finished or killed tween do nothing and queries answer "not active".
class Tweener {
  public:
    Tweener() = default;
    explicit Tweener(std::uint64_t id) : id_(id) {}

    std::uint64_t id() const { return id_; }
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, delay excluded, loops included.
    float Elapsed() const;

    Tweener& SetEase(Ease ease, float overshoot = 1.70158f, float period = 0.0f);
    Tweener& SetEase(int easeNumber) { return SetEase(EaseFromInt(easeNumber)); }
    Tweener& SetDelay(float seconds);
    // Loop count: -1 repeats forever; 0 and 1 play once.
    Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: runs on unscaled time, unaffected by the engine's time scale.
    Tweener& SetUpdate(bool ignoreTimeScale);
    Tweener& SetTimeScale(float scale);
    Tweener& SetTarget(const void* target);
    Tweener& OnStart(std::function<void()> fn);
    Tweener& OnUpdate(std::function<void()> fn);
    Tweener& OnComplete(std::function<void()> fn);
    Tweener& OnKill(std::function<void()> fn);

    void Pause();
    void Play();
    // Stops the tween; with `complete` it first jumps to its end and calls on-complete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

  private:
    std::uint64_t id_ = 0;
};

}  // namespace naval
