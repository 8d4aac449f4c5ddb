#pragma once

// Components are freed by the engine some time after they are destroyed, so a
// kept component pointer is only trusted after finding it, alive, on its
// object again. The kept pointer itself is never followed.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace naval {

template <class T>
T* LiveComponent(const GameObject* go, const Component* kept) {
    if (go == nullptr || kept == nullptr) return nullptr;
    for (std::size_t i = 0; i < go->componentCount(); ++i) {
        Component* c = go->componentAt(i);
        if (c == kept) return c->IsDestroyed() ? nullptr : dynamic_cast<T*>(c);
    }
    return nullptr;
}

}  // namespace naval
