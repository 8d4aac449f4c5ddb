#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/di/View.h"
#include "platform/engine/GameObject.h"

namespace naval {

// Base of every interface view: finds its controls by name.
class UIView : public View {
  public:
    GameObject* CachedScenode() {
        if (_cacheScenode == nullptr) _cacheScenode = gameObject();
        return _cacheScenode;
    }

    // The registry key of the window; written by UIWindowsState.
    std::string InstanceName;

    // The first object named `name` under `root` (default: this view's
    // object), the root included, active objects only, parents before
    // children in sibling order; null when there is none.
    GameObject* GetControlObject(std::string_view name, Transform* root = nullptr);
    // That object's component T (or the object itself for T = GameObject);
    // null when the first match lacks it, even if a later match has one.
    template <class T>
    T* GetControl(std::string_view name, Transform* root = nullptr) {
        GameObject* go = GetControlObject(name, root);
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            return go ? go->GetComponent<T>() : nullptr;
        }
    }

    // Detaches and destroys every child of `obj` (lists clear their items).
    static void DestroyScenodeChildren(GameObject* obj);

  private:
    GameObject* _cacheScenode = nullptr;
};

}  // namespace naval
