#pragma once

#include <vector>

#include "app/windows/UIView.h"

namespace naval {

class GameObject;
class Image;
class RectTransform;

// The composition tree of the store's side panel: the root node, the grid
// rows of the second and third layer, the line parent and the product list.
// Never opened as a window: the store shows it by moving it on the screen.
class CompositeRectView final : public UIView {
  public:
    const GameObject* KeHeChengCompositeItem = nullptr;
    std::vector<Image*> KeHeChengCompositeItemImage;
    RectTransform* KeHeChengScrollRectParent = nullptr;
    RectTransform* LineParent = nullptr;
    RectTransform* CompositeInfoRect = nullptr;
    RectTransform* CompositeItemParent_Secound = nullptr;
    RectTransform* CompositeItemParent_Third = nullptr;

    void init();

    static void RegisterType();
};

}  // namespace naval
