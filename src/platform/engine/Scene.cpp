/*
 * Lists a scene's root objects, skipping those already destroyed, as raw pointers in a new vector;
 * the scene keeps ownership.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace naval {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

}  // namespace naval
