#include "BattleWiring.h"

#include "app/windows/UIManager.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/camera/CameraShake.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/MapScenery.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace naval {

namespace {
bool g_shown = false;
}  // namespace

void SetBattleViewShown(bool shown) {
    g_shown = shown;
}

bool BattleViewShown() {
    return g_shown;
}

void AddBattleView() {
    static const bool registered = [] {
        CameraControl::RegisterType();
        UnitEff::RegisterType();
        ShipEff::RegisterType();
        CampRenderSetLook::RegisterType();
        UnitFX::RegisterType();
        CommonFunc::SetCameraShake([](int id) { CameraShake::Process(id); });
        CameraControl::SetOpenBattleFinish([] {
            if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("BattleFinishView");
        });
        return true;
    }();
    (void)registered;
    if (Camera::main() == nullptr)
        GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
    // The role view first: roles made from here on are dressed as they are created.
    GameObject* rig = GameObject::Create("CameraRig");
    rig->AddComponent<BattleRoleView>();
    rig->AddComponent<UnitEffManager>();
    rig->AddComponent<CameraControl>();
    GameObject::Create("MapScenery")->AddComponent<MapScenery>();
}

}  // namespace naval
