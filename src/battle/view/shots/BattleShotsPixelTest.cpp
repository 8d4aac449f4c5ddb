// The battle as a window shows it, drawn with OpenGL and compared with committed
// references: the camera behind the own hero at the table's pitch and distance
// over the sea and the islands, the fog of war cleared around the own ships, the
// weapon's range ring, the minimap's icons, a hit, and the last frame of a
// base's fall; then, in a battle of its own, a shell in flight, its hit's flash
// and a death's effect, each found in its region of the frame. Skips when no
// display can be opened; ctest runs it under Xvfb. NAVAL_UPDATE_REFERENCE writes
// the references instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/MiniMapView.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/shots/BulletView.h"
#include "battle/view/shots/SkillEffectsView.h"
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
#include "platform/render/Renderer.h"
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
// The room of the opening shots, and one whose robots fire shells within sight of the wandering
// hero in the first two minutes.
constexpr uint32_t kShotsRoom = 114;
constexpr uint32_t kShellRoom = 101;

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
    rig->AddComponent<BulletView>();
    rig->AddComponent<SkillEffectsView>();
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
        testing::LoopWorld world({.noServer = true, .input = &input, .localRoomId = kShotsRoom});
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

// One drawn frame, rows top down.
struct Frame {
    std::vector<std::uint8_t> px;
    int w = 0;
    int h = 0;
};

Frame Draw(testing::ReferenceWindow& window) {
    Frame f;
    Renderer::RenderFrame(window.gl(), window.gl().width(), window.gl().height());
    EXPECT_TRUE(window.gl().ReadPixels(f.px, f.w, f.h)) << window.gl().lastError();
    return f;
}

// What `shown` adds to the frame within `radius` of the screen point (pixels, y up): the pixels
// that change when it is hidden for one more drawing. Fog, light and whatever else stands there
// are in both drawings; the frame with it is kept under `name` (none when empty) when the
// references are written.
int DrawnAround(testing::ReferenceWindow& window, GameObject* shown, Vector3 screen, int radius,
                const std::string& name) {
    const Frame with = Draw(window);
    if (testing::UpdatingReferences() && !name.empty())
        testing::ExpectMatchesReference(
            with.px, with.w, with.h, testing::SourcePath("src/battle/view/shots/testdata") / (name + ".png"),
            {});
    shown->SetActive(false);
    const Frame without = Draw(window);
    shown->SetActive(true);
    const int cx = static_cast<int>(screen.x);
    const int cy = with.h - 1 - static_cast<int>(screen.y);
    int n = 0;
    for (int y = std::max(0, cy - radius); y <= std::min(with.h - 1, cy + radius); ++y)
        for (int x = std::max(0, cx - radius); x <= std::min(with.w - 1, cx + radius); ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * with.w + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c)
                d = std::max(d, std::abs(int(with.px[i + c]) - int(without.px[i + c])));
            n += d > 40;
        }
    return n;
}

// Where a world point lies on the 640 x 360 screen, when it lies well inside it.
bool OnScreen(Vector3 world, Vector3& screen) {
    screen = Camera::main()->WorldToScreenPoint(world, kWidth, kHeight);
    return screen.z > 0.0f && screen.x > 16.0f && screen.x < kWidth - 16.0f && screen.y > 16.0f &&
           screen.y < kHeight - 16.0f;
}

