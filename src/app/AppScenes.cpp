/*
 * Fills the scene manager with one builder per scene and registers the component, window and
 * mediator classes those builders and their windows rely on. The builders run later, when a scene
 * is built, and create its cameras and bootstrap object. The islands and battle builders then
 * finish with the content that other layers queued under the scene's name in a shared list.
 */
#include "app/AppScenes.h"

#include <algorithm>

#include "app/contexts/BattleBootstrap.h"
#include "app/contexts/MainBootstrap.h"
#include "app/contexts/MainIslandsBootstrap.h"
#include "app/windows/AnimaColorA.h"
#include "app/windows/CanvasCross.h"
#include "app/windows/LoadingWindowMediator.h"
#include "app/windows/LoadingWindowView.h"
#include "app/windows/MessageManager.h"
#include "app/windows/RotateTarget.h"
#include "app/windows/SimpleBlurEffect.h"
#include "app/windows/ShowMessageManager.h"
#include "app/windows/TextSpacing.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIDepth.h"
#include "app/windows/UIFollowCar.h"
#include "app/windows/UIManager.h"
#include "app/windows/UITipsLimit.h"
#include "app/windows/VelociraptorController.h"
#include "app/windows/WindowClass.h"
#include "app/windows/move.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace naval {

namespace {

// A function-local static is constructed on first use, so content can be added even during static
// initialisation elsewhere.
std::vector<std::pair<std::string, std::function<void()>>>& SceneContent() {
    static std::vector<std::pair<std::string, std::function<void()>>> content;
    return content;
}

// The list is searched at build time, so content added after Register still takes effect. A build
// function must not add or clear content itself: that would invalidate this loop.
void BuildSceneContent(const std::string& scene) {
    for (const auto& [name, build] : SceneContent())
        if (name == scene) build();
}

Camera* AddMainCamera() {
    Camera* cam = GameObject::Create("Camera_Main")->AddComponent<Camera>();
    cam->mainCamera = true;
    return cam;
}

}  // namespace

// Nothing is deduplicated: the same function added twice for a scene runs twice per build.
void AppScenes::AddSceneContent(std::string scene, std::function<void()> build) {
    SceneContent().emplace_back(std::move(scene), std::move(build));
}

void AppScenes::ClearSceneContent() {
    SceneContent().clear();
}

std::vector<std::string> AppScenes::BattleSceneNames() {
    std::vector<std::string> names;
    for (const WarLevelItem& row : WarLevelMgr::Instance().GetAllItem()) {
        // Without this skip, a row with no scene name would register an empty name and a bare
        // "_T".
        if (row.WarLevel_SceneName.empty()) continue;
        // Rows can share a scene, so each name is added once: two rows naming "Sea" yield just
        // "Sea" and "Sea_T".
        for (const std::string& n : {row.WarLevel_SceneName, row.WarLevel_SceneName + "_T"})
            if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    return names;
}

void AppScenes::Register(SceneManager& scenes) {
    UiComponents::RegisterAll();
    // Sprites by atlas and name come through the window manager's loader.
    CommonFunc::SetSpriteLoader([](const std::string& sprite, const std::string& atlas) {
        return UIManager::loadSprite(sprite, atlas);
    });
    CanvasCross::RegisterType();
    LoadingWindowView::RegisterType();
    UIButtonTrigger::RegisterType();
    UITipsLimit::RegisterType();
    ShowMessageItem::RegisterType();
    ShowMessageManager::RegisterType();
    MessageManager::RegisterType();
    TextSpacing::RegisterType();
    AnimaColorA::RegisterType();
    UIDepth::RegisterType();
    RotateTarget::RegisterType();
    SimpleBlurEffect::RegisterType();
    move::RegisterType();
    VelociraptorController::RegisterType();
    UIFollowCar::RegisterType();
    Animator::RegisterType();
    MainBootstrap::RegisterType();
    MainIslandsBootstrap::RegisterType();
    BattleBootstrap::RegisterType();
    WindowClass::Register<LoadingWindowView>();
    Mediator::Classes().Register<LoadingWindowMediator>("LoadingWindowMediator");

    scenes.RegisterScene(kMainScene, [](Scene&) {
        GameObject* root = GameObject::Create("MainBootstrap");
        GameObject* cross = GameObject::Create("CanvasCross", root->transform());
        cross->AddComponent<RectTransform>();
        cross->AddComponent<Canvas>()->SetSortingOrder(100);
        cross->AddComponent<CanvasCross>();
        // Added last, so the bootstrap finds the finished cross canvas beneath its object.
        root->AddComponent<MainBootstrap>();
    });
    scenes.RegisterScene(kIslands, [](Scene&) {
        // "Camera_Main" is the loading window's: it turns it off when it closes, which after a
        // battle is in this scene. It only clears the screen; the islands have a camera of their own.
        Camera* loading = AddMainCamera();
        // AddMainCamera has set this flag, so it is cleared to leave the islands camera as this
        // scene's main one.
        loading->mainCamera = false;
        loading->cullingMask = 0;
        auto* islands = GameObject::Create("IslandsCamera")->AddComponent<Camera>();
        islands->mainCamera = true;
        // The higher depth draws this camera after the loading one, whose clear would otherwise
        // wipe the islands.
        islands->depth = 1.0f;
        GameObject::Create("MainIslands")->AddComponent<MainIslandsBootstrap>();
        BuildSceneContent(kIslands);
    });
    for (const std::string& name : BattleSceneNames()) {
        // The name is captured by value because the builder outlives this loop and the temporary
        // list it walks. Only the names found during this call get a scene.
        scenes.RegisterScene(name, [name](Scene&) {
            AddMainCamera();
            GameObject::Create("BattleContextRoot")->AddComponent<BattleBootstrap>();
            BuildSceneContent(name);
        });
    }
}

}  // namespace naval
