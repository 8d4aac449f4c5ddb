#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

// Delivery of interface events to handler components.
class ExecuteEvents {
  public:
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (go == nullptr || !go->activeInHierarchy()) return false;
        for (H* h : go->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (c == nullptr || c->isActiveAndEnabled()) return true;
        }
        return false;
    }

    // The object, from `go` up through its parents, that handles H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (; go != nullptr; go = go->parent())
            if (CanHandle<H>(go)) return go;
        return nullptr;
    }

    // Calls `fn` on every enabled H of `go`; false when none.
    template <class H, class Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!CanHandle<H>(go)) return false;
        for (H* h : go->GetComponents<H>()) {
            auto* c = dynamic_cast<Component*>(h);
            if (c != nullptr && !c->isActiveAndEnabled()) continue;
            fn(*h);
        }
        return true;
    }

    // Execute on the first handler up the hierarchy; the object that took it, or null.
    template <class H, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target != nullptr) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace naval
