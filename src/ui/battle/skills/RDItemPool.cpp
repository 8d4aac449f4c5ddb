/*
 * Hands out skill buttons and buff icons from two pools that live in one lazily made shared
 * object. Each pool is built at the first request for its kind; a fetched item is put under the
 * caller's parent, and Remove switches it off before giving it back. Clear empties the pools and
 * then destroys the shared object, so a reference kept from Instance must not be used after it.
 */
#include "ui/battle/skills/RDItemPool.h"

#include "app/windows/ResourceInstanceProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/buffs/BuffItemView.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {

namespace {
// A negative index means the layer name is unknown, so "UI" is asked for only when "3DUI" is
// missing.
int HudLayer() {
    const int l = Layers::NameToLayer("3DUI");
    return l >= 0 ? l : Layers::NameToLayer("UI");
}

template <class T>
void Place(T* item, RectTransform* parent) {
    // A reused item still carries the placement of its last parent, so position and scale are
    // reset after the move; rotation is left alone.
    item->transform()->SetParent(parent != nullptr ? parent->transform() : nullptr, false);
    item->transform()->SetLocalPosition(Vector3::zero());
    item->transform()->SetLocalScale(Vector3::one());
}
}  // namespace

RDItemPool& RDItemPool::Instance() {
    if (!instance_) instance_ = std::make_unique<RDItemPool>();
    return *instance_;
}

SkillItemView* RDItemPool::GetSkillItem(RectTransform* parent) {
    if (!_skillPool)
        _skillPool = std::make_unique<Pool<SkillItemView>>(
            std::make_unique<ResourceInstanceProvider<SkillItemView>>("UI/Prefab/UIItem/SkillItem", HudLayer()));
    SkillItemView* item = _skillPool->GetInstance();
    if (item != nullptr) Place(item, parent);
    return item;
}

BuffItemView* RDItemPool::GetBuffItem(RectTransform* parent) {
    if (!_buffPool)
        _buffPool = std::make_unique<Pool<BuffItemView>>(
            std::make_unique<ResourceInstanceProvider<BuffItemView>>("UI/Prefab/UIItem/BuffItem", HudLayer()));
    BuffItemView* item = _buffPool->GetInstance();
    if (item != nullptr) {
        Place(item, parent);
        // Remove switched a returned icon off, so a reused one has to be switched on again.
        item->gameObject()->SetActive(true);
    }
    return item;
}

void RDItemPool::Remove(SkillItemView* item) {
    if (item == nullptr || !_skillPool) return;
    item->gameObject()->SetActive(false);
    _skillPool->ReturnInstance(item);
}

void RDItemPool::Remove(BuffItemView* item) {
    if (item == nullptr || !_buffPool) return;
    item->gameObject()->SetActive(false);
    _buffPool->ReturnInstance(item);
}

void RDItemPool::Clear() {
    // Tests the pointer itself, since going through Instance would create the object just to drop
    // it.
    if (!instance_) return;
    if (instance_->_skillPool) instance_->_skillPool->Clean();
    if (instance_->_buffPool) instance_->_buffPool->Clean();
    instance_.reset();
}

}  // namespace naval
