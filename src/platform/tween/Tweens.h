#pragma once

#include <functional>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweener.h"

namespace naval {

class GameObject;
class Transform;

// Tween shortcuts. Tweens of a scene object's parts end when the object goes.
class Tweens {
  public:
    // A value from its getter's reading (taken when the delay is over) to `end`.
    template <class T>
    static Tweener To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                      GameObject* owner = nullptr, const void* target = nullptr);
    // A plain float from `from` to `to`.
    static Tweener Value(float from, float to, std::function<void(float)> setter, float duration);

    static Tweener Move(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tweener LocalMove(Transform* t, Vector3 end, float duration, bool snapping = false);
    static Tweener Scale(Transform* t, Vector3 end, float duration);
    static Tweener Scale(Transform* t, float end, float duration) {
        return Scale(t, {end, end, end}, duration);
    }
    // Euler angles in degrees, taken component by component (no shortest path).
    static Tweener Rotate(Transform* t, Vector3 endEuler, float duration);
    static Tweener LocalRotate(Transform* t, Vector3 endEuler, float duration);

    // Shakes around the local pose at start, returning to it at the end.
    // vibrato: swings per second; randomness: 0..180 degrees of direction change.
    static Tweener ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
    static Tweener ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90.0f, bool fadeOut = true);

    static int Kill(const void* target, bool complete = false) {
        return TweenManager::Instance().KillTarget(target, complete);
    }
    static void KillAll(bool complete = false) { TweenManager::Instance().KillAll(complete); }

    // Ties the tween's life to `owner`: it is killed when the object goes.
    static void LinkTo(GameObject* owner, const void* target);
};

template <class T>
class ValuePlugin final : public TweenPlugin {
  public:
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    void Capture() override { from_ = getter_(); }
    void Apply(float e, int increment) override {
        const T span = end_ - from_;
        setter_(from_ + span * (e + static_cast<float>(increment)));
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T from_{};
    T end_;
};

template <class T>
Tweener Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration,
                   GameObject* owner, const void* target) {
    const void* key = target != nullptr ? target : owner;
    Tweener tw = TweenManager::Instance().Add(
        duration, std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), end), key);
    if (owner != nullptr) LinkTo(owner, key);
    return tw;
}

}  // namespace naval
