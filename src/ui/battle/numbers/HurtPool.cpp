/*
 * Keeps one shared pool of objects shown above units. The pool is made on the first request, from
 * the template's name. GetUnitTopUI shows and places an instance, RemoveUnitTopUI hides it and
 * gives it back, and Clear cleans the pool but keeps it for later requests.
 */
#include "ui/battle/numbers/HurtPool.h"

#include "app/windows/ResourceInstanceProvider.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"

namespace naval {

HurtPool& HurtPool::Instance() {
    static HurtPool pool;
    return pool;
}

void HurtPool::CreatePool(const std::string& templateName) {
    const int layer = Layers::NameToLayer("Default");
    // A negative layer index means the name was not found; layer 0 is used then.
    UnitTopUIPool = std::make_unique<Pool<GameObject>>(std::make_unique<ResourceInstanceProvider<GameObject>>(
        std::string(Constant::uiRespath) + templateName, layer < 0 ? 0 : layer));
}

GameObject* HurtPool::GetUnitTopUI(const GameObject* templateObject, Transform* parent) {
    if (!UnitTopUIPool && templateObject != nullptr) CreatePool(templateObject->name());
    if (templateObject == nullptr || !UnitTopUIPool) return nullptr;
    GameObject* obj = UnitTopUIPool->GetInstance();
    if (obj == nullptr) return nullptr;
    obj->SetActive(true);
    obj->transform()->SetParent(parent, true);
    // The offset is in world units: a parent at (10, 0, 5) puts the object at (8.5, 6, 5). Without
    // a parent the position is left alone.
    if (parent != nullptr) obj->transform()->SetPosition(parent->position() + Vector3{-1.5f, 6.0f, 0.0f});
    return obj;
}

void HurtPool::RemoveUnitTopUI(GameObject* obj) {
    if (obj == nullptr) return;
    // Hidden before it goes back, and hidden even when there is no pool to take it.
    obj->SetActive(false);
    if (UnitTopUIPool) UnitTopUIPool->ReturnInstance(obj);
}

void HurtPool::Clear() {
    if (Instance().UnitTopUIPool) Instance().UnitTopUIPool->Clean();
}

}  // namespace naval
