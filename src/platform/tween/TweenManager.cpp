/*
 * Owns the running tweens and advances them each frame. Add appends a tween and hands back its id,
 * through which later calls find it again. Update steps each live tween: past its delay it
 * captures start values, then eased progress goes to the plugin, and Finish ends it. Ended tweens
 * are only marked dead; Compact erases them once no Update pass is running.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/TweenRunner.h"

namespace naval {

namespace {
// A plain bool outside the manager, so Alive can be asked before the manager exists or after its
// destruction without creating it.
bool gAlive = false;
}

TweenManager& TweenManager::Instance() {
    static TweenManager m;
    gAlive = true;
    return m;
}

TweenManager::~TweenManager() {
    gAlive = false;
}

bool TweenManager::Alive() {
    return gAlive;
}

// A negative duration becomes 0, which finishes on the first step past the delay. Ids only rise
// and tweens are only appended, which keeps the list sorted for Find.
Tweener TweenManager::Add(float duration, std::unique_ptr<TweenPlugin> plugin, const void* target) {
    auto c = std::make_unique<Core>();
    c->id = nextId_++;
    c->duration = std::max(0.0f, duration);
    c->plugin = std::move(plugin);
    c->target = target;
    const std::uint64_t id = c->id;
    tweens_.push_back(std::move(c));
    EnsureRunner();
    return Tweener(id);
}

TweenManager::Core* TweenManager::Find(std::uint64_t id) {
    // Ids start at 1, so 0 can stand for no tween.
    if (id == 0) return nullptr;
    // Ids grow with position, so a binary search finds the entry.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<Core>& c, std::uint64_t v) { return c->id < v; });
    if (it == tweens_.end() || (*it)->id != id || (*it)->dead) return nullptr;
    return it->get();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++updating_;
    // Tweens made by callbacks during this pass start next frame.
    const std::size_t n = tweens_.size();
    // Indexed because a callback may add a tween and reallocate the list; the Core itself stays
    // put behind its unique_ptr.
    for (std::size_t i = 0; i < n; ++i) {
        Core& c = *tweens_[i];
        if (c.dead || c.paused) continue;
        Step(c, (c.ignoreTimeScale ? unscaledDeltaTime : deltaTime) * c.timeScale);
    }
    --updating_;
    Compact();
}

void TweenManager::Step(Core& c, float delta) {
    c.elapsed += delta;
    if (c.elapsed < c.delay) return;
    if (!c.started) {
        c.started = true;
        // Captured only now, so the start values are those at the end of the delay, not at
        // creation.
        if (c.plugin) c.plugin->Capture();
        if (c.onStart) c.onStart();
        if (c.dead) return;
    }
    const float played = c.elapsed - c.delay;
    const int loops = c.loops == 0 ? 1 : c.loops;
    const bool forever = loops < 0;
    // Negative loops run forever, but a zero duration finishes regardless, which also keeps the
    // divisions below from dividing by zero.
    if (c.duration <= 0.0f || (!forever && played >= c.duration * static_cast<float>(loops))) {
        Finish(c, true);
        return;
    }
    // With duration 2 and 2.5 played, loop is 1 and p is 0.25; a yoyo turns that into 0.75.
    int loop = static_cast<int>(std::floor(played / c.duration));
    float p = (played - static_cast<float>(loop) * c.duration) / c.duration;
    if (c.loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
    // The default is looked up on each step, so changing it also affects running tweens without an
    // ease of their own.
    const float e = Evaluate(c.ease == Ease::Unset ? defaultEase : c.ease, p, c.overshoot, c.period);
    if (c.plugin) c.plugin->Apply(e, c.loopType == LoopType::Incremental ? loop : 0);
    if (c.onUpdate && !c.dead) c.onUpdate();
}

void TweenManager::Finish(Core& c, bool complete) {
    if (c.dead) return;
    if (complete && !c.complete) {
        // A tween completed before its delay is over still needs its start values before Apply.
        if (!c.started) {
            c.started = true;
            if (c.plugin) c.plugin->Capture();
            if (c.onStart) c.onStart();
        }
        const int loops = c.loops <= 0 ? 1 : c.loops;
        // The last loop of a yoyo with an even count runs backwards, ending at the start.
        const bool backwards = c.loopType == LoopType::Yoyo && (loops % 2) == 0;
        const float p = backwards ? 0.0f : 1.0f;
        const float e = Evaluate(c.ease == Ease::Unset ? defaultEase : c.ease, p, c.overshoot, c.period);
        if (c.plugin) c.plugin->Apply(e, c.loopType == LoopType::Incremental ? loops - 1 : 0);
        // Set before the callbacks, so a completing kill from inside them does not run this block
        // again.
        c.complete = true;
        if (c.onUpdate) c.onUpdate();
        if (c.onComplete) c.onComplete();
    }
    c.dead = true;
    if (c.onKill) {
        // Moved to a local because the callback may lead to a Compact that erases this tween while
        // the function is still running.
        auto fn = std::move(c.onKill);
        fn();
    }
}

void TweenManager::Kill(std::uint64_t id, bool complete) {
    if (Core* c = Find(id)) Finish(*c, complete);
    Compact();
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Null marks tweens without a target; they are not killed as a group.
    if (target == nullptr) return 0;
    int n = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Core& c = *tweens_[i];
        if (c.dead || c.target != target) continue;
        Finish(c, complete);
        ++n;
    }
    Compact();
    return n;
}

void TweenManager::KillAll(bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) Finish(*tweens_[i], complete);
    Compact();
}

int TweenManager::PauseTarget(const void* target) {
    int n = 0;
    for (auto& c : tweens_)
        if (!c->dead && c->target == target && !c->paused) c->paused = true, ++n;
    return n;
}

int TweenManager::PlayTarget(const void* target) {
    int n = 0;
    for (auto& c : tweens_)
        if (!c->dead && c->target == target && c->paused) c->paused = false, ++n;
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (const auto& c : tweens_) n += !c->dead;
    return n;
}

void TweenManager::Compact() {
    // Erasing during a pass would shift the indexes and free a Core still being stepped. Update
    // calls again when its pass ends.
    if (updating_ > 0) return;
    std::erase_if(tweens_, [](const std::unique_ptr<Core>& c) { return c->dead; });
}

void TweenManager::EnsureRunner() {
    if (runner_ != nullptr) return;
    Engine* e = Engine::Current();
    // Without an engine nothing is made, and the next Add tries again.
    if (e == nullptr) return;
    GameObject* go = GameObject::Create("[Tweens]");
    if (go == nullptr) return;
    runner_ = go->AddComponent<TweenRunner>();
    e->sceneManager().DontDestroyOnLoad(go);
}

void TweenManager::RunnerGone(TweenRunner* r) {
    // Only the current runner clears the pointer; the next EnsureRunner then makes a new one.
    if (runner_ == r) runner_ = nullptr;
}

}  // namespace naval
