/*
 * Hands out head-bar widgets from one pool per unit kind and takes them back. GetItem builds a
 * kind's pool on first request, marks the widget with its kind and resets its transform; Remove
 * reads that mark to find the pool again. Clear empties the pools and drops the shared instance,
 * so the next Instance call starts afresh.
 */
#include "ui/battle/bars/UnitInfoUIManager.h"

#include "app/windows/ResourceInstanceProvider.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "ui/battle/bars/UnitInfo.h"

namespace naval {

std::unique_ptr<UnitInfoUIManager> UnitInfoUIManager::_instance;

namespace {

const char* MemberName(UnitMainType type) {
    switch (type) {
        case UnitMainType::None:
            return "None";
        case UnitMainType::Hero:
            return "Hero";
        case UnitMainType::Soldier:
            return "Soldier";
        case UnitMainType::Architecture:
            return "Architecture";
        case UnitMainType::Wild:
            return "Wild";
    }
    return "None";
}

}  // namespace

// Soldier and Wild share a template but not a pool, since _list is keyed by kind. None has no
// entry, so GetItem refuses it.
UnitInfoUIManager::UnitInfoUIManager()
    : _prefabName{{UnitMainType::Hero, "UIItem/TopBar_Hero"},
                  {UnitMainType::Soldier, "UIItem/TopBar_Soldier"},
                  {UnitMainType::Wild, "UIItem/TopBar_Soldier"},
                  {UnitMainType::Architecture, "UIItem/TopBar_Build"}} {}

UnitInfoUIManager& UnitInfoUIManager::Instance() {
    if (!_instance) _instance = std::make_unique<UnitInfoUIManager>();
    return *_instance;
}

void UnitInfoUIManager::Clear() {
    if (!_instance) return;
    for (auto& [type, pool] : _instance->_list)
        if (pool) pool->Clean();
    _instance->_list.clear();
    _instance.reset();
}

// Assigning over a filled entry destroys the pool held there, so GetItem calls this only while the
// entry is empty.
void UnitInfoUIManager::CreatPool(UnitMainType type) {
    auto it = _prefabName.find(type);
    if (it == _prefabName.end()) return;
    const int layer = Layers::NameToLayer("3DUI");
    _list[type] = std::make_unique<Pool<UnitInfo>>(std::make_unique<ResourceInstanceProvider<UnitInfo>>(
        std::string(Constant::uiRespath) + it->second, layer < 0 ? 0 : layer));
}

UnitInfo* UnitInfoUIManager::GetItem(UnitMainType type, Transform* parent) {
    if (_prefabName.find(type) == _prefabName.end()) {
        Debug::LogError(std::string("无") + MemberName(type) + "类型头顶UI预设");
        return nullptr;
    }
    // Indexing inserts a null entry for a new kind, and CreatPool fills it; the template check
    // above ensures that it can.
    if (!_list[type]) CreatPool(type);
    UnitInfo* item = _list[type]->GetInstance();
    if (item == nullptr) return nullptr;
    item->Type = type;
    item->transform()->SetParent(parent, false);
    item->transform()->SetLocalPosition(Vector3::zero());
    item->transform()->SetLocalScale(Vector3::one());
    item->gameObject()->SetActive(true);
    return item;
}

void UnitInfoUIManager::Remove(UnitInfo* item) {
    if (item == nullptr) return;
    item->gameObject()->SetActive(false);
    // Type must still be the value GetItem wrote, or the widget goes to another kind's pool.
    auto it = _list.find(item->Type);
    if (it != _list.end() && it->second) it->second->ReturnInstance(item);
}

void UnitInfoUIManager::Forget(UnitInfo* item) {
    for (auto& [type, pool] : _list)
        if (pool) pool->Forget(item);
}

}  // namespace naval
