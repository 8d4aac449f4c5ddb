#pragma once

namespace naval {

// Whether a screen point lies on an interface element, for scene input that
// must not act on touches meant for the interface.
class IPointerOverUI {
  public:
    static IPointerOverUI& Instance();
    // True when the interface ray cast at (x, y) (pixels, origin bottom left) hits an element.
    bool IsPointerOverUIObject(float x, float y) const;
};

}  // namespace naval
