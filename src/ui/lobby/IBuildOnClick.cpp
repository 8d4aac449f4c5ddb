/*
 * Decides what a tap on a harbour building does. Create turns an event name into a handler object,
 * whose OpenFunc enters the building's function and whose UpgradeBuild answers an upgrade request.
 * The handlers keep no state here; they act on the shared window manager, the building touch
 * control and the overlays, each of which may be absent and is checked before use. Full-screen
 * functions first make sure their screen exists, then cover the islands and raise the coin bar.
 */
#include "ui/lobby/IBuildOnClick.h"

#include "app/windows/MessageManager.h"
#include "app/windows/PlaceholderWindowView.h"
#include "app/windows/UIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "ui/lobby/BuildUpgradeView.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/MatchView.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUIControl.h"

namespace naval {

namespace {

void Message(const std::string& text) {
    if (MessageManager* panel = MessageManager::Instance()) panel->SetMessage(text);
}

// Stops building touches, turns off the overlays and hides the islands window. The tag is passed
// on to the touch control: 1 from the tavern, 2 from the dock. Call it only once the covering
// screen is known to be available, or the player is left with neither.
void CoverIslands(int tag) {
    ModelButtonControl::ToggleCheckIfPresent(false, tag);
    if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) overlays->ChangeUIState(false);
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && windows->IsOpen<MainIslandsView>()) windows->HideWindow<MainIslandsView>();
}

// The function bar draws over the screen that covers the islands: its coin counter shows what
// that screen spends and refunds.
void RaiseCoinBar() {
    UIManager* windows = UIManager::Instance();
    WindowView* bar = windows != nullptr ? windows->GetUIBase("PublicFunc") : nullptr;
    // Last place holds only until another sibling is added or moved behind it, so callers raise
    // the bar after showing their screen.
    if (bar != nullptr) bar->transform()->SetAsLastSibling();
}

// The tavern's window object, when the tavern screen is loaded; its stand-in
// counts as none, since nothing would lead back from it to the islands.
GameObject* Drunkery() {
    UIManager* windows = UIManager::Instance();
    WindowView* view = windows != nullptr ? windows->GetUIBase("Drunkery") : nullptr;
    if (view == nullptr || dynamic_cast<PlaceholderWindowView*>(view) != nullptr) return nullptr;
    return view->gameObject();
}

}  // namespace

ClassRegistry<IBuildOnClick>& IBuildOnClick::Classes() {
    // Filled once, on the first call, by the lambda. Keys are kNamespace plus the class name, and
    // Create builds the same form.
    static ClassRegistry<IBuildOnClick> registry = [] {
        ClassRegistry<IBuildOnClick> r("building click handler");
        r.Register<OnPub>(std::string(kNamespace) + "OnPub");
        r.Register<OnDock>(std::string(kNamespace) + "OnDock");
        r.Register<OnMatch>(std::string(kNamespace) + "OnMatch");
        r.Register<OnBuild>(std::string(kNamespace) + "OnBuild");
        r.Register<OnAdventure>(std::string(kNamespace) + "OnAdventure");
        r.Register<OnRank>(std::string(kNamespace) + "OnRank");
        return r;
    }();
    return registry;
}

// "OnDock" becomes kNamespace + "OnDock" and yields an OnDock object. An unregistered name gives
// nullptr, which the caller must check.
std::unique_ptr<IBuildOnClick> IBuildOnClick::Create(std::string_view clickEvent) {
    const std::string name = kNamespace + std::string(clickEvent);
    if (!Classes().Has(name)) return nullptr;
    return Classes().Create(name);
}

// The tavern window is already loaded, so it is only switched on. If it isn't there, the return
// comes before CoverIslands and the islands stay usable.
void OnPub::OpenFunc() {
    GameObject* tavern = Drunkery();
    if (tavern == nullptr) return;
    tavern->SetActive(true);
    CoverIslands(1);
    RaiseCoinBar();
}

void OnPub::UpgradeBuild() {
    Debug::Log("升级酒馆建筑");
    UIManager* windows = UIManager::Instance();
    if (windows != nullptr && !windows->IsOpen<BuildUpgradeView>()) windows->OpenWindow<BuildUpgradeView>();
}

void OnDock::OpenFunc() {
    // Without the dock screen the islands must stay usable.
    if (WindowClass::Find("DockView") == nullptr) {
        Message("船坞功能暂未开放");
        return;
    }
    CoverIslands(2);
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow("DockView");
    RaiseCoinBar();
}

void OnDock::UpgradeBuild() {
    Message("船坞功能暂未开放");
    Debug::Log("升级船坞建筑");
}

// Opens over the islands without covering them. An active tavern doesn't prevent this; it is only
// logged.
void OnMatch::OpenFunc() {
    Debug::Log("打开对战界面");
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<MatchView>();
    GameObject* tavern = Drunkery();
    if (tavern != nullptr && tavern->activeSelf())
        Debug::Log("Open the Match panel when the drunkery opened!");
}

void OnMatch::UpgradeBuild() {
    Debug::Log("对战建筑无法升级");
}

// Opens no window: it switches the touch control to upgrade mode.
void OnBuild::OpenFunc() {
    Debug::Log("切换到建筑升级模式");
    if (ModelButtonControl* control = ModelButtonControl::Instance()) control->ToggleMode(BuildMode::Upgrade);
}

void OnBuild::UpgradeBuild() {
    Debug::Log("建造坊无法升级");
}

void OnAdventure::OpenFunc() {
    Message("冒险功能暂未开放");
    Debug::Log("冒险功能暂未开放");
}

void OnAdventure::UpgradeBuild() {
    Message("冒险功能暂未开放");
    Debug::Log("升级灯塔建筑");
}

void OnRank::OpenFunc() {
    Message("排行榜功能暂未开放");
    Debug::Log("排行榜功能暂未开放");
}

// Only logs; the player gets no message, unlike in OpenFunc.
void OnRank::UpgradeBuild() {
    Debug::Log("排行榜建筑无法升级");
}

}  // namespace naval
