#pragma once

namespace naval {

// Size of the drawing surface in pixels; the window backend sets it, headless
// runs keep the 1920 x 1080 default.
class Screen {
  public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
};

}  // namespace naval
