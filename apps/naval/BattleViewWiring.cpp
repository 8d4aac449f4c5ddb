#include "BattleWiring.h"

#include "app/windows/SimpleBlurEffect.h"
#include "app/windows/UIManager.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/view/camera/CameraControl.h"
#include "battle/view/camera/CameraDepthTextureMode.h"
#include "battle/view/camera/CameraShake.h"
#include "battle/view/capture/OccupyPointPresenter.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/shots/BulletView.h"
#include "battle/view/shots/SkillEffectsView.h"
#include "battle/view/units/BattleRoleView.h"
#include "battle/view/units/EffectManager.h"
#include "battle/view/units/MapScenery.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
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

GameObject* OwnSceneRoot(std::string_view name) {
    Engine* engine = Engine::Current();
    Scene* scene = engine != nullptr ? engine->sceneManager().TargetScene() : nullptr;
    if (scene == nullptr) return nullptr;
    for (GameObject* root : scene->GetRootGameObjects())
        if (!root->IsDestroyed() && root->name() == name) return root;
    return nullptr;
}

void AddCaptureView() {
    if (OwnSceneRoot("CapturePointView") != nullptr) return;
    auto* view = GameObject::Create("CapturePointView")->AddComponent<CapturePointView>();
    // The battle's table effects (the effect manager, installed with the battle).
    view->presenter.hooks.CreatEffect = [](Transform* parent, int32_t effectId) {
        return IBattleEffects::Current().CreatEffect(parent, effectId, 1.0f, 1.0f, 1.0f);
    };
    // A tower point's tower taken goes to the kill feed, as the heroes' kills do.
    view->presenter.hooks.Kill_TipSignal = [](WarRole* killer, WarRole* dead) {
        if (const auto& tip = EconomyHooks::Current().Kill_TipSignal) tip(killer, dead);
    };
}

void AddBattleView() {
    static const bool registered = [] {
        CameraControl::RegisterType();
        CameraDepthTextureMode::RegisterType();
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
    // A scene's "Camera_Main" belongs to the loading window, which turns it off as loading ends;
    // it keeps clearing the screen while loading, and the battle has a camera of its own. This
    // scene's own: the harbour's, still active during a load behind the window, has its name too.
    if (GameObject* loading = OwnSceneRoot("Camera_Main"))
        if (Camera* camera = loading->GetComponent<Camera>()) {
            camera->mainCamera = false;
            camera->cullingMask = 0;
        }
    // The role view first: roles made from here on are dressed as they are created.
    GameObject* rig = GameObject::Create("CameraRig");
    // The camera rides the rig from the start: objects of a scene being built wake together.
    auto* camera = GameObject::Create("BattleCamera", rig->transform())->AddComponent<Camera>();
    camera->mainCamera = true;
    camera->depth = 1.0f;
    // Its particles soften where they meet the sea and the ships.
    camera->gameObject()->AddComponent<CameraDepthTextureMode>();
    // The sea blurs under the death overlay while the own ship is sunk (the overlay turns it on).
    auto* blur = camera->gameObject()->AddComponent<SimpleBlurEffect>();
    blur->shader = std::string(kSimpleBlurShader);
    blur->BlurRadius = 3.0f;
    blur->SetEnabled(false);
    rig->AddComponent<BattleRoleView>();
    rig->AddComponent<UnitEffManager>();
    // The shots, the hits and the skill objects.
    rig->AddComponent<BulletView>();
    rig->AddComponent<SkillEffectsView>();
    rig->AddComponent<CameraControl>();
    GameObject::Create("MapScenery")->AddComponent<MapScenery>();
    AddCaptureView();
    // The fog of war over it all.
    BattleViewParts::ShowFog();
}

}  // namespace naval
