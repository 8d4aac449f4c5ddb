/*
 * Runs the battle store window: item lists become a three-column grid, and the selected item
 * drives the detail panel, the side button, the composition tree and the recipe lines. Purchases
 * and sales leave as requests through InputManager, and the bag's events later bring slots and
 * grid up to date. A grid item and a bag slot are not selected together, so SelectItem and
 * SelectCurrentBagItem clear each other. OnRegister finds the controls before it binds or fills
 * them, and OnRemove releases the role, unit and signal handlers.
 */
#include "ui/battle/store/StoreMediator.h"

// Index:
//   [Entry]       the store button's gate and the one-tap purchase of other windows
//   [Life cycle]  registration and removal
//   [Grid]        tabs, the recommended list, building and refilling the grid
//   [Selection]   grid cells, bag slots, the detail panel
//   [Actions]     buying, selling, gold, reservation, bag changes, the side panel, closing
//   [Skills]      the ship-skill rows and panel
//   [Lines]       recipe lines between grid cells

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/DeveloperMode.h"
#include "app/IRoomInformation.h"
#include "app/windows/ResourceInstanceProvider.h"
#include "app/windows/ShowMessageManager.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/economy/ShopManager.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "foundation/DataUtil.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/GlobalConfigTableItem.h"
#include "foundation/tables/RecommendedSchemeTableItme.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/SkillStage.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/CompositeRectMediator.h"
#include "ui/battle/store/CompositeRectView.h"
#include "ui/battle/store/LineItemMove.h"
#include "ui/battle/store/RecommendInfoView.h"
#include "ui/battle/store/ShopItemBGMove.h"
#include "ui/battle/store/StoreItemMediator.h"
#include "ui/battle/store/StoreItemView.h"
#include "ui/battle/store/StoreSkillInfoItemView.h"
#include "ui/battle/store/StoreSprites.h"
#include "ui/battle/store/StoreView.h"
#include "ui/battle/store/VerticalScrollRect.h"

namespace naval {

namespace {

// The tree is shown and put away by its y alone, while its objects stay active. SetCompositeState
// compares y with kTreeHidden exactly, which works because MoveTree writes that same constant.
constexpr float kTreeShown = 84.0f;
constexpr float kTreeHidden = 3000.0f;
constexpr float kRowBackgroundX = 300.0f;

// Null is ignored, and SetActive is called only on a change, so panels can be refreshed repeatedly
// without switching objects that are already right.
void Show(GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
void Show(C* c, bool on) {
    if (c != nullptr) Show(c->gameObject(), on);
}
// Succeeds only when the whole text is one number: "12" passes, while "12a", " 12" and an empty
// text fail. On a failure such as "12a" out may already hold 12, so callers must look at the
// result first.
bool ParseInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}
bool Shown(const GameObject* go) {
    return go != nullptr && go->activeSelf();
}
void SetText(Text* t, const std::string& s) {
    if (t != nullptr) t->SetText(s);
}
// A negative layer number means the name is not defined, and the plain UI layer is taken instead.
int HudLayer() {
    const int l = Layers::NameToLayer("3DUI");
    return l >= 0 ? l : Layers::NameToLayer("UI");
}
// A missing role or bag counts as holding nothing, so the grid can be filled before either exists.
bool BagHolds(const WarRole* role, int32_t itemId) {
    const ItemManagerForWarRole* bag = role != nullptr ? role->ItemManager.get() : nullptr;
    return bag != nullptr && bag->Count(itemId) > 0;
}
WarRole* Self() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    return registry != nullptr ? registry->GetSelf() : nullptr;
}
int32_t OwnPlayerId() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr ? room->MyPlayerId() : 0;
}
}  // namespace

// Moves the view last among its siblings and then its parent last among the parent's siblings.
// Raising only the view would leave it under windows that hang below a later parent.
void RaiseWindow(Component* view) {
    if (view == nullptr) return;
    Transform* t = view->transform();
    t->SetAsLastSibling();
    if (t->parent() != nullptr) t->parent()->SetAsLastSibling();
}

namespace {

void Refuse(const char* text, const WarRole* self) {
    Debug::Log(text);
    if (ShowMessageManager* messages = ShowMessageManager::Instance())
        messages->ShowMessage(text, self != nullptr ? self->GetRoleIndex() : -1, true);
}
// Position 0 has its own label for units that are not heroes. ShowItemMessage passes -1 when the
// hero has no table row, which ends in the default label.
const char* RoleClass(int position) {
    switch (position) {
        case 0:
            return "非英雄单位无职业";
        case 1:
            return "重装";
        case 2:
            return "强击";
        case 3:
            return "主力";
        case 4:
            return "游击";
        case 5:
            return "辅助";
        default:
            return "配置表没有配";
    }
}

}  // namespace

// ---- [Entry] --------------------------------------------------------------------------------------

bool StoreMediator::OutOfCombat(const WarRole* self) {
    const Unit* unit = self != nullptr ? self->GetUnit() : nullptr;
    if (unit == nullptr) return false;
    // The region test is reached only for a unit in the Battle state, where passing it still
    // allows shopping. A role without a unit was already answered with false, so the store stays
    // shut for it.
    return unit->State() != UnitState::Battle || WarAPI::BWarRoleInRegion(self, self->GetOwn());
}

bool StoreMediator::OpenFromGoldButton() {
    WarRole* self = Self();
    if (self == nullptr) return false;
    if (!OutOfCombat(self)) {
        Refuse(kInCombat, self);
        return false;
    }
    UIManager* windows = UIManager::Instance();
    // A role without a bag manager is not held back; with one, bCanShowShop decides. The method
    // reports true only if a window came back.
    const bool allowed = self->ItemManager == nullptr || self->ItemManager->bCanShowShop;
    return windows != nullptr && windows->OpenWindowOrNot<StoreView>(allowed) != nullptr;
}

// True means the request was handed to the input manager, not that the item was bought. Ships and
// other items travel under different request kinds. Neither the price nor the one-per-hero rule is
// checked here; BuyItem checks the latter for the window itself.
bool StoreMediator::QueuePurchase(int32_t itemId) {
    const ShopManager* shop = ShopManager::Instance();
    const ItemBase* item = shop != nullptr ? shop->Find(itemId) : nullptr;
    InputManager* input = InputManager::Instance();
    if (item == nullptr || input == nullptr) return false;
    const HandleEnum kind = item->ItemType == ItemType_Enum::Ship ? HandleEnum::BuyShip : HandleEnum::BuyItem;
    input->SetOtherParam(static_cast<int32_t>(kind), itemId, OwnPlayerId());
    return true;
}

int32_t StoreMediator::MyPlayerId() const {
    return OwnPlayerId();
}

void StoreMediator::SendSpecial(int kind, int32_t param) const {
    if (InputManager* input = InputManager::Instance()) input->SetOtherParam(kind, param, MyPlayerId());
}

const ItemBase* StoreMediator::FindItem(int32_t id) const {
    const ShopManager* shop = ShopManager::Instance();
    return shop != nullptr ? shop->Find(id) : nullptr;
}

// ---- [Life cycle] ---------------------------------------------------------------------------------

void StoreMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(setRecommendSignal)(pSetCancelYuGouSignal)(roleInitSignal);
}

void StoreMediator::OnRegister() {
    // The first registered store keeps Instance, and OnRemove clears it only if it is this one, so
    // a second store cannot take it away from the first.
    if (Instance == nullptr) Instance = this;
    if (view == nullptr) return;
    view->init();
    // Line segments are pooled because a selection may hand back the old ones and ask for new ones
    // each time.
    StoreItemLinePool =
        std::make_unique<Pool<LineItemMove>>(std::make_unique<ResourceInstanceProvider<LineItemMove>>(
            "UI/Prefab/Shop/StoreItemLineObj", HudLayer()));
    StoreItemObj = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/StoreItem");
    if (StoreItemObj == nullptr) Debug::LogError("找不到资源UI/Prefab/StoreItem");
    // The own role has to be known before the two binds below, and the bag slots and owned marks
    // filled later read it as well.
    SelfWarole = Self();
    BindRole();
    BindUnit();
    BindButtons();
    if (setRecommendSignal != nullptr)
        recommendListener_ =
            setRecommendSignal->AddListener([this](std::vector<int> ids) { SetRecommendItemList(ids); });
    if (pSetCancelYuGouSignal != nullptr)
        cancelListener_ = pSetCancelYuGouSignal->AddListener([this](int id) { SetCancelYuGouSignal(id); });
    // A change of ship gives the hero a new unit; combat on it closes the store as well.
    if (roleInitSignal != nullptr) roleInitListener_ = roleInitSignal->AddListener([this] { BindUnit(); });

    std::vector<const ItemBase*> all;
    if (const ShopManager* shop = ShopManager::Instance())
        for (const auto& item : shop->AllShopItem()) all.push_back(item.get());
    // These four lists are built once, and the tabs only switch between them. The recommended list
    // is the one that changes while the store lives, through SetRecommendItemList.
    ShipConfigList = Category(all, ItemType_Enum::Ship);
    WeaponConfigList = Category(all, ItemType_Enum::Weapon);
    EquipConfigList = Category(all, ItemType_Enum::Equip);
    SailConfigList = Category(all, ItemType_Enum::Sail);

    Show(view->SkillInfoObj, false);
    if (view->CompositeMediator != nullptr) {
        Composite = view->CompositeMediator->gameObject()->AddComponent<CompositeRectMediator>();
        Composite->Init(view->CompositeMediator);
        Composite->Store = this;
    }
    MoveTree(kTreeHidden);
    SkillInfoMediators.clear();
    for (StoreSkillInfoItemView* entry : view->SkillInfoItem) {
        StoreSkillInfoItemMediator* m = nullptr;
        if (entry != nullptr) {
            m = entry->gameObject()->AddComponent<StoreSkillInfoItemMediator>();
            m->Init(entry);
        }
        // A missing entry still gets a null place, so that position i here stays the same row as
        // position i in the view's skill lists.
        SkillInfoMediators.push_back(m);
    }
    SetEquipBtnList(nullptr);
    ShowItemMessage(nullptr, 0);
    SetCompositeButton(CompositeButtonState::None);
    // Position 5 is the More tab, for which TabList has no items.
    if (view->LeftBtnList.size() > 5) Show(view->LeftBtnList[5], false);

    // The hero the room gave the own player (the ship it started on).
    const RecommendInfoManager* builds = RecommendInfoManager::Instance();
    const int32_t heroId = builds != nullptr && builds->CurrentRoleid > 0 ? builds->CurrentRoleid
                           : SelfWarole != nullptr                        ? SelfWarole->GetRoleId()
                                                                          : 0;
    // The first row for this hero and war level is used and the search stops there. Entries of the
    // list that are not whole numbers are left out. A later setRecommendSignal replaces the items
    // set here.
    for (const RecommendedSchemeTableItme& row : RecommendedSchemeTableMgr::Instance().GetAllItem()) {
        if (row.RS_RoleID != heroId || row.RS_LevelID != Constant::WarlevelId) continue;
        std::vector<std::string> parts;
        DataUtil::SetArray(row.RS_ComposeList, parts);
        std::vector<int> ids;
        for (const std::string& p : parts) {
            int v = 0;
            if (ParseInt(p, v)) ids.push_back(v);
        }
        SetRecommendItemList(ids);
        break;
    }
    SetItemMessageState(0);
    SetLeftButtonImage(0);
}

void StoreMediator::OnShow() {
    RaiseWindow(view);
}

void StoreMediator::BindRole() {
    // Bind removes what an earlier call added, so binding again does not double the handlers. Each
    // bag event gets two: one redraws the slots and clears the selection, the other refreshes the
    // grid's owned marks. A ship change passes null because it concerns no single item, so no
    // reservation is looked at.
    roleLinks_.Bind(SelfWarole);
    if (SelfWarole == nullptr) return;
    if (ItemManagerForWarRole* bag = SelfWarole->ItemManager.get()) {
        roleLinks_.Add(bag->AddItemEvent, [this](ItemBase& item) { SetEquipBtnList(&item); });
        roleLinks_.Add(bag->RemoveItemEvent, [this](ItemBase& item) { SetEquipBtnList(&item); });
        roleLinks_.Add(bag->AddItemEvent, [this](ItemBase&) { UpdateUIState(); });
        roleLinks_.Add(bag->RemoveItemEvent, [this](ItemBase&) { UpdateUIState(); });
    }
    roleLinks_.Add(SelfWarole->ChangeShipEvent, [this] { SetEquipBtnList(nullptr); });
}

void StoreMediator::BindUnit() {
    WarRole* self = SelfWarole != nullptr ? SelfWarole : Self();
    Unit* unit = self != nullptr ? self->GetUnit() : nullptr;
    // The signal can come again while the unit is unchanged; leaving early keeps the present
    // handler. For a new unit, Bind first drops the handler of the old one, and for no unit at all
    // it leaves nothing bound.
    if (unit != nullptr && unitLinks_.Alive() && unitLinks_.unit() == unit) return;
    unitLinks_.Bind(self, unit);
    if (unit != nullptr) unitLinks_.Add(unit->EnterBattle, [this] { ReturnButtonEvent(); });
}

