// Draws the test window over the test scene with OpenGL and compares the
// pixels with the committed reference. Skips when no display can be opened;
// ctest runs it once more under Xvfb.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/vec3.hpp>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/GlBackend.h"
#include "platform/render/GltfModel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/testing/ReferenceImage.h"
#include "platform/render/testing/TestGlb.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

std::filesystem::path ReferencePath() {
    return testing::SourcePath("src/platform/render/testdata/PixelTest.png");
}

class PixelTest : public testing::UiFixture {};

TEST_F(PixelTest, TestWindowOverTheSceneMatchesTheReference) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    RenderComponents::RegisterAll();
    testing::RenderTestScene scene;
    scene.Build();
    ASSERT_NE(Open("UITestWindow"), nullptr);
    Renderer::RenderFrame(gl, gl.width(), gl.height());
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    // Checks that need no reference: through the see-through panel the hull's
    // front shows red and the sea blue.
    auto at = [&](Vector3 world) {
        const Vector3 s = scene.camera->WorldToScreenPoint(world, w, h);
        const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
        return &px[(static_cast<std::size_t>(y) * w + x) * 4];
    };
    const std::uint8_t* hull = at({-1.17f, 0.5f, -0.02f});
    EXPECT_GT(hull[0], hull[1] + 15);
    EXPECT_GT(hull[0], hull[2]);
    const std::uint8_t* sea = at({0.0f, 0.0f, -4.0f});
    EXPECT_GT(sea[2], sea[0] + 15);

    const std::filesystem::path ref = ReferencePath();
    testing::ExpectMatchesReference(px, w, h, ref,
                                    std::filesystem::temp_directory_path() / "PixelTest-actual.png");
    if (testing::UpdatingReferences()) GTEST_SKIP() << "reference written to " << ref;
}

// Small scenes drawn with OpenGL and checked pixel by pixel against what the
// lighting and blending rules give, with no reference image.
class GlScene : public testing::UiFixture {
  protected:
    void SetUp() override {
        gl.hidden = true;
        if (!gl.Init(kW, kH, "pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
        RenderComponents::RegisterAll();
        GameObject* go = GameObject::Create("Camera");
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};
        ambient = RenderSettings::ambientLight;
    }
    void TearDown() override { RenderSettings::ambientLight = ambient; }
    void Draw() {
        Renderer::RenderFrame(gl, kW, kH);
        ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
    }
    // The drawn colour where a world point lands, 0..255 per channel.
    glm::ivec3 At(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world, w, h);
        const int x = std::clamp(static_cast<int>(s.x), 0, w - 1);
        const int y = std::clamp(h - 1 - static_cast<int>(s.y), 0, h - 1);
        const std::uint8_t* p =
            &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                4];
        return {p[0], p[1], p[2]};
    }
    MeshRenderer* Box(const char* name, Vector3 at, Color c, const char* mesh = "Cube") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Primitive(mesh);
        r->material()->SetColor(c);
        return r;
    }
    static constexpr int kW = 160, kH = 120;
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    Camera* camera = nullptr;
    Color ambient;
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
};

#define EXPECT_RGB_NEAR(got, r, g, b, tol) \
    do {                                   \
        const glm::ivec3 _c = (got);       \
        EXPECT_NEAR(_c.x, (r), (tol));     \
        EXPECT_NEAR(_c.y, (g), (tol));     \
        EXPECT_NEAR(_c.z, (b), (tol));     \
    } while (0)

TEST_F(GlScene, ALitCubeIsBrightOnItsLightSideAndAmbientOnTheOther) {
    camera->transform()->SetPosition({0, 1.5f, -4});
    camera->transform()->SetEulerAngles({20, 0, 0});
    MeshRenderer* cube = Box("Cube", {0, 0, 0}, Color::white());
    cube->transform()->SetEulerAngles({0, 45, 0});
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetEulerAngles({0, 90, 0});  // shining along +x: the -x sides take the light
    sun->intensity = 0.8f;
    RenderSettings::ambientLight = {0.2f, 0.2f, 0.2f, 1};
    Draw();
    // Each face seen by the camera is ambient plus the light times the cosine to it.
    const Vector3 toLight = sun->towardsLight();
    const Vector3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, -1}};
    int lit = 0, dark = 0;
    for (Vector3 n : normals) {
        const Vector3 wn = cube->transform()->rotation() * n;
        const Vector3 centre = wn * 0.5f;
        if (Vector3::Dot(wn, camera->transform()->position() - centre) <= 0.0f) continue;
        const float v = 0.2f + 0.8f * std::max(0.0f, Vector3::Dot(wn, toLight));
        const int e = static_cast<int>(v * 255.0f + 0.5f);
        SCOPED_TRACE("face " + std::to_string(n.x) + "," + std::to_string(n.y) + "," + std::to_string(n.z));
        EXPECT_RGB_NEAR(At(centre), e, e, e, 6);
        (v > 0.5f ? lit : dark)++;
    }
    EXPECT_GE(lit, 1);
    EXPECT_GE(dark, 1);
}

