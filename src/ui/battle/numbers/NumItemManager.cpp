/*
 * Lends out floating numbers and takes them back. GetItem finds the battle canvas, makes the pool
 * if needed and activates an item under that canvas; RemoveItem hides the item and returns it.
 * NumItem reaches the manager through the static instance, which is null outside the manager's
 * life.
 */
#include "ui/battle/numbers/NumItemManager.h"

#include "app/windows/ResourceInstanceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "ui/battle/numbers/NumItem.h"

namespace naval {

NumItemManager* NumItemManager::instance_ = nullptr;

NumItemManager::~NumItemManager() {
    if (instance_ == this) instance_ = nullptr;
}

void NumItemManager::Awake() {
    // The first manager awake keeps the role; another does not replace it.
    if (instance_ == nullptr) instance_ = this;
}

void NumItemManager::OnDestroy() {
    if (NumItems) NumItems->Clean();
    // From here on, numbers that end destroy themselves in NumItem::Remove.
    if (instance_ == this) instance_ = nullptr;
}

void NumItemManager::MakePool() {
    // Start and GetItem both call this; whichever comes first makes the pool.
    if (NumItems) return;
    const int layer = Layers::NameToLayer("3DUI");
    NumItems = std::make_unique<Pool<NumItem>>(
        std::make_unique<ResourceInstanceProvider<NumItem>>(NumItem::kTemplate, layer < 0 ? 0 : layer));
}

NumItem* NumItemManager::GetItem() {
    // Looked up each time: the window layer's root may go before the scene's pool does.
    GameObject* ui = GameObject::FindIncludingInactive("UIBattle");
    if (ui == nullptr) {
        Debug::LogError("找不到UI挂载物体");
        return nullptr;
    }
    UIBattleCanvas = ui->transform();
    // Asked before its own start (a number in the frame it was made).
    MakePool();
    NumItem* item = NumItems->GetInstance();
    if (item == nullptr) return nullptr;
    item->transform()->SetParent(UIBattleCanvas, false);
    item->transform()->SetLocalPosition(Vector3::zero());
    item->transform()->SetLocalScale(Vector3::one());
    item->gameObject()->SetActive(true);
    return item;
}

void NumItemManager::RemoveItem(NumItem* item) {
    if (item == nullptr) return;
    // Moved under the manager first, so the idle item does not go down with its former parent.
    item->transform()->SetParent(transform(), false);
    item->gameObject()->SetActive(false);
    if (NumItems) NumItems->ReturnInstance(item);
}

void NumItemManager::Forget(NumItem* item) {
    if (NumItems) NumItems->Forget(item);
}

void NumItemManager::RegisterType() {
    ComponentRegistry::Instance().Register<NumItemManager>("NumItemManager");
}

}  // namespace naval
