/*
 * Lends pooled overhead widgets to roles and hangs each under the sub-root of its unit kind. Bind
 * takes a widget through GetItem, records it and initialises it; Release undoes this and returns
 * it to the pool. The sub-roots and the pool are built on the first GetItem that finds "UIBattle",
 * and Clear tears everything down at the end of a battle.
 */
#include "ui/battle/bars/TopUIManager.h"

#include <vector>

#include "app/windows/ResourceInstanceProvider.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "ui/battle/bars/TopUI.h"

namespace naval {

std::unique_ptr<TopUIManager> TopUIManager::_instance;

namespace {

const char* SubRootName(UnitMainType type) {
    switch (type) {
        case UnitMainType::Hero:
            return "Hero";
        case UnitMainType::Soldier:
            return "Soldier";
        case UnitMainType::Architecture:
            return "Architecture";
        case UnitMainType::Wild:
            return "Wild";
        case UnitMainType::None:
            break;
    }
    return "None";
}

}  // namespace

// The order matters: sub-roots are created in this sequence, and later siblings draw over earlier
// ones.
TopUIManager::TopUIManager() : _subLayer{"None", "Architecture", "Soldier", "Wild", "Hero"} {}

TopUIManager::~TopUIManager() = default;

TopUIManager& TopUIManager::Instance() {
    if (!_instance) _instance = std::make_unique<TopUIManager>();
    return *_instance;
}

void TopUIManager::Clear() {
    if (!_instance) return;
    // The static pointer is emptied before anything is torn down, so code reached from here sees
    // CurrentInstance() as null, and a second Clear returns at once.
    std::unique_ptr<TopUIManager> gone = std::move(_instance);
    // Unbound first, while the roles still live: no handler of a widget stays on a role.
    for (const auto& [role, widget] : gone->_bound)
        if (widget != nullptr) widget->OnRoleDestroy();
    gone->_bound.clear();
    if (gone->_pool) gone->_pool->Clean();
    // The sub-roots are this battle's: the next battle builds its own under the same "UIBattle".
    // Only when that is still the one they were made under: at shutdown it may have gone first.
    if (GameObject* ui = GameObject::FindIncludingInactive("UIBattle");
        ui != nullptr && ui->transform() == gone->_battleCanvas) {
        // The forward index walk relies on Destroy leaving the child list alone until later;
        // immediate removal would shift the children and skip some. Children that are not in
        // _subTra stay.
        for (size_t i = 0; i < ui->childCount(); ++i) {
            GameObject* child = ui->child(i);
            for (const auto& [name, root] : gone->_subTra)
                if (root == child->transform()) Object::Destroy(child);
        }
    }
    gone->_subTra.clear();
}

Transform* TopUIManager::SubRoot(const std::string& name) const {
    auto it = _subTra.find(name);
    return it != _subTra.end() ? it->second : nullptr;
}

TopUI* TopUIManager::GetItem(UnitMainType type) {
    // Looked up each time: the window layer's root may go before the battle does (shutdown).
    GameObject* ui = GameObject::FindIncludingInactive("UIBattle");
    if (ui == nullptr) {
        Debug::LogError("找不到UI挂载物体");
        return nullptr;
    }
    // True on the first call and again whenever "UIBattle" is a different object. The old sub-root
    // pointers belong to the former canvas, so the map is emptied and all five are made anew.
    if (ui->transform() != _battleCanvas) {
        _battleCanvas = ui->transform();
        _subTra.clear();
        for (const std::string& name : _subLayer) {
            GameObject* root = GameObject::Create(name, _battleCanvas);
            root->transform()->SetLocalPosition(Vector3::zero());
            root->transform()->SetLocalScale(Vector3::one());
            _subTra[name] = root->transform();
        }
    }
    if (!_pool) {
        // NameToLayer gives a negative number for an unknown name; layer 0 is used then.
        const int layer = Layers::NameToLayer("3DUI");
        _pool = std::make_unique<Pool<TopUI>>(std::make_unique<ResourceInstanceProvider<TopUI>>(
            std::string(Constant::uiRespath) + TopUI::kTemplate, layer < 0 ? 0 : layer));
    }
    TopUI* item = _pool->GetInstance();
    if (item == nullptr) return nullptr;
    // Switched off before it is moved, so a reused widget does not show in its new place until a
    // caller activates it.
    item->gameObject()->SetActive(false);
    item->transform()->SetParent(SubRoot(SubRootName(type)), false);
    item->transform()->SetLocalPosition(Vector3::zero());
    item->transform()->SetLocalScale(Vector3::one());
    return item;
}

void TopUIManager::Remove(TopUI* item) {
    if (item == nullptr) return;
    item->gameObject()->SetActive(false);
    if (_pool) _pool->ReturnInstance(item);
}

TopUI* TopUIManager::Of(const WarRole* role) const {
    auto it = _bound.find(role);
    return it != _bound.end() ? it->second : nullptr;
}

TopUI* TopUIManager::Bind(WarRole& role, UnitMainType type) {
    if (TopUI* held = Of(&role)) return held;
    TopUI* item = GetItem(type);
    if (item == nullptr) return nullptr;
    item->madeFor = type;
    // Recorded before Init, so a lookup by role made during Init already finds the widget.
    _bound[&role] = item;
    item->Init(&role);
    return item;
}

void TopUIManager::Release(const WarRole* role) {
    auto it = _bound.find(role);
    if (it == _bound.end()) return;
    TopUI* item = it->second;
    // The entry goes before OnRoleDestroy runs, so a lookup during the unbinding finds nothing and
    // a repeated Release returns early.
    _bound.erase(it);
    if (item == nullptr) return;
    item->OnRoleDestroy();
    Remove(item);
}

// The map is keyed by role, so the widget has to be searched for by value. The pool drops it too,
// or it could hand out a destroyed object later.
void TopUIManager::Forget(TopUI* item) {
    std::erase_if(_bound, [item](const auto& entry) { return entry.second == item; });
    if (_pool) _pool->Forget(item);
}

}  // namespace naval
