#pragma once

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace naval {

class GameObject;

// The enabled components of one kind on each object, kept by the components
// themselves (enable, disable, destruction), so per-frame passes over the
// hierarchy look them up instead of casting every component. Only looked
// up, never iterated.
template <class T>
class ComponentIndex {
  public:
    static void Add(const GameObject* go, T* c) {
        auto& v = Map()[go];
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void Remove(const GameObject* go, T* c) {
        auto it = Map().find(go);
        if (it == Map().end()) return;
        std::erase(it->second, c);
        if (it->second.empty()) Map().erase(it);
    }
    // In the order they were enabled; null when none.
    static const std::vector<T*>* On(const GameObject* go) {
        auto it = Map().find(go);
        return it == Map().end() ? nullptr : &it->second;
    }

  private:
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