TEST_F(GlScene, ATexturedQuadShowsItsTextureTheRightWayUp) {
    camera->transform()->SetPosition({0, 0, -1});
    Texture2D tex("Quarters", 2, 2);
    tex.filterPoint = true;
    tex.SetPixel(0, 0, {1, 0, 0, 1});  // bottom left
    tex.SetPixel(1, 0, {0, 1, 0, 1});
    tex.SetPixel(0, 1, {0, 0, 1, 1});
    tex.SetPixel(1, 1, {1, 1, 1, 1});
    tex.Apply();
    MeshRenderer* quad = Box("Quad", {0, 0, 0}, Color::white(), "Quad");
    quad->material()->SetShader("Unlit");
    quad->material()->SetTexture("_MainTex", &tex);
    Draw();
    EXPECT_RGB_NEAR(At({-0.25f, -0.25f, 0}), 255, 0, 0, 4);
    EXPECT_RGB_NEAR(At({0.25f, -0.25f, 0}), 0, 255, 0, 4);
    EXPECT_RGB_NEAR(At({-0.25f, 0.25f, 0}), 0, 0, 255, 4);
    EXPECT_RGB_NEAR(At({0.25f, 0.25f, 0}), 255, 255, 255, 4);
    // Tiled twice and shifted by half a tile: the quarters repeat.
    quad->material()->SetVector("_MainTex_ST", {2, 2, 0.5f, 0});
    Draw();
    EXPECT_RGB_NEAR(At({-0.45f, -0.45f, 0}), 0, 255, 0, 4);
    EXPECT_RGB_NEAR(At({-0.2f, -0.45f, 0}), 255, 0, 0, 4);
    quad->material()->SetVector("_MainTex_ST", {1, 1, 0, 0});
    // Pixels written later show after Apply.
    tex.SetPixel(0, 0, {0, 0, 0, 1});
    tex.Apply();
    Draw();
    EXPECT_RGB_NEAR(At({-0.25f, -0.25f, 0}), 0, 0, 0, 4);
}

TEST_F(GlScene, BlendedSurfacesDrawOverOpaqueOnesAndOverlaysOverEverything) {
    camera->transform()->SetPosition({0, 0, -3});
    // The glass is enabled first: blended surfaces still wait for the opaque ones.
    MeshRenderer* glass = Box("Glass", {-0.5f, 0, 0}, {0, 0, 1, 0.5f}, "Quad");
    glass->material()->SetShader("Unlit");
    glass->material()->SetBlend(Material::Blend::Alpha);
    MeshRenderer* wall = Box("Wall", {0, 0, 1}, {1, 0, 0, 1}, "Quad");
    wall->transform()->SetLocalScale({4, 4, 1});
    wall->material()->SetShader("Unlit");
    // A fog sheet behind the wall, drawn over it all the same.
    MeshRenderer* fog = Box("Fog", {0.6f, 0, 2}, {1, 1, 1, 0.25f}, "Quad");
    fog->transform()->SetLocalScale({1.2f, 1.2f, 1});
    fog->material()->SetShader("Unlit");
    fog->material()->SetBlend(Material::Blend::Alpha);
    fog->material()->renderQueue = Material::kOverlayQueue;
    Draw();
    EXPECT_RGB_NEAR(At({-0.5f, 0, 0}), 128, 0, 127, 6);    // half blue over red
    EXPECT_RGB_NEAR(At({-1.5f, 1.5f, 1}), 255, 0, 0, 4);   // the wall alone
    EXPECT_RGB_NEAR(At({0.9f, 0.0f, 2}), 255, 64, 64, 6);  // a quarter white over the wall
    glass->material()->SetBlend(Material::Blend::Additive);
    Draw();
    EXPECT_RGB_NEAR(At({-0.5f, 0, 0}), 255, 0, 128, 6);  // half blue added to red
}

