#pragma once

#include "platform/engine/Component.h"

namespace naval {

class Transform;

// A row background of the store grid: follows its row's first cell while the
// grid scrolls, at a fixed x.
class ShopItemBGMove final : public Component {
  public:
    float PosX = 0.0f;
    Transform* target = nullptr;

    void Adjust();

    static void RegisterType();
};

}  // namespace naval
