/*
 * Looks up the cell's controls by name, once per cell through StoreItemMediator::Init, and
 * registers the component under its class name.
 */
#include "ui/battle/store/StoreItemView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace naval {

void StoreItemView::init() {
    ItemImage = GetControl<Image>("ItemImage");
    ItemText = GetControl<Text>("ItemText");
    ItemGoldText = GetControl<Text>("ItemGoldText");
    YuYueIcon = GetControl<GameObject>("YuYueIcon");
    LongImage = GetControl<GameObject>("LongImage");
    ShortImage = GetControl<GameObject>("ShortImage");
    VerticalImage = GetControl<GameObject>("VerticalImage");
    ImageBG = GetControl<GameObject>("ImageBG");
    ImagePitch = GetControl<GameObject>("ImagePitch");
    // The last four lookups use names that differ from their fields, such as Has for HasImage and
    // kucunnum for KucunbgNumText; the strings have to match the template's object names, not the
    // fields.
    HasImage = GetControl<GameObject>("Has");
    CannotImage = GetControl<GameObject>("Cannot");
    KucunbgImage = GetControl<GameObject>("kucunbg");
    KucunbgNumText = GetControl<Text>("kucunnum");
}

void StoreItemView::RegisterType() {
    ComponentRegistry::Instance().Register<StoreItemView>(kViewClassName);
}

}  // namespace naval