// The stealth fade over a red wall, lit evenly (ambient 1, a light of no strength): an own ship
// faded and tinted, one half way, an enemy's gone.
TEST_F(GlScene, AShipInStealthIsDrawnFadedForItsOwnSideAndNotAtAllForTheOther) {
    camera->transform()->SetPosition({0, 0, -3});
    RenderSettings::ambientLight = {1, 1, 1, 1};
    GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.0f;
    MeshRenderer* wall = Box("Wall", {0, 0, 1}, {1, 0, 0, 1}, "Quad");
    wall->transform()->SetLocalScale({4, 4, 1});
    wall->material()->SetShader("Unlit");
    MeshRenderer* ship = Box("Ship", {0, 0, 0}, Color::white(), "Quad");
    Material* m = ship->material();
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, 0}), 255, 255, 255, 4);
    m->SetShader("Invisible");
    m->SetFloat("_node_760", 0.0f);
    m->SetFloat("_di_you", 1.0f);
    m->SetColor("_pianse", {0.0f, 0.39f, 0.39f, 1.0f});
    Draw();
    // 35 % white over the wall; the tint glows only at grazing angles.
    EXPECT_RGB_NEAR(At({0, 0, 0}), 255, 89, 89, 6);
    EXPECT_RGB_NEAR(At({-1.5f, 1.5f, 1}), 255, 0, 0, 4);
    m->SetFloat("_node_760", 0.195f);
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, 0}), 255, 172, 172, 6);
    m->SetFloat("_di_you", 0.0f);
    m->SetFloat("_node_760", 0.0f);
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, 0}), 255, 0, 0, 4);
}

// The ghost shows the wall through it and an outline in its rim colour; the invincible look
// glows gold over the paint.
TEST_F(GlScene, TheGhostIsSeeThroughWithALitOutlineAndTheInvincibleShipGlowsGold) {
    camera->transform()->SetPosition({0, 0, -3});
    RenderSettings::ambientLight = {1, 1, 1, 1};
    GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.0f;
    MeshRenderer* ghost = Box("Ghost", {0, 0, 0}, {0.6f, 0.1f, 0.1f, 1}, "Sphere");
    Material* m = ghost->material();
    m->SetShader("Ghost");
    m->SetFloat("_Opacity", 0.0f);
    m->SetColor("_RimColor", {0, 1, 1, 1});
    Draw();
    const glm::ivec3 centre = At({0, 0, -0.5f});
    EXPECT_RGB_NEAR(centre, 61, 10, 10, 6);  // 40 % of the paint over black, its far side hidden
    const glm::ivec3 edge = At({0.4f, 0, -0.3f});

    EXPECT_GT(edge.y, centre.y + 40) << "the outline glows cyan";
    EXPECT_NEAR(edge.y, edge.z, 4);
    m->SetFloat("_Opacity", 1.0f);
    m->SetColor("_RimColor", {0, 0, 0, 1});
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, -0.5f}), 153, 26, 26, 6);  // the ghost's end: the ship whole again

    ghost->transform()->SetPosition({0, 50, 0});
    MeshRenderer* shield = Box("Invincible", {0, 0, 0}, {0.4f, 0.2f, 0.2f, 1}, "Quad");
    shield->material()->SetShader("Invincible");
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, 0}), 166, 102, 61, 6);
}

