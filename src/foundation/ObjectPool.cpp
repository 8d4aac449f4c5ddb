/*
 * Reuses game objects by parking them, deactivated, in a list per name. GetOut prefers a parked
 * object and copies a template only when none waits; SetIn puts the object back. The most recently
 * awakened pool is reachable through the static instance.
 */
#include "foundation/ObjectPool.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"

namespace naval {

ObjectPool* ObjectPool::instance = nullptr;

ObjectPool::~ObjectPool() {
    // Another pool may have taken over since, and its pointer must survive.
    if (instance == this) instance = nullptr;
}

void ObjectPool::Awake() {
    instance = this;
}

void ObjectPool::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* ObjectPool::GetOut(const std::string& name, Vector3 position) {
    auto it = pool.find(name);
    if (it != pool.end() && !it->second.empty()) {
        // Oldest first: with A then B parked, A comes out. It keeps the rotation it had, while a
        // fresh copy has its rotation reset.
        GameObject* go = it->second.front();
        it->second.erase(it->second.begin());
        go->SetActive(true);
        go->transform()->SetPosition(position);
        return go;
    }
    const GameObject* original = nullptr;
    // No break, so the last match wins.
    for (const GameObject* t : templates)
        if (t && t->name() == name) original = t;
    if (!original) {
        Debug::LogError("ObjectPool.GetOut: no template named " + name);
        return nullptr;
    }
    GameObject* go = Template::Instantiate(original);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation({});
    return go;
}

void ObjectPool::SetIn(const std::string& name, GameObject* obj) {
    if (!obj) return;
    obj->SetActive(false);
    std::vector<GameObject*>& parked = pool[name];
    parked.push_back(obj);
    Debug::Log("ObjectPool " + name + " parked: " + std::to_string(parked.size()));
}

void ObjectPool::DestroyPool(const std::string& name) {
    auto it = pool.find(name);
    if (it == pool.end()) return;
    for (GameObject* go : it->second) Object::Destroy(go);
    pool.erase(it);
}

std::size_t ObjectPool::ParkedCount(const std::string& name) const {
    auto it = pool.find(name);
    return it == pool.end() ? 0 : it->second.size();
}

}  // namespace naval
