/*
 * Loads the product template and finds the tree's controls by name, leaving them in fields that
 * CompositeRectMediator uses as parents for what it creates.
 */
#include "ui/battle/store/CompositeRectView.h"

#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void CompositeRectView::init() {
    KeHeChengCompositeItem = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Shop/KeHeChengCompositeItem");
    GameObject* products = GetControl<GameObject>("KeHeChengScrollRect");
    // The search for "AllItem" is limited to the product scroll area. Without that area the parent
    // stays null, and TakeProduct then creates no entries.
    KeHeChengScrollRectParent =
        products != nullptr ? GetControl<RectTransform>("AllItem", products->transform()) : nullptr;
    LineParent = GetControl<RectTransform>("LineParent");
    CompositeInfoRect = GetControl<RectTransform>("CompositeRect");
    CompositeItemParent_Secound = GetControl<RectTransform>("SecoundLayerItems");
    CompositeItemParent_Third = GetControl<RectTransform>("ThirdLayerItems");
}

void CompositeRectView::RegisterType() {
    ComponentRegistry::Instance().Register<CompositeRectView>("CompositeRectView");
}

}  // namespace naval
