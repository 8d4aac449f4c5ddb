#pragma once

#include "platform/engine/Component.h"

namespace naval {

class StoreMediator;
class Transform;

// One segment of a recipe line between two grid cells: a stub at the first
// cell's row (Line1), the vertical piece half way (Line2) or a stub at the
// second cell's row (Line3). It follows the cells while the grid scrolls.
class LineItemMove final : public Component {
  public:
    StoreMediator* StoreClass = nullptr;
    float PosX = 0.0f;
    Transform* target = nullptr;
    Transform* target2 = nullptr;
    bool Line1 = false;
    bool Line2 = false;
    bool Line3 = false;

    void Adjust();
    void ClearFlags() { Line1 = Line2 = Line3 = false; }

    static void RegisterType();
};

}  // namespace naval
