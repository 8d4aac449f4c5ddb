// The fog of war on the battle scene: which roles reveal and how, death and
// revival, vision eyes, the renderer hider's ground point and timing, and the
// overlay hand-off.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/MapWalls.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/fog/FOWRenderers.h"
#include "battle/view/fog/FOWRevealer.h"
#include "battle/view/fog/FogOverlay.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullBackend.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace naval {
namespace {

// Stands in for the drawn overlay: counts the uploads and keeps the size of the latest one.
class CountingOverlay final : public IFogOverlay {
  public:
    void Upload(const std::vector<uint8_t>& rgba, int n, float, float, float) override {
        ++uploads;
        cells = n;
        bytes = rgba.size();
    }
    int uploads = 0;
    int cells = 0;
    size_t bytes = 0;
};

// Puts a BattleFog into a role world with its passes run inline, so the results of a frame can be
// checked as soon as Frame returns.
class FogViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before AddComponent, whose Awake copies the flag into the core's settings.
        BattleFog::Threaded() = false;
        go = GameObject::Create("BattleFog");
        fog = go->AddComponent<BattleFog>();
        ASSERT_NE(fog->core(), nullptr);
    }
    void TearDown() override {
        // The camera source and the threading flag are static and would carry over into the next
        // test. With an empty source a hider tests its object's own position.
        FOWRenderers::CameraSource() = nullptr;
        BattleFog::Threaded() = true;
    }
    // One rendered frame (revealers write, then the core runs its pass).
    void Frame(float dt = 0.2f) { world.engine->Tick(dt); }
    // Creates a role and then its revealer, as the tests need both. A failed creation comes back
    // as null for the caller to assert on.
    WarRole* Make(int32_t unit, WarRoleOwn own, WarRoleType type, int x, int z) {
        WarRole* r = world.Create(unit, own, type, {FInt(x), FInt(z)});
        if (r != nullptr) BattleFog::InitRoleRevealer(*r);
        return r;
    }
    static FOWRevealer* RevealerOf(WarRole* r) { return r->gameObject()->GetComponent<FOWRevealer>(); }

    testing::LogCapture log;
    testing::RoleWorld world;
    GameObject* go = nullptr;
    BattleFog* fog = nullptr;
};

// Checks the set-up first and then its effect on the fog: the camp decides whether a role reveals,
// its type how often the mask is computed.
TEST_F(FogViewTest, OnlyTheLocalCampRevealsAndMonstersComputeTheirMaskOnce) {
    WarRole* hero = Make(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, 40, 40);
    WarRole* enemy = Make(1002, WarRoleOwn::BlueTeam, WarRoleType::Hero, 120, 40);
    WarRole* monster = Make(300, WarRoleOwn::RedTeam, WarRoleType::Monster, 200, 100);
    ASSERT_TRUE(hero && enemy && monster);
    EXPECT_TRUE(RevealerOf(hero)->isActive());
    EXPECT_FLOAT_EQ(RevealerOf(hero)->range.x, 0.0f);
    EXPECT_EQ(RevealerOf(hero)->lineOfSightCheck, FogLineOfSight::EveryUpdate);
    EXPECT_EQ(RevealerOf(monster)->lineOfSightCheck, FogLineOfSight::OnlyOnce);
    EXPECT_FALSE(RevealerOf(enemy)->isActive());
    // The default inner radius of 2 shows that the set-up left the enemy's range alone; own roles
    // get 0.
    EXPECT_FLOAT_EQ(RevealerOf(enemy)->range.x, 2.0f);
    EXPECT_FLOAT_EQ(RevealerOf(enemy)->range.y, 20.0f);
    // Two frames go by before the checks, so that a pass has read what the revealers wrote.
    Frame();
    Frame();
    const Vector3 h = hero->transform()->position();
    const Vector3 e = enemy->transform()->position();
    EXPECT_TRUE(fog->IsVisible(h.x, 0.0f, h.z));
    // The hero's radius is 20, so 15 units away is inside and 25 is outside.
    EXPECT_TRUE(fog->IsVisible(h.x + 15.0f, 0.0f, h.z));
    EXPECT_FALSE(fog->IsVisible(h.x + 25.0f, 0.0f, h.z));
    EXPECT_FALSE(fog->IsVisible(e.x, 0.0f, e.z));
    // The frame step keeps the monster's mask and drops the hero's.
    EXPECT_TRUE(RevealerOf(monster)->Record()->cachedMask);
}

