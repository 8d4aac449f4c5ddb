#include "BattleWiring.h"

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/DeveloperMode.h"
#include "app/ILoadingAdvance.h"
#include "app/IRoomInformation.h"
#include "app/contexts/AppSignals.h"
#include "app/contexts/BattleBootstrap.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/ButtonTips.h"
#include "app/windows/LoadingWindowMediator.h"
#include "app/windows/PlaceholderWindows.h"
#include "app/windows/ShowMessageManager.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "app/windows/WindowKeys.h"
#include "app/windows/WindowMediator.h"
#include "battle/economy/WeaponItem.h"
#include "battle/loop/DeveloperTools.h"
#include "battle/loop/FramePhases.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReplayRecorder.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/effects/DropBoxLook.h"
#include "battle/view/effects/EffectMgr.h"
#include "battle/view/minimap/MiniMapMediator.h"
#include "battle/view/minimap/MiniMapView.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/sound/BattleSounds.h"
#include "battle/view/units/BattleRoleView.h"
#include "foundation/Constant.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/tables/WarLevelItem.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/IPointerOverUI.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/numbers/HurtPool.h"
#include "ui/battle/numbers/NumItemManager.h"
#include "ui/battle/result/BattleResultHud.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/skills/BattleKeys.h"
#include "ui/battle/skills/HeroAimTips.h"
#include "ui/battle/store/StoreScreens.h"
#include "ui/battle/team/TeamHud.h"

namespace naval {

namespace {

// The tutorial's scene (war level 2) and its variant run without a relay.
bool IsTutorialScene(const std::string& name) {
    const WarLevelItem* row = WarLevelMgr::Instance().GetItem(2);
    return row != nullptr && (name == row->WarLevel_SceneName || name == row->WarLevel_SceneName + "_T");
}

// The loading window prepares the level's roles through the pre-creation pool.
class LoadingAdvance final : public ILoadingAdvance {
  public:
    void SetAdvanceInfo(const std::string& sceneName) override {
        LoadingAdvanceObjMgr::GetInstance().SetAdvanceInfoForLoad(sceneName);
    }
    int GetAdvanceNum() override { return LoadingAdvanceObjMgr::GetInstance().GetAdvanceNum(); }
    void ToDo() override { LoadingAdvanceObjMgr::GetInstance().ToDo(); }
};

// The weapons' fire sounds, at the firing role.
class WeaponSounds final : public IWeaponView {
  public:
    void FireSound(WeaponItem&, int32_t soundId, Vector3 at, int32_t roleId) override {
        GameMusicMgr::effect3D(soundId, at.x, at.y, at.z, roleId);
    }
};

// The on-screen joystick of the battle scenes, stepped with the fixed steps.
class BattleJoystick final : public Component {
  public:
    VirtualJoystick stick;

  protected:
    void Update() override { stick.Update(); }
};

// The battle's pools of overhead bars go at its end; the scene's pools go with the scene.
void AddBarTeardown(SceneObjSprite& scene) {
    scene.Phases().Install(TeardownStep::TopUIManager_Clear, [] { TopUIManager::Clear(); });
    scene.Phases().Install(TeardownStep::UnitInfoUIManager_Clear, [] { UnitInfoUIManager::Clear(); });
    scene.Phases().Install(TeardownStep::HurtPool_Clear, [] { HurtPool::Clear(); });
}

// The interface camera the overhead bars are placed through. The interface is drawn in
// screen space, where a point's world position is its screen position, so it draws nothing.
// Each battle scene has its own: one of the scene being left goes with that scene.
void AddUiCamera() {
    if (OwnSceneRoot("UICamera") == nullptr) GameObject::Create("UICamera");
}

// Esc over the windows; in a battle with none to close it opens the settings, as their button does.
void AddWindowKeys(bool battle) {
    // The icon buttons' tooltips go with the keys: both are a desktop player's.
    GameObject* tips = GameObject::Create("ButtonTips");
    tips->AddComponent<RectTransform>();
    tips->AddComponent<ButtonTips>();
    auto* keys = GameObject::Create("WindowKeys")->AddComponent<WindowKeys>();
    if (battle)
        keys->fallback = [] {
            if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("MusicSettingView");
        };
}

InputManager* MakeControls() {
    GameObject* controls = GameObject::Create("InputManager");
    auto* joystick = controls->AddComponent<BattleJoystick>();
    // A press on a HUD button is the button's, not a steer of the ship.
    joystick->stick.takenByInterface = [](Vector2 p) {
        return IPointerOverUI::Instance().IsPointerOverUIObject(p.x, p.y);
    };
    auto* input = controls->AddComponent<InputManager>();
    input->joystick = &joystick->stick;
    // A desktop player's keys beside the touch controls.
    controls->AddComponent<BattleKeys>();
    return input;
}

}  // namespace

void AddLocalControls() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    if (scene == nullptr) return;
    InputManager* input = MakeControls();
    // The battle against robots is this device's alone: it may be paused.
    if (auto* keys = input->gameObject()->GetComponent<BattleKeys>()) keys->pauseAllowed = true;
    scene->SetInput(input);
}

