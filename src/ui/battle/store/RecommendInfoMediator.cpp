/*
 * Runs the window of recommended builds: it shows a row of item icons and a text for each build
 * and lets the player choose one by button. OnRegister fills the rows, collects the scheme numbers
 * and schedules Init, which applies the current choice and wires the buttons. SetRecommend then
 * stores the choice in the shared RecommendInfoManager, announces its items by signal and updates
 * the button pictures. One index ties together the button, the row, the text and the position in
 * schemeIds_.
 */
#include "ui/battle/store/RecommendInfoMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/ShopManager.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/CompositeItem.h"
#include "ui/battle/store/RecommendInfoView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

void RecommendInfoMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(setRecommendSignal);
}

void RecommendInfoMediator::OnRegister() {
    if (view == nullptr) return;
    view->init();
    CompositeItemObj = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Shop/CompositeItem");
    if (view->RecommendReturn != nullptr) {
        // The return control may or may not carry a Button, so the click is wired to whichever is
        // there; OnRemove clears both kinds.
        if (auto* b = view->RecommendReturn->GetComponent<Button>())
            b->onClick.AddListener([this] { Close(); });
        else
            UIButtonTrigger::Get(view->RecommendReturn)->onClick = [this](GameObject*) { Close(); };
    }
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    SelfWarole = registry != nullptr ? registry->GetSelf() : nullptr;
    const RecommendInfoManager* builds = RecommendInfoManager::Instance();
    schemeIds_.clear();
    // Keeps the table's order for the current role and level, since SetRecommend looks a scheme up
    // by button position. If the matching rows have schemes 7 and 9, button 1 stands for scheme 9.
    if (builds != nullptr)
        for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem())
            if (row.RS_RoleID == builds->CurrentRoleid && row.RS_LevelID == Constant::WarlevelId)
                schemeIds_.push_back(row.RS_SchemeID);
    const ShopManager* shop = ShopManager::Instance();
    if (builds != nullptr && shop != nullptr) {
        for (const auto& [index, ids] : builds->RecommentItemDic) {
            // The key is used directly as a row number, so a build with no row in the view is left
            // out, text included.
            if (index < 0 || index >= static_cast<int32_t>(view->ScrollItemParent.size())) continue;
            RectTransform* row = view->ScrollItemParent[static_cast<size_t>(index)];
            for (int id : ids) {
                const ItemBase* item = shop->Find(id);
                if (item == nullptr || row == nullptr || CompositeItemObj == nullptr) continue;
                GameObject* go = Template::Instantiate(CompositeItemObj, row->transform(), false);
                if (go == nullptr) continue;
                go->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
                if (auto* icon = go->GetComponent<CompositeItem>()) {
                    // The icons get no click handler here, so the selection mark is switched off
                    // once and stays off.
                    if (icon->Pitch != nullptr) icon->Pitch->SetActive(false);
                    icon->SetItem(item);
                }
            }
            // The contents and the text fields are separate lists with their own lengths, so the
            // index is checked against both.
            if (static_cast<size_t>(index) < builds->RecommentContent.size() &&
                static_cast<size_t>(index) < view->TextList.size() &&
                view->TextList[static_cast<size_t>(index)] != nullptr)
                view->TextList[static_cast<size_t>(index)]->SetText(
                    builds->RecommentContent[static_cast<size_t>(index)]);
        }
    }
    // The name "Init" is what OnRemove uses to cancel this call if the window goes before the
    // delay is over.
    Invoke([this] { Init(); }, kInitDelay, "Init");
}

void RecommendInfoMediator::OnShow() {
    RaiseWindow(view);
}

// Applies the stored choice through SetRecommend, so the signal goes out when the window starts up
// and not just on a click.
void RecommendInfoMediator::Init() {
    if (view == nullptr) return;
    const RecommendInfoManager* builds = RecommendInfoManager::Instance();
    for (size_t i = 0; i < view->Buttons.size(); ++i) {
        if (builds != nullptr && static_cast<int32_t>(i) == builds->CurrentIndex)
            SetRecommend(static_cast<int>(i));
        if (view->Buttons[i] != nullptr)
            UIButtonTrigger::Get(view->Buttons[i]->gameObject(), static_cast<int>(i))->onClick_Index =
                [this](int index) { SetRecommend(index); };
    }
}

// Hides the window but keeps its rows and handlers, which are cleared in OnRemove.
void RecommendInfoMediator::Close() {
    if (view != nullptr) view->gameObject()->SetActive(false);
}

// An index without a build changes neither the stored choice nor the signal, yet the buttons below
// are still redrawn for it.
void RecommendInfoMediator::SetRecommend(int index) {
    RecommendInfoManager* builds = RecommendInfoManager::Instance();
    if (builds != nullptr && index >= 0) {
        auto it = builds->RecommentItemDic.find(index);
        if (it != builds->RecommentItemDic.end()) {
            // The manager outlives this call, so the Init of a window registered later finds the
            // same button chosen.
            builds->CurrentIndex = index;
            // The build on this button is the row at its position: its own scheme number picks it,
            // whatever numbers the table gives the hero's builds.
            if (static_cast<size_t>(index) < schemeIds_.size())
                builds->SetRecommendInScene(schemeIds_[static_cast<size_t>(index)]);
            // Sent after the manager has been updated, so a listener that reads the manager sees
            // the new choice.
            if (setRecommendSignal != nullptr) setRecommendSignal->Dispatch(it->second);
        }
    }
    if (view == nullptr) return;
    // Every button is redrawn, which also resets the one chosen before; a negative index matches
    // none and leaves all of them unselected.
    for (size_t i = 0; i < view->Buttons.size(); ++i) {
        const bool on = static_cast<int>(i) == index;
        StoreSprites::Set(view->Buttons[i], StoreSprites::kStore,
                          on ? "zhuangbeifangan_down" : "zhuangbeifanganbg");
        if (i < view->ImageList.size() && view->ImageList[i] != nullptr) view->ImageList[i]->SetActive(on);
    }
}

void RecommendInfoMediator::OnRemove() {
    // Cancelled first, because a late Init would run on this mediator and wire the button handlers
    // again after they are cleared below.
    CancelInvoke("Init");
    if (view == nullptr) return;
    if (view->RecommendReturn != nullptr) {
        if (auto* b = view->RecommendReturn->GetComponent<Button>()) b->onClick.RemoveAllListeners();
        if (auto* t = view->RecommendReturn->GetComponent<UIButtonTrigger>()) t->onClick = nullptr;
    }
    for (Image* button : view->Buttons)
        if (button != nullptr)
            if (auto* t = button->gameObject()->GetComponent<UIButtonTrigger>()) t->onClick_Index = nullptr;
}

}  // namespace naval
