/*
 * Fits the harbour's UI into the registries the app runs on. Register names the component classes,
 * pairs windows with their mediators, adds bindings that contexts apply later, queues two builders
 * for the islands scene, and last installs two file-level objects as the lobby's screens and the
 * harbour start hook. After that, control arrives from outside: lobby commands go through
 * g_screens to UIManager or HarbourMessage, and the start hook goes through g_start to the
 * tavern's manager. Unregister takes the two objects out again and puts the earlier hook back.
 */
#include "ui/lobby/HarbourScreens.h"

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/SignalContext.h"
#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "lobby/commands/ILobbyScreens.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Template.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/lobby/BatteryBtn.h"
#include "ui/lobby/BuildUpgradeMediator.h"
#include "ui/lobby/BuildUpgradeView.h"
#include "ui/lobby/CenterOnChild.h"
#include "ui/lobby/ChangeShipMatch.h"
#include "ui/lobby/ChatMediator.h"
#include "ui/lobby/ChatView.h"
#include "ui/lobby/DockInfoMediator.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/DockMediator.h"
#include "ui/lobby/DrunkeryCards.h"
#include "ui/lobby/DrunkeryManager.h"
#include "ui/lobby/DrunkeryMediator.h"
#include "ui/lobby/DrunkeryView.h"
#include "ui/lobby/EnhanceScrollView.h"
#include "ui/lobby/FeedBackMediator.h"
#include "ui/lobby/FeedBackView.h"
#include "ui/lobby/FunctionBtnBase.h"
#include "ui/lobby/GMMediator.h"
#include "ui/lobby/GMView.h"
#include "ui/lobby/GM_MainView.h"
#include "ui/lobby/GM_Search.h"
#include "ui/lobby/HarbourMessage.h"
#include "ui/lobby/HarbourSignals.h"
#include "ui/lobby/HarbourWindows.h"
#include "ui/lobby/IslandsState.h"
#include "ui/lobby/LobbyHeadItemView.h"
#include "ui/lobby/LobbyUIMediator.h"
#include "ui/lobby/LobbyUIView.h"
#include "ui/lobby/LoginPanelMediator.h"
#include "ui/lobby/LoginPanelView.h"
#include "ui/lobby/LoginWindowView.h"
#include "ui/lobby/MainIslandsConnectMediator.h"
#include "ui/lobby/MainIslandsConnectView.h"
#include "ui/lobby/MainIslandsMediator.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/MatchMediator.h"
#include "ui/lobby/MatchView.h"
#include "ui/lobby/MatchWaitingMediator.h"
#include "ui/lobby/MatchWaitingView.h"
#include "ui/lobby/ModelButton.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUI.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/ModelRenderState.h"
#include "ui/lobby/MusicSettingMediator.h"
#include "ui/lobby/MusicSettingView.h"
#include "ui/lobby/NetLossboxMediator.h"
#include "ui/lobby/NetLossboxView.h"
#include "ui/lobby/NetworkBtn.h"
#include "ui/lobby/NewLobbyUIMediator.h"
#include "ui/lobby/NewLobbyUIView.h"
#include "ui/lobby/NoticeMediator.h"
#include "ui/lobby/NoticeView.h"
#include "ui/lobby/PhoneView.h"
#include "ui/lobby/PublicFuncMediator.h"
#include "ui/lobby/PublicFuncView.h"
#include "ui/lobby/RechargeBtn.h"
#include "ui/lobby/SelectShipView.h"
#include "ui/lobby/ShipInfoView.h"
#include "ui/lobby/ShipItemView.h"
#include "ui/lobby/SoundOptionMediator.h"
#include "ui/lobby/SoundOptionView.h"
#include "ui/lobby/WIFIView.h"

