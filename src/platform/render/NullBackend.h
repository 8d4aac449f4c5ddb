#pragma once

#include "platform/render/RenderBackend.h"

namespace naval {

// Draws nothing and keeps every frame it is given (tests and headless runs).
class NullBackend final : public RenderBackend {
  public:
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
    int width_ = 0, height_ = 0;
    std::string title_;
    std::int64_t presented_ = 0;
    bool quit_ = false;
};

}  // namespace naval
