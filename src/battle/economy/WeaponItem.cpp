#include "battle/economy/WeaponItem.h"

#include "battle/common/Global.h"

namespace naval {

void WeaponItem::Init(WarRole* self, const ItemBaseConfig& config) {
    ItemBase::Init(self, config);
    if (self == nullptr) return;
    const AttributeInfo* fire = MyAttributeForFire();
    AttackRange =
        fire != nullptr ? Global::RangeConversion(fire->GetFinalValue(AttributeTarget::ViewRadius)) : FInt::Zero;
}

}  // namespace naval
