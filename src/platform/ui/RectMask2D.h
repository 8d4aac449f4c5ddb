#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace naval {

class GameObject;

// Clips the graphics below it to its rectangle, for drawing and for pointer hits.
class RectMask2D final : public Component {
  public:
    // The rectangle in screen space (axis-aligned bounds of its corners).
    Rect ScreenRect() const;

    // The intersection of every enabled mask on and above `go`; false when there is none.
    static bool ClipAt(const GameObject* go, Rect& out);

    static void RegisterType();
};

}  // namespace naval
