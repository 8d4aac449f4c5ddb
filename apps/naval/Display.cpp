/*
 * Wraps the OpenGL backend so that the rest of the client can run the same with or without a
 * window. Open keeps the backend only once its Init has succeeded, and a null gl_ is the headless
 * state the other methods test first.
 */
#include "Display.h"

#include <stb_image_write.h>

#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiComponents.h"

namespace naval {

// Defaulted here, where GlBackend is a complete type: the header only declares it, and unique_ptr
// needs the whole type to destroy it.
Display::Display() = default;
Display::~Display() = default;

bool Display::Open(int width, int height, const std::string& title) {
    auto gl = std::make_unique<GlBackend>();
    if (!gl->Init(width, height, title)) {
        Debug::LogWarning("No display (" + gl->lastError() + "): running headless");
        return false;
    }
    // What the window shows is read whole.
    RenderComponents::RegisterAll(true);
    gl_ = std::move(gl);
    return true;
}

bool Display::Frame() {
    // Running headless counts as success, so a caller that stops on false stops only for a closed
    // window.
    if (!gl_) return true;
    if (!gl_->PumpEvents()) return false;
    Renderer::RenderFrame(*gl_, gl_->width(), gl_->height());
    gl_->Present();
    return true;
}

bool Display::Screenshot(const std::filesystem::path& file) {
    if (!gl_) {
        Debug::LogError("Screenshot " + file.string() + ": no window");
        return false;
    }
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Four bytes a pixel and tightly packed rows, so the stride is w * 4: 3200 bytes for an 800
    // pixel wide image. stbi_write_png returns 0 on failure.
    if (!gl_->ReadPixels(rgba, w, h) ||
        stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) == 0) {
        Debug::LogError("Screenshot " + file.string() + " could not be written: " + gl_->lastError());
        return false;
    }
    Debug::Log("Screenshot written to " + file.string());
    return true;
}

void RegisterRenderCheckScene() {
    Engine::Current()->sceneManager().RegisterScene("RenderCheck", [](Scene&) {
        UiComponents::RegisterAll();
        RenderComponents::RegisterAll();
        testing::RenderTestScene scene;
        scene.Build();
        auto* prefab = Resources::Load<GameObject>("UI/Prefab/UITestWindow");
        if (prefab == nullptr) {
            Debug::LogError("RenderCheck: UI/Prefab/UITestWindow not found");
            return;
        }
        Template::Instantiate(prefab);
        Canvas::ForceUpdateCanvases();
    });
}

}  // namespace naval
