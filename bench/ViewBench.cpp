// The battle view's rendered frame on the null backend: 120 roles (the own
// hero and 119 soldiers of both camps spread over the map of war level 1),
// each iteration one logic step (not timed)
// and then the timed frame: every view job of the frame (the camera rig behind
// the hero refreshing every role's look, unit effects, the fog's hand-off and
// its overlay, the sea's wave) and the frame built for the backend. Baseline:
// the same frame of the same battle without the view.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/RoleCreation.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/MapScenery.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace naval {
namespace {

constexpr float kFrameSeconds = 1.0f / 30.0f;

// A room of one player: its hero and 119 soldiers, red and blue by turns, on a grid over the sea.
class FleetSetUp final : public IRoomSetUp {
  public:
    bool StartFunction() override {
        TeaMemberInfo self;
        self.PlayerId = 16;
        if (!room_.SetData(16, 7, 1, {self}, {})) return false;
        LockStepTools::SetPlayerInfo(&room_);
        return Init();
    }
    bool Init() override {
        const auto make = [](WarRoleOwn own, WarRoleType type, int32_t unit, Vector2d at, int32_t player) {
            RoleCreation c;
            c.own = own;
            c.type = type;
            c.roleId = unit;
            c.position = at;
            c.playerId = player;
            c.protagonist = player == 16;
            RoleFactory::CreatRole(c);
        };
        make(WarRoleOwn::RedTeam, WarRoleType::Hero, 1001, {FInt(60), FInt(40)}, 16);
        for (int i = 0; i < 119; ++i) {
            const int x = 20 + (i % 17) * 13, z = 15 + (i / 17) * 19;
            make(i % 2 == 0 ? WarRoleOwn::RedTeam : WarRoleOwn::BlueTeam, WarRoleType::Soldier, 200,
                 {FInt(x), FInt(z)}, -1);
        }
        return true;
    }

  private:
    RoomInformation room_;
};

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

void BM_BattleViewFrame_NullBackend(benchmark::State& state) {
    setenv("NAVAL_SOURCE_DIR", NAVAL_SOURCE_DIR, 0);
    const bool view = state.range(0) != 0;
    FleetSetUp setUp;
    SceneObjSprite::SetRoomSetUp(&setUp);
    if (view) BattleViewParts::Install();
    {
        ScriptedInput input(ScriptedInput::Wander());
        testing::LoopWorld world({.noServer = true, .input = &input, .observe = false});
        world.Start();
        if (view)
            AddView();
        else
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
        // Past the start-up actions.
        for (int i = 0; i < 60; ++i) {
            world.engine->FixedStep();
            world.engine->Tick(kFrameSeconds);
        }
        NullBackend backend;
        backend.Init(1920, 1080, "bench");
        std::vector<double> each;
        each.reserve(static_cast<size_t>(state.max_iterations));
        size_t roles = 0;
        for (auto _ : state) {
            world.engine->FixedStep();
            const auto start = std::chrono::steady_clock::now();
            world.engine->Tick(kFrameSeconds);
            Renderer::RenderFrame(backend, 1920, 1080);
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            each.push_back(us);
            state.SetIterationTime(us * 1e-6);
            roles = std::max(roles, WarRoleMgr::GetInstance().GetRoleList().size());
        }
        std::sort(each.begin(), each.end());
        if (!each.empty()) {
            state.counters["median_us"] = each[each.size() / 2];
            state.counters["worst_us"] = each.back();
        }
        state.counters["roles"] = static_cast<double>(roles);
        state.counters["mesh_draws"] = backend.stats().meshDraws;
    }
    if (view) BattleViewParts::Uninstall();
    SceneObjSprite::SetRoomSetUp(nullptr);
}
BENCHMARK(BM_BattleViewFrame_NullBackend)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("view")
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace naval