// A local battle against robots in the window, in `room`: the first shell seen in flight, and
// with `thenHitAndDeath` the flash of its hit and the first death on the screen, each drawn and
// found where the battle has it.
void ShellItsHitAndADeath(testing::ReferenceWindow& window, uint32_t room, bool thenHitAndDeath) {
    SCOPED_TRACE("room " + std::to_string(room));
    BattleFog::Threaded() = false;
    BattleViewParts::Install();
    BattleRoleView::InstallAs = &BattleViewParts::SetInner;
    BattleRoleView::LeaveAs = &BattleViewParts::LeaveInner;
    [&] {
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world({.noServer = true, .input = &input, .localRoomId = room});
        world.Start();
        AddView();
        ASSERT_NE(BulletView::Instance(), nullptr);
        // Steps until `found` says yes; false after a battle's worth of steps.
        const auto until = [&](const std::function<bool()>& found, int most) {
            for (int i = 0; i < most; ++i) {
                world.engine->FixedStep();
                world.engine->Tick(kFrameSeconds);
                if (found()) return true;
            }
            return false;
        };
        const auto shells = [] {
            std::vector<const BulletBase*> all;
            if (BulletManager* m = BulletManager::Instance())
                for (const char* model : {"Bullet_Empty", "Bullet_Chain", "Missile_Torpedo"})
                    for (const BulletBase* b : m->InUse(model)) all.push_back(b);
            return all;
        };
        const auto bodyOf = [](const BulletBase& b) {
            return Vector3(b.Bounding.Position.x.ToFloat(), b.Bounding.OffsetY.ToFloat(),
                           b.Bounding.Position.y.ToFloat());
        };

        // The camera leaves the hero for a point, as a drag on the minimap takes it, there at once.
        // Frames of no time: a frame's time would also run the battle's steps it catches up on,
        // and a shell a few steps from its target would land before it is drawn.
        const auto look = [&](Vector3 at) {
            const Vector3 centre =
                Camera::main()->transform()->position() +
                Camera::main()->transform()->forward() *
                    (Camera::main()->transform()->position().y / -Camera::main()->transform()->forward().y);
            const size_t steps = world.frames.size();
            CameraControl::Instance->CameraMoveUnbundl2(Vector3(at.x - centre.x, 0.0f, at.z - centre.z));
            CameraControl::Instance->tweener.Kill(true);
            for (int i = 0; i < 2; ++i) world.engine->Tick(0.0f);
            EXPECT_EQ(world.frames.size(), steps) << "the battle ran on while the camera moved";
        };

        // A shell shown a few steps into its flight, over the sea between its firer and its target.
        // Shells fly 7 units in a fifth of a second: one that far into its flight is mostly at its
        // target already, drawn over that ship's hull, of much its colour.
        const auto overSea = [](const BulletBase& b) {
            const FInt clear(2);
            return Vector2d::Distance(b.Bounding.Position, b.NoteCreatePoint) > clear &&
                   Vector2d::Distance(b.Bounding.Position, b.MoveTargetPosition) > clear;
        };
        const BulletBase* shell = nullptr;
        ASSERT_TRUE(until(
            [&] {
                for (const BulletBase* b : shells())
                    if (b->CurrentState == BulletState::Living && b->showEff && b->TimeF > 0.1f && overSea(*b))
                        shell = b;
                return shell != nullptr;
            },
            3600))
            << "no shell was shown";
        const int32_t shellId = shell->Id;
        look(bodyOf(*shell));
        ASSERT_EQ(shell->CurrentState, BulletState::Living);
        Vector3 screen;
        ASSERT_TRUE(OnScreen(bodyOf(*shell), screen));
        auto* shot = const_cast<GameObject*>(BulletView::Instance()->ShotObject(shellId));
        ASSERT_NE(shot, nullptr);
        EXPECT_GE(DrawnAround(window, shot, screen, 6, thenHitAndDeath ? "ShellInFlight" : ""), 20)
            << "the shell at " << screen.x << "," << screen.y;
        if (!thenHitAndDeath) return;

        // Its hit: the flash where it struck.
        const GameObject* flash = nullptr;
        ASSERT_TRUE(until(
            [&] {
                flash = BulletView::Instance()->HitObject(shellId);
                return flash != nullptr && flash->activeSelf();
            },
            300))
            << "the shell's hit showed no flash";
        for (int i = 0; i < 5; ++i) world.engine->Tick(kFrameSeconds);
        ASSERT_TRUE(OnScreen(flash->transform()->position(), screen));
        // A spot of light on the hull, about a fifth of the square round it (not the whole ship).
        EXPECT_GE(DrawnAround(window, const_cast<GameObject*>(flash), screen, 12, "HitFlash"), 90)
            << "the hit's flash at " << screen.x << "," << screen.y;

        // The first death shown: its blast, some frames into it.
        CameraControl::Instance->CameraMoveUnbundlSign(false);
        const UnitEff* death = nullptr;
        ASSERT_TRUE(until(
            [&] {
                for (const UnitEff* e : UnitEffManager::Instance->effs())
                    if (e->use && e->Name.starts_with("Unit_Public_Die_")) death = e;
                return death != nullptr;
            },
            3600))
            << "no death was shown";
        look(death->transform()->position());
        for (int i = 0; i < 4; ++i) world.engine->Tick(kFrameSeconds);
        ASSERT_TRUE(OnScreen(death->transform()->position(), screen));
        EXPECT_GE(DrawnAround(window, death->gameObject(), screen, 20, "DeathEffect"), 300)
            << "the death's blast at " << screen.x << "," << screen.y;
    }();
    MiniMapCheckRoleMgr::Clear();
    MiniMapRoleTypeMgr::Clear();
    BattleRoleView::InstallAs = nullptr;
    BattleRoleView::LeaveAs = nullptr;
    BattleViewParts::Uninstall();
    BattleFog::Threaded() = true;
}

TEST(BattleShotsPixelTest, AShellInFlightItsHitAndADeathAreDrawnWhereTheBattleHasThem) {
    testing::LogCapture log;
    testing::ReferenceWindow window("src/battle/view/shots/testdata", "BattleShots-");
    if (!window.Open(kWidth, kHeight, "battle shots pixel test"))
        GTEST_SKIP() << "no display: " << window.Error();
    Screen::SetResolution(kWidth, kHeight);
    ShellItsHitAndADeath(window, kShellRoom, true);
    // The first shell of other rooms too, among them some whose first shell lands a few steps
    // after it is found.
    for (const uint32_t room : {105u, 113u, 118u}) ShellItsHitAndADeath(window, room, false);
}

}  // namespace
}  // namespace naval