void InstallBattle() {
    // Every local room of the client (the tutorial's) is a battle of its own.
    RoomManager::drawRoomId = true;
    for (const std::string& name : AppScenes::BattleSceneNames()) {
        const bool local = IsTutorialScene(name);
        AppScenes::AddSceneContent(name, [local] {
            GameObject* root = GameObject::Create("SceneObjSprite");
            root->AddComponent<LockStepSDKManager>();
            auto* scene = root->AddComponent<SceneObjSprite>();
            scene->NoServer = local;
            // The overhead bars: the scene's pools of ticks and numbers, and the interface camera.
            GameObject* bars = GameObject::Create("TopUIPools");
            bars->AddComponent<HPLineItemManager>();
            bars->AddComponent<NumItemManager>();
            AddBarTeardown(*scene);
            AddUiCamera();
            // This device's controls: the joystick (or the movement keys) and the HUD's queued actions.
            scene->SetInput(MakeControls());
            AddWindowKeys(true);
            // The scene's range tips and minimap managers, and the fog of war when it is shown.
            BattleViewParts::AddToScene(BattleViewShown());
            if (BattleViewShown()) AddBattleView();
            // The battle test keys exist only in a developer run.
            if (DeveloperMode::Enabled()) {
                GameObject* tools = GameObject::Create("DeveloperTools");
                tools->AddComponent<TestSp>();
                tools->AddComponent<SyncManager>();
            }
        });
    }
    AppScenes::AddSceneContent(AppScenes::kIslands, [] { AddWindowKeys(false); });
    // Every role's overhead bar, made and fed by the role code.
    RegisterBattleBarTypes();
    static TopUIBinder bars;
    ITopUI::Install(&bars);
    TopUIBinder::DamagePopups = DeveloperMode::Enabled();
    // The skill buttons turn and switch the own hero's range tips on the sea.
    static HeroAimTips aimTips;
    ISkillAimTips::Install(&aimTips);
    // The table effects the battle raises (drop boxes) are shown by the effect manager.
    IBattleEffects::Install(&EffectMgr::GetInstance());
    static WeaponSounds weaponSounds;
    IWeaponView::Install(&weaponSounds);
    // The battle heard: its sound effects, death sounds, narrator and end-of-battle sound.
    BattleSounds::Install();
    InstallBattleAnalytics();
    static DropBoxLook boxLook;
    IDropBoxLook::Install(&boxLook);
    // The minimap, fog-of-war and range-tip views.
    BattleViewParts::Install();
    // Each battle scene's role view goes inside the parts, which pass every call on to it.
    BattleRoleView::InstallAs = &BattleViewParts::SetInner;
    BattleRoleView::LeaveAs = &BattleViewParts::LeaveInner;
    MiniMapMediator::Register();
    MiniMapView::ZoomSignal() = [](Vector3 pos) {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetMiniMapZoomSignal(pos);
    };
    // Every networked battle is recorded to the replay folder.
    ReplayRecorder::Install();
    static LoadingAdvance advance;
    AppHooks::SetAdvance(&advance);
    // A battle loaded behind the loading window begins as the window goes: until then no frame
    // runs (local) and no ready is reported (relayed), so nothing is played unseen.
    SceneObjSprite::SceneHooks().HoldStart = [] { return LoadingWindowMediator::Covering(); };
    RoomManager::SetRoleNameSource([]() -> std::string {
        MvcsManager* bridge = MvcsManager::Instance();
        return bridge != nullptr ? bridge->GetRoleName() : std::string();
    });
    // A message meant for one player shows on that player's client only.
    ShowMessageManager::SetProtagonistIndexSource(
        [] { return WarRoleMgr::GetInstance().GetProtagonistIndex(); });
    SceneObjSprite::Handlers().ShowMessage = [](const std::string& text) {
        if (ShowMessageManager* messages = ShowMessageManager::Instance())
            messages->ShowMessage(text, WarRoleMgr::GetInstance().GetProtagonistIndex(), true);
    };
    HeroReviveMgr::SetReviveCDSignal([](int32_t playerId, int32_t seconds) {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetTopUIReviveCDSignal(playerId, seconds);
    });
    LockStepSDKManager::EndHooks().DestroyAllWindows = [] {
        if (UIManager* windows = UIManager::Instance())
            windows->DestroyAllWindows([](const UIWindowsState& state) {
                return state.UIWindowMediator == nullptr || state.UIWindowMediator->NeedDestroyWindow();
            });
    };
    SceneObjSprite::SetRoomSource([]() -> IRoomInformation* {
        MvcsManager* bridge = MvcsManager::Instance();
        return bridge != nullptr ? bridge->GetRoomInformation() : nullptr;
    });
    LockStepSDKManager::SetLobbyServerIp([]() -> std::string {
        const NetworkScript* net = NetworkScript::Instance();
        // Without a lobby connection, or on the first LAN server: the LAN test address. A lobby
        // given on the command line is the server chosen, whatever the list's choice says.
        if (net == nullptr || (net->Server == EServerIpList::Lan1 && net->ServerOverride.empty())) return {};
        return net->ServerIp();
    });
    LockStepSDKManager::SetStartFailed([](const std::string& reason) {
        Debug::LogError("naval: the battle cannot start (" + reason + "); back to the harbour");
        if (MvcsManager* bridge = MvcsManager::Instance())
            bridge->LoadScene(AppScenes::kIslands, true, FInt::One);
    });
    LockStepSDKManager::SetRelayLost([](const std::string& error) {
        Debug::LogError("naval: the connection to the battle server is lost (" + error +
                        "); the battle ends, back to the harbour");
        if (ShowMessageManager* messages = ShowMessageManager::Instance())
            messages->ShowMessage("The connection to the battle server is lost.",
                                  WarRoleMgr::GetInstance().GetProtagonistIndex(), true);
        if (MvcsManager* bridge = MvcsManager::Instance())
            bridge->LoadScene(AppScenes::kIslands, true, FInt::One);
    });
    WarRoleMgr::SetRoleInitSignal([] {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
    });
    RoleUnitServices::SetPlayerDeadSignal([] {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<PlayerDeadSignal>();
    });
}

