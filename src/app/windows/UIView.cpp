/*
 * Finds controls by a depth-first walk that tests a parent before its children and skips inactive
 * branches whole, and empties an object of its children.
 */
#include "app/windows/UIView.h"

#include "platform/engine/Object.h"

namespace naval {

namespace {

// The search root counts whatever its own state; below it only active objects.
GameObject* FindActive(GameObject* go, std::string_view name, bool isRoot) {
    if (go == nullptr || (!isRoot && !go->activeSelf())) return nullptr;
    if (go->name() == name) return go;
    for (std::size_t i = 0; i < go->childCount(); ++i)
        if (GameObject* found = FindActive(go->child(i), name, false)) return found;
    return nullptr;
}

}  // namespace

GameObject* UIView::GetControlObject(std::string_view name, Transform* root) {
    GameObject* start = root ? root->gameObject() : gameObject();
    return FindActive(start, name, true);
}

void UIView::DestroyScenodeChildren(GameObject* obj) {
    if (obj == nullptr) return;
    while (obj->childCount() > 0) {
        GameObject* first = obj->child(0);
        // Destroy takes effect later, so detaching is what lowers childCount; without it the loop
        // would not end.
        first->transform()->SetParent(nullptr);
        Object::Destroy(first);
    }
}

}  // namespace naval
