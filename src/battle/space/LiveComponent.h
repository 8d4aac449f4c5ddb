#pragma once

// Components are freed by the engine some time after they are destroyed, so a
// kept component pointer is only trusted after finding it, alive, on its
// object again. The kept pointer itself is never followed.

#include <cstddef>
#include <typeinfo>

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

}  // namespace naval
