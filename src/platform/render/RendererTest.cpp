#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class RendererTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        RenderComponents::RegisterAll();
        scene.Build();
        backend.Init(1920, 1080, "test");
    }
    const FrameDraws& Render() {
        Renderer::RenderFrame(backend, 1920, 1080);
        return backend.lastFrame();
    }
    testing::RenderTestScene scene;
    NullBackend backend;
};

TEST_F(RendererTest, CamerasDrawWhatTheirMaskSeesInDepthOrder) {
    GameObject* second = GameObject::Create("Minimap Camera");
    auto* cam = second->AddComponent<Camera>();
    cam->depth = -1;
    cam->cullingMask = 1 << 8;
    scene.hull->gameObject()->SetLayer(8);
    const FrameDraws& f = Render();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, cam);
    ASSERT_EQ(f.passes[0].meshes.size(), 1u);
    EXPECT_EQ(f.passes[0].meshes[0].mesh, Mesh::Primitive("Cube"));
    EXPECT_EQ(f.passes[1].meshes.size(), 3u);  // sea, ship, tower: the main camera sees every layer
    EXPECT_GT(f.passes[1].particles.size(), 10u);
    EXPECT_EQ(backend.stats().meshDraws, 4);
    EXPECT_EQ(backend.presented(), 1);
}

TEST_F(RendererTest, WorldPointsProjectToTheScreen) {
    const Vector3 ahead =
        scene.camera->transform()->position() + scene.camera->transform()->forward() * 10.0f;
    const Vector3 s = scene.camera->WorldToScreenPoint(ahead, 1920, 1080);
    EXPECT_NEAR(s.x, 960.0f, 0.05f);
    EXPECT_NEAR(s.y, 540.0f, 0.05f);
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    const Vector3 right =
        scene.camera->WorldToScreenPoint(ahead + scene.camera->transform()->right(), 1920, 1080);
    EXPECT_GT(right.x, 960.0f);
}

TEST_F(RendererTest, InterfaceBatchesByTextureAndClipAndCarriesGroupAlpha) {
    GameObject* window = Open("UITestWindow");
    ASSERT_NE(window, nullptr);
    const FrameDraws& f = Render();
    ASSERT_FALSE(f.uiBatches.empty());
    int total = 0, clipped = 0, text = 0;
    for (std::size_t i = 0; i < f.uiBatches.size(); ++i) {
        const UiBatch& b = f.uiBatches[i];
        total += b.count;
        clipped += b.clipped;
        text += b.texture == Font::Default();
        if (i > 0) {
            const UiBatch& p = f.uiBatches[i - 1];
            EXPECT_FALSE(p.texture == b.texture && p.clipped == b.clipped && p.clip == b.clip)
                << "unmerged run at " << i;
        }
    }
    EXPECT_EQ(total, static_cast<int>(f.uiVertices.size()));
    EXPECT_GT(clipped, 0);
    EXPECT_GE(text, 3);
    // Every vertex lies on the screen's pixel grid of the canvas.
    for (const UiVertexOut& v : f.uiVertices) {
        EXPECT_GE(v.x, -1.0f);
        EXPECT_LE(v.x, 1921.0f);
    }

    auto* group = UiDriver::Find(window, "Panel")->GetComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    const float a = Render().uiVertices.front().color.a;
    EXPECT_FLOAT_EQ(a, 0.55f * 0.5f);  // the panel image is itself 0.55 opaque
    group->SetAlpha(0.0f);
    EXPECT_TRUE(Render().uiVertices.empty());
}

TEST_F(RendererTest, ACameraCanvasHidesWithItsCamerasMask) {
    GameObject* window = Open("UITestWindow");
    auto* canvas = window->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(scene.camera);
    scene.camera->cullingMask = 1 << window->layer();
    EXPECT_FALSE(Render().uiVertices.empty());
    scene.camera->cullingMask = 0;
    EXPECT_TRUE(Render().uiVertices.empty());
}

TEST_F(RendererTest, ParticlesAgeFadeAndStop) {
    ParticleSystem* ps = scene.smoke;
    const std::size_t n = ps->particles().size();
    EXPECT_GT(n, 0u);
    ps->Stop();
    ps->Simulate(1.0f);
    EXPECT_LT(ps->particles().size(), n);
    for (const auto& p : ps->particles()) EXPECT_LT(p.color.a, 0.8f);
    ps->Simulate(2.0f);
    EXPECT_TRUE(ps->particles().empty());
    ps->maxParticles = 5;
    ps->Emit(20);
    EXPECT_EQ(ps->particles().size(), 5u);
}

TEST_F(RendererTest, MaterialsKeepNamedProperties) {
    Material* m = scene.hull->material();
    EXPECT_EQ(m->color(), (Color{0.8f, 0.2f, 0.15f, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 3.0f), 3.0f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::white());
    m->SetColor("_EmissionColor", Color::red());
    EXPECT_TRUE(m->HasProperty("_EmissionColor"));
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(backend.ReadPixels(px, w, h));  // the null backend keeps no pixels
}

}  // namespace
}  // namespace naval
