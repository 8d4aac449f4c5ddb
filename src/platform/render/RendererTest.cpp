/*
 * Renders a small scene into a backend that keeps the frame as data, then checks camera passes,
 * mesh order, lights, particles and interface batches against it. The fixture builds the scene,
 * and Render sends it through Renderer::RenderFrame and returns the backend's last frame. Many
 * tests change one mask, material or setting and render again to see what moved. The frame belongs
 * to the backend, so results of one Render are read or copied before the next. The material look
 * table needs no scene and resolves materials directly.
 */
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/GltfModel.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLook.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Texture2D.h"
#include "platform/render/testing/TestGlb.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// GoogleTest constructs a new fixture for each test, so changed masks, layers and materials of the
// scene do not carry over. Static state such as RenderSettings does, and a test that touches it
// has to restore it.
class RendererTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        RenderComponents::RegisterAll();
        scene.Build();
        backend.Init(1920, 1080, "test");
    }
    // Returns a reference into the backend, not a snapshot: after another Render it may show the
    // newer frame. Tests that compare two frames copy the value they need first.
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
    // Depth -1 puts this camera before the scene's main camera although it was created later, so
    // it must come out as pass 0.
    cam->depth = -1;
    // The mask holds one bit per layer: 1 << 8 admits layer 8 alone. Only the hull is moved there,
    // which leaves one mesh in this pass.
    cam->cullingMask = 1 << 8;
    scene.hull->gameObject()->SetLayer(8);
    const FrameDraws& f = Render();
    ASSERT_EQ(f.passes.size(), 2u);
    EXPECT_EQ(f.passes[0].camera, cam);
    ASSERT_EQ(f.passes[0].meshes.size(), 1u);
    EXPECT_EQ(f.passes[0].meshes[0].mesh, Mesh::Primitive("Cube"));
    EXPECT_EQ(f.passes[1].meshes.size(), 3u);  // sea, ship, tower: the main camera sees every layer
    EXPECT_GT(f.passes[1].particles.size(), 10u);
    // The hull is drawn once per camera that sees it: 1 mesh in the first pass plus 3 in the
    // second gives 4 draws, all within one presented frame.
    EXPECT_EQ(backend.stats().meshDraws, 4);
    EXPECT_EQ(backend.presented(), 1);
}

