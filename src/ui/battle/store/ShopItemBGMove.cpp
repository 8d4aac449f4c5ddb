/*
 * Moves a row background to the height of its target cell at its own x, and registers PosX as a
 * field.
 */
#include "ui/battle/store/ShopItemBGMove.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

void ShopItemBGMove::Adjust() {
    if (target == nullptr) return;
    // The cell's y counts from its parent, so -60 in a parent at 200 gives 140.
    const float parentY = target->parent() != nullptr ? StorePlace::Local(target->parent()).y : 0.0f;
    StorePlace::SetLocal(transform(), {PosX, StorePlace::Local(target).y + parentY, 0.0f});
}

void ShopItemBGMove::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShopItemBGMove>("ShopItemBGMove")
        .Field("PosX", &ShopItemBGMove::PosX);
}

}  // namespace naval
