/*
 * Connects the tutorial to the running app. Window openings arrive through a hook and become step
 * lists, while the driver's own requests go out through an adapter that looks up the window
 * manager, signal bridge or input manager at each call and copes when it is absent. One
 * battle-scene component holds the battle while the script runs and stops the guide at its end;
 * another, added on request, acts for the player. Hook and adapter are installed by pointer, so
 * both have static lifetime.
 */
#include "ui/guide/NoviceGuideInstall.h"

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "app/windows/WindowClass.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "lobby/commands/OtherCommands.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/guide/GuideEvents.h"
#include "ui/guide/GuideScreen.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval {

namespace {

class NoviceGuideHook final : public INoviceGuide {
  public:
    void AddGuideList(const std::string& resourceName) override {
        NoviceGuideMgr::AddGuideList(resourceName);
    }
};

// The scene's window manager and signal bridge.
class WindowManagerScreen final : public IGuideScreen {
  public:
    // The manager is asked by resource name here and in Close, so the view class name is
    // translated first; Open passes the class name itself.
    bool IsOpen(const std::string& viewClass) override {
        UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->IsOpen(UIManager::ResourceNameOf(viewClass));
    }
    // False for an unknown view class lets the driver skip a highlight step instead of waiting on
    // a window that never appears.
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
        // An inactive control, or one below an inactive parent, counts as missing: the player
        // could not press it, so its highlight step would never end.
        if (found == nullptr || !found->gameObject()->activeInHierarchy()) return nullptr;
        return found->gameObject()->GetComponent<RectTransform>();
    }
    void OpenNoviceGuideSign(RectTransform* control, int eventId) override {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->OpenNoviceGuideSign(control, eventId);
    }
    void SendRoleInit() override {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
    }
    // The naval:: qualifier is needed: the bare name would find this method and call itself
    // without end.
    void SendNoviceDone() override { naval::SendNoviceDone(); }
    void SetJoystick(bool enabled) override {
        if (InputManager* input = InputManager::Instance()) input->joystickEnabled = enabled;
    }
};

// Plays the player's part of the tutorial.
class GuideAutoPlay final : public Component {
  protected:
    // A change of step index restarts the wait, so a step that has just begun is left alone for at
    // least half a second of unscaled time.
    void Update() override {
        const int index = NoviceGuideMgr::CurrIndex;
        if (index != index_) {
            index_ = index;
            waited_ = 0.0f;
            return;
        }
        waited_ += Time::unscaledDeltaTime();
        if (waited_ < kWait) return;
        // Cleared before acting, because a step can need two actions at one index: an event is
        // ended first, and its row's highlight is then answered half a second later.
        waited_ = 0.0f;
        GuideEventFactoryMgr& events = GuideEventFactoryMgr::GetInstance();
        if (NoviceGuideMgr::HighlightWaiting()) {
            Debug::Log("GuideAutoPlay: lifts the finger from the highlighted control");
            GuideEventDone(NoviceGuideMgr::HighlightEventId());
            return;
        }
        if (!NoviceGuideMgr::m_CurrNoviceGuideItem) return;
        const int id = NoviceGuideMgr::m_CurrNoviceGuideItem->Guide_Events;
        // The row stays set after the list runs out, so the id alone does not show that its event
        // still runs; the registration does.
        if ((id == 100 || id == 103 || id == 110) && events.IsRegistered(id)) {
            Debug::Log("GuideAutoPlay: ends event " + std::to_string(id) + " as the player would");
            GuideEventOver(id);
        }
    }

  private:
    static constexpr float kWait = 0.5f;
    // CurrIndex is -1 before the first step, so -2 makes the first frame count as a change.
    int index_ = -2;
    float waited_ = 0.0f;
};

// Holds the run's battle while its script runs, and stops the guide with its battle: at the game
// over, or when the scene goes first.
class GuideBattleEnd final : public Component {
  protected:
    void Update() override {
        if (!ended_) NoviceGuideMgr::HoldTheBattle();
        const LockStepSDKManager* driver = LockStepSDKManager::Instance();
        if (ended_ || driver == nullptr || driver->status != eStatus::Finished) return;
        ended_ = true;
        NoviceGuideMgr::EndRun(true);
    }
    void OnDestroy() override {
        if (!ended_) NoviceGuideMgr::EndRun(false);
    }

  private:
    // Set once the finished battle has been reported, so that later frames stop holding the bases
    // and the scene's destruction does not end the run a second time.
    bool ended_ = false;
};

NoviceGuideHook g_hook;
WindowManagerScreen g_screen;

}  // namespace

// The hook goes in last: a window opening may start a step at once, and a step whose event class
// is not registered is skipped.
void InstallNoviceGuide() {
    RegisterGuideEvents();
    NoviceGuideMgr::Init();
    IGuideScreen::Install(&g_screen);
    AppHooks::SetGuide(&g_hook);
    // A battle begins with no steps, events or watchers of an earlier one.
    for (const std::string& name : AppScenes::BattleSceneNames())
        AppScenes::AddSceneContent(name, [] {
            // StartRun also lifts the stop that EndRun left behind; with it still set,
            // AddGuideList would ignore this battle's windows.
            NoviceGuideMgr::StartRun();
            GameObject::Create("GuideBattleEnd")->AddComponent<GuideBattleEnd>();
        });
}

void AddGuideAutoPlay() {
    for (const std::string& name : AppScenes::BattleSceneNames())
        AppScenes::AddSceneContent(
            name, [] { GameObject::Create("GuideAutoPlay")->AddComponent<GuideAutoPlay>(); });
}

void UninstallNoviceGuide() {
    AppHooks::SetGuide(nullptr);
    IGuideScreen::Install(nullptr);
    NoviceGuideMgr::StartRun();
}

}  // namespace naval
