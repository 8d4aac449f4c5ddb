#pragma once

// Components are freed by the engine some time after they are destroyed, so a
// kept component pointer is only trusted after finding it, alive, on its
// object again. The kept pointer itself is never followed.

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace naval {

template <class T>
T* AliveAs(Component* c) {
    if (c->IsDestroyed()) return nullptr;
    // The exact type is the common case and a cheap check; a cast walks the hierarchy, and a
    // physics step asks for transforms over a million times a minute.
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c);
    return dynamic_cast<T*>(c);
}

// `at` remembers where the kept component sat: looked at first, the walk is seldom needed.
template <class T>
T* LiveComponent(const GameObject* go, const Component* kept, std::size_t& at) {
    if (go == nullptr || kept == nullptr) return nullptr;
    const std::size_t n = go->componentCount();
    if (at < n && go->componentAt(at) == kept) return AliveAs<T>(go->componentAt(at));
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = go->componentAt(i);
        if (c != kept) continue;
        at = i;
        return AliveAs<T>(c);
    }
    return nullptr;
}

template <class T>
T* LiveComponent(const GameObject* go, const Component* kept) {
    std::size_t at = 0;
    return LiveComponent<T>(go, kept, at);
}

// A kept component with what its last successful look found: where it sat and the pointer that
// look gave, under the object's components stamp of that time. While the object's stamp is the
// same, no component was added, removed or destroyed on it since, so the answer is the same and
// one look at the object gives it (a body's transform is asked for hundreds of times a frame);
// stamps are never reused, so an object that took another's place cannot match. Anything else
// falls back to the full look.
template <class T>
class KeptComponent {
  public:
    KeptComponent() = default;
    KeptComponent(const Component* c) : kept_(c) {}  // NOLINT: assigned like the pointer it keeps
    KeptComponent& operator=(const Component* c) {
        kept_ = c;
        found_ = nullptr;
        return *this;
    }
    const Component* kept() const { return kept_; }

    T* Get(const GameObject* go) {
        if (T* t = Fast(go)) return t;
        return Look(go);
    }
    // The answer of the last look while it still holds, else none (then Look()).
    T* Fast(const GameObject* go) const {
        if (found_ == nullptr || go == nullptr || go->ComponentsStamp() != stamp_) return nullptr;
        return found_;
    }
    T* Look(const GameObject* go) {
        found_ = LiveComponent<T>(go, kept_, at_);
        if (found_ != nullptr) stamp_ = go->ComponentsStamp();
        return found_;
    }
    // Keeps c, found alive on go just now by the caller's own look, as that look's answer: the
    // next ask while go's stamp holds needs no look of its own.
    void KeepFound(T* c, const GameObject* go) {
        kept_ = c;
        found_ = c;
        if (c != nullptr && go != nullptr) stamp_ = go->ComponentsStamp();
        else found_ = nullptr;
    }

  private:
    const Component* kept_ = nullptr;
    T* found_ = nullptr;
    uint64_t stamp_ = 0;
    std::size_t at_ = 0;
};

// The object's first live T, as GetComponent<T>() finds it, answered from `kept` while that one is
// alive on the object: components are only appended and a destroyed one stays destroyed, so
// nothing can come before the first live one later.
template <class T>
T* FirstLive(const GameObject* go, KeptComponent<T>& kept) {
    if (T* t = kept.Get(go)) return t;
    T* found = go != nullptr ? go->GetComponent<T>() : nullptr;
    kept.KeepFound(found, go);
    return found;
}

}  // namespace naval