void StoreMediator::BindButtons() {
    // A control with a Button component gets a listener on it, and one without gets a
    // UIButtonTrigger, so the calls below need not know which kind the prefab uses.
    const auto click = [](GameObject* go, std::function<void()> fn) {
        if (go == nullptr) return;
        if (auto* b = go->GetComponent<Button>())
            b->onClick.AddListener(std::move(fn));
        else
            UIButtonTrigger::Get(go)->onClick = [fn = std::move(fn)](GameObject*) { fn(); };
    };
    click(view->ReturnButton, [this] { ReturnButtonEvent(); });
    click(view->BuyButton, [this] { BuyItem(); });
    click(view->ItemBuyButton, [this] { BuyItem(); });
    click(view->SellButton, [this] { SellItem(); });
    click(view->SellButton_Equip, [this] { SellItem(); });
    click(view->CompositeButton, [this] { CompositeButtonOnClickEvent(); });
    click(view->EquipmentCaseButton, [] {
        if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<RecommendInfoView>();
    });
    click(view->YuYueButton, [this] { YuYueButtonEvent(); });
    click(view->QuXiaoYuYueButton, [this] { QuXiaoYuYueButtonEvent(); });
    if (view->GoldText != nullptr)
        UIButtonTrigger::Get(view->GoldText->gameObject())->onClick = [this](GameObject*) { AddCoin(); };
    // The trigger is given the button's position and hands it back on a click, so every tab button
    // shares the same handler code. The bag slots below work likewise, their position being the
    // slot number in the bag.
    for (size_t i = 0; i < view->LeftBtnList.size(); ++i)
        if (view->LeftBtnList[i] != nullptr)
            UIButtonTrigger::Get(view->LeftBtnList[i], static_cast<int>(i))->onClick_Index = [this](int tab) {
                LeftButtonEvent(tab);
            };
    for (size_t i = 0; i < view->EquipBtnList.size(); ++i)
        if (view->EquipBtnList[i] != nullptr)
            UIButtonTrigger::Get(view->EquipBtnList[i], static_cast<int>(i))->onClick_Index =
                [this](int slot) { SelectCurrentBagItem(slot, 0); };
}

void StoreMediator::ClearButtons() {
    if (view == nullptr) return;
    for (GameObject* go :
         {view->ReturnButton, view->BuyButton, view->ItemBuyButton, view->SellButton, view->SellButton_Equip,
          view->CompositeButton, view->EquipmentCaseButton, view->YuYueButton, view->QuXiaoYuYueButton})
        if (go != nullptr)
            if (auto* b = go->GetComponent<Button>()) b->onClick.RemoveAllListeners();
    if (view->GoldText != nullptr)
        if (auto* t = view->GoldText->gameObject()->GetComponent<UIButtonTrigger>()) t->onClick = nullptr;
    for (auto* list : {&view->LeftBtnList, &view->EquipBtnList})
        for (GameObject* go : *list)
            if (go != nullptr)
                if (auto* t = go->GetComponent<UIButtonTrigger>()) t->onClick_Index = nullptr;
}

void StoreMediator::OnRemove() {
    if (Instance == this) Instance = nullptr;
    // The handlers capture this, so they come off the unit, the role and the signals before the
    // cells and lists are taken apart.
    unitLinks_.Release();
    roleLinks_.Release();
    ClearButtons();
    if (setRecommendSignal != nullptr) setRecommendSignal->RemoveListener(recommendListener_);
    if (pSetCancelYuGouSignal != nullptr) pSetCancelYuGouSignal->RemoveListener(cancelListener_);
    if (roleInitSignal != nullptr) roleInitSignal->RemoveListener(roleInitListener_);
    recommendListener_ = cancelListener_ = roleInitListener_ = 0;
    // AllStoreItems holds every cell ever made, also those hidden at the moment; WorkStoreItems
    // would miss the hidden ones.
    for (StoreItemView* cell : AllStoreItems)
        if (cell != nullptr) Object::Destroy(cell->gameObject());
    AllStoreItems.clear();
    WorkStoreItems.clear();
    StoreItemMediatorItems.clear();
    // The segments hang under the grid and go with the window.
    if (StoreItemLinePool) StoreItemLinePool->Clean();
    StoreItemLineList.clear();
    kuangkuangkuangList.clear();
    // Waiting close handlers are dropped without being run; only ReturnButtonEvent runs them.
    CloseEvt.clear();
}

// ---- [Grid] ---------------------------------------------------------------------------------------

std::vector<const ItemBase*> StoreMediator::Category(const std::vector<const ItemBase*>& all,
                                                     ItemType_Enum type) {
    std::vector<const ItemBase*> out;
    // Table order is kept, and price -1 leaves an item out. The result holds plain pointers to the
    // shop's items, so the lists are good only as long as ShopManager keeps those items.
    for (const ItemBase* item : all)
        if (item != nullptr && item->ItemType == type && item->Price.ToInt() != -1) out.push_back(item);
    return out;
}

int StoreMediator::CellCount(size_t n1, size_t n2, size_t n3) {
    // Cells run row by row, one column per item level, and the longest column gives the number of
    // rows. The last row stops at the rightmost column that reaches it, which is why the third is
    // tested first: sizes 3,1,0 need 3 * 3 - 2 = 7 cells, and sizes 0,2,1 need 3 * 2 - 1 = 5.
    const size_t n = std::max({n1, n2, n3});
    if (n == 0) return 0;
    if (n3 == n) return static_cast<int>(3 * n);
    if (n2 == n) return static_cast<int>(3 * n - 1);
    return static_cast<int>(3 * n - 2);
}

const std::vector<const ItemBase*>* StoreMediator::TabList(ShopUIState tab) const {
    switch (tab) {
        case ShopUIState::Recommend:
            return &RecommendItemList;
        case ShopUIState::Boat:
            return &ShipConfigList;
        case ShopUIState::Weapon:
            return &WeaponConfigList;
        case ShopUIState::Durable:
            return &EquipConfigList;
        case ShopUIState::Moving:
            return &SailConfigList;
        case ShopUIState::More:
            return nullptr;
    }
    return nullptr;
}

void StoreMediator::SetUIState(ShopUIState tab) {
    // Equip or Ship in NoteCompositeState can mean that the tree or the skill panel is open over
    // the grid, so it is closed first. This comes before the test for the same tab, so pressing
    // the current tab also closes the panel.
    if (NoteCompositeState != CompositeButtonState::None && NoteCompositeState != CompositeButtonState::Back)
        SetCompositeState(CompositeButtonState::Back);
    if (tab == UIState) return;
    SetCompositeButton(CompositeButtonState::None);
    NoteCompositeState = CompositeButtonState::None;
    UIState = tab;
    SetLeftButtonImage(static_cast<int>(tab));
    // The lines belong to cells of the old tab, so they go back to the pool before those cells are
    // refilled.
    ReturnLines();
    if (const auto* list = TabList(tab)) InitilItem(*list, 0);
}

void StoreMediator::SetLeftButtonImage(int tab) {
    if (view == nullptr) return;
    // The image and both text lists are indexed by the button's position and must be at least as
    // long as the button list. The chosen tab shows one caption text, the others the second.
    for (size_t i = 0; i < view->LeftBtnList.size(); ++i) {
        const bool on = static_cast<int>(i) == tab;
        StoreSprites::Set(view->LeftImageList[i], StoreSprites::kStore,
                          on ? "shangpinfenlei_down" : "shangpinfenlei");
        Show(view->LeftTextList[i], on);
        Show(view->LeftText1List[i], !on);
    }
}

