#pragma once

#include "platform/engine/Vector2.h"

namespace naval {

class Component;
class RectTransform;

// Conversions between screen points and rectangles. World space on screen
// canvases is screen pixels, so the camera argument is only kept for callers
// that pass one.
class RectTransformUtility {
  public:
    // The screen point in the rectangle's local space; false when it has no transform.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vector2 screen,
                                                   const Component* camera, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screen,
                                             const Component* camera = nullptr);
    // The screen point of a local point of the rectangle.
    static Vector2 LocalToScreenPoint(const RectTransform* rt, Vector2 local);
};

}  // namespace naval
