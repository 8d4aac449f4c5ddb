/*
 * Advances the game frame by frame, running component hooks, coroutines, delayed calls and
 * destruction in a fixed order. Refresh and ComponentAdded wake components and put them on the
 * hook lists, RunPendingStarts makes them callable, and RunFrame and RunFixedStep walk the lists.
 * The code called on the way may add, disable or destroy objects, so the passes go by index and
 * dead entries are only marked. While busy_ is above zero nothing is released; after that
 * FreeGraveyard frees objects and Compact drops marked entries. A new method that calls hooks has
 * to keep to this.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TemplatePool.h"

namespace naval {

namespace {
Engine* g_current = nullptr;
// Counts up and is not reset, so engines made one after another in a process differ in serial_,
// from 1 on.
std::uint64_t g_engines = 0;
using Wait = Coroutine::promise_type::Wait;

// Without a data folder the path stays empty instead of naming a settings.json in the working
// folder.
std::filesystem::path SettingsFile(const EngineConfig& c) {
    return c.dataDir.empty() ? std::filesystem::path() : c.dataDir / "settings.json";
}
}  // namespace

// A clock from the config is borrowed and must outlive the engine; without one the engine owns a
// SteadyClock. The later initialisers read config_, ownedClock_ and clock_, so the order in which
// the class declares these members matters.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      ownedClock_(config_.clock ? nullptr : std::make_unique<SteadyClock>()),
      clock_(config_.clock ? config_.clock : ownedClock_.get()),
      startReal_(clock_->Now()),
      lastReal_(startReal_),
      resources_(config_.resourceDir),
      settings_(SettingsFile(config_)),
      sceneManager_(*this),
      previous_(g_current),
      serial_(++g_engines) {
    // Engines nest: the one that was current is kept in previous_ and is put back by the
    // destructor.
    g_current = this;
    Debug::SetMainThread();
}

// Becomes current again first, so that code run by the shutdown finds this engine even when
// another has been current since. Settings are saved after the shutdown and so hold what it
// changed. Marking every coroutine dead lets Compact destroy the suspended frames.
Engine::~Engine() {
    shuttingDown_ = true;
    g_current = this;
    sceneManager_.Shutdown();
    settings_.Save();
    for (auto& e : coroutines_) e->dead = true;
    Compact();
    FreeGraveyard();
    g_current = previous_;
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Tick() {
    const double now = clock_->Now();
    const double d = now - lastReal_;
    lastReal_ = now;
    RunFrame(static_cast<float>(d));
}

void Engine::Tick(float unscaledDelta) {
    // The clock's reading is still taken, so that a later Tick() does not count this stretch a
    // second time.
    lastReal_ = clock_->Now();
    RunFrame(unscaledDelta);
}

// Takes one step without a frame. fixedTime moves on while time stays, so the next frame finds
// fewer steps to take.
void Engine::FixedStep() {
    ++busy_;
    RunPendingStarts();
    RunFixedStep();
    --busy_;
    FreeGraveyard();
    // Steps taken without rendered frames between them (a catch-up, the tests) would otherwise
    // walk every component destroyed since the last frame.
    Compact();
}

// Real seconds until a step is due. With fixedTime 1.00, a step of 0.02, time 1.01 and timeScale
// 0.5, 0.01 s of game time is left, which takes 0.02 s. Infinite while time is stopped, and zero
// when a step is overdue.
double Engine::UntilNextFixedStep() const {
    if (time_.timeScale <= 0.0f) return std::numeric_limits<double>::infinity();
    const double game = time_.fixedTime + time_.fixedDeltaTime - time_.time;
    return std::max(0.0, game / time_.timeScale);
}

void Engine::RunFrame(float unscaled) {
    sceneManager_.ProcessLoads(false);
    ++busy_;
    // A negative time counts as zero, and a long stall is cut to maximumDeltaTime, which also
    // limits how many fixed steps must catch up.
    unscaled = std::clamp(unscaled, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = unscaled;
    time_.deltaTime = unscaled * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += unscaled;
    ++time_.frameCount;

    // Starts come before the steps, and again after them because a FixedUpdate may enable
    // components. The steps bring fixedTime up to time: with a step of 0.02, fixedTime 1.00 and
    // time 1.05, two run and 0.01 is carried over. The 1e-9 keeps rounding from putting off a step
    // that is just due.
    RunPendingStarts();
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-9) RunFixedStep();
    RunPendingStarts();

    RunHook(kUpdateList, kUnseenUpdateList, Component::kDefaultUpdate, Component::kQuietUnseen,
            &Component::Update, "Update");
    ResumeCoroutines(false);
    RunInvokes();
    // Objects whose delay is over join the queue that is emptied at the end of this frame, so they
    // still get their LateUpdate. The index stays put after an erase, since the next entry has
    // moved into that place.
    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= time_.time) {
            Object* o = delayedDestroys_[i].obj;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (std::find(pendingDestroys_.begin(), pendingDestroys_.end(), o) == pendingDestroys_.end())
                pendingDestroys_.push_back(o);
        } else {
            ++i;
        }
    }
    RunHook(kLateUpdateList, kUnseenLateList, Component::kDefaultLateUpdate, Component::kQuietUnseenLate,
            &Component::LateUpdate, "LateUpdate");

    // Lets Resume record that a wait began in this pass, so that it is not met until the next
    // frame's end.
    inEndPass_ = true;
    ResumeCoroutines(true);
    ForEachLive(kEndOfFrameList, Component::kDefaultEndOfFrame,
                [this](Component* c) { CallSafely(c, &Component::OnEndOfFrame, "OnEndOfFrame"); });
    inEndPass_ = false;

    // Taken one at a time from the front, because OnDestroy may queue more objects and a teardown
    // removes the entries of everything it destroys.
    while (!pendingDestroys_.empty()) {
        Object* o = pendingDestroys_.front();
        pendingDestroys_.erase(pendingDestroys_.begin());
        DestroyImmediate(o);
    }
    --busy_;
    FreeGraveyard();
    Compact();
    sceneManager_.ProcessLoads(true);
}

void Engine::RunFixedStep() {
    // Moved on first, so that the hooks see the time of the step they are in.
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunHook(kFixedList, kUnseenFixedList, Component::kDefaultFixedUpdate, Component::kQuietUnseenFixed,
            &Component::FixedUpdate, "FixedUpdate");
    for (std::size_t i = 0; i < fixedHooks_.size(); ++i) {
        // Called through a copy, since the hook may add or remove hooks and so move or destroy the
        // stored function.
        auto fn = fixedHooks_[i].second;
        fn();
    }
    time_.inFixedStep = false;
}

// While frames are not seen, the unseen list is walked and components with the quiet bit are
// passed over as well. Both bits are given because such a component stays on that list until
// Compact prunes it.
void Engine::RunHook(HookList seen, HookList unseen, uint8_t defaultBit, uint8_t quietBit,
                     void (Component::*hook)(), const char* what) {
    const auto call = [this, hook, what](Component* c) { CallSafely(c, hook, what); };
    if (framesSeen_)
        ForEachLive(seen, defaultBit, call);
    else
        ForEachLive(unseen, defaultBit | quietBit, call);
}

// Calls fn on each enabled, started component of a list that has its own version of the hook. The
// places called are kept as a run, valid as long as wakes_ has not changed, so that later walks
// visit only those. Disabling needs no new run, as callable is tested again at each place;
// enabling or starting does, and so raises wakes_.
template <class Fn>
void Engine::ForEachLive(HookList which, uint8_t skipDefault, Fn&& fn) {
    const std::vector<Component*>& list = live_[which];
    const auto callable = [skipDefault](const Component* c) {
        return c != nullptr && !c->destroyed_ && c->enableCalled_ && c->started_ &&
               (c->defaultHooks_ & skipDefault) == 0;
    };
    // By index: components woken during the pass are appended and wait for their Start.
    if (walking_[which]) {
        // A walk inside a walk of the same list leaves the outer one's run alone.
        for (std::size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!callable(c)) continue;
            fn(c);
            if ((c->defaultHooks_ & skipDefault) != 0) prune_[which] = true;
        }
        return;
    }
    walking_[which] = true;
    struct Done {
        bool& walking;
        ~Done() { walking = false; }
    } done{walking_[which]};
    CallableRun& run = callable_[which];
    const std::uint64_t wakes = wakes_;
    std::size_t from = 0;
    if (run.wakes == wakes) {
        // Nothing became callable since the run was taken: only its places can be called. One that
        // stopped being callable is skipped as the whole walk would skip it.
        for (std::size_t k = 0; k < run.at.size(); ++k) {
            const std::size_t i = run.at[k];
            Component* c = list[i];
            if (!callable(c)) continue;
            fn(c);
            if ((c->defaultHooks_ & skipDefault) != 0) prune_[which] = true;
            if (wakes_ != wakes) {
                // The call enabled or started a component: the rest of the list as a whole walk.
                run.wakes = kStale;
                // With components A, B and C and a run of places 0 and 2, an A that enables the
                // started B ends the run after place 0. The whole walk goes on from place 1 and
                // reaches B in this same pass.
                from = i + 1;
                break;
            }
        }
        if (run.wakes == wakes) return;
    } else {
        run.at.clear();
    }
    // Only a walk from the start sees every place; one that took over midway must not be kept as a
    // run.
    const bool taking = from == 0;
    for (std::size_t i = from; i < list.size(); ++i) {
        Component* c = list[i];
        if (!callable(c)) continue;
        if (taking) run.at.push_back(static_cast<std::uint32_t>(i));
        fn(c);
        // Its hook turned out to be the default one: it never gets another call of it.
        if ((c->defaultHooks_ & skipDefault) != 0) prune_[which] = true;
    }
    // A run taken while components woke is incomplete: the next walk takes a new one.
    run.wakes = taking && wakes_ == wakes ? wakes : kStale;
}

// Logs a std::exception with the hook's and the object's name, so that one failing component does
// not end the pass for those after it.
void Engine::CallSafely(Component* c, void (Component::*hook)(), const char* what) {
    try {
        (c->*hook)();
    } catch (const std::exception& ex) {
        Debug::LogException(std::string(what) + " of " + (c->gameObject() ? c->gameObject()->name() : "?") +
                            ": " + ex.what());
    }
}

void Engine::RunPendingStarts() {
    // The lists are kept from call to call: components waiting, disabled, for their first Start
    // would otherwise cost allocations on every frame. A run inside a Start takes lists of its own.
    if (!startsDue_) return;
    std::vector<Component*> ownBatch, ownWaiting;
    const bool nested = startsRunning_;
    std::vector<Component*>& batch = nested ? ownBatch : startBatch_;
    std::vector<Component*>& waiting = nested ? ownWaiting : startWaiting_;
    startsRunning_ = true;
    // Goes round again for components that a Start enabled, so they start in the same call: if A's
    // Start adds B, B is in the next batch.
    while (!startQueue_.empty()) {
        // Cleared before the Starts run, since ApplyEnabled sets it again for a component enabled
        // meanwhile.
        startsDue_ = false;
        batch.clear();
        batch.swap(startQueue_);
        waiting.clear();
        bool ranAny = false;
        for (Component* c : batch) {
            if (c == nullptr || c->destroyed_) continue;
            // Disabled before its first Start. It keeps startQueued_ and returns to the queue;
            // enabling it again sets startsDue_ without queueing it twice.
            if (!c->enableCalled_) {
                waiting.push_back(c);
                continue;
            }
            c->startQueued_ = false;
            c->started_ = true;
            // Makes the kept runs stale, as this component can now be called.
            ++wakes_;
            ranAny = true;
            CallSafely(c, &Component::Start, "Start");
        }
        startQueue_.insert(startQueue_.end(), waiting.begin(), waiting.end());
        // With only disabled components left, another round would never empty the queue.
        if (!ranAny) break;
    }
    batch.clear();
    waiting.clear();
    startsRunning_ = nested;
}

// Brings a subtree in line with its active state: wakes components that are active for the first
// time, then enables or disables them. Nothing happens outside a loaded scene, so objects without
// a scene are not woken here.
void Engine::Refresh(GameObject* root) {
    if (root == nullptr || root->scene_ == nullptr || !root->scene_->loaded_ || root->destroyed_) return;
    // A hook may lead back here, so each depth collects into a list of its own, which later calls
    // reuse.
    if (refreshDepth_ == refreshLists_.size()) refreshLists_.emplace_back();
    std::vector<GameObject*>& objs = refreshLists_[refreshDepth_];
    objs.clear();
    root->CollectSubtree(objs);
    ++refreshDepth_;
    ++busy_;
    for (GameObject* g : objs) {
        if (g->destroyed_) continue;
        // By index, with the size read anew, because an Awake may add components to this object.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->destroyed_) continue;
            bool active = g->activeInHierarchy() && !g->destroyed_;
            if (active && !c->awoken_) {
                // Set before the call, so that a Refresh from within Awake does not wake it twice.
                c->awoken_ = true;
                AddLive(c);
                CallSafely(c, &Component::Awake, "Awake");
                if (c->destroyed_ || g->destroyed_) continue;
                // Read again, as Awake may have switched the object off.
                active = g->activeInHierarchy();
            }
            if (!c->awoken_) continue;
            ApplyEnabled(c, active && c->enabled_);
        }
        // Coroutines end when their object becomes inactive, and activating it again does not
        // bring them back. Disabling just the component leaves them running.
        if (!g->destroyed_ && !g->activeInHierarchy())
            for (auto& c : g->components_) StopCoroutines(c.get());
    }
    --busy_;
    --refreshDepth_;
    FreeGraveyard();
}

// Moves an awoken component to the wanted enabled state: OnEnable (queueing its
// first Start) or OnDisable, each only on a change.
void Engine::ApplyEnabled(Component* c, bool want) {
    if (want && !c->enableCalled_) {
        c->enableCalled_ = true;
        ++wakes_;
        CallSafely(c, &Component::OnEnable, "OnEnable");
        // Queued even if OnEnable has just disabled it again; RunPendingStarts then holds it back
        // until it is enabled.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
        if (!c->started_) startsDue_ = true;
    } else if (!want && c->enableCalled_) {
        c->enableCalled_ = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
}

// On an inactive object or in a scene not yet loaded the component stays asleep until a Refresh
// finds it active.
void Engine::ComponentAdded(Component* c) {
    GameObject* g = c->gameObject_;
    if (g->scene_ == nullptr || !g->scene_->loaded_ || g->destroyed_) return;
    ++busy_;
    if (g->activeInHierarchy() && !c->awoken_) {
        c->awoken_ = true;
        AddLive(c);
        CallSafely(c, &Component::Awake, "Awake");
    }
    // All tested after Awake, which may have disabled or destroyed the component or switched its
    // object off.
    if (c->awoken_ && !c->destroyed_ && c->enabled_ && g->activeInHierarchy()) ApplyEnabled(c, true);
    --busy_;
    FreeGraveyard();
}

void Engine::ComponentEnabledChanged(Component* c) {
    GameObject* g = c->gameObject_;
    // One not yet awoken needs nothing now, since Refresh reads enabled_ when it wakes it.
    if (g == nullptr || !c->awoken_ || c->destroyed_) return;
    const bool want = c->enabled_ && g->activeInHierarchy();
    ++busy_;
    ApplyEnabled(c, want);
    --busy_;
    FreeGraveyard();
}

// Only queues the object; the teardown comes at the end of a frame. The delay runs in scaled time:
// 0.5 given at time 2.0 is due in the first frame whose time reaches 2.5. An object queued twice
// is kept once.
void Engine::Destroy(Object* obj, float delay) {
    if (auto* g = dynamic_cast<GameObject*>(obj); g && g->scene_ == nullptr) {
        Debug::LogError("Destroying assets is not permitted: \"" + g->name() + "\"");
        return;
    }
    if (delay > 0.0f) {
        delayedDestroys_.push_back({obj, time_.time + delay});
        return;
    }
    if (std::find(pendingDestroys_.begin(), pendingDestroys_.end(), obj) == pendingDestroys_.end())
        pendingDestroys_.push_back(obj);
}

void Engine::DestroyImmediate(Object* obj) {
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        // Torn down already, within a batch that has not freed it yet.
        if (g->destroyed_) return;
        if (g->scene_ == nullptr && g->parent_ == nullptr) {
            Debug::LogError("Destroying assets is not permitted: \"" + g->name() + "\"");
            return;
        }
        TearDown(g);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        TearDownComponent(c, true);
    }
}

// Each awoken component joins every list; those that lack a hook are dropped from its list after a
// walk finds that out.
void Engine::AddLive(Component* c) {
    for (std::size_t i = 0; i < kHookLists; ++i) {
        std::vector<Component*>& list = live_[i];
        const bool grows = list.size() == list.capacity();
        list.push_back(c);
        // A walk's run of places grows with its list, not in a frame that walks it (it never
        // holds more places than the list, so only a list that grew can outgrow it).
        if (std::vector<std::uint32_t>& at = callable_[i].at; grows && at.capacity() < list.capacity())
            at.reserve(list.capacity());
    }
}

// Makes room ahead for this many more components, so that waking them does not grow the lists one
// by one.
void Engine::ReserveHookLists(std::size_t more) {
    for (std::size_t i = 0; i < kHookLists; ++i) {
        live_[i].reserve(live_[i].size() + more);
        callable_[i].at.reserve(live_[i].capacity());
    }
}

// Removes every use of a destroyed component that the engine holds. List places are set to null,
// not erased, because a walk by index may be under way and the kept runs refer to places. Inside a
// DestroyBatch the lists are left for UnlistForgotten.
void Engine::Forget(Component* c) {
    if (unlisting_ > 0) unlisted_.push_back(c);
    for (std::size_t i = 0; unlisting_ == 0 && i < kHookLists; ++i) {
        std::vector<Component*>& list = live_[i];
        const auto at = std::find(list.begin(), list.end(), c);
        if (at == list.end()) continue;
        *at = nullptr;
        prune_[i] = true;
    }
    forgotten_ = true;
    std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    for (auto& inv : invokes_)
        if (inv.owner == c) inv.dead = true;
    StopCoroutines(c);
}

void Engine::UnlistForgotten() {
    if (unlisted_.empty()) return;
    // Sorted so that one pass over each list with a binary search clears the whole batch, in place
    // of a search of every list per component.
    std::sort(unlisted_.begin(), unlisted_.end(), std::less<>{});
    for (std::size_t i = 0; i < kHookLists; ++i) {
        for (Component*& entry : live_[i]) {
            if (entry == nullptr || !std::binary_search(unlisted_.begin(), unlisted_.end(), entry, std::less<>{}))
                continue;
            entry = nullptr;
            prune_[i] = true;
        }
    }
    unlisted_.clear();
}

Engine::DestroyBatch::DestroyBatch(Engine& engine) : engine_(engine) {
    ++engine_.busy_;
    ++engine_.unlisting_;
}

Engine::DestroyBatch::~DestroyBatch() {
    // Only the outermost batch clears the lists, and it must do so before FreeGraveyard, or they
    // would point to freed components.
    if (--engine_.unlisting_ == 0) engine_.UnlistForgotten();
    --engine_.busy_;
    engine_.FreeGraveyard();
}

void Engine::TearDownComponent(Component* c, bool removeFromObject) {
    if (c->destroyed_) return;
    ++busy_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        CallSafely(c, &Component::OnDisable, "OnDisable");
    }
    // Set between the two hooks: OnDisable still sees a live component, and a destroy from within
    // OnDestroy returns at once.
    c->destroyed_ = true;
    if (c->gameObject_ != nullptr) c->gameObject_->TouchComponents();
    if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
    Forget(c);
    // Drops requests still queued for it, which would otherwise point to freed memory.
    std::erase(pendingDestroys_, static_cast<Object*>(c));
    std::erase_if(delayedDestroys_, [c](const DelayedDestroy& d) { return d.obj == c; });
    if (removeFromObject && c->gameObject_) {
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Moved out rather than deleted, because one of the component's own methods may be
            // what called this.
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            c->gameObject_->TouchComponents();
        }
    }
    --busy_;
    FreeGraveyard();
}

void Engine::TearDown(GameObject* go) {
    if (go->destroyed_) return;
    TemplatePool::RescueCopiesUnder(go);
    std::vector<GameObject*> objs;
    go->CollectSubtree(objs);
    // A subtree's components leave the hook lists together, not one search of every list each.
    DestroyBatch batch(*this);
    // Every OnDisable in the subtree runs before the first OnDestroy, so no object is marked
    // destroyed here while others are still being disabled.
    for (GameObject* g : objs) {
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableCalled_ && !c->destroyed_) {
                c->enableCalled_ = false;
                CallSafely(c, &Component::OnDisable, "OnDisable");
            }
        }
    }
    // Gathers all that goes, so that the destroy queues can be cleared of it in one pass each.
    std::set<const Object*> dying;
    for (GameObject* g : objs) {
        g->destroyed_ = true;
        dying.insert(g);
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            dying.insert(c);
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            g->TouchComponents();
            if (c->awoken_) CallSafely(c, &Component::OnDestroy, "OnDestroy");
            Forget(c);
        }
    }
    std::erase_if(pendingDestroys_, [&](Object* o) { return dying.count(o) > 0; });
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return dying.count(d.obj) > 0; });
    // Only the root is detached and handed to the graveyard, which frees it when the last busy_
    // section ends.
    if (std::unique_ptr<GameObject> self = go->DetachFromOwner()) graveyard_.push_back(std::move(self));
}

// Destructors may send more objects here, so the lists are moved out before being cleared, and the
// loop goes on until both stay empty.
void Engine::FreeGraveyard() {
    if (busy_ > 0) return;
    while (!graveyard_.empty() || !componentGraveyard_.empty()) {
        auto objs = std::move(graveyard_);
        auto comps = std::move(componentGraveyard_);
        graveyard_.clear();
        componentGraveyard_.clear();
        objs.clear();
        comps.clear();
    }
}

CoroutineId Engine::StartCoroutine(Component* owner, Coroutine co) {
    auto entry = std::make_unique<CoroutineEntry>();
    entry->id = nextCoroutineId_++;
    entry->owner = owner;
    entry->stack.push_back(co.Release());
    // Entries are held by pointer, so this stays valid when the first stretch starts other
    // coroutines and the list grows. Nothing below erases it: dead entries wait for Compact.
    CoroutineEntry* e = entry.get();
    coroutines_.push_back(std::move(entry));
    Resume(*e);
    return e->id;
}

void Engine::StopCoroutine(Component* owner, CoroutineId id) {
    for (auto& e : coroutines_)
        if (e->owner == owner && e->id == id) e->dead = true;
}

void Engine::StopCoroutines(Component* owner) {
    for (auto& e : coroutines_)
        if (e->owner == owner) e->dead = true;
}

// Runs a coroutine until it waits for something other than a child, or ends. The stack holds the
// chain of awaited coroutines, innermost last: a child is pushed and starts at once, and when it
// ends its parent goes on in the same call.
void Engine::Resume(CoroutineEntry& e) {
    ++busy_;
    while (!e.dead && !e.stack.empty()) {
        Coroutine::Handle h = e.stack.back();
        h.resume();
        auto& p = h.promise();
        if (h.done()) {
            // Copied out first, since destroying the frame destroys the promise that holds it.
            std::exception_ptr ex = p.exception;
            h.destroy();
            e.stack.pop_back();
            if (ex) {
                try {
                    std::rethrow_exception(ex);
                } catch (const std::exception& err) {
                    Debug::LogException(std::string("Coroutine: ") + err.what());
                } catch (...) {
                    Debug::LogException("Coroutine: unknown exception");
                }
                // An exception ends the whole chain. The parents are not resumed, and Compact
                // destroys their frames.
                e.dead = true;
            }
            continue;
        }
        if (p.wait == Wait::Child) {
            Coroutine::Handle child = p.child;
            p.child = {};
            p.wait = Wait::None;
            if (child) e.stack.push_back(child);
            continue;
        }
        e.wait = p.wait;
        e.setFrame = time_.frameCount;
        e.setInEndPass = inEndPass_;
        // Counted from this frame's time: 0.25 s begun at 0.2 is due at 0.45.
        if (e.wait == Wait::Seconds) e.deadline = time_.time + p.seconds;
        if (e.wait == Wait::Realtime) e.deadline = RealtimeSinceStartup() + p.seconds;
        break;
    }
    if (e.stack.empty()) e.dead = true;
    --busy_;
    FreeGraveyard();
}

void Engine::ResumeCoroutines(bool endOfFrame) {
    for (std::size_t i = 0; i < coroutines_.size(); ++i) {
        CoroutineEntry* e = coroutines_[i].get();
        if (e->dead) continue;
        // A wait begun in this frame is not met by the Update-side pass of the same frame, so a
        // coroutine started in Update does not run on at once.
        const bool later = e->setFrame < time_.frameCount;
        bool due = false;
        switch (e->wait) {
            case Wait::NextFrame:
                due = !endOfFrame && later;
                break;
            case Wait::EndOfFrame:
                // A wait begun earlier in the frame ends in this pass. One begun in the pass
                // itself waits a frame, which matters for a coroutine that the pass started and
                // that now stands at the end of the list.
                due = endOfFrame && !(e->setFrame == time_.frameCount && e->setInEndPass);
                break;
            case Wait::Seconds:
                due = !endOfFrame && later && time_.time >= e->deadline;
                break;
            case Wait::Realtime:
                due = !endOfFrame && later && RealtimeSinceStartup() >= e->deadline;
                break;
            case Wait::Until: {
                if (endOfFrame || !later) break;
                auto& p = e->stack.back().promise();
                try {
                    // An empty condition counts as met.
                    due = !p.condition || p.condition();
                } catch (const std::exception& ex) {
                    Debug::LogException(std::string("WaitUntil: ") + ex.what());
                    e->dead = true;
                }
                break;
            }
            default:
                due = !endOfFrame;
                break;
        }
        if (due) Resume(*e);
    }
}

void Engine::AddInvoke(InvokeEntry e) {
    invokes_.push_back(std::move(e));
}

// A null key cancels all of the owner's calls.
void Engine::CancelInvokes(Component* owner, const std::string* key) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (key == nullptr || inv.key == *key)) inv.dead = true;
}

bool Engine::IsInvoking(const Component* owner, std::string_view key) const {
    for (const auto& inv : invokes_)
        if (!inv.dead && inv.owner == owner && inv.key == key) return true;
    return false;
}

// Each entry runs at most once per frame. Entries are reached by index each time, because a call
// may add others and move the list.
void Engine::RunInvokes() {
    for (std::size_t i = 0; i < invokes_.size(); ++i) {
        if (invokes_[i].dead || invokes_[i].due > time_.time) continue;
        if (invokes_[i].owner->destroyed_) {
            invokes_[i].dead = true;
            continue;
        }
        if (invokes_[i].rate > 0.0f) {
            // Added to the old due time, so late frames do not shift the rhythm. Due at 1.0 with a
            // rate of 0.1, at time 1.35 it runs once and is due at 1.1, so it runs again in the
            // next frame.
            invokes_[i].due += invokes_[i].rate;
        } else {
            // Marked before the call, so the function finds itself no longer pending and may
            // schedule itself anew.
            invokes_[i].dead = true;
        }
        auto fn = invokes_[i].fn;  // the list may grow while it runs
        try {
            fn();
        } catch (const std::exception& ex) {
            Debug::LogException(std::string("Invoke: ") + ex.what());
        }
    }
}

Engine::HookId Engine::AddFixedStepHook(std::function<void()> fn) {
    fixedHooks_.emplace_back(nextHookId_, std::move(fn));
    return nextHookId_++;
}

void Engine::RemoveFixedStepHook(HookId id) {
    std::erase_if(fixedHooks_, [id](const auto& h) { return h.first == id; });
}

// Drops what was only marked while passes ran. It waits for busy_ to reach zero, because erasing
// would shift places under a walk or destroy a coroutine's frame while it runs.
void Engine::Compact() {
    if (busy_ > 0) return;
    // Holes and components whose hook turned out to be the default one; most frames have none.
    static constexpr uint8_t kDefaultOf[kHookLists] = {
        Component::kDefaultUpdate,
        Component::kDefaultLateUpdate,
        Component::kDefaultFixedUpdate,
        Component::kDefaultEndOfFrame,
        Component::kDefaultUpdate | Component::kQuietUnseen,
        Component::kDefaultFixedUpdate | Component::kQuietUnseenFixed,
        Component::kDefaultLateUpdate | Component::kQuietUnseenLate};
    for (std::size_t i = 0; i < kHookLists; ++i) {
        if (!prune_[i]) continue;
        // kDefaultOf is indexed like live_, so its order must match the list constants. The quiet
        // bits appear for the unseen lists only, so a quiet component keeps its place on the seen
        // ones.
        const uint8_t bit = kDefaultOf[i];
        std::erase_if(live_[i], [bit](const Component* c) { return c == nullptr || (c->defaultHooks_ & bit) != 0; });
        prune_[i] = false;
        // The places moved.
        callable_[i].wakes = kStale;
    }
    if (forgotten_) {
        std::erase(startQueue_, static_cast<Component*>(nullptr));
        forgotten_ = false;
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
    for (auto& e : coroutines_) {
        if (!e->dead) continue;
        // A stopped coroutine is still suspended here, and destroying its frames releases their
        // locals.
        for (auto h : e->stack) h.destroy();
        e->stack.clear();
    }
    std::erase_if(coroutines_, [](const auto& e) { return e->dead; });
}

}  // namespace naval
