#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"

namespace naval {

class Component;
class GameObject;
class Object;

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

struct EngineConfig {
    EngineConfig(std::filesystem::path resources = "data", std::filesystem::path data = {},
                 Clock* clk = nullptr)
        : resourceDir(std::move(resources)), dataDir(std::move(data)), clock(clk) {}

    std::filesystem::path resourceDir;         // built-in resource folder
    std::filesystem::path dataDir;             // writable data folder; empty: no settings file
    Clock* clock = nullptr;                    // null: the steady clock
    std::filesystem::path streamingAssetsDir;  // packaged files; empty: resourceDir/StreamingAssets
    std::string version = "0.1.0";
};

// The engine: owns the scenes, the resource folder, the settings and the
// per-frame schedule. One engine is current at a time (the last one made);
// the static facades (Time, Resources, PlayerPrefs, GameObject::Find) use it.
class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    // A number no other engine of this process had: what keeps objects of one engine (templates,
    // scene objects) knows by it that the engine it holds them from is gone, even when a later
    // engine lives at the same address.
    std::uint64_t serial() const { return serial_; }

    // While one lives, what is destroyed leaves the hook lists at its end, all together, and is
    // freed after (a scene's roots torn down one after another).
    class DestroyBatch {
      public:
        explicit DestroyBatch(Engine& engine);
        ~DestroyBatch();
        DestroyBatch(const DestroyBatch&) = delete;
        DestroyBatch& operator=(const DestroyBatch&) = delete;

      private:
        Engine& engine_;
    };

    // One rendered frame: fixed steps as due, update, coroutines, delayed calls,
    // late update, end of frame, destruction, scene changes. Without an argument
    // the frame time comes from the clock.
    void Tick();
    void Tick(float unscaledDelta);
    // One fixed step on its own (tests drive fixed steps separately).
    void FixedStep();
    // Real seconds from the last rendered frame's clock reading until the next fixed step falls
    // due (0 when one is due already); infinity while the time scale stands still.
    double UntilNextFixedStep() const;

    TimeState& time() { return time_; }
    double RealtimeSinceStartup() const { return clock_->Now() - startReal_; }
    Clock& clock() { return *clock_; }

    SceneManager& sceneManager() { return sceneManager_; }
    ResourceFolder& resources() { return resources_; }
    Settings& settings() { return settings_; }
    const EngineConfig& config() const { return config_; }

    // Quit request (Application::Quit): the main loop stops after the frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // False while nobody sees the drawn frames and nothing reads what they show (a client
    // without a window while its online battle's frames flow): work done only to be shown
    // may wait until they are seen again. True by default.
    bool framesSeen() const { return framesSeen_; }
    void SetFramesSeen(bool seen) { framesSeen_ = seen; }
    // Room in every hook list for `more` components made later, so that a battle's first spawns do
    // not grow (copy) the lists in their frames.
    void ReserveHookLists(std::size_t more);

    // Whether the current engine's frames go unseen (false without an engine).
    static bool FramesUnseen() {
        const Engine* e = Current();
        return e != nullptr && !e->framesSeen_;
    }

    // Runs after the fixed step's components, inside each fixed step (physics).
    using HookId = std::uint64_t;
    HookId AddFixedStepHook(std::function<void()> fn);
    void RemoveFixedStepHook(HookId id);

    void Destroy(Object* obj, float delay);
    void DestroyImmediate(Object* obj);

    // Life cycle transitions of a subtree after an activity, parent or scene change.
    void Refresh(GameObject* root);
    void ComponentAdded(Component* c);
    void ComponentEnabledChanged(Component* c);

    CoroutineId StartCoroutine(Component* owner, Coroutine co);
    void StopCoroutine(Component* owner, CoroutineId id);
    void StopCoroutines(Component* owner);

    struct InvokeEntry {
        Component* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        float rate;  // <= 0: once
        bool dead = false;
    };
    void AddInvoke(InvokeEntry e);
    void CancelInvokes(Component* owner, const std::string* key);
    bool IsInvoking(const Component* owner, std::string_view key) const;

  private:
    friend class SceneManager;

    bool framesSeen_ = true;

    void ApplyEnabled(Component* c, bool want);

