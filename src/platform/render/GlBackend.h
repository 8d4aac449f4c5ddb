#pragma once

#include <memory>

#include "platform/render/RenderBackend.h"

namespace naval {

// An SDL2 window with an OpenGL 3.3 core context. Frames are drawn into an
// offscreen target of the window's size (so screenshots work for hidden
// windows too) and copied to the window on Present.
class GlBackend final : public RenderBackend {
  public:
    GlBackend();
    ~GlBackend() override;

    bool hidden = false;  // set before Init: no visible window (pixel tests)

    bool Init(int width, int height, const std::string& title) override;
    void Draw(const FrameDraws& frame) override;
    void Present() override;
    bool PumpEvents() override;
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    int width() const;
    int height() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace naval