namespace naval {

namespace {

// The login window by its registry name; messages through the harbour's panel.
class HarbourLobbyScreens final : public ILobbyScreens {
  public:
    // Without a UIManager the answer is false, so a caller can't tell "no window system" from
    // "login window closed".
    bool IsLoginWindowOpen() const override {
        return UIManager::Instance() != nullptr && UIManager::Instance()->IsOpen<LoginWindowView>();
    }
    void CloseLoginWindow() override {
        UIManager* windows = UIManager::Instance();
        // Tests for loaded by name, not for open by type as IsLoginWindowOpen does, so the close
        // request doesn't depend on the window counting as open. With no manager or no such window
        // the call does nothing.
        if (windows != nullptr && windows->IsLoad("LoginWindow")) windows->CloseWindow<LoginWindowView>();
    }
    void ShowMessage(const std::string& text) override { HarbourMessage::Show(text); }
    // The connection window opens the box on the failed connect; the box's retry is the only
    // next attempt, so a retry of the lobby's own never takes the box away from the player.
    bool OpenNetLossBox() override {
        // False means the box isn't up: there is no window manager, the connection window isn't
        // open, or the box failed to open. A box that is already open is left alone and still
        // yields true. The final IsOpen is asked afresh after OpenWindow, so the result reports
        // the actual state and not merely that an opening was requested.
        UIManager* windows = UIManager::Instance();
        if (windows == nullptr || !windows->IsOpen("MainIslandsConnect")) return false;
        if (!windows->IsOpen<NetLossboxView>()) windows->OpenWindow<NetLossboxView>();
        return windows->IsOpen<NetLossboxView>();
    }
};

// ILobbyScreens receives the bare address of this object, so it has static storage and stays valid
// until the program ends.
HarbourLobbyScreens g_screens;

// The tavern, loaded hidden when the harbour starts, through its manager.
class HarbourStart final : public IHarbourStart {
  public:
    void AutoOpenDrunkery() override {
        // PlaceManagers creates the manager as part of the harbour scene. If no instance exists
        // when the hook runs, the preload is skipped silently.
        if (DrunkeryManager* tavern = DrunkeryManager::Instance()) tavern->AutoOpen();
    }
};

HarbourStart g_start;
// The hook that g_start replaced, kept so that Unregister can restore it. It is null before the
// first Register and after Unregister.
IHarbourStart* g_previousStart = nullptr;

// Makes the component classes known by name. Windows and parts with a registration of their own go
// through RegisterWindowView or their static RegisterType; the rest are registered here directly,
// with a Field call for each member to be reachable by name. The strings are the lookup keys, so
// renaming a C++ class or member doesn't change them, while editing a string does.
void RegisterComponents() {
    auto& r = ComponentRegistry::Instance();
    RenderComponents::RegisterAll();
    MainIslandsConnectView::RegisterType();
    RegisterWindowView<LoginWindowView>();
    RegisterWindowView<NetLossboxView>();
    RegisterWindowView<LoginPanelView>();
    RegisterWindowView<NewLobbyUIView>();
    RegisterWindowView<LobbyUIView>();
    r.Register<LobbyHeadItemView>("LobbyHeadItemView");
    MainIslandsView::RegisterType();
    PublicFuncView::RegisterType();
    BuildUpgradeView::RegisterType();
    MatchView::RegisterType();
    MatchWaitingView::RegisterType();
    NoticeView::RegisterType();
    ChatView::RegisterType();
    FeedBackView::RegisterType();
    SoundOptionView::RegisterType();
    MusicSettingView::RegisterType();
    GMView::RegisterType();
    GM_MainView::RegisterType();
    SelectShipView::RegisterType();
    ShipItemView::RegisterType();
    ShipInfoView::RegisterType();
    r.Register<GM_Search>("GM_Search").Field("Enable", &GM_Search::Enable);
    ModelRenderState::RegisterType();
    ModelButtonUI::RegisterType();
    ModelButtonUIControl::RegisterType();
    IslandsState::RegisterType();
    r.Register<ModelButtonControl>("ModelButtonControl");
    r.Register<DrunkeryManager>("DrunkeryManager");
    DrunkeryView::RegisterType();
    DrunkeryShopItem::RegisterType();
    SailorCardItem::RegisterType();
    DrunkeryBuyCard::RegisterType();
    LineUpCardItem::RegisterType();
    LineUpAttItem::RegisterType();
    DrunkeryRemoveSailor::RegisterType();
    DrunkeryMessageBox::RegisterType();
    CenterOnChild::RegisterType();
    EnhanceScrollView::RegisterType();
    r.Register<DockManager>("DockManager");
    DockView::RegisterType();
    DockInfoView::RegisterType();
    DockItem::RegisterType();
    DockSkillItem::RegisterType();
    DescTipView::RegisterType();
    r.Register<ModelButton>("ModelButton");
    r.Register<ChangeShipMatch>("ChangeShipMatch");
    r.Register<HeadBtn>("HeadBtn");
    r.Register<MailBtn>("MailBtn");
    r.Register<OptionBtn>("OptionBtn");
    r.Register<RechargeBtn>("RechargeBtn").Field("Num", &RechargeBtn::Num);
    // The key and the member name may differ: the field is published as "Slider" while the member
    // is Slider_.
    r.Register<BatteryBtn>("BatteryBtn")
        .Field("Slider", &BatteryBtn::Slider_)
        .Field("Fill", &BatteryBtn::Fill)
        .Field("ChargeTip", &BatteryBtn::ChargeTip)
        .Field("Info", &BatteryBtn::Info);
    r.Register<PhoneView>("PhoneView")
        .Field("Go", &PhoneView::Go)
        .Field("Img_1", &PhoneView::Img_1)
        .Field("Img_2", &PhoneView::Img_2)
        .Field("Img_3", &PhoneView::Img_3)
        .Field("Img_4", &PhoneView::Img_4);
    r.Register<WIFIView>("WIFIView")
        .Field("Go", &WIFIView::Go)
        .Field("WifiImg_1", &WIFIView::WifiImg_1)
        .Field("WifiImg_2", &WIFIView::WifiImg_2)
        .Field("WifiImg_3", &WIFIView::WifiImg_3);
    r.Register<NetworkBtn>("NetworkBtn")
        .Field("Wifi", &NetworkBtn::Wifi)
        .Field("Phone", &NetworkBtn::Phone)
        .Field("Ping", &NetworkBtn::Ping);
}

// Ties each window's view class to the mediator that serves it. Views that are parts of a window,
// such as ChatView and LobbyHeadItemView, are absent here; Register binds their mediators per
// context instead.
void RegisterWindows() {
    RegisterWindowPair<MainIslandsConnectView, MainIslandsConnectMediator>();
    RegisterWindowPair<LoginWindowView, LoginWindowMediator>();
    RegisterWindowPair<NetLossboxView, NetLossboxMediator>();
    RegisterWindowPair<MainIslandsView, MainIslandsMediator>();
    RegisterWindowPair<DrunkeryView, DrunkeryMediator>();
    RegisterWindowPair<DockView, DockMediator>();
    RegisterWindowPair<DockInfoView, DockInfoMediator>();
    RegisterWindowPair<PublicFuncView, PublicFuncMediator>();
    RegisterWindowPair<BuildUpgradeView, BuildUpgradeMediator>();
    RegisterWindowPair<MatchView, MatchMediator>();
    RegisterWindowPair<MatchWaitingView, MatchWaitingMediator>();
    RegisterWindowPair<NoticeView, NoticeMediator>();
    RegisterWindowPair<FeedBackView, FeedBackMediator>();
    RegisterWindowPair<SoundOptionView, SoundOptionMediator>();
    RegisterWindowPair<MusicSettingView, MusicSettingMediator>();
    RegisterWindowPair<LoginPanelView, LoginPanelMediator>();
    RegisterWindowPair<GMView, GMMediator>();
    RegisterWindowPair<NewLobbyUIView, NewLobbyUIMediator>();
    RegisterWindowPair<LobbyUIView, LobbyUIMediator>();
}

// Scene builder for the islands' scenery. A missing prefab is logged with its path and the scene
// goes on without islands. A created copy is given the fixed name "Islands", so its name doesn't
// depend on what instantiation would call it.
void BuildIslands() {
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(HarbourScreens::kIslandsTemplate);
    if (prefab == nullptr) {
        Debug::LogError(std::string("找不到资源") + HarbourScreens::kIslandsTemplate);
        return;
    }
    if (GameObject* islands = Template::Instantiate(prefab)) islands->SetName("Islands");
}

// The scene's tavern and dock managers (its start command expects the tavern's).
void PlaceManagers() {
    // Each manager sits on an object of its own that carries the manager's class name.
    GameObject::Create("DrunkeryManager")->AddComponent<DrunkeryManager>();
    GameObject::Create("DockManager")->AddComponent<DockManager>();
}

}  // namespace

// Classes are registered first, then the signals and bindings that refer to them, and the hooks
// last. The lambdas don't bind anything now; they are stored under a context's name and work on
// the context handed to them, which is why this has to run before that context is built.
void HarbourScreens::Register() {
    RegisterComponents();
    RegisterWindows();
    CrossContextSingletons::Register<MenuCoinStateSignal>("MenuCoinStateSignal");
    CrossContextSingletons::Register<MenuCoinAddSignal>("MenuCoinAddSignal");
    SignalContext::AddBindings("MainIslandsContext",
                               [](SignalContext& c) { c.mediationBinder().Bind<ChatView, ChatMediator>(); });
    SignalContext::AddBindings("LobbyContext", [](SignalContext& c) {
        c.mediationBinder().Bind<LobbyHeadItemView, LobbyHeadItemMediator>();
        // One card-choice signal for the carousel and all its cards.
        c.injectionBinder().BindSingleton<HeroInfoEnhanceItemSetIndexSignal>();
        c.mediationBinder().Bind<EnhanceScrollView, EnhanceScrollMediator>();
        c.mediationBinder().Bind<MyRavuEnhanceItemView, MyRavuEnhanceItemMediator>();
    });
    // Two separate builders are added for the same scene, so the early return in BuildIslands on a
    // missing prefab doesn't keep the managers from being placed.
    AppScenes::AddSceneContent(AppScenes::kIslands, BuildIslands);
    AppScenes::AddSceneContent(AppScenes::kIslands, PlaceManagers);
    ILobbyScreens::Install(&g_screens);
    // Remembers the current hook only if it isn't already g_start. Take a second Register with no
    // Unregister between: harbour() is then g_start, and without the test g_previousStart would
    // point to g_start itself. The original hook would be lost and Unregister would "restore" the
    // very object it means to remove.
    if (&AppHooks::harbour() != &g_start) g_previousStart = &AppHooks::harbour();
    AppHooks::SetHarbour(&g_start);
}

void HarbourScreens::Unregister() {
    ILobbyScreens::Install(nullptr);
    // Puts the old hook back only while g_start is still the active one; a hook set by someone
    // else after Register stays in place. A repeated Unregister also fails this test, so the null
    // left in g_previousStart isn't passed on.
    if (&AppHooks::harbour() == &g_start) AppHooks::SetHarbour(g_previousStart);
    g_previousStart = nullptr;
}

}  // namespace naval
