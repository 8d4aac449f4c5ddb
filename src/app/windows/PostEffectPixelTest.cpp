// A camera's blur drawn with OpenGL: a sharp edge between white and black comes out soft, and a
// blur without a shader the device draws with leaves the image as it was. Skips when no display
// can be opened; ctest runs it once more under Xvfb.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/windows/SimpleBlurEffect.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

constexpr int kW = 160, kH = 120;

class PostEffectPixelTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        gl.hidden = true;
        if (!gl.Init(kW, kH, "post effect pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
        RenderComponents::RegisterAll();
        cameraObject = GameObject::Create("Camera");
        cameraObject->transform()->SetPosition({0, 0, -2});
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        // A white card over the left half of the view: its right edge runs down the middle.
        GameObject* card = GameObject::Create("Card");
        card->transform()->SetPosition({-2.0f, 0.0f, 0.0f});
        card->transform()->SetLocalScale({4.0f, 4.0f, 1.0f});
        auto* r = card->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Primitive("Quad");
        r->material()->SetShader("Unlit");
        r->material()->SetColor(Color::white());
    }
    // The red channel along the middle row.
    std::vector<int> MiddleRow() {
        Renderer::RenderFrame(gl, kW, kH);
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
        std::vector<int> row;
        for (int x = 0; x < w; ++x) row.push_back(px[(static_cast<std::size_t>(h / 2) * w + x) * 4]);
        return row;
    }
    // Pixels between the two sides: neither near white nor near black.
    static int Between(const std::vector<int>& row) {
        int n = 0;
        for (int v : row) n += v > 20 && v < 235;
        return n;
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    GameObject* cameraObject = nullptr;
};

TEST_F(PostEffectPixelTest, ABlurredEdgeIsSofterThanTheSharpOne) {
    const std::vector<int> sharp = MiddleRow();
    ASSERT_EQ(sharp.size(), static_cast<std::size_t>(kW));
    ASSERT_GT(sharp[10], 235) << "the card is not drawn at the left";
    ASSERT_LT(sharp[kW - 10], 20) << "the right is not the black background";
    ASSERT_LE(Between(sharp), 2) << "the edge is not sharp to begin with";

    struct Case {
        const char* what;
        std::string shader;
        float radius;
        bool made;  // a material is made
        bool soft;  // the edge comes out soft
    } cases[] = {
        {"the blur at radius 4", std::string(kSimpleBlurShader), 4.0f, true, true},
        {"the blur at its default radius", std::string(kSimpleBlurShader), -1.0f, true, true},
        {"the blur at radius 0", std::string(kSimpleBlurShader), 0.0f, true, false},
        {"a shader the device does not draw with", "Hidden/NoSuchBlur", 4.0f, false, false},
        {"no shader", "", 4.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* blur = cameraObject->AddComponent<SimpleBlurEffect>();
        blur->shader = c.shader;
        if (c.radius >= 0.0f) blur->BlurRadius = c.radius;
        const std::vector<int> row = MiddleRow();
        EXPECT_EQ(blur->_Material() != nullptr, c.made);
        if (c.soft) {
            EXPECT_GE(Between(row), Between(sharp) + 2);
            // Only the edge softens: far from it the two sides keep their colours.
            EXPECT_GT(row[10], 235);
            EXPECT_LT(row[kW - 10], 20);
        } else {
            EXPECT_EQ(row, sharp);
        }
        Object::DestroyImmediate(blur);
    }
}

}  // namespace
}  // namespace naval
