#pragma once

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace naval {

namespace detail {
inline std::size_t NextIndexSlot() {
    static std::atomic<std::size_t> next{0};
    const std::size_t slot = next++;
    if (slot >= GameObject::kIndexSlots) std::abort();  // more indexed kinds than slots
    return slot;
}
}  // namespace detail

// The enabled components of one kind on each object, kept by the components
// themselves (enable, disable, destruction), so per-frame passes over the
// hierarchy look them up instead of casting every component. Only looked
// up, never iterated. The map owns the lists; each object's slot points at its
// own, so a lookup is one read.
template <class T>
class ComponentIndex {
  public:
    static void Add(const GameObject* go, T* c) {
        auto& v = Map()[go];
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
        go->SetIndexSlot(Slot(), &v);
    }
    static void Remove(const GameObject* go, T* c) {
        auto it = Map().find(go);
        if (it == Map().end()) return;
        std::erase(it->second, c);
        if (it->second.empty()) {
            Map().erase(it);
            go->SetIndexSlot(Slot(), nullptr);
        }
    }
    // In the order they were enabled; null when none.
    static const std::vector<T*>* On(const GameObject* go) {
        return static_cast<const std::vector<T*>*>(go->indexSlot(Slot()));
    }

  private:
    static std::size_t Slot() {
        static const std::size_t slot = detail::NextIndexSlot();
        return slot;
    }
    static std::unordered_map<const GameObject*, std::vector<T*>>& Map() {
        static std::unordered_map<const GameObject*, std::vector<T*>> m;
        return m;
    }
};

// Mixed into a component: indexes it while enabled.
template <class T>
class Indexed {
  protected:
    void IndexAdd(const GameObject* go, T* self) {
        if (on_ != nullptr) ComponentIndex<T>::Remove(on_, self);
        on_ = go;
        ComponentIndex<T>::Add(go, self);
    }
    void IndexRemove(T* self) {
        if (on_ != nullptr) ComponentIndex<T>::Remove(on_, self);
        on_ = nullptr;
    }

  private:
    const GameObject* on_ = nullptr;
};

}  // namespace naval
