#pragma once

#include <string>

#include "foundation/tables/ItemBaseConfig.h"
#include "platform/engine/Vector3.h"

namespace naval {

class Image;
class Transform;

// Sprite look-ups of the store: "UI/Texture/<atlas>/<name>", set only when
// they differ from the one shown.
struct StoreSprites {
    static constexpr const char* kStore = "Store";
    static constexpr const char* kPortraits = "TouXiang";
    // Ship icons come from the portraits, every other item's from the store atlas.
    static const char* ItemAtlas(ItemType_Enum type) {
        return type == ItemType_Enum::Ship ? kPortraits : kStore;
    }
    static void Set(Image* image, const std::string& atlas, const std::string& name);
    // The name of the sprite an image shows ("" for none).
    static std::string Shown(const Image* image);
};

// Local positions of interface objects: a rectangle made from a template places itself on
// first use, so it is placed before it is read or moved.
struct StorePlace {
    static Vector3 Local(Transform* t);
    static void SetLocal(Transform* t, Vector3 p);
};

}  // namespace naval
