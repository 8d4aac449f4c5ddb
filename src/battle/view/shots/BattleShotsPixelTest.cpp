// The battle as a window shows it, drawn with OpenGL and compared with committed
// references: the camera behind the own hero at the table's pitch and distance
// over the sea and the islands, the fog of war cleared around the own ships, the
// weapon's range ring, the minimap's icons, a hit, and the last frame of a
// base's fall. Skips when no
// display can be opened; ctest runs it under Xvfb. NAVAL_UPDATE_REFERENCE writes
// the references instead.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/MiniMapView.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/MapScenery.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiComponents.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr float kFrameSeconds = 1.0f / 30.0f;
// Rendered frames (one logic step each) to the first shot, and from a hit to its shot.
constexpr int kOpeningFrames = 90;
constexpr int kHitFrames = 4;

// Draws the frame and compares it with testdata/<name>.png (or writes it with NAVAL_UPDATE_REFERENCE).
void Shot(GlBackend& gl, const std::string& name) {
    SCOPED_TRACE(name);
    Renderer::RenderFrame(gl, gl.width(), gl.height());
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    const auto ref =
        std::filesystem::path(src ? src : ".") / "src/battle/view/shots/testdata" / (name + ".png");
    if (std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::create_directories(ref.parent_path());
        ASSERT_TRUE(stbi_write_png(ref.string().c_str(), w, h, 4, px.data(), w * 4));
        return;
    }
    int rw = 0, rh = 0, rn = 0;
    stbi_set_flip_vertically_on_load(0);  // the backend turns it on for its textures
    unsigned char* expected = stbi_load(ref.string().c_str(), &rw, &rh, &rn, 4);
    ASSERT_NE(expected, nullptr) << "no reference image " << ref;
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    // Within a tolerance: rasterisers differ at edges and in blending by a few steps.
    std::size_t off = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px[i + c]) - int(expected[i + c])));
        off += d > 24;
    }
    stbi_image_free(expected);
    const double share = static_cast<double>(off) / static_cast<double>(w * h);
    EXPECT_LT(share, 0.01) << off << " pixels differ";
    if (share >= 0.01) {
        const auto got = std::filesystem::temp_directory_path() / ("BattleShots-" + name + ".png");
        stbi_write_png(got.string().c_str(), w, h, 4, px.data(), w * 4);
        ADD_FAILURE() << "actual image written to " << got;
    }
}

// The view a battle window adds: the camera rig behind the own hero, the role looks and
// effects, the map's sea and islands, and the fog drawn over them.
void AddView() {
    RenderComponents::RegisterAll();
    CameraControl::RegisterType();
    UnitEff::RegisterType();
    ShipEff::RegisterType();
    CampRenderSetLook::RegisterType();
    UnitFX::RegisterType();
    GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<BattleRoleView>();
    rig->AddComponent<UnitEffManager>();
    rig->AddComponent<CameraControl>();
    GameObject::Create("MapScenery")->AddComponent<MapScenery>();
    BattleViewParts::ShowFog();
}

// The minimap window in the upper left, as the battle's window layer opens it before the
// battle's roles exist; it outlives the scene load that starts the battle.
GameObject* AddMiniMap(Engine& engine) {
    UiComponents::RegisterAll();
    MiniMapView::RegisterType();
    Screen::SetResolution(kWidth, kHeight);
    GameObject* canvas = GameObject::Create("UIBattle");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    engine.sceneManager().DontDestroyOnLoad(canvas);
    const auto* proto = Resources::Load<GameObject>("UI/Prefab/MiniMap");
    GameObject* window = proto != nullptr ? Template::Instantiate(proto, canvas->transform()) : nullptr;
    if (MiniMapView* view = window != nullptr ? window->GetComponent<MiniMapView>() : nullptr) view->init();
    return canvas;
}

// The base of the camp that is not the local player's.
WarRole* EnemyBase() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return nullptr;
    const WarRole* hero = registry->GetWarRole(CameraControl::Instance->SelfRoleIndex());
    for (const int32_t index : registry->GetRoleList())
        if (WarRole* role = registry->GetWarRole(index); role != nullptr && role->GetUnit() != nullptr &&
                                                         role->GetUnit()->SubType() == UnitSubType::Base &&
                                                         hero != nullptr && role->Own() != hero->Own())
            return role;
    return nullptr;
}

TEST(BattleShotsPixelTest, TheBattleSeenFromBehindTheHeroThenABasesFall) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    testing::LogCapture log;
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "battle pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    // Passes in the frame, so each shot shows the fog of its own frame.
    BattleFog::Threaded() = false;
    BattleViewParts::Install();
    // The role view goes inside the parts, as the client wires it.
    BattleRoleView::InstallAs = &BattleViewParts::SetInner;
    BattleRoleView::LeaveAs = &BattleViewParts::LeaveInner;
    {
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world({.noServer = true, .input = &input});
        GameObject* hud = AddMiniMap(*world.engine);
        ASSERT_NE(MiniMapView::Instance(), nullptr);
        world.Start();
        AddView();
        auto frames = [&](int n, bool steps = true) {
            for (int i = 0; i < n; ++i) {
                if (steps) world.engine->FixedStep();
                world.engine->Tick(kFrameSeconds);
            }
        };
        // Own ships and the sea round them clear, the rest under the fog; the islands; the
        // minimap's icons; the hero's weapon rings, as the hero's arming shows them.
        WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
        ASSERT_NE(registry, nullptr);
        frames(kOpeningFrames - 10);
        WarRole* hero = registry->GetWarRole(CameraControl::Instance->SelfRoleIndex());
        ASSERT_NE(hero, nullptr);
        hero->ShowWeaponTip();
        frames(10);
        Shot(gl, "HeroOverSea");
        // A cannon ball's hit on the hero: the hit flare the projectiles raise.
        const auto* flare = Resources::Load<GameObject>("Model/Bullet/Hit_Cannon");
        ASSERT_NE(flare, nullptr);
        // At the hull's side above the waterline, grown as the table's big hits are.
        GameObject* hit = Template::Instantiate(
            flare, hero->transform()->position() + Vector3{1.0f, 1.5f, 0.0f}, Quaternion::identity());
        if (hit != nullptr) hit->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
        ASSERT_NE(hit, nullptr);
        frames(kHitFrames);
        Shot(gl, "Hit");
        Object::Destroy(hit);
        // The enemy base falls: the camera sails to it, its blast, its sinking, the last frame.
        WarRole* base = EnemyBase();
        ASSERT_NE(base, nullptr);
        Global::DefeatOwn = base->Own();
        CameraControl::Instance->GameOver(base);
        frames(static_cast<int>((2.0f + 1.7f + 2.9f) / kFrameSeconds), false);
        Shot(gl, "BaseFalls");
        Global::DefeatOwn = WarRoleOwn::Neutral;
        Object::DestroyImmediate(hud);
        MiniMapCheckRoleMgr::Clear();
        MiniMapRoleTypeMgr::Clear();
    }
    BattleRoleView::InstallAs = nullptr;
    BattleRoleView::LeaveAs = nullptr;
    BattleViewParts::Uninstall();
    BattleFog::Threaded() = true;
}

}  // namespace
}  // namespace naval
