#pragma once

#include "platform/render/RenderBackend.h"

namespace naval {

// Builds a frame from the loaded scenes: per enabled camera (by depth) the
// mesh renderers and particles on layers it sees, then the interface of
// every screen canvas as batched triangles in screen pixels. A canvas drawn
// by a camera shows only while that camera sees the canvas's layer.
class Renderer {
  public:
    static void BuildFrame(FrameDraws& out, int width, int height);
    // Builds and draws one frame, then presents it.
    static void RenderFrame(RenderBackend& backend, int width, int height);
};

}  // namespace naval