void StoreMediator::SetRecommendItemList(const std::vector<int>& ids) {
    RecommendItemList.clear();
    const auto add = [this](const ItemBase* item) {
        if (std::find(RecommendItemList.begin(), RecommendItemList.end(), item) == RecommendItemList.end())
            RecommendItemList.push_back(item);
    };
    // Each build item is preceded by its parts, and each part by its own parts. Ids the shop does
    // not know are skipped. An item used twice keeps its first place: if A needs B and C, and both
    // need D, the list is D, B, C, A.
    for (int id : ids) {
        const ItemBase* item = FindItem(id);
        if (item == nullptr) continue;
        for (int p : item->PartEquip) {
            const ItemBase* part = FindItem(p);
            if (part == nullptr) continue;
            for (int q : part->PartEquip)
                if (const ItemBase* sub = FindItem(q)) add(sub);
            add(part);
        }
        add(item);
    }
    // On another tab only the list changes; the grid picks it up when the recommended tab is
    // opened.
    if (UIState == ShopUIState::Recommend) InitilItem(RecommendItemList, 0);
}

StoreItemView* StoreMediator::GetStoreItemView() {
    StoreItemView* cell = nullptr;
    // Cells are reused in the order they were made, and the number in use is the index of the next
    // free one. With 9 made and 4 in use the fifth is shown again; with all 9 in use a tenth is
    // created.
    if (WorkStoreItems.size() >= AllStoreItems.size()) {
        UIManager* windows = UIManager::Instance();
        if (windows == nullptr || StoreItemObj == nullptr || view->StoreItemParent == nullptr) return nullptr;
        GameObject* go = windows->GetInstance(StoreItemObj, view->StoreItemParent->transform(), {});
        cell = go != nullptr ? go->GetComponent<StoreItemView>() : nullptr;
        if (cell == nullptr) return nullptr;
        AllStoreItems.push_back(cell);
        go->SetName("StoreItemView_" + std::to_string(AllStoreItems.size()));
        // The mediator is added only when the cell is created, so a reused cell keeps its single
        // press listener.
        go->AddComponent<StoreItemMediator>()->Init(cell, this);
    } else {
        cell = AllStoreItems[WorkStoreItems.size()];
        Show(cell->gameObject(), true);
    }
    WorkStoreItems.push_back(cell);
    return cell;
}