    struct CoroutineEntry {
        CoroutineId id;
        Component* owner;
        std::vector<Coroutine::Handle> stack;
        Coroutine::promise_type::Wait wait = Coroutine::promise_type::Wait::None;
        double deadline = 0.0;
        std::int64_t setFrame = 0;
        bool setInEndPass = false;
        bool dead = false;
    };

    // The unseen update list is the update list without the components quiet while unseen: a
    // frame nobody sees walks it instead, in the same order, and touches none of them. The unseen
    // fixed and late lists are the same for fixed steps and late updates.
    enum HookList : std::size_t {
        kUpdateList,
        kLateUpdateList,
        kFixedList,
        kEndOfFrameList,
        kUnseenUpdateList,
        kUnseenFixedList,
        kUnseenLateList,
        kHookLists
    };

    void RunFrame(float unscaledDelta);
    void RunFixedStep();
    void RunPendingStarts();
    template <class Fn>
    void ForEachLive(HookList list, uint8_t skipDefault, Fn&& fn);
    // One hook over its list, or over its unseen list while nobody sees the frames.
    void RunHook(HookList seen, HookList unseen, uint8_t defaultBit, uint8_t quietBit,
                 void (Component::*hook)(), const char* what);
    void ResumeCoroutines(bool endOfFrame);
    void Resume(CoroutineEntry& e);
    void RunInvokes();
    void TearDown(GameObject* go);
    void TearDownComponent(Component* c, bool removeFromObject);
    void AddLive(Component* c);
    void Forget(Component* c);
    // Takes the components forgotten while tearing down out of the hook lists, one pass a list.
    void UnlistForgotten();
    void Compact();
    void FreeGraveyard();
    void CallSafely(Component* c, void (Component::*hook)(), const char* what);

    EngineConfig config_;
    std::unique_ptr<Clock> ownedClock_;
    Clock* clock_;
    double startReal_;
    double lastReal_;
    TimeState time_;
    ResourceFolder resources_;
    Settings settings_;
    SceneManager sceneManager_;
    Engine* previous_;
    std::uint64_t serial_;

    // The live components in waking order, one list per frame hook (update, late update, fixed
    // step, end of frame), each without the components known to keep that hook's default: a
    // client has thousands of components, most with one hook of their own, many with none.
    std::array<std::vector<Component*>, kHookLists> live_;
    // A list holds holes or components found to keep its default: the next Compact prunes it.
    std::array<bool, kHookLists> prune_{};
    // The places in each list of the components a walk found callable, and the count of wakes it
    // was taken at. Most components in the lists wait disabled or unstarted; while no component
    // was enabled or started since, a walk visits only these places, in the same order, and
    // never touches the others. kStale: walk the whole list.
    static constexpr std::uint64_t kStale = ~std::uint64_t{0};
    struct CallableRun {
        std::vector<std::uint32_t> at;
        std::uint64_t wakes = kStale;
    };
    std::array<CallableRun, kHookLists> callable_;
    // Counts every enabling and every first start: the only ways a listed component becomes callable.
    std::uint64_t wakes_ = 0;
    std::array<bool, kHookLists> walking_{};
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_, startWaiting_;  // RunPendingStarts' lists, kept
    bool startsRunning_ = false;
    // A component was queued or a queued one enabled since the queue was last walked. Without
    // either, every entry still waits disabled and a walk would start none: most frames.
    bool startsDue_ = false;
    std::vector<std::unique_ptr<CoroutineEntry>> coroutines_;
    CoroutineId nextCoroutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    struct DelayedDestroy {
        Object* obj;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> pendingDestroys_;
    std::vector<std::pair<HookId, std::function<void()>>> fixedHooks_;
    HookId nextHookId_ = 1;
    int busy_ = 0;
    bool forgotten_ = false;  // live_ or startQueue_ may hold holes
    // While above 0, components forgotten wait in unlisted_ (sorted at the end) to leave the hook
    // lists together: a walk meanwhile skips them, being destroyed, and none is freed before.
    int unlisting_ = 0;
    std::vector<Component*> unlisted_;
    // Refresh's object lists, one per nesting level (a hook may activate objects), kept between
    // calls: objects are activated and moved many times a frame.
    std::deque<std::vector<GameObject*>> refreshLists_;
    std::size_t refreshDepth_ = 0;
    bool inEndPass_ = false;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

}  // namespace naval
