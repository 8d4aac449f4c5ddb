#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

namespace naval {

// Keeps a tip window from taking pointer hits, so the tip under the pointer
// does not end the hover that opened it.
class UITipsLimit final : public Component, public ICanvasRaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2, const Component*) override { return false; }
    static void RegisterType();
};

}  // namespace naval