void InstallLocalBattleHud(SceneManager& scenes) {
    AppScenes::Register(scenes);
    // The battle screens the battle scenes open: the skill panel, the result window, the team
    // bar, score, clock and kill feed, the store (empty stand-ins first for any not built).
    PlaceholderWindows::Register();
    BattleHud::Register();
    BattleResultHud::Register();
    TeamHud::Register();
    StoreScreens::Register();
    InstallBattle();
}

void AddLocalBattleHud() {
    AddUiCamera();
    GameObject::Create("BattleContextRoot")->AddComponent<BattleBootstrap>();
    GameObject* bars = GameObject::Create("TopUIPools");
    bars->AddComponent<HPLineItemManager>();
    bars->AddComponent<NumItemManager>();
    GameObject::Create("UIEffManager")->AddComponent<UIEffManager>();
    BattleViewParts::AddToScene();
    AddCaptureView();
    AddWindowKeys(true);
    // The battle test keys exist only in a developer run.
    if (DeveloperMode::Enabled()) {
        GameObject* tools = GameObject::Create("DeveloperTools");
        tools->AddComponent<TestSp>();
        tools->AddComponent<SyncManager>();
    }
}

void AddLocalBattleHudTeardown() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    if (scene == nullptr) return;
    AddBarTeardown(*scene);
    // Without the harbour before it the battle's HUD started the music itself: the battle ticks it.
    scene->bTestState = BattleBootstrap::bTestState;
}

void ShowLocalBattle(HeadlessBattleOptions& run, bool wanders) {
    // The battle scenes' HUD over the battle.
    run.sceneContent = AddLocalBattleHud;
    // The player's controls come with the start, after the room has seated him.
    run.ownSeatPlayed = true;
    // The own hero answers the keyboard and mouse, unless it sails the fixed pattern.
    run.onStart = [wanders] {
        AddLocalBattleHudTeardown();
        // The run's scene is not the level's own: the level's scene gives the battle its music.
        if (const WarLevelItem* level = WarLevelMgr::Instance().GetItem(Constant::WarlevelId))
            GameMusicMgr::GetInstance().PlayMusicByScene(level->WarLevel_SceneName);
        AddBattleView();
        if (!wanders) AddLocalControls();
    };
}

void InstallBattleAnalytics() {
    // The level is collected here too: a local battle sets it without passing through the lobby's
    // scene choice, which collects it otherwise.
    SceneObjSprite::SceneHooks().AnalyticsStartWar = [] {
        MetrovaMgr::CollectInformation(CustomEventKeyE::Event_Key_CurrSceneID, Constant::WarlevelId);
        MetrovaMgr::OnEvent(CustomEventE::Event_StartWar);
    };
    WarRole::AnalyticsBackHome() = [] {
        MetrovaMgr::CollectInformation(CustomEventKeyE::Event_Key_BackHome, "回城");
        MetrovaMgr::OnEvent(CustomEventE::Event_BackHome);
    };
    LockStepSDKManager::EndHooks().AnalyticsEndWar = [] { MetrovaMgr::OnEvent(CustomEventE::Event_EndWar); };
}

}  // namespace naval
