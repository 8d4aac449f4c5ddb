#pragma once

#include <string_view>

#include "platform/engine/Engine.h"

namespace naval {

// Static access to the current engine's built-in resource folder.
class Resources {
public:
    static Object* Load(std::string_view path) {
        Engine* e = Engine::Current();
        return e ? e->resources().Load(path) : nullptr;
    }
    template <class T>
    static T* Load(std::string_view path) {
        Engine* e = Engine::Current();
        return e ? e->resources().Load<T>(path) : nullptr;
    }
};

}  // namespace naval