// Follows the record count through death and revival, along with what the fog shows at the hero's
// spot.
TEST_F(FogViewTest, ADeadHeroRevealsNothingUntilItsRevivalMakesAFreshRecord) {
    WarRole* hero = Make(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, 40, 40);
    ASSERT_NE(hero, nullptr);
    Frame();
    Frame();
    const size_t before = fog->core()->RevealerCount();
    BattleFog::ClearRoleRevealer(*hero);
    // The count falls at once, with no frame in between, because Clear deletes the record
    // directly.
    EXPECT_EQ(fog->core()->RevealerCount(), before - 1);
    EXPECT_FALSE(RevealerOf(hero)->HasLiveRecord());
    Frame();
    Frame();
    const Vector3 h = hero->transform()->position();
    EXPECT_FALSE(fog->IsVisible(h.x, 0.0f, h.z));
    BattleFog::InitRoleRevealer(*hero);
    // Back to the earlier count and not above it: the component is reused and holds one record.
    EXPECT_EQ(fog->core()->RevealerCount(), before);
    Frame();
    Frame();
    EXPECT_TRUE(fog->IsVisible(h.x, 0.0f, h.z));
}

// Takes one eye through creation, switching on, switching off and removal; its position and radius
// stay the same, so the switch alone changes the result.
TEST_F(FogViewTest, AnEyeRevealsOnlyWhileItsRevealerIsOn) {
    fog->EyeCreated(7, 100.0f, 0.0f, 100.0f, 6.0f);
    Frame();
    Frame();
    EXPECT_FALSE(fog->IsVisible(100.0f, 0.0f, 100.0f)) << "off until the eye says it is ours";
    fog->EyeRevealer(7, true);
    Frame();
    Frame();
    // Three units from the centre, well within the radius of 6.
    EXPECT_TRUE(fog->IsVisible(103.0f, 0.0f, 100.0f));
    fog->EyeRevealer(7, false);
    Frame();
    Frame();
    EXPECT_FALSE(fog->IsVisible(100.0f, 0.0f, 100.0f));
    fog->EyeRemoved(7);
    // The second removal finds no entry and must do nothing.
    fog->EyeRemoved(7);
    EXPECT_EQ(fog->EyeRevealerOf(7), nullptr);
}

// Runs from map text to blocker cells to a core pass, without a scene or engine.
TEST(BattleFogTest, IslandsBlockSightButReefsDoNot) {
    testing::LogCapture log;
    // The island covers 20 to 30 on both axes; the reef has the same size, 20 units further along
    // x.
    const std::optional<MapWalls> walls = MapWalls::Parse(
        "RaycastMap2D\tisland\t20,20 30,20 30,30 20,30\nRaycastShallow2D\treef\t40,20 50,20 50,30 40,30\n",
        "test");
    ASSERT_TRUE(walls.has_value());
    FogSettings s;
    // 64 units over 64 cells make a cell one unit wide, so cell 20 has its centre at 20.5.
    s.worldSize = 64.0f;
    s.cells = 64;
    s.threaded = false;
    const std::vector<uint8_t> cells = BattleFog::BlockersFrom(*walls, s);
    auto at = [&](int x, int z) { return cells[static_cast<size_t>(z) * 64 + x]; };
    EXPECT_EQ(at(25, 25), 1);
    // The centre (20.5, 20.5) lies just inside the island's corner, while cell 19 below is tested
    // at 19.5 and stays open.
    EXPECT_EQ(at(20, 20), 1);
    EXPECT_EQ(at(19, 25), 0);
    EXPECT_EQ(at(45, 25), 0) << "a reef is low";
    FogCore core(s);
    ASSERT_TRUE(core.SetBlockers(cells));
    // CreateRevealer is static and takes no core, so the record goes to the one constructed above.
    FogRevealer* eye = FogCore::CreateRevealer();
    eye->isActive = true;
    eye->x = 10.5f;
    eye->z = 25.5f;
    eye->outer = 30.0f;
    eye->los = FogLineOfSight::EveryUpdate;
    // Runs the pass directly, as no engine ticks in this test.
    core.UpdateNow();
    EXPECT_TRUE(core.IsVisible(15.5f, 25.5f));
    // The point is 25 units from the eye and so within its radius of 30; the island across the
    // straight line at z 25.5 is what hides it.
    EXPECT_FALSE(core.IsVisible(35.5f, 25.5f)) << "behind the island";
    // Also 25 units away (20 along x, 15 along z), but the line is at z of about 18.4 when it
    // reaches x 20, below the island's edge at 20.
    EXPECT_TRUE(core.IsVisible(30.5f, 10.5f)) << "past the island's corner";
}

