#include "ui/guide/NoviceGuideInstall.h"

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowClass.h"
#include "battle/loop/InputManager.h"
#include "lobby/commands/OtherCommands.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/guide/GuideEvents.h"
#include "ui/guide/GuideScreen.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval {

namespace {

class NoviceGuideHook final : public INoviceGuide {
  public:
    void AddGuideList(const std::string& resourceName) override { NoviceGuideMgr::AddGuideList(resourceName); }
};

// The scene's window manager and signal bridge.
class WindowManagerScreen final : public IGuideScreen {
  public:
    bool IsOpen(const std::string& viewClass) override {
        UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->IsOpen(UIManager::ResourceNameOf(viewClass));
    }
    bool Open(const std::string& viewClass, ArgList args) override {
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || WindowClass::Find(viewClass) == nullptr) {
            Debug::Log("NoviceGuide: no window " + viewClass + " to open");
            return false;
        }
        return ui->OpenWindow(viewClass, {}, {}, std::move(args)) != nullptr;
    }
    void Toggle(const std::string& viewClass) override {
        UIManager* ui = UIManager::Instance();
        const WindowClass* view = WindowClass::Find(viewClass);
        if (ui == nullptr || view == nullptr) return;
        ui->ToggleWindowFull(*view, {}, {}, {});
    }
    void Close(const std::string& viewClass) override {
        UIManager* ui = UIManager::Instance();
        const std::string name = UIManager::ResourceNameOf(viewClass);
        if (ui != nullptr && ui->IsLoad(name)) ui->CloseWindow(name);
    }
    RectTransform* FindControl(const std::string& path) override {
        // The window manager sits on the battle canvas; it goes with its scene.
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || ui->IsDestroyed()) {
            Debug::LogError(" ------------ 画布 Canvas 未找到----------------");
            return nullptr;
        }
        Transform* found = ui->transform()->Find(path);
        if (found == nullptr || !found->gameObject()->activeInHierarchy()) return nullptr;
        return found->gameObject()->GetComponent<RectTransform>();
    }
    void OpenNoviceGuideSign(RectTransform* control, int eventId) override {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->OpenNoviceGuideSign(control, eventId);
    }
    void SendRoleInit() override {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
    }
    void SendNoviceDone() override { naval::SendNoviceDone(); }
    void SetJoystick(bool enabled) override {
        if (InputManager* input = InputManager::Instance()) input->joystickEnabled = enabled;
    }
};

NoviceGuideHook g_hook;
WindowManagerScreen g_screen;

}  // namespace

void InstallNoviceGuide() {
    RegisterGuideEvents();
    NoviceGuideMgr::Init();
    IGuideScreen::Install(&g_screen);
    AppHooks::SetGuide(&g_hook);
    // A battle begins with no steps, events or watchers of an earlier one.
    for (const std::string& name : AppScenes::BattleSceneNames())
        AppScenes::AddSceneContent(name, [] { NoviceGuideMgr::StartRun(); });
}

void UninstallNoviceGuide() {
    AppHooks::SetGuide(nullptr);
    IGuideScreen::Install(nullptr);
    NoviceGuideMgr::StartRun();
}

}  // namespace naval