TEST_F(RendererTest, WorldPointsProjectToTheScreen) {
    const Vector3 ahead =
        scene.camera->transform()->position() + scene.camera->transform()->forward() * 10.0f;
    const Vector3 s = scene.camera->WorldToScreenPoint(ahead, 1920, 1080);
    // A point straight ahead lands in the middle of the screen, 1920 / 2 = 960 and 1080 / 2 = 540,
    // and z carries its distance from the camera in world units, here 10.
    EXPECT_NEAR(s.x, 960.0f, 0.05f);
    EXPECT_NEAR(s.y, 540.0f, 0.05f);
    EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    const Vector3 right =
        scene.camera->WorldToScreenPoint(ahead + scene.camera->transform()->right(), 1920, 1080);
    // One unit along the camera's right must raise x; a mirrored projection would still pass the
    // centre checks above.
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
        // Batch counts are in vertices, so their sum has to equal the vertex list; a smaller sum
        // would mean vertices that no batch draws.
        total += b.count;
        clipped += b.clipped;
        // Text is recognised by its texture: a batch drawn with the default font counts as one
        // text run.
        text += b.texture == Font::Default();
        if (i > 0) {
            const UiBatch& p = f.uiBatches[i - 1];
            // Neighbouring batches must differ in texture, clipped flag or clip rectangle; if all
            // three agree they should have been one batch. Equal batches further apart are
            // allowed, since merging them would change the drawing order.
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
    // The first vertex belongs to the panel image, and its alpha is the product of image and
    // group: 0.55 * 0.5 = 0.275. The float is copied out before the next Render.
    const float a = Render().uiVertices.front().color.a;
    EXPECT_FLOAT_EQ(a, 0.55f * 0.5f);  // the panel image is itself 0.55 opaque
    // At group alpha 0 the elements are left out altogether rather than sent as invisible
    // vertices.
    group->SetAlpha(0.0f);
    EXPECT_TRUE(Render().uiVertices.empty());
}

TEST_F(RendererTest, ACameraCanvasHidesWithItsCamerasMask) {
    GameObject* window = Open("UITestWindow");
    auto* canvas = window->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(scene.camera);
    // The mask is narrowed to the window's own layer, which proves that this one bit is enough to
    // show the canvas. Clearing it to 0 below then hides the same canvas with nothing else
    // changed.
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
    // With emission stopped the count can only fall. One second in, some particles have died and
    // the survivors have faded below 0.8 alpha; after the further 2 seconds, 3 in total, none may
    // be left.
    ps->Simulate(1.0f);
    EXPECT_LT(ps->particles().size(), n);
    for (const auto& p : ps->particles()) EXPECT_LT(p.color.a, 0.8f);
    ps->Simulate(2.0f);
    EXPECT_TRUE(ps->particles().empty());
    ps->maxParticles = 5;
    // Emit works on a stopped system too, but stops at maxParticles: 20 asked for, 5 kept.
    ps->Emit(20);
    EXPECT_EQ(ps->particles().size(), 5u);
}

// Frames nobody sees draw no particles and make none, but a system's clock runs on: one that
// plays once stops at its duration, unseen, as it does seen; seen again, a looping one emits.
TEST_F(RendererTest, UnseenFramesMakeNoParticlesAndTheSystemsClockRunsOn) {
    ParticleSystem* ps = scene.smoke;
    ASSERT_FALSE(ps->particles().empty());
    ps->loop = false;
    ps->duration = 0.5f;
    ps->Play();
    engine_.SetFramesSeen(false);
    // Ten frames of 0.1 s make 1 s, twice the 0.5 s duration, so a system that does not loop has
    // to end during them.
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    // The smoke that existed before must be gone as well, not merely joined by no new particles.
    EXPECT_TRUE(ps->particles().empty());
    for (const CameraPass& pass : Render().passes) EXPECT_TRUE(pass.particles.empty());
    EXPECT_FALSE(ps->isPlaying());
    // The same second is now played with looping on: the clock passes the duration but the system
    // stays playing, still without particles. One seen frame is then enough to make some.
    ps->loop = true;
    ps->Play();
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->particles().empty());
    engine_.SetFramesSeen(true);
    Frame(0.1f);
    EXPECT_FALSE(ps->particles().empty());
}

TEST_F(RendererTest, MaterialsKeepNamedProperties) {
    Material* m = scene.hull->material();
    EXPECT_EQ(m->color(), (Color{0.8f, 0.2f, 0.15f, 1}));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.2f);
    // A property that was never set gives the caller's fallback for a float, and white for the
    // emission colour; neither read is expected to fail.
    EXPECT_FLOAT_EQ(m->GetFloat("_Missing", 3.0f), 3.0f);
    EXPECT_EQ(m->GetColor("_EmissionColor"), Color::white());
    m->SetColor("_EmissionColor", Color::red());
    EXPECT_TRUE(m->HasProperty("_EmissionColor"));
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_FALSE(backend.ReadPixels(px, w, h));  // the null backend keeps no pixels
}

TEST_F(RendererTest, ATemplateSetsAMaterialsBlendingAndItsCopiesKeepIt) {
    const auto parsed =
        Template::Parse(R"(<GameObject name="Tip"><GameObject name="Disc"><Component type="MeshRenderer">)"
                        R"(<Field name="mesh" value="Cylinder"/><Field name="color" value="0.2,0.8,1,0.3"/>)"
                        R"(<Field name="blend" value="1"/></Component></GameObject></GameObject>)",
                        "test");
    ASSERT_NE(parsed, nullptr);
    GameObject* copy = Template::Instantiate(parsed.get());
    // The parsed prototype and its instance are checked alike, so a blend or colour lost in
    // copying shows up here, not just one lost in parsing.
    for (const GameObject* tip :
         {static_cast<const GameObject*>(parsed.get()), static_cast<const GameObject*>(copy)}) {
        const auto* r = tip->GetComponentInChildren<MeshRenderer>(true);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->material()->blend(), Material::Blend::Alpha);
        EXPECT_TRUE(r->material()->transparent()) << "drawn after the opaque meshes";
        EXPECT_FLOAT_EQ(r->material()->color().a, 0.3f);
    }
    // A blending that does not exist is refused; the material stays opaque.
    testing::LogCapture log;
    const auto bad = Template::Parse(
        R"(<GameObject name="Tip"><Component type="MeshRenderer"><Field name="blend" value="7"/></Component></GameObject>)",
        "test");
    // Parsing may either reject the whole template or return one; the test accepts both and only
    // insists that a returned material did not take the unknown blend 7.
    if (bad != nullptr) {
        EXPECT_EQ(bad->GetComponent<MeshRenderer>()->material()->blend(), Material::Blend::Opaque);
    }
}

