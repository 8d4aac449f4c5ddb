/*
 * Turns calls on a handle into reads and writes of the tween's record in the manager. The handle
 * keeps only an id and looks the record up anew on each call, so when the lookup gives null a
 * setter changes nothing. Setters return the handle itself so that calls can be chained.
 */
#include "platform/tween/Tweener.h"

#include "platform/tween/TweenManager.h"

namespace naval {

namespace {
TweenManager::Core* Get(std::uint64_t id) {
    return TweenManager::Instance().Find(id);
}
}  // namespace

bool Tweener::IsActive() const {
    return Get(id_) != nullptr;
}

bool Tweener::IsPlaying() const {
    const auto* c = Get(id_);
    return c != nullptr && !c->paused;
}

bool Tweener::IsComplete() const {
    const auto* c = Get(id_);
    // True only while the manager can still find the tween; once it is removed, a finished tween
    // gives false just as a killed one does.
    return c != nullptr && c->complete;
}

float Tweener::Elapsed() const {
    const auto* c = Get(id_);
    // The record's time includes the delay: with a delay of 0.5, a time of 0.3 gives 0 and 1.2
    // gives 0.7.
    return c == nullptr ? 0.0f : std::max(0.0f, c->elapsed - c->delay);
}

Tweener& Tweener::SetEase(Ease ease, float overshoot, float period) {
    if (auto* c = Get(id_)) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->period = period;
    }
    return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
    // The comparison also turns a NaN into 0.
    if (auto* c = Get(id_)) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
    if (auto* c = Get(id_)) {
        // Every negative count is stored as -1, the one value for endless loops.
        c->loops = loops < 0 ? -1 : loops;
        c->loopType = type;
    }
    return *this;
}

Tweener& Tweener::SetUpdate(bool ignoreTimeScale) {
    if (auto* c = Get(id_)) c->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tweener& Tweener::SetTimeScale(float scale) {
    if (auto* c = Get(id_)) c->timeScale = scale;
    return *this;
}

Tweener& Tweener::SetTarget(const void* target) {
    if (auto* c = Get(id_)) c->target = target;
    return *this;
}

Tweener& Tweener::OnStart(std::function<void()> fn) {
    if (auto* c = Get(id_)) c->onStart = std::move(fn);
    return *this;
}

Tweener& Tweener::OnUpdate(std::function<void()> fn) {
    if (auto* c = Get(id_)) c->onUpdate = std::move(fn);
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> fn) {
    if (auto* c = Get(id_)) c->onComplete = std::move(fn);
    return *this;
}

Tweener& Tweener::OnKill(std::function<void()> fn) {
    if (auto* c = Get(id_)) c->onKill = std::move(fn);
    return *this;
}

void Tweener::Pause() {
    if (auto* c = Get(id_)) c->paused = true;
}

void Tweener::Play() {
    if (auto* c = Get(id_)) c->paused = false;
}

void Tweener::Kill(bool complete) {
    if (id_ != 0) TweenManager::Instance().Kill(id_, complete);
}

}  // namespace naval
