#pragma once

// The client's window: the OpenGL backend when a display is there, nothing when
// running headless. Draws the current scene once per rendered frame.

#include <filesystem>
#include <memory>
#include <string>

namespace naval {

class GlBackend;

class Display {
  public:
    Display();
    ~Display();

    // Opens the window; false (with a warning) when no display can be opened,
    // after which the client runs on headless.
    bool Open(int width, int height, const std::string& title);
    bool IsOpen() const { return gl_ != nullptr; }

    // Draws and shows the frame. False once the window was closed.
    bool Frame();

    // The last drawn frame as a PNG file.
    bool Screenshot(const std::filesystem::path& file);

  private:
    std::unique_ptr<GlBackend> gl_;
};

// A developer check of the renderer: the interface test window over a small 3D
// scene (the scene "RenderCheck", loaded by `naval --render-check`).
void RegisterRenderCheckScene();

}  // namespace naval
