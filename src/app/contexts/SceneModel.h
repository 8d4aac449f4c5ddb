#pragma once

#include <string>

namespace naval {

// The name of a scene, as a model; nothing binds it yet.
struct SceneModel {
    std::string sceneName;
};

}  // namespace naval
