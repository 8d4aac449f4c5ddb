/*
 * Builds the dock's list and leads from it to a ship's detail or back to the islands. On
 * registration it clones one entry per row of DockManager's DockBaseConfigs and gives each its row
 * index. A click goes from the entry through DockMediatorFunc to ShowMessage, which opens the
 * detail window and passes the index on. Since only the index travels, existing rows must keep
 * their positions while entries exist.
 */
#include "ui/lobby/DockMediator.h"

#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/DockInfoMediator.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/HarbourWindows.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUIControl.h"

namespace naval {

void DockView::RegisterType() {
    RegisterWindowView<DockView>();
}

// A lookup that fails along the way leaves BackButton or DockItemParent null, and OnRegister
// checks both before use.
void DockView::init() {
    Transform* panel = GetControlObject("Panel") ? GetControlObject("Panel")->transform() : nullptr;
    GameObject* other = GetControlObject("Other", panel);
    BackButton = other ? GetControl<Button>("Back", other->transform()) : nullptr;
    GameObject* scroll = GetControlObject("ScrollRect", panel);
    GameObject* items = scroll ? GetControlObject("DockItems", scroll->transform()) : nullptr;
    DockItemParent = items ? items->transform() : nullptr;
}

void DockItem::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DockItem>("DockItem")
        .Field("Head", &DockItem::Head)
        .Field("Name", &DockItem::Name)
        .Field("ButtonEvent", &DockItem::ButtonEvent);
}

void DockItem::Set(const std::string& spriteName, const std::string& name) {
    DockManager::ChangeImage(Head, spriteName);
    if (Name != nullptr) Name->SetText(name);
}

// The click is hooked up here and not in Set, so a newly cloned entry reacts only once it has
// started.
void DockItem::Start() {
    if (ButtonEvent != nullptr) ButtonEvent->onClick.AddListener([this] { EventOnClick(); });
}

void DockItem::EventOnClick() {
    DockManager* dock = DockManager::Instance();
    if (dock != nullptr && dock->DockMediatorFunc != nullptr) dock->DockMediatorFunc->ShowMessage(EventIndex);
}

void DockItem::OnRemove() {
    if (ButtonEvent != nullptr) ButtonEvent->onClick.RemoveAllListeners();
}

void DockMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

// The rows are read once, here: DockManager::Start must have loaded them by now or the list comes
// up empty, and rows added later get no entry.
void DockMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    DockManager* dock = DockManager::Instance();
    if (dock != nullptr) dock->DockMediatorFunc = this;
    DockItemObj = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Dock/DockItem");
    if (dock != nullptr && DockItemObj != nullptr && view->DockItemParent != nullptr)
        for (std::size_t i = 0; i < dock->DockBaseConfigs.size(); ++i) {
            GameObject* go = Template::Instantiate(DockItemObj, view->DockItemParent);
            DockItem* item = go != nullptr ? go->GetComponent<DockItem>() : nullptr;
            // A clone without a DockItem is passed over, but i still counts it, so the other
            // entries keep opening their own rows.
            if (item == nullptr) continue;
            go->transform()->SetLocalPosition({0, 0, 0});
            go->transform()->SetLocalScale({1, 1, 1});
            item->EventIndex = static_cast<int>(i);
            item->Set(dock->DockBaseConfigs[i].TB_PictureName, dock->DockBaseConfigs[i].TB_Name);
        }
    if (view->BackButton != nullptr) view->BackButton->onClick.AddListener([this] { Back(); });
}

void DockMediator::ShowMessage(int index) {
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr) return;
    // The window is opened before the pointer is read, because DockInfoMediator sets
    // DockInfoMediatorFunc in its OnRegister; read earlier, it could still be null on the first
    // opening.
    windows->OpenWindow<DockInfoView>();
    DockManager* dock = DockManager::Instance();
    if (dock != nullptr && dock->DockInfoMediatorFunc != nullptr) dock->DockInfoMediatorFunc->SetMessage(index);
    Debug::Log("i : " + std::to_string(index));
}

// Without a UIManager nothing happens at all, so the list is not left half closed.
void DockMediator::Back() {
    if (UIManager* windows = UIManager::Instance()) {
        windows->HideWindow<DockView>();
        ModelButtonControl::ToggleCheckIfPresent(true, 0);
        if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) overlays->ChangeUIState(true);
        windows->OpenWindow<MainIslandsView>();
    }
}

}  // namespace naval
