#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Object.h"

namespace naval {

class GameObject;
class Transform;

// A behaviour on a scene object. The engine calls its life cycle hooks:
// Awake and OnEnable when its object first becomes active in a loaded scene,
// Start before its first update, Update / LateUpdate each rendered frame,
// FixedUpdate each fixed step, OnEndOfFrame after the frame, OnDisable and
// OnDestroy on the way out.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableCalled_; }
    bool IsDestroyed() const { return destroyed_; }

    // Name the type was registered under (ComponentRegistry), empty otherwise.
    const std::string& typeName() const { return typeName_; }

    // Runs the message handler `method` of this component, if it has one.
    bool ReceiveMessage(std::string_view method, const std::any& arg);
    bool HasMessageHandler(std::string_view method) const;
    // A receiver in a type's table (UseMessageTable).
    struct MessageEntry {
        std::string_view method;
        void (*receive)(Component& self, const std::any& arg);
    };

    // Delayed and repeating calls on scaled time. Invoke by name runs the
    // message handler of that name.
    void Invoke(std::string method, float delay);
    void InvokeRepeating(std::string method, float delay, float rate);
    void Invoke(std::function<void()> fn, float delay, std::string key = {});
    void InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string key = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view key);
    bool IsInvoking(std::string_view key) const;

    // Coroutines run until their first wait at once, then resume as their
    // waits allow. They stop when the object is deactivated or destroyed.
    CoroutineId StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks' defaults only note that they are the defaults, and the engine's
    // passes skip them from then on (most components have none of them). An override never
    // calls them.
    virtual void Update() { defaultHooks_ |= kDefaultUpdate; }
    virtual void LateUpdate() { defaultHooks_ |= kDefaultLateUpdate; }
    virtual void FixedUpdate() { defaultHooks_ |= kDefaultFixedUpdate; }
    virtual void OnEndOfFrame() { defaultHooks_ |= kDefaultEndOfFrame; }
    // An Update with nothing to do in frames nobody sees (a client without a window between its
    // battle's steps) says so once: those frames skip it from then on, seen ones still call it.
    void QuietWhileUnseen() { defaultHooks_ |= kQuietUnseen; }
    // The same for a FixedUpdate that only keeps up what is shown: fixed steps between unseen
    // frames skip it from then on.
    void QuietInFixedStepsWhileUnseen() { defaultHooks_ |= kQuietUnseenFixed; }
    // The same for a LateUpdate.
    void QuietLateWhileUnseen() { defaultHooks_ |= kQuietUnseenLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    using MessageHandler = std::function<void(const std::any&)>;
    // Registers the receiver of a by-name message (and of Invoke by name).
    void OnMessage(std::string method, MessageHandler handler);

    // The receivers every object of a type has, in one table for the type: an object made in a
    // battle frame then registers none of its own. A receiver given by OnMessage for the same
    // name comes first. `table` lives as long as the program (a static array of the type).
    void UseMessageTable(std::span<const MessageEntry> table) { messageTable_ = table; }

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;

    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    std::map<std::string, MessageHandler, std::less<>> handlers_;
    std::span<const MessageEntry> messageTable_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    enum : uint8_t {
        kDefaultUpdate = 1,
        kDefaultLateUpdate = 2,
        kDefaultFixedUpdate = 4,
        kDefaultEndOfFrame = 8,
        kQuietUnseen = 16,
        kQuietUnseenFixed = 32,
        kQuietUnseenLate = 64,
    };
    uint8_t defaultHooks_ = 0;
};

}  // namespace naval
