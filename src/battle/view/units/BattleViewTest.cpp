// The role view and the camera rig on a whole local battle: they follow it,
// dress and animate its roles, and leave its state alone.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>

#include "battle/actions/units/UnitServices.h"
#include "battle/loop/BattleInput.h"
#include "battle/actions/units/Unit.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/MapScenery.h"
#include "battle/view/units/ModelAnimator.h"
#include "battle/view/units/UnitEff.h"
#include "platform/engine/TestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace naval {
namespace {

struct ViewRun {
    std::vector<uint64_t> hashes;
    std::int64_t refreshes = 0;
    int roles = 0;
    int dressed = 0;
    int animated = 0;
    int markers = 0;
    int sceneryWalls = 0;
    bool heroFollowed = false;
    float rigError = 0.0f;
};

ViewRun RunBattle(bool withView, int frames) {
    ViewRun run;
    ScriptedInput input(ScriptedInput::Wander());
    testing::LoopWorld world({.noServer = true, .input = &input});
    world.Start();
    CameraControl* camera = nullptr;
    BattleRoleView* view = nullptr;
    MapScenery* scenery = nullptr;
    if (withView) {
        GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
        GameObject* rig = GameObject::Create("CameraRig");
        view = rig->AddComponent<BattleRoleView>();
        rig->AddComponent<UnitEffManager>();
        camera = rig->AddComponent<CameraControl>();
        scenery = GameObject::Create("MapScenery")->AddComponent<MapScenery>();
        EXPECT_EQ(&IRoleView::Current(), view);
    }
    world.Step(frames);
    run.hashes = world.hashes;
    if (!withView) return run;

    run.refreshes = camera->RefreshCount();
    run.sceneryWalls = scenery->WallCount();
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    for (const int32_t index : registry->GetRoleList()) {
        const WarRole* role = registry->GetWarRole(index);
        ++run.roles;
        const GameObject* model =
            role->RoleObject()->childCount() > 0 ? role->RoleObject()->child(0) : nullptr;
        const ModelAnimator* animator = model != nullptr ? model->GetComponent<ModelAnimator>() : nullptr;
        if (animator != nullptr && model->GetComponentInChildren<MeshRenderer>(true) != nullptr)
            ++run.dressed;
        if (animator != nullptr && !animator->Playing().empty()) ++run.animated;
        if (view->Mirrors().MarkerOf(index) != nullptr) ++run.markers;
    }
    const WarRole* hero = registry->GetWarRole(camera->SelfRoleIndex());
    run.heroFollowed = hero != nullptr && hero->PlayerID() == UnitServices::Current().MyPlayerId();
    if (hero != nullptr) {
        const Vector3 want = hero->GetRolePos() + Quaternion::Euler(camera->CameraAngleX, 0.0f, 0.0f) *
                                                      Vector3(0.0f, 0.0f, -camera->targetDistance);
        const Vector3 got = camera->transform()->position();
        run.rigError = std::fabs(got.x - want.x) + std::fabs(got.y - want.y) + std::fabs(got.z - want.z);
    }
    return run;
}

// The same battle with the view and without: the same hash after every frame, while the
// view did follow the hero, dress and animate every role and show the map.
TEST(BattleViewTest, TheViewFollowsTheBattleAndLeavesItsHashesAlone) {
    testing::LogCapture log;
    const ViewRun headless = RunBattle(false, 300);
    const ViewRun shown = RunBattle(true, 300);
    ASSERT_EQ(headless.hashes.size(), shown.hashes.size());
    ASSERT_FALSE(headless.hashes.empty());
    for (std::size_t i = 0; i < headless.hashes.size(); ++i)
        ASSERT_EQ(headless.hashes[i], shown.hashes[i]) << "first difference after logic frame " << i + 1;

    EXPECT_GT(shown.refreshes, 250);
    EXPECT_TRUE(shown.heroFollowed);
    EXPECT_LT(shown.rigError, 0.01f) << "the rig stands at the table's pitch and distance behind the hero";
    ASSERT_GT(shown.roles, 10);
    EXPECT_EQ(shown.dressed, shown.roles);
    EXPECT_GT(shown.animated, 0);
    EXPECT_GT(shown.markers, 0);
    EXPECT_GT(shown.sceneryWalls, 0);
}

// A dead hero leaves the camera where it was; alive again, the camera snaps back to it.
TEST(BattleViewTest, TheCameraWaitsWhileTheHeroIsDead) {
    testing::LogCapture log;
    ScriptedInput input(ScriptedInput::Wander());
    testing::LoopWorld world({.noServer = true, .input = &input});
    world.Start();
    GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<BattleRoleView>();
    auto* camera = rig->AddComponent<CameraControl>();
    world.Step(40);
    WarRole* hero = WarRoleMgr::CurrentInstance()->GetWarRole(camera->SelfRoleIndex());
    ASSERT_NE(hero, nullptr);
    hero->GetUnit()->SetDead(true);
    world.Step(1);
    const Vector3 held = camera->transform()->position();
    // The hero's body is moved while the camera waits.
    const Vector3 before = hero->GetRolePos();
    hero->GetUnit()->Bounding->SetPosition(hero->GetUnit()->Bounding->Position() +
                                           Vector2d(FInt(5), FInt(5)));
    world.engine->Tick(0.0f);
    ASSERT_GT(std::fabs(hero->GetRolePos().x - before.x), 4.0f);
    EXPECT_EQ(camera->transform()->position(), held);
    hero->GetUnit()->SetDead(false);
    world.engine->Tick(0.0f);
    const Vector3 want = hero->GetRolePos() + Quaternion::Euler(camera->CameraAngleX, 0.0f, 0.0f) *
                                                  Vector3(0.0f, 0.0f, -camera->targetDistance);
    const Vector3 got = camera->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// A ship change replaces the hero's model: its effects hang under the new model, never under the
// remains of the old one (the view's anchor was found under the old model).
TEST(BattleViewTest, EffectsFollowTheHeroOntoANewShip) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
    GameObject* rig = GameObject::Create("CameraRig");
    auto* view = rig->AddComponent<BattleRoleView>();
    rig->AddComponent<UnitEffManager>();
    rig->AddComponent<CameraControl>();
    world.Step(2);
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    const auto modelOf = [&] {
        return hero->RoleObject()->childCount() > 0 ? hero->RoleObject()->child(0) : nullptr;
    };
    view->PlayEff(*hero, "Heal", false);
    const GameObject* first = modelOf();
    ASSERT_NE(first, nullptr);
    // The old model is gone after the change: it is told from the new one by its id, not by an
    // address its memory may be given again.
    const std::uint64_t firstId = first->GetInstanceID();
    const int32_t other = hero->unitId == 1001 ? 1002 : 1001;
    hero->NoteChangeShip(std::to_string(other), 5025 + (other - 1000), other, true);
    // The old model is freed with the frame; the camera refreshes the hero's effects every frame.
    world.Step(3);
    const GameObject* second = modelOf();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetInstanceID(), firstId);
    view->PlayEff(*hero, "Heal", false);
    std::vector<UnitEff*> under;
    const_cast<GameObject*>(second)->GetComponentsInChildren<UnitEff>(under, false);
    EXPECT_EQ(under.size(), 1u) << "the effect hangs under the new model";
}

