// The battle as a window shows it, drawn with OpenGL and compared with committed
// references: the camera behind the own hero at the table's pitch and distance
// over the sea and the islands, the fog of war cleared around the own ships, the
// weapon's range ring, the minimap's icons, a hit, and the last frame of a
// base's fall. Skips when no
// display can be opened; ctest runs it under Xvfb. NAVAL_UPDATE_REFERENCE writes
// the references instead.

#include <gtest/gtest.h>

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
#include "platform/render/RenderComponents.h"
#include "platform/render/testing/ReferenceImage.h"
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
    testing::LogCapture log;
    testing::ReferenceWindow window("src/battle/view/shots/testdata", "BattleShots-");
    if (!window.Open(kWidth, kHeight, "battle pixel test")) GTEST_SKIP() << "no display: " << window.Error();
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
        window.Shot("HeroOverSea");
        // A cannon ball's hit on the hero: the hit flare the projectiles raise.
        const auto* flare = Resources::Load<GameObject>("Model/Bullet/Hit_Cannon");
        ASSERT_NE(flare, nullptr);
        // At the hull's side above the waterline, grown as the table's big hits are.
        GameObject* hit = Template::Instantiate(
            flare, hero->transform()->position() + Vector3{1.0f, 1.5f, 0.0f}, Quaternion::identity());
        if (hit != nullptr) hit->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
        ASSERT_NE(hit, nullptr);
        frames(kHitFrames);
        window.Shot("Hit");
        Object::Destroy(hit);
        // The enemy base falls: the camera sails to it, its blast, its sinking, the last frame.
        WarRole* base = EnemyBase();
        ASSERT_NE(base, nullptr);
        Global::DefeatOwn = base->Own();
        CameraControl::Instance->GameOver(base);
        frames(static_cast<int>((2.0f + 1.7f + 2.9f) / kFrameSeconds), false);
        window.Shot("BaseFalls");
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
