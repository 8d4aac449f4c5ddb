/*
 * Places single ticks of a health line and recycles them through a pool owned by a scene
 * component. A tick is fetched with GetItem, placed by Init and given back by End, which parks it
 * inactive under the manager until the next fetch. The pool is built on the first fetch, and the
 * static instance is what ticks use to find it, both when they end and when they are destroyed.
 */
#include "ui/battle/bars/HPLineItem.h"

#include "app/windows/ResourceInstanceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace naval {

HPLineItemManager* HPLineItemManager::instance_ = nullptr;

void HPLineItem::Init(Transform* parent, int type, float x) {
    if (image == nullptr) return;
    // Any type but 1 counts as ordinary, which keeps the index inside the two-entry tables.
    const int t = type == 1 ? 1 : 0;
    // A tick may be laid out again after Hide switched its image off, so that has to be undone
    // here.
    image->SetEnabled(true);
    transform()->SetParent(parent, false);
    if (RectTransform* rt = image->rectTransform()) rt->SetSizeDelta({rt->sizeDelta().x, height[t]});
    transform()->SetLocalPosition({x, offsetY[t], 0.0f});
    transform()->SetLocalScale(Vector3::one());
}

void HPLineItem::End() {
    if (HPLineItemManager* manager = HPLineItemManager::Instance())
        manager->RemoveItem(this);
    else
        Object::Destroy(gameObject());
}

void HPLineItem::Hide() {
    if (image != nullptr) image->SetEnabled(false);
}

void HPLineItem::OnDestroy() {
    if (HPLineItemManager* manager = HPLineItemManager::Instance()) manager->Forget(this);
}

void HPLineItem::RegisterType() {
    ComponentRegistry::Instance().Register<HPLineItem>("HPLineItem").Field("Image", &HPLineItem::image);
}

HPLineItemManager::~HPLineItemManager() {
    if (instance_ == this) instance_ = nullptr;
}

void HPLineItemManager::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void HPLineItemManager::OnDestroy() {
    if (Items) Items->Clean();
    if (instance_ == this) instance_ = nullptr;
}

void HPLineItemManager::Init() {
    const int layer = Layers::NameToLayer("3DUI");
    Items = std::make_unique<Pool<HPLineItem>>(
        std::make_unique<ResourceInstanceProvider<HPLineItem>>(HPLineItem::kTemplate, layer < 0 ? 0 : layer));
}

HPLineItem* HPLineItemManager::GetItem() {
    if (!Items) Init();
    HPLineItem* item = Items->GetInstance();
    if (item != nullptr) item->gameObject()->SetActive(true);
    return item;
}

// The tick moves under the manager before it is deactivated and returned, so destroying the line
// it stood on no longer destroys it.
void HPLineItemManager::RemoveItem(HPLineItem* item) {
    if (item == nullptr) return;
    item->transform()->SetParent(transform(), false);
    item->gameObject()->SetActive(false);
    if (Items) Items->ReturnInstance(item);
}

void HPLineItemManager::Forget(HPLineItem* item) {
    if (Items) Items->Forget(item);
}

void HPLineItemManager::RegisterType() {
    ComponentRegistry::Instance().Register<HPLineItemManager>("HPLineItemManager");
}

}  // namespace naval