// With update 0 the grid is rebuilt from items and the selection is cleared. With any other value
// items is not read: the level lists, the cell count and the cells of the last rebuild are kept,
// and only what the cells show is written again.
void StoreMediator::InitilItem(const std::vector<const ItemBase*>& items, int update) {
    if (view == nullptr) return;
    if (update == 0) {
        for (StoreItemView* cell : WorkStoreItems) Show(cell->gameObject(), false);
        WorkStoreItems.clear();
        StoreItemMediatorItems.clear();
        listlength = 0;
        LevelItems1.clear();
        LevelItems2.clear();
        LevelItems3.clear();
        for (const ItemBase* item : items) {
            if (item == nullptr) continue;
            // The level picks the column, so an item with a level outside 1 to 3 does not appear
            // in the grid.
            if (item->ItemLevel == 1) LevelItems1.push_back(item);
            if (item->ItemLevel == 2) LevelItems2.push_back(item);
            if (item->ItemLevel == 3) LevelItems3.push_back(item);
        }
        const size_t rows = std::max({LevelItems1.size(), LevelItems2.size(), LevelItems3.size()});
        listlength = CellCount(LevelItems1.size(), LevelItems2.size(), LevelItems3.size());
        // Detached first, so the followers collected below are only the new ones.
        for (ShopItemBGMove* bg : kuangkuangkuangList) {
            bg->transform()->SetParent(nullptr, false);
            Object::Destroy(bg->gameObject());
        }
        kuangkuangkuangList.clear();
        Debug::Log("listlength : " + std::to_string(listlength));
        Debug::Log("levelMax : " + std::to_string(rows));
        // One background is made per row, so their number follows the longest column.
        for (size_t i = 0;
             i < rows && view->kuangkuangkuang != nullptr && view->StoreItemParentParent != nullptr; ++i) {
            GameObject* go =
                Template::Instantiate(view->kuangkuangkuang, view->StoreItemParentParent->transform(), false);
            if (go == nullptr) continue;
            go->SetName("kuangkuang_" + std::to_string(i));
            go->transform()->SetLocalScale(Vector3::one());
            // First among the siblings, the background lies behind the cells and lines under the
            // same parent.
            go->transform()->SetAsFirstSibling();
            ShopItemBGMove* bg = go->GetComponent<ShopItemBGMove>();
            if (bg == nullptr) bg = go->AddComponent<ShopItemBGMove>();
            bg->PosX = kRowBackgroundX;
            kuangkuangkuangList.push_back(bg);
        }
    }
    const std::vector<const ItemBase*>* levels[3] = {&LevelItems1, &LevelItems2, &LevelItems3};
    size_t cursor[3] = {0, 0, 0};
    const ShopManager* shop = ShopManager::Instance();
    // Cell k belongs to column k % 3, and each column has its own cursor, so short columns run out
    // while longer ones go on. With sizes 2,3,3 cell 6 is the third of column 0, finds only two
    // items there and is blanked.
    for (int k = 0; k < listlength; ++k) {
        const int column = k % 3;
        StoreItemMediator* cell = nullptr;
        if (update == 0) {
            StoreItemView* v = GetStoreItemView();
            cell = v != nullptr ? v->gameObject()->GetComponent<StoreItemMediator>() : nullptr;
        } else if (k < static_cast<int>(StoreItemMediatorItems.size())) {
            cell = StoreItemMediatorItems[static_cast<size_t>(k)];
        }
        if (cell == nullptr) continue;
        const auto& level = *levels[column];
        if (cursor[column] < level.size()) {
            const ItemBase* item = level[cursor[column]++];
            cell->SetItem(this, item->ItemID, item->ItemType, std::string(item->IconName),
                          std::string(item->ItemName), item->Price.ToInt(), StoreItemLineState::None, false);
            cell->SetOther(BagHolds(SelfWarole, item->ItemID), shop != nullptr && shop->HasOnlyOneItem(item),
                           item->ShopInventory > 0, item->ShopInventory);
        } else {
            // The blank cell stays in the grid to hold its place, as the layout would otherwise
            // move later items into the wrong column. The id -1 keeps CellOf and SelectItem from
            // matching it.
            cell->OnHide();
            cell->ItemID = -1;
        }
        if (update == 0) StoreItemMediatorItems.push_back(cell);
    }
    // The backgrounds copy cell positions right below, so the layout has to place the cells now
    // and not at its next regular pass.
    if (view->StoreItemParent != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(view->StoreItemParent);
    for (size_t i = 0; i < kuangkuangkuangList.size(); ++i) {
        // Background i follows the first cell of row i, which is cell 3 * i. The test below ends
        // the loop if fewer cells could be made than planned.
        const size_t first = 3 * i;
        if (first >= StoreItemMediatorItems.size()) break;
        kuangkuangkuangList[i]->target = StoreItemMediatorItems[first]->transform();
        kuangkuangkuangList[i]->Adjust();
    }
    if (update == 0) {
        // Reset 1 forces the pass even though -1 may already be selected, because reused cells can
        // still carry the selection frame from their last item.
        SelectItem(-1, 1, false);
        ShowItemMessage(nullptr, 0);
    }
    if (VerticalScrollRect* scroll = view->VerticalScrollRectClass) {
        // A new grid is aligned at once, so the first frame that shows it shows its top row whole.
        if (update == 0) {
            scroll->AdjustGridPadding();
            scroll->AdjustGridPosition();
        }
        scroll->SetShopItemBGMoveList();
    }
}

// Refreshes the contents of the cells on the current tab without rebuilding them; the bag's events
// use it to bring the owned and barred marks up to date.
void StoreMediator::UpdateUIState() {
    if (const auto* list = TabList(UIState)) InitilItem(*list, 1);
}

// ---- [Selection] ----------------------------------------------------------------------------------

StoreItemMediator* StoreMediator::CellOf(int32_t itemId) const {
    // The search covers only cells of the tab on show, so an item of another tab gives null. The
    // id -1 is refused because blank cells carry it.
    for (StoreItemMediator* cell : StoreItemMediatorItems)
        if (cell != nullptr && cell->ItemID == itemId && itemId != -1) return cell;
    return nullptr;
}

// Selects the cell showing itemid, or with -1 clears the grid's selection. Reset 1 runs the whole
// pass even for the id already selected. CanBuy is stored before the early return, so a second
// press on the same cell still brings its barred state up to date.
void StoreMediator::SelectItem(int32_t itemid, int reset, bool barred) {
    CanBuy = !barred;
    if (itemid == CurrentSelectItemId && reset != 1) return;
    CurrentSelectItemId = itemid;
    // Choosing a cell gives up the bag slot. A plain call with -1 leaves the slot alone, since
    // SelectCurrentBagItem makes that very call while it changes slots.
    if (itemid != -1 || reset == 1) SelectCurrentBagItem(-1, reset);
    for (StoreItemMediator* cell : StoreItemMediatorItems) cell->SetLineState(StoreItemLineState::None);
    // Recipe lines belong to a selected cell: with none (a bag change, a bag slot) they go too.
    if (itemid == -1) ReturnLines();
    for (StoreItemMediator* cell : StoreItemMediatorItems) {
        const bool match = cell->ItemID == itemid && itemid != -1;
        cell->Selected(match);
        if (!match) continue;
        const ItemBase* item = FindItem(itemid);
        // The panel compares CurrentSelectItemId with the reserved item to choose its button, so
        // the id has to be stored before this call.
        ShowItemMessage(item, 0);
        if (Composite != nullptr) Composite->SetCurrentSelectItem(item);
        SetCompositeButtonState(item);
        // The recommended and ship tabs select without drawing recipe lines.
        if (UIState != ShopUIState::Recommend && UIState != ShopUIState::Boat) {
            ShowLine(cell);
            if (view->VerticalScrollRectClass != nullptr) view->VerticalScrollRectClass->SetLineMoveList();
        }
    }
}

// Selects a bag slot, or with -1 gives the current one up. The -1 path returns before SelectItem
// is called, so the two methods cannot call each other endlessly.
void StoreMediator::SelectCurrentBagItem(int index, int reset) {
    if (index == CurrentBagItemIndex && reset != 1) return;
    // The old slot gets its plain frame back while its index is still known.
    if (CurrentBagItemIndex >= 0 && CurrentBagItemIndex < static_cast<int>(view->EquipBtnList.size()) &&
        view->EquipBtnList[static_cast<size_t>(CurrentBagItemIndex)] != nullptr)
        StoreSprites::Set(view->EquipBtnList[static_cast<size_t>(CurrentBagItemIndex)]->GetComponent<Image>(),
                          StoreSprites::kStore, "zbwupinkuang");
    if (index == -1) {
        CurrentBagItemIndex = -1;
        return;
    }
    // The grid selection is cleared before the new slot is stored and its item shown, because that
    // clearing also hides marks and lines of the grid.
    SelectItem(-1, 0, false);
    CurrentBagItemIndex = index;
    Debug::Log("选中了第" + std::to_string(index) + "个背包");
    if (index >= 0 && index < static_cast<int>(view->EquipBtnList.size()) &&
        view->EquipBtnList[static_cast<size_t>(index)] != nullptr)
        StoreSprites::Set(view->EquipBtnList[static_cast<size_t>(index)]->GetComponent<Image>(),
                          StoreSprites::kStore, "zbwupinkuang_down");
    const ItemManagerForWarRole* bag = SelfWarole != nullptr ? SelfWarole->ItemManager.get() : nullptr;
    const ItemBase* item = bag != nullptr ? bag->Slot(index) : nullptr;
    ShowItemMessage(item, 1);
    if (Composite != nullptr) Composite->SetCurrentSelectItem(item);
    // An open tree or skill panel is closed before the button is set for the slot's item. A noted
    // Back means the panel was closed by the last step, so there is nothing to close.
    if (NoteCompositeState != CompositeButtonState::Back) SetCompositeState(CompositeButtonState::Back);
    SetCompositeButtonState(item);
}

// With have 1 the item is one from the bag and the panel offers a sale; otherwise it offers a
// purchase at the shop's price for this player. A null item hides both panels.
void StoreMediator::ShowItemMessage(const ItemBase* item, int have) {
    if (view == nullptr) return;
    // BuyItem reads this id, so a bag item is stored as -1 and cannot be taken for the item to
    // buy.
    shownItemId_ = item != nullptr && have != 1 ? item->ItemID : -1;
    if (item == nullptr) {
        Show(view->ItemMessage, false);
        Show(view->EquipMessage, false);
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    int price = 0;
    if (have == 1) {
        const auto* row = GlobalConfigTableManager::Instance().GetGlobalConfigItem(GlobalEnum::SellDiscount);
        const FInt discount = row != nullptr ? row->ConfigValue : FInt::Zero;
        // The discount is a percentage: a price of 300 at 50 sells for 150. Without the table row
        // it is zero, and the shown price is 0.
        price = (item->Price * discount / FInt(100)).ToInt();
    } else if (shop != nullptr) {
        price = item->ItemType == ItemType_Enum::Ship
                    ? shop->GetShipPrice(item->ItemID, MyPlayerId()).ToInt()
                    : shop->GetEquipPrice(item->ItemID, MyPlayerId()).ToInt();
    }
    // Ships have a panel of their own with class and skills. This branch returns early, so the
    // reservation buttons are set only for the other item types.
    if (item->ItemType == ItemType_Enum::Ship) {
        Show(view->ItemBuyButton, have != 1);
        Show(view->SellButton, have == 1);
        Show(view->ItemMessage, true);
        SetText(view->GoldeNUmeber, std::to_string(price));
        SetText(view->BoatNameText, std::string(item->ItemName));
        SetText(view->BoatMessageText, std::string(item->Content));
        Show(view->EquipMessage, false);
        const UnitBase* hero = UnitBaseManager::Instance().GetItem(item->RoleID);
        SetText(view->BoatLocationTextOne, RoleClass(hero != nullptr ? hero->Position : -1));
        SetShipSkillUI(item->RoleID);
        return;
    }
    Show(view->BuyButton, have != 1);
    Show(view->SellButton_Equip, have == 1);
    SetText(view->EquipNameText, std::string(item->ItemName));
    SetText(view->EquipMessageTextEq, std::string(item->Content));
    if (view->BuyGoldTran != nullptr) {
        const Vector3 at = StorePlace::Local(view->BuyGoldTran->transform());
        // The price moves down to -230 for a sale and back to -135 for a purchase, while x is kept
        // as it stands.
        StorePlace::SetLocal(view->BuyGoldTran->transform(), {at.x, have == 1 ? -230.0f : -135.0f, 0.0f});
    }
    Show(view->EquipMessage, true);
    SetText(view->GoldeNUmeber1,
            have == 1 ? "<color=#00ff00>" + std::to_string(price) + "</color>" : std::to_string(price));
    Show(view->ItemMessage, false);
    SetItemMessageState(have);
}

void StoreMediator::SetItemMessageState(int have) {
    if (view == nullptr) return;
    if (have == 1) {
        Show(view->YuYueButton, false);
        Show(view->QuXiaoYuYueButton, false);
        return;
    }
    // The cancel button appears only for the reserved item. The test against -1 is needed because
    // both ids are -1 when nothing is selected and nothing is reserved.
    const bool reserved = CurrentSelectItemId != -1 && CurrentSelectItemId == NoteYuYueItemID;
    Show(view->YuYueButton, !reserved);
    Show(view->QuXiaoYuYueButton, reserved);
}

// ---- [Actions] ------------------------------------------------------------------------------------

void StoreMediator::BuyItem() {
    // The item on show is the one bought: a tree node or product shown in the panel, or the
    // grid's selection when the panel shows that.
    const int32_t id = shownItemId_ != -1 ? shownItemId_ : CurrentSelectItemId;
    const ItemBase* item = FindItem(id);
    if (item == nullptr) return;
    const ShopManager* shop = ShopManager::Instance();
    // For the selected cell the answer came with the press and sits in CanBuy. An item reached
    // another way, such as through the tree, has no such answer, so the shop is asked directly.
    const bool barred = id == CurrentSelectItemId ? !CanBuy : shop != nullptr && shop->HasOnlyOneItem(item);
    if (barred) {
        Refuse(kBarred, SelfWarole);
        return;
    }
    const HandleEnum kind = item->ItemType == ItemType_Enum::Ship ? HandleEnum::BuyShip : HandleEnum::BuyItem;
    SendSpecial(static_cast<int>(kind), id);
}

void StoreMediator::SellItem() {
    const ItemManagerForWarRole* bag = SelfWarole != nullptr ? SelfWarole->ItemManager.get() : nullptr;
    // An empty slot sends nothing. The request below carries the slot number and not an item id,
    // so of two equal items the chosen one is sold.
    if (CurrentBagItemIndex < 0 || bag == nullptr || bag->Slot(CurrentBagItemIndex) == nullptr) return;
    SendSpecial(static_cast<int>(HandleEnum::SellItem), CurrentBagItemIndex);
    // The panel closes at once, without waiting for the bag to report the sale.
    ShowItemMessage(nullptr, 0);
    SetCompositeButton(CompositeButtonState::None);
}

void StoreMediator::AddCoin() {
    // A test grant: only in a developer run.
    if (!DeveloperMode::Enabled()) return;
    const SceneObjSprite* scene = SceneObjSprite::Instance();
    // Without a server the coins are added to the own role directly; otherwise the grant is sent
    // as a request like a purchase.
    if (scene != nullptr && scene->NoServer) {
        if (SelfWarole != nullptr && SelfWarole->MyCurrency != nullptr)
            SelfWarole->MyCurrency->AddCoin(kGoldRequest);
        return;
    }
    SendSpecial(static_cast<int>(HandleEnum::AddCoin), kGoldRequest);
}

void StoreMediator::YuYueButtonEvent() {
    if (CurrentSelectItemId == -1) return;
    if (CurrentSelectItemId != NoteYuYueItemID) {
        // One item is noted as reserved at a time, so the old cell's mark goes before the id is
        // replaced. CellOf gives null when the old item is on another tab, and then there is no
        // mark to take off.
        if (StoreItemMediator* old = CellOf(NoteYuYueItemID)) old->SetYuYue(false);
        NoteYuYueItemID = CurrentSelectItemId;
    }
    Show(view->YuYueButton, false);
    Show(view->QuXiaoYuYueButton, true);
    RecommendMgr::GetInstance().SetYYItme(NoteYuYueItemID, true);
    if (StoreItemMediator* cell = CellOf(NoteYuYueItemID)) cell->SetYuYue(true);
}

void StoreMediator::QuXiaoYuYueButtonEvent() {
    if (NoteYuYueItemID != -1) {
        // The cell and RecommendMgr are told while the id is still stored; setting it to -1 first
        // would lose which item is meant.
        if (StoreItemMediator* cell = CellOf(NoteYuYueItemID)) cell->SetYuYue(false);
        RecommendMgr::GetInstance().SetYYItme(NoteYuYueItemID, false);
        NoteYuYueItemID = -1;
    }
    Show(view->YuYueButton, true);
    Show(view->QuXiaoYuYueButton, false);
}

void StoreMediator::SetCancelYuGouSignal(int itemId) {
    // A cancellation for some other item is ignored, and -1 is refused because it equals the
    // stored id when nothing is reserved.
    if (itemId == NoteYuYueItemID && itemId != -1) QuXiaoYuYueButtonEvent();
}

// Runs for each item that enters or leaves the bag. If it is the reserved one, the mark and the
// stored id are cleared; unlike QuXiaoYuYueButtonEvent, this does not call RecommendMgr.
void StoreMediator::CheckYuYue(int itemId) {
    if (itemId == NoteYuYueItemID && itemId != -1) {
        if (StoreItemMediator* cell = CellOf(NoteYuYueItemID)) cell->SetYuYue(false);
        NoteYuYueItemID = -1;
    }
    Show(view->YuYueButton, true);
    Show(view->QuXiaoYuYueButton, false);
}

// Redraws every bag slot and returns the store to a state with nothing selected. item is the one
// that was added or removed, or null when the redraw has another cause, and then no reservation is
// checked.
void StoreMediator::SetEquipBtnList(const ItemBase* item) {
    if (view == nullptr) return;
    const ItemManagerForWarRole* bag = SelfWarole != nullptr ? SelfWarole->ItemManager.get() : nullptr;
    for (size_t i = 0; i < view->EquipImageList.size(); ++i) {
        const ItemBase* held = bag != nullptr ? bag->Slot(static_cast<int32_t>(i)) : nullptr;
        StoreSprites::Set(view->EquipImageList[i],
                          held != nullptr ? StoreSprites::ItemAtlas(held->ItemType) : "Store",
                          held != nullptr ? std::string(held->IconName) : "touming");
    }
    // The changed bag may no longer hold what the panel shows, so the selection, the panel, the
    // side button and the slot frame are all cleared.
    SelectItem(-1, 0, false);
    ShowItemMessage(nullptr, 0);
    if (item != nullptr) CheckYuYue(item->ItemID);
    SetCompositeState(CompositeButtonState::Reset);
    SelectCurrentBagItem(-1, 0);
}

// Changes only the height; x stays as the prefab or an earlier move left it.
void StoreMediator::MoveTree(float y) {
    if (view == nullptr || view->CompositeMediator == nullptr) return;
    Transform* t = view->CompositeMediator->transform();
    StorePlace::SetLocal(t, {StorePlace::Local(t).x, y, 0.0f});
}

void StoreMediator::SetCompositeButton(CompositeButtonState s) {
    if (view == nullptr) return;
    // Reset only hides the button and leaves both stored states as they are; the caller in
    // SetCompositeState clears them itself.
    if (s == CompositeButtonState::Reset) {
        Show(view->CompositeButton, false);
        return;
    }
    // NoteCompositeState is a memory of one step. Selecting a weapon after None gives Equip with
    // None noted; opening the tree gives Back with Equip noted; closing passes the noted Equip
    // back in, so the button is Equip again with Back noted.
    NoteCompositeState = CompositeState;
    CompositeState = s;
    const auto caption = [this](const std::string& text, float spacing) {
        if (view->CompositeButtonText == nullptr) return;
        view->CompositeButtonText->SetText(text);
        view->CompositeButtonText->SetLineSpacing(spacing);
    };
    switch (s) {
        case CompositeButtonState::Equip: {
            Show(view->CompositeButton, true);
            caption(Text_hechengluxian, 1.0f);
            if (Composite != nullptr) Composite->ResetInfo();
            const ItemBase* selected = FindItem(CurrentSelectItemId);
            // The tree can put one of its other items in the panel. If the name shown is not that
            // of the selected item, the panel is set back to the selection.
            if (selected != nullptr &&
                (view->EquipNameText == nullptr || view->EquipNameText->text() != selected->ItemName))
                ShowItemMessage(selected, 0);
            if (view->CompositeJiantou != nullptr)
                view->CompositeJiantou->SetLocalEulerAngles(Vector3::zero());
            break;
        }
        case CompositeButtonState::Ship:
            Show(view->CompositeButton, true);
            caption(Text_jinengxiangqing, 1.0f);
            if (view->CompositeJiantou != nullptr)
                view->CompositeJiantou->SetLocalEulerAngles(Vector3::zero());
            break;
        case CompositeButtonState::Back:
            Show(view->CompositeButton, true);
            caption(Text_shouhui, 2.0f);
            // The turn by 180 degrees about y mirrors the arrow for the way back; the Equip and
            // Ship cases set it to zero again.
            if (view->CompositeJiantou != nullptr)
                view->CompositeJiantou->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
            break;
        case CompositeButtonState::None:
        case CompositeButtonState::Reset:
            Show(view->CompositeButton, false);
            break;
    }
}

void StoreMediator::SetCompositeButtonState(const ItemBase* item) {
    if (item == nullptr) {
        SetCompositeButton(CompositeButtonState::None);
        // SetCompositeButton has just noted the state before None, which would let a later Back
        // bring up a button for an item that is gone.
        NoteCompositeState = CompositeButtonState::None;
        return;
    }
    SetCompositeButton(item->ItemType == ItemType_Enum::Ship ? CompositeButtonState::Ship
                                                             : CompositeButtonState::Equip);
}

// Opens or closes what lies over the grid and then sets the button to match. Equip brings in the
// tree and Ship the skill panel, both in place of the centre part, while Back and Reset undo
// either.
void StoreMediator::SetCompositeState(CompositeButtonState s) {
    if (view == nullptr) return;
    switch (s) {
        case CompositeButtonState::None:
            break;
        case CompositeButtonState::Reset:
            // A bag change clears the selection and hides the button, so a tree left on show would
            // cover the grid with no "收回" to take it away: it goes with the side panel.
            Show(view->SkillInfoObj, false);
            if (view->CompositeMediator != nullptr &&
                StorePlace::Local(view->CompositeMediator->transform()).y != kTreeHidden)
                MoveTree(kTreeHidden);
            Show(view->CentreTrans, true);
            SetCompositeButton(CompositeButtonState::Reset);
            // Nothing is selected any more: the button has nothing to go back to.
            CompositeState = CompositeButtonState::None;
            NoteCompositeState = CompositeButtonState::None;
            break;
        case CompositeButtonState::Equip:
            MoveTree(kTreeShown);
            Show(view->CentreTrans, false);
            SetCompositeButton(CompositeButtonState::Back);
            break;
        case CompositeButtonState::Ship:
            Show(view->SkillInfoObj, true);
            Show(view->CentreTrans, false);
            SetCompositeButton(CompositeButtonState::Back);
            break;
        case CompositeButtonState::Back:
            // Both overlays are put away without asking which was open, so Back also works when
            // neither is.
            Show(view->SkillInfoObj, false);
            if (view->CompositeMediator != nullptr &&
                StorePlace::Local(view->CompositeMediator->transform()).y != kTreeHidden)
                MoveTree(kTreeHidden);
            Show(view->CentreTrans, true);
            // The noted state is the button from before the overlay opened, so the same item can
            // be opened again.
            SetCompositeButton(NoteCompositeState);
            break;
    }
}

// Hides the window but keeps its cells and bindings, so it can be shown again. Overlays are closed
// first, or they would still cover the grid at the next opening.
void StoreMediator::ReturnButtonEvent() {
    Debug::Log("关闭商店");
    SetCompositeState(CompositeButtonState::Back);
    if (view != nullptr) Show(view->gameObject(), false);
    if (!CloseEvt.empty()) {
        // The handlers are moved out before they run, so each runs once, and one that adds a new
        // handler neither disturbs this loop nor has it run in the same closing.
        std::vector<std::function<void()>> once;
        once.swap(CloseEvt);
        for (auto& fn : once) fn();
    }
}

void StoreMediator::SetScrollBar() {
    if (view != nullptr && view->StoreScrollBar != nullptr) view->StoreScrollBar->SetValue(0.0f);
}

void StoreMediator::Update() {
    if (view == nullptr || view->GoldText == nullptr || !Shown(view->gameObject())) return;
    // Alive compares the role with the registry without following the pointer, so it has to be
    // asked before MyCurrency is read.
    if (SelfWarole == nullptr || !roleLinks_.Alive() || SelfWarole->MyCurrency == nullptr) return;
    const std::string gold = std::to_string(SelfWarole->MyCurrency->Coin());
    // The text is written only when the amount differs, which spares the label an update on every
    // call.
    if (view->GoldText->text() != gold) view->GoldText->SetText(gold);
}

// ---- [Skills] -------------------------------------------------------------------------------------

void StoreMediator::SetShipSkillUI(int32_t unitId) {
    std::vector<std::string> ids;
    // The skill mode decides which table lists the ship's skills. In both modes the active skills
    // come first and the passive one is appended, so with three active skills it takes the fourth
    // row.
    if (SkillModule::Mode == SkillMode::Normal) {
        const UnitBase* row = UnitBaseManager::Instance().GetItem(unitId);
        if (row == nullptr || row->EquipSkills.empty()) return;
        DataUtil::SetArray(row->EquipSkills, ids);
        ids.push_back(std::to_string(row->PassiveSkill));
    } else if (SkillModule::Mode == SkillMode::MixSkill) {
        const UnitSkill* row = UnitSkillManager::Instance().GetItem(unitId);
        if (row == nullptr || row->ActiveSkill.empty()) return;
        DataUtil::SetArray(row->ActiveSkill, ids);
        ids.push_back(row->PassiveSkill);
    } else {
        return;
    }
    SetShipSkillUIInfo(ids);
}

void StoreMediator::SetShipSkillUIInfo(const std::vector<std::string>& ids) {
    if (view == nullptr) return;
    // All four rows are visited even when fewer skills exist, so that rows filled for the last
    // ship are hidden. A text that is not a number, or an id without a table row, hides its row as
    // well.
    for (size_t i = 0; i < 4; ++i) {
        GameObject* row = i < view->skillitems.size() ? view->skillitems[i] : nullptr;
        StoreSkillInfoItemMediator* entry = i < SkillInfoMediators.size() ? SkillInfoMediators[i] : nullptr;
        int id = 0;
        const SkillBase* skill =
            i < ids.size() && ParseInt(ids[i], id) ? SkillBaseManager::Instance().GetItem(id) : nullptr;
        if (i >= ids.size() || skill == nullptr) {
            Show(row, false);
            if (entry != nullptr) Show(entry->gameObject(), false);
            continue;
        }
        if (i < view->SkillTextList.size()) SetText(view->SkillTextList[i], skill->Name);
        std::vector<std::string> stages;
        DataUtil::SetArray(skill->StageID, stages);
        int stageId = 0;
        // The icon is that of the skill's first stage, since the skill row itself is read only for
        // its name and its stage list.
        const SkillStage* stage = !stages.empty() && ParseInt(stages.front(), stageId)
                                      ? SkillStageManager::Instance().GetItem(stageId)
                                      : nullptr;
        const std::string icon = stage != nullptr ? stage->Icon : std::string();
        Show(row, true);
        if (i < view->SkillImageList.size())
            StoreSprites::Set(view->SkillImageList[i], StoreSprites::kStore, icon);
        if (entry != nullptr) {
            Show(entry->gameObject(), true);
            entry->SetInfo(*skill, icon);
        }
    }
}

// ---- [Lines] --------------------------------------------------------------------------------------

LineItemMove* StoreMediator::GetLine() {
    if (!StoreItemLinePool) return nullptr;
    LineItemMove* line = StoreItemLinePool->GetInstance();
    if (line == nullptr) return nullptr;
    line->StoreClass = this;
    Show(line->gameObject(), true);
    // The segment is listed at once, so that ReturnLines finds it even if the caller does nothing
    // more with it.
    StoreItemLineList.push_back(line);
    if (view->StoreItemParentParent != nullptr)
        line->transform()->SetParent(view->StoreItemParentParent->transform(), false);
    // The first cell is a preliminary target; DrawLines puts its own two cells in place.
    line->target = !StoreItemMediatorItems.empty() ? StoreItemMediatorItems.front()->transform() : nullptr;
    return line;
}

void StoreMediator::ReturnLines() {
    for (LineItemMove* line : StoreItemLineList) {
        // The flags are cleared before the segment goes back, so the next user does not receive it
        // with an old piece still set.
        line->ClearFlags();
        Show(line->gameObject(), false);
        if (StoreItemLinePool) StoreItemLinePool->ReturnInstance(line);
    }
    StoreItemLineList.clear();
}

// Joins cell a on the left with cell b on the right. If either is null, as for an item without a
// cell on this tab, nothing is drawn, which lets ShowLine pass the results of its search on
// unchecked.
void StoreMediator::DrawLines(Transform* a, Transform* b) {
    if (a == nullptr || b == nullptr) return;
    const auto segment = [this, a, b](float posX, int piece, Vector3 scale) {
        LineItemMove* line = GetLine();
        if (line == nullptr) return;
        line->PosX = posX;
        line->target = a;
        line->target2 = b;
        // A segment is exactly one of three pieces, so the old flags go before one is set. Adjust
        // comes last, when targets, flag and scale are all in place.
        line->ClearFlags();
        (piece == 1 ? line->Line1 : piece == 2 ? line->Line2 : line->Line3) = true;
        line->transform()->SetLocalScale(scale);
        line->Adjust();
    };
    const float ay = StorePlace::Local(a).y, by = StorePlace::Local(b).y;
    // Cells of the same row have the same y, and a single level piece joins them.
    if (ay == by) {
        segment(225.5f, 1, {55, 1, 1});
        return;
    }
    // Cells of different rows need a level piece, a vertical one and another level piece; the
    // level ones lie 14 to either side of the vertical at 225.5. For cells 120 apart the vertical
    // piece is scaled by 120 / 3 + 1 = 41, and abs makes the direction irrelevant.
    segment(211.5f, 1, {27, 1, 1});
    segment(225.5f, 2, {3, std::abs(by - ay) / 3.0f + 1.0f, 1});
    segment(239.5f, 3, {27, 1, 1});
}

void StoreMediator::ShowLine(StoreItemMediator* selected) {
    // Old lines go back first, so the new ones can reuse them and a selected item without a recipe
    // ends with none.
    ReturnLines();
    if (selected == nullptr) return;
    const ItemBase* item = FindItem(selected->ItemID);
    if (item == nullptr) return;
    const auto cell = [this](int32_t id) -> Transform* {
        StoreItemMediator* c = CellOf(id);
        return c != nullptr ? c->transform() : nullptr;
    };
    // The parts of an item, a second id equal to the first counted once.
    const auto parts = [](const ItemBase& of) {
        std::vector<int> ids;
        for (size_t i = 0; i < of.PartEquip.size(); ++i) {
            if (i == 1 && of.PartEquip[1] == of.PartEquip[0]) break;
            ids.push_back(of.PartEquip[i]);
        }
        return ids;
    };
    Transform* self = selected->transform();
    // From a level 3 item the lines run back over two steps: to its level 2 parts and from those
    // to their own parts. Parts of another level are skipped, because a line spans just one column
    // step.
    if (item->ItemLevel == 3) {
        for (int p : parts(*item)) {
            const ItemBase* part = FindItem(p);
            if (part == nullptr || part->ItemLevel != 2) continue;
            DrawLines(cell(p), self);
            for (int q : parts(*part)) DrawLines(cell(q), cell(p));
        }
    } else if (item->ItemLevel == 2) {
        // A level 2 item stands in the middle column, so it is joined to its products on the right
        // and to its parts on the left.
        for (int f : item->FinishedEquip) DrawLines(self, cell(f));
        for (int p : parts(*item)) DrawLines(cell(p), self);
    } else if (item->ItemLevel == 1) {
        // From a level 1 item the lines run forward: to each level 2 product and from there to
        // whatever that product is used in. A product that is not level 2 is passed over along
        // with everything made from it.
        for (int f : item->FinishedEquip) {
            const ItemBase* product = FindItem(f);
            if (product == nullptr || product->ItemLevel != 2) continue;
            DrawLines(self, cell(f));
            for (int g : product->FinishedEquip) DrawLines(cell(f), cell(g));
        }
    }
}

}  // namespace naval