// A range ring seen from above: its band shows the tip's glow half over the sea, inside and
// outside the sea alone.
TEST_F(GlScene, ARangeTipIsARingNotADisc) {
    camera->transform()->SetPosition({0, 6, 0});
    camera->transform()->SetEulerAngles({90, 0, 0});
    MeshRenderer* sea = Box("Sea", {0, -0.1f, 0}, {1, 0, 0, 1}, "Plane");
    sea->material()->SetShader("Unlit");
    MeshRenderer* ring = Box("Ring", {0, 0, 0}, {0, 0, 0, 0.5f}, "Ring");
    ring->transform()->SetLocalScale({4, 1, 4});  // radius 2
    ring->material()->SetShader("Unlit");
    ring->material()->SetBlend(Material::Blend::Alpha);
    ring->material()->SetColor("_EmisColor", {0, 1, 1, 1});
    Draw();
    for (Vector3 onBand :
         {Vector3{1.9f, 0, 0}, Vector3{-1.9f, 0, 0}, Vector3{0, 0, 1.9f}, Vector3{1.34f, 0, -1.34f}}) {
        SCOPED_TRACE(std::to_string(onBand.x) + "," + std::to_string(onBand.z));
        EXPECT_RGB_NEAR(At(onBand), 128, 128, 128, 6);
    }
    EXPECT_RGB_NEAR(At({0, 0, 0}), 255, 0, 0, 4);
    EXPECT_RGB_NEAR(At({1.0f, 0, 0}), 255, 0, 0, 4);
    EXPECT_RGB_NEAR(At({2.4f, 0, 0}), 255, 0, 0, 4);
}

// A camera with a depth texture softens a particle just in front of a wall; without it the
// particle shows whole.
TEST_F(GlScene, WithTheCamerasDepthTextureAParticleFadesWhereItMeetsASurface) {
    camera->transform()->SetPosition({0, 0, -3});
    MeshRenderer* wall = Box("Wall", {0, 0, 1}, {1, 0, 0, 1}, "Quad");
    wall->transform()->SetLocalScale({4, 4, 1});
    wall->material()->SetShader("Unlit");
    GameObject* go = GameObject::Create("Spray");
    go->transform()->SetPosition({0, 0, 0.9f});  // a tenth of a unit before the wall
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->startSpeed = 0;
    ps->startSize = 0.6f;
    ps->Emit(1);
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, 0.9f}), 255, 255, 255, 4);
    camera->depthTextureMode = Camera::DepthTextureMode::Depth;
    Draw();
    // A fifth of the way through the soft depth of half a unit: a fifth of the white.
    EXPECT_RGB_NEAR(At({0, 0, 0.9f}), 255, 51, 51, 8);
    go->transform()->SetPosition({0, 0, -1});
    ps->Clear();
    ps->Emit(1);
    Draw();
    EXPECT_RGB_NEAR(At({0, 0, -1}), 255, 255, 255, 4);  // far enough from the wall: whole
}

TEST_F(GlScene, AMeshWithAnIndexPastItsVerticesIsNotDrawn) {
    camera->transform()->SetPosition({0, 0, -2});
    Mesh bad("Bad");
    bad.vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    bad.normals.assign(3, {0, 0, -1});
    bad.triangles = {0, 1, 2, 0, 2, 9};
    MeshRenderer* r = Box("Bad", {0, 0, 0}, Color::white());
    r->mesh = &bad;
    r->material()->SetShader("Unlit");
    testing::LogCapture log;
    Draw();
    EXPECT_TRUE(log.Has(LogType::Error, "index past its vertices"));
    EXPECT_RGB_NEAR(At({0, -0.5f, 0}), 0, 0, 0, 2);
    bad.triangles.pop_back();
    bad.triangles.pop_back();
    bad.triangles.pop_back();
    bad.MarkChanged();  // mended: drawn again
    Draw();
    EXPECT_RGB_NEAR(At({0, -0.5f, 0}), 255, 255, 255, 4);
}

TEST_F(GlScene, AModelFromAGlbFileDraws) {
    auto proto = GltfModel::Load(testing::Finish(testing::TestShip()), "Ship", "Ship.glb");
    ASSERT_NE(proto, nullptr);
    GameObject* ship = Template::Instantiate(proto.get());
    camera->transform()->SetPosition({1, 0.3f, -3});  // the hull stands at x 1
    Draw();
    const glm::ivec3 hull = At({1, 0, -0.5f});
    EXPECT_GT(hull.x, 60);
    EXPECT_GT(hull.x, hull.y + 40);  // the paint is red
    EXPECT_GT(hull.x, hull.z + 40);
    RenderSettings::ambientLight = {0, 0, 0, 1};
    ship->transform()->SetPosition({0, 50, 0});  // out of view: background only
    Draw();
    EXPECT_RGB_NEAR(At({1, 0, -0.5f}), 0, 0, 0, 2);
}

}  // namespace
}  // namespace naval