// Compares x and z alone, the two coordinates that RefreshVisible passes to the core.
TEST(FOWRenderersTest, TheGroundPointLiesBehindTheObjectAndNeverDividesByZero) {
    struct Case {
        Vector3 camera, p, want;
    };
    // The last case differs from the camera's height by about 0.00001, under the 0.0001 limit, so
    // the object's own point must come back instead of a very distant one.
    for (const Case c : {Case{{0, 10, 0}, {5, 5, 0}, {10, 0, 0}},   // halfway down: twice as far
                         Case{{0, 10, -10}, {0, 0, 4}, {0, 0, 4}},  // on the ground: itself
                         Case{{3, 10, 3}, {8, 10, 8}, {8, 10, 8}},  // at camera height: itself
                         Case{{0, 10, 0}, {1, 10.00001f, 1}, {1, 10.00001f, 1}}}) {
        const Vector3 g = FOWRenderers::GroundPoint(c.camera, c.p);
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.z));
        EXPECT_NEAR(g.x, c.want.x, 1e-3f);
        EXPECT_NEAR(g.z, c.want.z, 1e-3f);
    }
}

// Covers the hider's whole course: drawn over a clear ground point, hidden once that point is
// fogged, and disabled when the core is gone.
TEST_F(FogViewTest, ATallObjectOverClearSeaStaysDrawnAndAChangeShowsOnTheNextFrame) {
    fog->EyeCreated(1, 40.0f, 0.0f, 20.0f, 5.0f);
    fog->EyeRevealer(1, true);
    Frame();
    Frame();
    // The mast stands at x 60 (in the fog) but the camera at x 80, height 20, sees it against x 40.
    FOWRenderers::CameraSource() = [] { return std::optional<Vector3>(Vector3{80.0f, 20.0f, 20.0f}); };
    GameObject* mast = GameObject::Create("Mast");
    // With dy = 10 - 20 = -10, the ground point has x = (80 * 10 - 20 * 60) / -10 = 40 and z = (20
    // * 10 - 20 * 20) / -10 = 20, the centre of the eye's disc.
    mast->transform()->SetPosition({60.0f, 10.0f, 20.0f});
    auto* body = mast->AddComponent<MeshRenderer>();
    auto* hider = mast->AddComponent<FOWRenderers>();
    Frame();
    EXPECT_TRUE(hider->isVisible());
    EXPECT_TRUE(body->enabled());
    // The camera and the mast stay where they are, so the fog alone can change the result.
    fog->EyeRevealer(1, false);
    Frame();
    Frame();
    Frame();
    EXPECT_FALSE(hider->isVisible());
    EXPECT_FALSE(body->enabled());
    // Without a core the hider turns itself off.
    Object::DestroyImmediate(go);
    Frame();
    EXPECT_FALSE(hider->enabled());
}

// Counts uploads against passes, to show that the texture version keeps an unchanged texture from
// being sent again.
TEST_F(FogViewTest, EachNewPassGoesToTheOverlayOnce) {
    CountingOverlay overlay;
    fog->SetOverlay(&overlay);
    Frame();
    // No time passes in this frame, so no new pass is published and LateUpdate returns before
    // Upload.
    Frame(0.0f);
    EXPECT_EQ(overlay.uploads, 1);
    // Four bytes for a texel of the square grid.
    EXPECT_EQ(overlay.bytes, static_cast<size_t>(overlay.cells) * overlay.cells * 4);
    Frame();
    EXPECT_EQ(overlay.uploads, 2);
}