// Robots shop in their behaviour tree, inside their unit's own step, so a ship they buy replaces
// the unit whose step is running. An effect hanging on the role's object beside the model (as a
// buff's look does) then comes before the new model among the object's children: the view still
// dresses and animates the new model, never the effect (an animator on it would be used after the
// effect goes), and the battle hashes as it does unseen.
TEST(BattleViewTest, ARobotsShipBoughtInItsOwnStepAnimatesItsNewModel) {
    testing::LogCapture log;
    struct Run {
        std::vector<uint64_t> hashes;
        int changed = 0;
        int onModel = 0;
        int lookDressed = 0;
        int animated = 0;
    };
    const auto run = [](bool withView) {
        Run r;
        testing::LoopWorld world({.noServer = true});
        world.Start();
        if (withView) {
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
            GameObject* rig = GameObject::Create("CameraRig");
            rig->AddComponent<BattleRoleView>();
            rig->AddComponent<UnitEffManager>();
            rig->AddComponent<CameraControl>();
        }
        world.Step(2);
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        std::map<int32_t, int32_t> ships;
        std::map<int32_t, GameObject*> looks;
        for (const int32_t index : registry.GetRoleList()) {
            WarRole* role = registry.GetWarRole(index);
            if (role == nullptr || role->m_type != WarRoleType::Hero || !role->IsAI) continue;
            EXPECT_TRUE(IBattleEconomy::Current().AddCoin(*role, 20000));
            ships[index] = role->CurrentShipID;
            if (withView) looks[index] = GameObject::Create("BuffLook", role->RoleObject()->transform());
        }
        world.Step(240);
        for (const auto& [index, ship] : ships) {
            const WarRole* role = registry.GetWarRole(index);
            if (role == nullptr || role->CurrentShipID == ship) continue;
            ++r.changed;
            if (!withView) continue;
            const Unit* unit = role->GetUnit();
            const GameObject* model = role->m_RoleObj;
            if (unit == nullptr || model == nullptr) {
                ADD_FAILURE() << "role " << index << " sails without a unit or a model";
                continue;
            }
            const ModelAnimator* animator = model->GetComponent<ModelAnimator>();
            if (animator != nullptr && unit->cachedAnimation.size() == 1 &&
                unit->cachedAnimation.front() == animator)
                ++r.onModel;
            if (animator != nullptr && !animator->Playing().empty()) ++r.animated;
            if (looks[index]->GetComponentInChildren<ModelAnimator>(true) != nullptr) ++r.lookDressed;
        }
        if (withView) {
            // Before the looks end: an animator on one of them would be used after it is freed.
            EXPECT_EQ(r.onModel, r.changed) << "a unit animates something other than its new model";
            EXPECT_EQ(r.lookDressed, 0) << "the view dressed an effect as the ship's model";
        }
        // The looks end; the robots sail on and animate.
        for (const auto& [index, look] : looks) Object::Destroy(look);
        world.Step(60);
        r.hashes = world.hashes;
        return r;
    };
    const Run headless = run(false);
    const Run shown = run(true);
    ASSERT_GT(shown.changed, 0) << "no robot bought a ship";
    EXPECT_EQ(shown.changed, headless.changed);
    EXPECT_GT(shown.animated, 0);
    ASSERT_EQ(headless.hashes.size(), shown.hashes.size());
    for (std::size_t i = 0; i < headless.hashes.size(); ++i)
        ASSERT_EQ(headless.hashes[i], shown.hashes[i]) << "first difference after logic frame " << i + 1;
}

// A battle after a battle: the view of the first goes with its scene and the silent one is back.
TEST(BattleViewTest, TheViewGoesWithItsBattle) {
    testing::LogCapture log;
    RunBattle(true, 20);
    IRoleView silent;
    EXPECT_EQ(typeid(IRoleView::Current()), typeid(silent));
    EXPECT_EQ(CameraControl::Instance, nullptr);
    EXPECT_EQ(UnitEffManager::Instance, nullptr);
}

}  // namespace
}  // namespace naval