TEST_F(RendererTest, BlendedSubMeshesSortFarToNearAfterTheOpaqueOnes) {
    auto proto = GltfModel::Load(testing::Finish(testing::TestShip()), "Ship", "Ship.glb");
    ASSERT_NE(proto, nullptr);
    // Both ships share one prototype and differ in z alone, 12 units apart, so the order of their
    // glass tops depends on distance from the camera. The nearer ship is created first, which
    // means creation order would give the wrong result.
    GameObject* near = Template::Instantiate(proto.get(), Vector3{0, 0, -6}, Quaternion{});
    GameObject* far = Template::Instantiate(proto.get(), Vector3{0, 0, 6}, Quaternion{});
    GameObject* ring = GameObject::Create("Ring");
    auto* rr = ring->AddComponent<MeshRenderer>();
    rr->mesh = Mesh::Primitive("Plane");
    rr->material()->SetBlend(Material::Blend::Additive);
    // Set after SetBlend on purpose: SetBlend also assigns a render queue, as the material copy
    // test shows for Alpha, and would overwrite the overlay queue if called later.
    rr->material()->renderQueue = Material::kOverlayQueue;
    const CameraPass& p = Render().passes.back();
    // Opaque: sea, ship, tower and the two hulls' painted sides; blended: the two glass tops.
    EXPECT_EQ(p.meshes.size(), 5u);
    ASSERT_EQ(p.transparent.size(), 2u);
    for (const MeshDraw& d : p.transparent) {
        // Sorting works per sub-mesh: sub-mesh 0 of each ship went to the opaque list, and
        // sub-mesh 1, the glass, came here with its own material.
        EXPECT_EQ(d.subMesh, 1);
        EXPECT_EQ(d.material->blend(), Material::Blend::Alpha);
    }
    EXPECT_GT(p.transparent[0].distance, p.transparent[1].distance);
    const auto* farHull = far->transform()->Find("Hull")->gameObject()->GetComponent<MeshRenderer>();
    // Materials are per renderer, so comparing the pointer tells which of the two ships was drawn
    // first.
    EXPECT_EQ(p.transparent[0].material, farHull->MaterialFor(1));
    ASSERT_EQ(p.overlays.size(), 1u);
    EXPECT_EQ(p.overlays[0].material, rr->material());
    // A nearer blended surface with a higher sorting order still draws later.
    far->transform()->Find("Hull")->gameObject()->GetComponent<MeshRenderer>()->sortingOrder = 1;
    // Sorting order outranks distance: with order 1 against 0 the far glass moves from index 0 to
    // index 1, although it is still farther away.
    EXPECT_EQ(Render().passes.back().transparent[1].material, farHull->MaterialFor(1));
    // The draw count covers all three lists of the pass: 5 opaque, 2 blended and 1 overlay make 8.
    EXPECT_EQ(backend.stats().meshDraws, 5 + 2 + 1);
    (void)near;
}