// Follows the published fog through the overlay's texture, its mesh and the renderer's draw list,
// then changes who reveals and reads the texture again.
TEST_F(FogViewTest, TheOverlayDrawsThePublishedFogOverEverythingClearWhereTheCampSees) {
    WarRole* hero = Make(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, 40, 40);
    ASSERT_NE(hero, nullptr);
    FogOverlay* overlay = FogOverlay::AttachTo(fog);
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->renderer()->enabled()) << "nothing drawn before the first pass";
    Frame();
    Frame();
    ASSERT_TRUE(overlay->renderer()->enabled());
    const FogSettings& s = fog->core()->settings();
    const Texture2D* tex = overlay->texture();
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->width(), s.cells);
    // The texel under the hero is clear, one far off it dimmed, never opaque.
    const float perCell = static_cast<float>(s.cells) / s.worldSize;
    const Vector3 h = hero->transform()->position();
    auto texel = [&](float x, float z) {
        return tex->GetPixel(static_cast<int>((x - s.originX) * perCell),
                             static_cast<int>((z - s.originZ) * perCell));
    };
    EXPECT_FLOAT_EQ(texel(h.x, h.z).a, 0.0f);
    // 60 units along both axes is about 85 away, far past the hero's radius of 20. The tolerance
    // covers rounding: 255 * 0.7 is 178.5, which has to be stored as a whole byte.
    EXPECT_NEAR(texel(h.x + 60.0f, h.z + 60.0f).a, FogOverlay::kDarkAlpha, 0.01f);
    // The square spans the fog's world rectangle and a margin; texture corner (0, 0) lies at the
    // fog's origin, (1, 1) at its far corner.
    const Mesh* square = overlay->renderer()->mesh;
    ASSERT_NE(square, nullptr);
    ASSERT_EQ(square->vertices.size(), 4u);
    const float m = FogOverlay::kMargin;
    EXPECT_EQ(square->vertices[0], (Vector3{s.originX - m, FogOverlay::kHeight, s.originZ - m}));
    EXPECT_EQ(square->vertices[2],
              (Vector3{s.originX + s.worldSize + m, FogOverlay::kHeight, s.originZ + s.worldSize + m}));
    // Two opposite corners are enough, as the coordinates run linearly along both axes. For an
    // edge of 257 the low one is -400 / 257, about -1.556, which maps back to 400 units before the
    // origin.
    for (const int corner : {0, 2}) {
        const Vector3 p = square->vertices[static_cast<size_t>(corner)];
        const Vector2 uv = square->uv[static_cast<size_t>(corner)];
        EXPECT_NEAR(s.originX + uv.x * s.worldSize, p.x, 1e-3f);
        EXPECT_NEAR(s.originZ + uv.y * s.worldSize, p.z, 1e-3f);
    }

    // A frame draws it blended after the scene, with the fog texture.
    GameObject::Create("Cam")->AddComponent<Camera>();
    NullBackend backend;
    backend.Init(64, 64, "test");
    Renderer::RenderFrame(backend, 64, 64);
    ASSERT_EQ(backend.lastFrame().passes.size(), 1u);
    const CameraPass& pass = backend.lastFrame().passes[0];
    ASSERT_EQ(pass.overlays.size(), 1u);
    // The material must hold the very texture object read above, not a copy.
    EXPECT_EQ(pass.overlays[0].material->mainTexture(), tex);
    EXPECT_EQ(pass.overlays[0].material->blend(), Material::Blend::Alpha);
    EXPECT_FALSE(pass.overlays[0].material->lit());

    // An eye far off clears its disc at the next pass; the hero's death leaves its spot explored.
    fog->EyeCreated(9, h.x + 60.0f, 0.0f, h.z + 60.0f, 8.0f);
    fog->EyeRevealer(9, true);
    BattleFog::ClearRoleRevealer(*hero);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(texel(h.x + 60.0f, h.z + 60.0f).a, 0.0f);
    EXPECT_GT(texel(h.x, h.z).a, 0.0f) << "explored, dimmed again";
    // Explored fog must lie clearly between the two states: above 0 and below 0.7 - 0.2 = 0.5.
    EXPECT_LT(texel(h.x, h.z).a, FogOverlay::kDarkAlpha - 0.2f);
}

// Tries both kinds of refusal in Upload, then removes the overlay while its fog is still running.
TEST_F(FogViewTest, TheOverlayRefusesABadTextureAndLeavesTheFogWhenItGoes) {
    FogOverlay* overlay = FogOverlay::AttachTo(fog);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(FogOverlay::AttachTo(nullptr), nullptr);
    // 10 bytes where 64 * 64 * 4 = 16384 are claimed, so the size check turns it away.
    overlay->Upload(std::vector<uint8_t>(10, 255), 64, 0.0f, 0.0f, 64.0f);
    // Here the byte count is right for one cell, so the NaN edge is the reason for the refusal.
    overlay->Upload(std::vector<uint8_t>(4, 255), 1, 0.0f, 0.0f, std::nanf(""));
    EXPECT_FALSE(overlay->renderer()->enabled()) << "a texture shorter than it claims is not drawn";
    // The overlay's OnDestroy takes its pointer out of the fog; without that, the next upload
    // would call a destroyed object.
    Object::DestroyImmediate(overlay->gameObject());
    // The fog goes on without it.
    Frame();
    Frame();
    // Passes go on being counted, since the core steps before LateUpdate looks for an overlay.
    EXPECT_GT(fog->core()->Passes(), 0u);
}

}  // namespace
}  // namespace naval
