#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"

namespace naval {

// Draws nothing and keeps the last frame it was given (tests and headless
// runs). With recordMaterials set, the kept frame's draws point at copies of
// their materials taken at draw time, so a test reads the properties (colours,
// floats, textures by name) a frame was drawn with even after the view code
// changed them.
class NullBackend final : public RenderBackend {
  public:
    bool recordMaterials = false;

    bool Init(int width, int height, const std::string& title) override;
    void Draw(const FrameDraws& frame) override;
    void Present() override { ++presented_; }
    bool PumpEvents() override { return !quit_; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;

    const FrameDraws& lastFrame() const { return last_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& title() const { return title_; }
    std::int64_t presented() const { return presented_; }
    void RequestQuit() { quit_ = true; }

  private:
    FrameDraws last_;
    std::vector<std::unique_ptr<Material>> recorded_;
    int width_ = 0, height_ = 0;
    std::string title_;
    std::int64_t presented_ = 0;
    bool quit_ = false;
};

}  // namespace naval