TEST_F(RendererTest, EachMeshTakesTheFirstLightThatSeesItsLayer) {
    // No light in the scene: the built-in key light from above.
    const MeshDraw plain = Render().passes[0].meshes[0];
    // These values are the fallback, kept as a copy in plain so that they can be compared with the
    // frame rendered later, once a light exists.
    EXPECT_GT(plain.towardsLight.y, 0.5f);
    EXPECT_FLOAT_EQ(plain.lightColor.x, 0.65f);
    EXPECT_FLOAT_EQ(plain.ambient.x, 0.35f);

    auto* stealth = GameObject::Create("InvisibleLight")->AddComponent<Light>();
    // The light reaches layer 16 alone and the hull is moved there, so exactly one of the scene's
    // meshes can take it.
    stealth->cullingMask = 1 << 16;
    stealth->color = {0.2f, 0.4f, 1.0f, 1};
    stealth->intensity = 2.0f;
    stealth->transform()->SetEulerAngles({90, 0, 0});  // straight down
    scene.hull->gameObject()->SetLayer(16);
    // The ambient colour is static and would leak into later tests. It is put back right after
    // rendering, before any check, which works because each draw already carries its own ambient
    // value.
    const Color saved = RenderSettings::ambientLight;
    RenderSettings::ambientLight = {0.1f, 0.1f, 0.1f, 1};
    const CameraPass& p = Render().passes[0];
    RenderSettings::ambientLight = saved;
    for (const MeshDraw& d : p.meshes) {
        EXPECT_FLOAT_EQ(d.ambient.x, 0.1f);
        if (d.material == scene.hull->material()) {
            // The light shines down, so the direction towards it points up, y = 1. Its colour
            // arrives multiplied by intensity: blue 1.0 * 2.0 = 2.0.
            EXPECT_NEAR(d.towardsLight.y, 1.0f, 1e-5f);
            EXPECT_FLOAT_EQ(d.lightColor.z, 2.0f);
        } else {
            EXPECT_EQ(d.lightColor, plain.lightColor);  // no light sees layer 0: still the key light
            EXPECT_EQ(d.towardsLight, plain.towardsLight);
        }
    }
}

