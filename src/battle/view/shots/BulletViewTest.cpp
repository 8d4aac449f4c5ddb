// The shots, hits, deaths and skill objects of a whole local battle as the view shows them, and
// the battle's hashes left alone by it.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/skills/objects/Mine.h"
#include "battle/actions/skills/objects/ProtuctManager.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/BattleCensus.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/effects/EffectMgr.h"
#include "battle/view/shots/BulletView.h"
#include "battle/view/shots/SkillEffectsView.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/UnitEff.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Screen.h"

namespace naval {
namespace {

// The effect margin: within 200 pixels of the screen counts, on the screen itself for the
// two-point test; behind the camera never.
TEST(BulletViewTest, EffectsShowNearTheScreenOnly) {
    struct Case {
        Vector3 at;
        bool near;
        bool on;
    };
    const Case cases[] = {
        {{-150, 300, 10}, true, false},  {{-200, 300, 10}, true, false},  {{-201, 300, 10}, false, false},
        {{1480, 300, 10}, true, false},  {{1481, 300, 10}, false, false}, {{640, 920, 10}, true, false},
        {{640, 360, 10}, true, true},    {{0, 0, 10}, true, true},        {{1280, 720, 10}, true, true},
        {{640, 360, -10}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y) + "," + std::to_string(c.at.z));
        EXPECT_EQ(BattleRoleView::NearScreen(c.at, 1280, 720), c.near);
        EXPECT_EQ(BattleRoleView::OnScreen(c.at, 1280, 720), c.on);
    }
}

// How far what an object draws spreads over the sea: the larger side of its meshes' box in x and z.
// With `atRest`, the meshes are placed by the object's own transform alone, as its animation
// leaves them at its end (a hit's flare bursts out to its full size).
float DrawnReach(const GameObject* go, bool atRest = false) {
    std::vector<MeshRenderer*> renderers;
    go->GetComponentsInChildren<MeshRenderer>(renderers);
    float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
    for (const MeshRenderer* r : renderers) {
        if (r->mesh == nullptr) continue;
        for (const Vector3& v : r->mesh->vertices) {
            const Vector3 w = (atRest ? go->transform() : r->transform())->TransformPoint(v);
            x0 = std::min(x0, w.x), x1 = std::max(x1, w.x), z0 = std::min(z0, w.z), z1 = std::max(z1, w.z);
        }
    }
    return x1 < x0 ? 0.0f : std::max(x1 - x0, z1 - z0);
}

struct ShotsRun {
    std::vector<uint64_t> hashes;
    int flyingSeen = 0;     // frames x shots in flight that the view showed
    int misplaced = 0;      // of those, drawn away from the shot's body
    int modelsMissing = 0;  // of those, without their model or trail
    int hitsShown = 0;      // hits whose particle the view played at the shot
    int hitParticlesMade = 0;
    float largestFlare = 0.0f;  // the widest a shown hit's particle bursts out
    float shortestHull = 0.0f;  // the shortest hero ship of the battle
    std::set<std::string> deathsSeen;
};

// A room whose robots fire shells near the wandering hero within the first two minutes.
constexpr uint32_t kShotsRoom = 108;

constexpr const char* kModels[] = {"Bullet_Empty", "Bullet_Chain", "Missile_Torpedo", "Missile_Rocket", "Bullet_15"};

// A local battle against robots, in a 1280 x 720 window's view when withView: the camera rig with
// the role view, the unit effects, the projectiles' and the skill objects' views.
ShotsRun RunBattle(bool withView, int frames) {
    ShotsRun run;
    Screen::SetResolution(1280, 720);
    ScriptedInput input(ScriptedInput::Wander());
    testing::LoopWorld world({.noServer = true, .input = &input, .localRoomId = kShotsRoom});
    world.Start();
    BulletView* bullets = nullptr;
    if (withView) {
        // As the client registers them at start-up: models and effect templates load.
        RenderComponents::RegisterAll();
        UnitEff::RegisterType();
        GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
        GameObject* rig = GameObject::Create("CameraRig");
        rig->AddComponent<BattleRoleView>();
        rig->AddComponent<UnitEffManager>();
        bullets = rig->AddComponent<BulletView>();
        rig->AddComponent<SkillEffectsView>();
        rig->AddComponent<CameraControl>();
    }
    world.onFrame = [&](uint32_t) {
        if (bullets == nullptr || BulletManager::Instance() == nullptr) return;
        for (const char* model : kModels)
            for (const BulletBase* b : BulletManager::Instance()->InUse(model)) {
                const GameObject* shot = bullets->ShotObject(b->Id);
                if (b->CurrentState == BulletState::Living && b->showEff && b->active) {
                    ++run.flyingSeen;
                    if (shot == nullptr || !shot->activeInHierarchy() || shot->childCount() < 2 ||
                        !shot->child(0)->activeSelf() || !shot->child(1)->activeSelf()) {
                        ++run.modelsMissing;
                        continue;
                    }
                    const Vector3 at = shot->transform()->position();
                    const Vector3 body(b->Bounding.Position.x.ToFloat(), b->Bounding.OffsetY.ToFloat(),
                                       b->Bounding.Position.y.ToFloat());
                    if ((at - body).magnitude() > 1e-3f) ++run.misplaced;
                }
                // The shell struck one step short of its aim point, where it lies now.
                if (b->CurrentState == BulletState::StopAni && b->HitParticle) {
                    const GameObject* hit = bullets->HitObject(b->Id);
                    const Vector3 aim(b->Bounding.Position.x.ToFloat(), 0.0f,
                                      b->Bounding.Position.y.ToFloat());
                    if (hit != nullptr && hit->activeSelf()) {
                        Vector3 at = hit->transform()->position();
                        at.y = 0.0f;
                        if ((at - aim).magnitude() < 1.0f) ++run.hitsShown;
                        run.largestFlare = std::max(run.largestFlare, DrawnReach(hit, true));
                    }
                }
            }
        if (UnitEffManager::Instance != nullptr)
            for (const UnitEff* e : UnitEffManager::Instance->effs())
                if (e->use && e->Name.starts_with("Unit_Public_Die_")) run.deathsSeen.insert(e->Name);
    };
    world.Step(frames);
    if (withView) {
        if (const WarRoleMgr* roles = WarRoleMgr::CurrentInstance()) {
            for (const int32_t index : roles->GetRoleList()) {
                const WarRole* role = roles->GetWarRole(index);
                if (role == nullptr || role->RoleType() != WarRoleType::Hero || role->RoleObject() == nullptr)
                    continue;
                if (GameObject* hull = CommonFunc::GetScenodeByName(role->RoleObject(), "Model_P")) {
                    const float reach = DrawnReach(hull);
                    if (reach > 0.0f && (run.shortestHull == 0.0f || reach < run.shortestHull))
                        run.shortestHull = reach;
                }
            }
        }
    }
    run.hashes = world.hashes;
    if (bullets != nullptr) run.hitParticlesMade = bullets->HitParticlesMade();
    return run;
}

// The same battle seen and headless: the same hash after every frame, while the view showed every
// shot in flight with its model and trail where its body flies, the hits' particles where they
// struck, and the deaths' effects.
TEST(BulletViewTest, ShotsHitsAndDeathsAreShownAndTheBattleRunsAsHeadless) {
    testing::LogCapture log;
    const ShotsRun headless = RunBattle(false, 3600);
    const ShotsRun shown = RunBattle(true, 3600);
    ASSERT_EQ(headless.hashes.size(), shown.hashes.size());
    ASSERT_FALSE(headless.hashes.empty());
    for (std::size_t i = 0; i < headless.hashes.size(); ++i)
        ASSERT_EQ(headless.hashes[i], shown.hashes[i]) << "first difference after logic frame " << i + 1;

    EXPECT_GT(shown.flyingSeen, 0);
    EXPECT_EQ(shown.modelsMissing, 0);
    EXPECT_EQ(shown.misplaced, 0);
    EXPECT_GT(shown.hitsShown, 0);
    EXPECT_GT(shown.hitParticlesMade, 0);
    // A hit flares on the hull it strikes, not over the whole ship: its largest burst spreads over
    // less than two thirds of the shortest hull.
    ASSERT_GT(shown.shortestHull, 3.0f);
    EXPECT_GT(shown.largestFlare, 0.0f);
    EXPECT_LT(shown.largestFlare, 0.6f * shown.shortestHull)
        << "a hit's flare spreads " << shown.largestFlare << " over hulls of " << shown.shortestHull;
    EXPECT_FALSE(shown.deathsSeen.empty());
    EXPECT_FALSE(log.Has(LogType::Warning, "BulletView: no"));
    EXPECT_FALSE(log.Has(LogType::Warning, "no effect template \"Effects/Unit_Public_Die"));
}

// The skill objects' looks in a running battle with the client's effect managers: a mine's
// flight, landing, blast and end; a blink's flashes on the ship; a boarding's interface effect
// over the two ships; a devoured soul flying between them; an effect following a hit volume.
TEST(BulletViewTest, SkillObjectsShowWhereTheBattleHasThem) {
    testing::LogCapture log;
    RenderComponents::RegisterAll();
    UnitEff::RegisterType();
    UnitFX::RegisterType();
    Screen::SetResolution(1280, 720);
    IBattleEffects::Install(&EffectMgr::GetInstance());
    testing::LoopWorld world({.noServer = true});
    world.Start();
    GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
    GameObject::Create("UIBattle");
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<BattleRoleView>();
    rig->AddComponent<UnitEffManager>();
    auto* view = rig->AddComponent<SkillEffectsView>();
    rig->AddComponent<CameraControl>();
    ASSERT_EQ(&ISkillEffectsView::Current(), view);
    world.Step(2);
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    WarRole* hero = registry->GetSelf();
    ASSERT_NE(hero, nullptr);
    Unit& ship = *hero->GetUnit();
    Unit* other = nullptr;
    for (const int32_t index : registry->GetRoleList())
        if (WarRole* r = registry->GetWarRole(index);
            r != hero && r->GetUnit() != nullptr && r->GetUnit()->MainType() == UnitMainType::Hero)
            other = r->GetUnit();
    ASSERT_NE(other, nullptr);

    // The mine, laid by the hero 6 units ahead: thrown at height 1, landed on the water there.
    TransformData at;
    ship.SkillPos = ship.Position;
    at.Pos = ship.Position + Vector2d(FInt::Zero, FInt(6));
    Mine* mine = Mine::Create(UnitServices::Current().Protucts(), &ship, &at, 0, "", 0);
    ASSERT_NE(mine, nullptr);
    const Vector3 goal(at.Pos.x.ToFloat(), 1.0f, at.Pos.y.ToFloat());
    world.Step(1);
    const GameObject* flying = view->FlyingModel(*mine);
    ASSERT_NE(flying, nullptr);
    EXPECT_NEAR(flying->transform()->position().y, 1.0f, 1e-4f);
    const float far = (goal - flying->transform()->position()).magnitude();
    // 20 world units a second, whatever the mine's own clock.
    world.Step(3);
    EXPECT_NEAR(far - (goal - view->FlyingModel(*mine)->transform()->position()).magnitude(),
                3 * 20.0f / 30.0f, 1e-3f);
    world.Step(11);
    ASSERT_EQ(mine->State(), 1);
    EXPECT_EQ(view->FlyingModel(*mine), nullptr);
    const GameObject* landed = view->LandedModel(*mine);
    ASSERT_NE(landed, nullptr);
    EXPECT_NEAR(landed->transform()->position().x, at.Pos.x.ToFloat(), 1e-4f);
    EXPECT_NEAR(landed->transform()->position().z, at.Pos.y.ToFloat(), 1e-4f);
    view->MineBlast(*mine);
    EXPECT_NE(GameObject::Find("Unit_1004_3_02(Clone)"), nullptr);
    EXPECT_FALSE(log.Has(LogType::Error, "特效资源未找到"));
    mine->ToStop();
    EXPECT_EQ(view->LandedModel(*mine), nullptr);

    // A blink's flashes on the ship's object.
    const auto before = ship.UScenode()->transform()->childCount();
    view->TableEffect(ship, 3004);
    view->TableEffect(ship, 3005);
    EXPECT_EQ(ship.UScenode()->transform()->childCount(), before + 2);
    EXPECT_NE(GameObject::Find("Blink_Start_1(Clone)"), nullptr);
    EXPECT_NE(GameObject::Find("Blink_End_1(Clone)"), nullptr);

    // Boarding: the interface effect runs for the hero's role, placed on the interface.
    view->BoardEffects(ship, {"UI_Board"}, 2010, ship.Position);
    const UnitFX* board = EffectManager::Instance().Running(hero->GetRoleIndex(), "UI_Board");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->type, UnitFXType::UI);

    // The devoured soul flies from the other ship to the hero's.
    view->GhostFlight(*other, ship, "Ghost_Soul");
    const UnitEff* soul = nullptr;
    for (const UnitEff* e : UnitEffManager::Instance->effs())
        if (e->Name == "Ghost_Soul" && e->Moving()) soul = e;
    ASSERT_NE(soul, nullptr);

    // An effect that follows a hit volume goes with it.
    HitDefinition volume;
    view->RelationEffect(volume, ship, "Skill_Chain");
    ASSERT_NE(view->Following(volume), nullptr);
    volume.Stop();
    EXPECT_EQ(view->Following(volume), nullptr);
    IBattleEffects::Install(nullptr);
}

// The views go with their battle's scene: the silent skill view is back, the shots' view gone.
TEST(BulletViewTest, TheViewsGoWithTheirBattle) {
    testing::LogCapture log;
    RunBattle(true, 20);
    EXPECT_EQ(typeid(ISkillEffectsView::Current()), typeid(ISkillEffectsView));
    EXPECT_EQ(BulletView::Instance(), nullptr);
}

}  // namespace
}  // namespace naval
