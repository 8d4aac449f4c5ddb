/*
 * Fills the two kinds of item icon and lists their object fields with the component registry under
 * the given names. SetItem stores the item before it sets the sprite by icon name, and a null item
 * clears CurrentItem but leaves the picture as it was.
 */
#include "ui/battle/store/CompositeItem.h"

#include "battle/economy/ItemBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

void CompositeItem::SetItem(const ItemBase* item) {
    CurrentItem = item;
    if (item != nullptr)
        StoreSprites::Set(IconImage, StoreSprites::ItemAtlas(item->ItemType), std::string(item->IconName));
}

void CompositeItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CompositeItem>("CompositeItem")
        .Field("BG", &CompositeItem::BG)
        .Field("Pitch", &CompositeItem::Pitch)
        .Field("IconImage", &CompositeItem::IconImage);
}

// The atlas is the store's own whatever the ItemType, unlike CompositeItem, which picks it by
// type.
void KeHeChengItem::SetItem(const ItemBase* item) {
    CurrentItem = item;
    if (item != nullptr) StoreSprites::Set(IconImage, StoreSprites::kStore, std::string(item->IconName));
}

void KeHeChengItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<KeHeChengItem>("KeHeChengItem")
        .Field("BgImage", &KeHeChengItem::BgImage)
        .Field("BgImage_Down", &KeHeChengItem::BgImage_Down)
        .Field("IconImage", &KeHeChengItem::IconImage);
}

}  // namespace naval