TEST_F(RendererTest, ParticlesGrowAndChangeColourOverTheirLife) {
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    Texture2D dot("Dot", 4, 4);
    ps->startSize = 1.0f;
    ps->endSize = 3.0f;
    ps->startLifetime = 1.0f;
    ps->startColor = {1, 1, 0, 1};
    ps->SetEndColor({1, 0, 0, 0.5f});
    ps->blend = ParticleSystem::Blend::Additive;
    ps->texture = &dot;
    // With no emission of its own, the system holds just the one particle emitted by hand, so the
    // checks can address it by index.
    ps->emissionRate = 0;
    ps->Emit(1);
    ps->Simulate(0.5f);
    ASSERT_EQ(ps->particles().size(), 1u);
    const auto& p = ps->particles()[0];
    // Half of the 1 s lifetime has passed, so values stand midway: size 1 + (3 - 1) * 0.5 = 2,
    // green from 1 to 0 gives 0.5, alpha from 1 to 0.5 gives 0.75.
    EXPECT_FLOAT_EQ(p.size, 2.0f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    EXPECT_FLOAT_EQ(p.color.a, 0.75f);
    bool seen = false;
    // The scene's smoke is in the same list; the texture picks out the quad of this system.
    for (const ParticleQuad& q : Render().passes[0].particles)
        if (q.texture == &dot) {
            seen = true;
            EXPECT_TRUE(q.additive);
            EXPECT_FLOAT_EQ(q.size, 2.0f);
        }
    EXPECT_TRUE(seen);
    // Total age is now 0.5 + 0.6 = 1.1 s, past the lifetime of 1 s, so the particle is removed.
    ps->Simulate(0.6f);
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(RendererTest, TheNullBackendCanKeepTheMaterialsAFrameWasDrawnWith) {
    backend.recordMaterials = true;
    scene.hull->material()->SetFloat("_Opacity", 0.25f);
    Render();
    // Changed after the frame was drawn: a frame that merely pointed at the live material would
    // now read 1.0 instead of 0.25.
    scene.hull->material()->SetFloat("_Opacity", 1.0f);
    int hulls = 0;
    // The hull is found by its mesh, because recorded draws point at copies and the material
    // pointer no longer matches.
    for (const MeshDraw& d : backend.lastFrame().passes[0].meshes)
        if (d.mesh == Mesh::Primitive("Cube")) {
            ++hulls;
            EXPECT_FLOAT_EQ(d.material->GetFloat("_Opacity"), 0.25f);
            EXPECT_NE(d.material, scene.hull->material());
        }
    EXPECT_EQ(hulls, 1);
}

// The looks the battle's ship components write, as every backend draws them.
TEST(MaterialLookTest, TheStealthGhostAndInvincibleLooksResolveFromTheirProperties) {
    // One row gives a shader with the properties set on it, then the expected alpha, rim colour,
    // whether it blends and whether it is drawn at all. Blending follows the shader, not the
    // alpha: the stealth and ghost rows blend even at alpha 1.
    struct Case {
        const char* what;
        const char* shader;
        std::vector<std::pair<const char*, float>> floats;
        std::vector<std::pair<const char*, Color>> colors;
        float alpha;
        glm::vec3 rim;
        bool blended;
        bool drawn;
    };
    const Color ownTint{0.0f, 0.39f, 0.39f, 1.0f};
    // In the stealth rows _node_760 runs from 0.39 (whole) to 0 (fully faded), and _di_you picks
    // the end alpha: 1 ends at kOwnStealthAlpha, 0 at nothing. Half way, 0.195 / 0.39 = 0.5, so an
    // enemy has alpha 0.5 and the own ship's rim is half the tint, 0.39 * 0.5 = 0.195. In the
    // ghost rows _Opacity runs from 1 to 0, ending at kGhostAlpha rather than at zero.
    const Case cases[] = {
        {"a plain ship", "Standard", {}, {}, 1.0f, {0, 0, 0}, false, true},
        {"stealth starting: whole",
         "Invisible",
         {{"_node_760", 0.39f}, {"_di_you", 1.0f}},
         {},
         1.0f,
         {0, 0, 0},
         true,
         true},
        {"own ship in stealth: faded, tinted",
         "Invisible",
         {{"_node_760", 0.0f}, {"_di_you", 1.0f}},
         {{"_pianse", ownTint}},
         MaterialLook::kOwnStealthAlpha,
         {0.0f, 0.39f, 0.39f},
         true,
         true},
        {"own ship half way",
         "Invisible",
         {{"_node_760", 0.195f}, {"_di_you", 1.0f}},
         {{"_pianse", ownTint}},
         (1.0f + MaterialLook::kOwnStealthAlpha) / 2.0f,
         {0.0f, 0.195f, 0.195f},
         true,
         true},
        {"enemy in stealth: gone",
         "Invisible",
         {{"_node_760", 0.0f}, {"_di_you", 0.0f}},
         {},
         0.0f,
         {0, 0, 0},
         true,
         false},
        {"enemy half way",
         "Invisible",
         {{"_node_760", 0.195f}, {"_di_you", 0.0f}},
         {},
         0.5f,
         {0, 0, 0},
         true,
         true},
        {"ghost starting",
         "Ghost",
         {{"_Opacity", 1.0f}},
         {{"_RimColor", {0, 0, 0, 1}}},
         1.0f,
         {0, 0, 0},
         true,
         true},
        {"ghost",
         "Ghost",
         {{"_Opacity", 0.0f}},
         {{"_RimColor", {0, 1, 1, 1}}},
         MaterialLook::kGhostAlpha,
         {0, 1, 1},
         true,
         true},
        {"invincible", "Invincible", {}, {}, 1.0f, {1.0f, 0.8f, 0.2f}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new material per row, so properties set for one case cannot influence the next.
        Material m(c.shader);
        m.SetColor({0.8f, 0.2f, 0.1f, 1.0f});
        for (const auto& [name, v] : c.floats) m.SetFloat(name, v);
        for (const auto& [name, v] : c.colors) m.SetColor(name, v);
        const MaterialLook look = MaterialLook::Of(m);
        EXPECT_NEAR(look.color.a, c.alpha, 1e-5f);
        EXPECT_NEAR(look.color.r, 0.8f, 1e-6f) << "the paint stays";
        EXPECT_NEAR(look.rim.x, c.rim.x, 1e-5f);
        EXPECT_NEAR(look.rim.y, c.rim.y, 1e-5f);
        EXPECT_NEAR(look.rim.z, c.rim.z, 1e-5f);
        EXPECT_EQ(look.blended, c.blended);
        EXPECT_EQ(look.drawn, c.drawn);
        EXPECT_TRUE(look.lit);
    }
    // The tips glow with their own colour property; an unlit surface ignores the light.
    Material tip("Unlit");
    tip.SetColor({0, 0, 0, 0.5f});
    tip.SetColor("_EmisColor", {0, 1, 1, 1});
    tip.SetBlend(Material::Blend::Alpha);
    const MaterialLook glow = MaterialLook::Of(tip);
    EXPECT_FALSE(glow.lit);
    // The base colour is black, so the cyan can only have come from _EmisColor.
    EXPECT_EQ(glow.emission, glm::vec3(0, 1, 1));
    EXPECT_TRUE(glow.blended);
}

TEST_F(RendererTest, AFadingShipDrawsBlendedAndAShipFadedOutNotAtAll) {
    Material* hull = scene.hull->material();
    auto find = [&](const std::vector<MeshDraw>& draws) {
        for (const MeshDraw& d : draws)
            if (d.material == hull) return &d;
        // The cast gives both returns the type const MeshDraw*; a bare nullptr would make the
        // lambda's return type ambiguous and fail to compile.
        return static_cast<const MeshDraw*>(nullptr);
    };
    ASSERT_NE(find(Render().passes[0].meshes), nullptr);
    hull->SetShader("Invisible");
    hull->SetFloat("_node_760", 0.1f);
    hull->SetFloat("_di_you", 1.0f);
    const CameraPass& own = Render().passes[0];
    // Absence from the opaque list matters as much as presence in the blended one: a hull in both
    // would be drawn twice.
    EXPECT_EQ(find(own.meshes), nullptr);
    const MeshDraw* faded = find(own.transparent);
    ASSERT_NE(faded, nullptr) << "an opaque-queue material in stealth still blends";
    // 0.1 of 0.39 is about a quarter of the way up from fully faded, so alpha must lie strictly
    // between kOwnStealthAlpha and 1.
    EXPECT_LT(faded->look.color.a, 1.0f);
    EXPECT_GT(faded->look.color.a, MaterialLook::kOwnStealthAlpha);
    hull->SetFloat("_di_you", 0.0f);
    hull->SetFloat("_node_760", 0.0f);
    // This Render may replace the frame that own and faded refer to, so neither is used from here
    // on.
    const CameraPass& enemy = Render().passes[0];
    EXPECT_EQ(find(enemy.meshes), nullptr);
    EXPECT_EQ(find(enemy.transparent), nullptr);
    EXPECT_EQ(backend.stats().meshDraws, 2) << "the sea and the tower only";
}

TEST_F(RendererTest, MaterialsCopyWholeAndTexturesGoByName) {
    Texture2D fog("Fog", 8, 8);
    Material* m = scene.sea->material();
    m->SetTexture("_MainTex", &fog);
    m->SetColor("_TintColor", {1, 1, 1, 0.5f});
    m->SetBlend(Material::Blend::Alpha);
    m->SetVector("_MainTex_ST", {4, 4, 0.5f, 0});
    EXPECT_EQ(m->mainTexture(), &fog);
    // Choosing a blend also moves the material to the matching queue; nobody set renderQueue here.
    EXPECT_EQ(m->renderQueue, Material::kTransparentQueue);
    auto copy = m->Clone();
    // The original is changed after cloning, so the checks on the copy fail if the two share any
    // of this state. Setting a null texture removes the property, as HasProperty confirms below.
    m->SetTexture("_MainTex", nullptr);
    m->SetBlend(Material::Blend::Opaque);
    EXPECT_EQ(copy->mainTexture(), &fog);
    EXPECT_EQ(copy->GetVector("_MainTex_ST").z, 0.5f);
    EXPECT_TRUE(copy->transparent());
    EXPECT_FALSE(m->transparent());
    EXPECT_FALSE(m->HasProperty("_MainTex"));
    // Renderers take copies of the materials they are given.
    scene.hull->SetMaterials({copy.get(), nullptr});
    ASSERT_EQ(scene.hull->materialCount(), 2);
    EXPECT_NE(scene.hull->materials()[0], copy.get());
    EXPECT_EQ(scene.hull->materials()[0]->mainTexture(), &fog);
    // A null entry still takes a slot, filled with a Standard material, so sub-mesh indices keep
    // their meaning.
    EXPECT_EQ(scene.hull->materials()[1]->shader(), "Standard");
    scene.hull->SetMaterials({});
    // An empty list leaves one material rather than none, so a renderer keeps something to draw
    // with.
    EXPECT_EQ(scene.hull->materialCount(), 1);
    // Texture pixels: out-of-range writes are ignored, wrong-sized buffers refused.
    fog.SetPixel(-1, 0, Color::white());
    fog.SetPixel(8, 8, Color::white());
    EXPECT_EQ(fog.GetPixel(99, 0).a, 0.0f);
    // An 8 by 8 texture needs 8 * 8 * 4 = 256 bytes, so a buffer of 10 is turned down.
    EXPECT_FALSE(fog.SetPixels32(std::vector<std::uint8_t>(10)));
    const auto before = fog.version();
    fog.Apply();
    EXPECT_GT(fog.version(), before);
}

}  // namespace
}  // namespace naval
