#pragma once

#include "platform/engine/Component.h"

namespace naval {

class GameObject;
class Image;
class ItemBase;

// A node of the composition tree, or an item icon of a recommended build.
class CompositeItem final : public Component {
  public:
    GameObject* BG = nullptr;
    GameObject* Pitch = nullptr;
    Image* IconImage = nullptr;
    const ItemBase* CurrentItem = nullptr;

    void SetItem(const ItemBase* item);

    static void RegisterType();
};

// A product entry of the composition tree (what the item can become).
class KeHeChengItem final : public Component {
  public:
    GameObject* BgImage = nullptr;
    GameObject* BgImage_Down = nullptr;
    Image* IconImage = nullptr;
    const ItemBase* CurrentItem = nullptr;

    void SetItem(const ItemBase* item);

    static void RegisterType();
};

}  // namespace naval
