#pragma once

#include "platform/engine/Vector2.h"

namespace naval {

class Component;

// A component that can veto pointer hits on the graphics of its object and
// the objects below it.
class ICanvasRaycastFilter {
  public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Component* eventCamera) = 0;
};

}  // namespace naval
