#include "ui/battle/store/ShopItemBGMove.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"

namespace naval {

void ShopItemBGMove::Adjust() {
    if (target == nullptr) return;
    const float parentY = target->parent() != nullptr ? target->parent()->localPosition().y : 0.0f;
    transform()->SetLocalPosition({PosX, target->localPosition().y + parentY, 0.0f});
}

void ShopItemBGMove::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShopItemBGMove>("ShopItemBGMove")
        .Field("PosX", &ShopItemBGMove::PosX);
}

}  // namespace naval
