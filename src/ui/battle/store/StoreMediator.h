#pragma once

// The in-battle store of the own hero. It shows the battle's state (the own
// bag, gold and the store's catalogue) and never changes it: a purchase, a
// sale or a gold request leaves as a special input record, which every client
// applies on the same logic frame; the window follows the result through the
// own bag's events.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "platform/di/Pool.h"
#include "ui/battle/store/StoreEnums.h"
#include "ui/battle/store/StoreLinks.h"
#include "ui/battle/store/StoreSignals.h"

namespace naval {

class CompositeRectMediator;
class GameObject;
class ItemBase;
class LineItemMove;
class ShopItemBGMove;
class StoreItemMediator;
class StoreItemView;
class StoreSkillInfoItemMediator;
class StoreView;
class Transform;
class WarRole;

// Puts a window last in its layer and its layer last among the HUD's layers.
void RaiseWindow(Component* view);

class StoreMediator final : public WindowMediator {
  public:
    static constexpr const char* kInCombat = "脱离战斗后可使用商店";
    static constexpr const char* kBarred = "此物品禁止购买";
    static constexpr int32_t kGoldRequest = 5000;

    SetRecommendSignal* setRecommendSignal = nullptr;
    ::naval::SetCancelYuGouSignal* pSetCancelYuGouSignal = nullptr;
    RoleInitSignal* roleInitSignal = nullptr;
    std::vector<std::function<void()>> CloseEvt;
    int listlength = 0;
    std::vector<const ItemBase*> LevelItems1, LevelItems2, LevelItems3;
    std::string Text_jinengxiangqing = "技能详情";
    std::string Text_hechengluxian = "合成路线";
    std::string Text_shouhui = "收回";
    StoreView* view = nullptr;
    ShopUIState UIState = ShopUIState::Recommend;
    std::vector<StoreItemView*> AllStoreItems;
    std::vector<StoreItemView*> WorkStoreItems;
    std::vector<StoreItemMediator*> StoreItemMediatorItems;
    std::vector<const ItemBase*> ShipConfigList, WeaponConfigList, EquipConfigList, SailConfigList;
    std::vector<const ItemBase*> RecommendItemList;
    const GameObject* StoreItemObj = nullptr;
    WarRole* SelfWarole = nullptr;
    int32_t CurrentSelectItemId = -1;
    bool CanBuy = true;
    int32_t CurrentBagItemIndex = -1;
    int32_t NoteYuYueItemID = -1;
    CompositeButtonState CompositeState = CompositeButtonState::None;
    CompositeButtonState NoteCompositeState = CompositeButtonState::Back;
    std::vector<ShopItemBGMove*> kuangkuangkuangList;
    std::unique_ptr<Pool<LineItemMove>> StoreItemLinePool;
    std::vector<LineItemMove*> StoreItemLineList;
    CompositeRectMediator* Composite = nullptr;
    std::vector<StoreSkillInfoItemMediator*> SkillInfoMediators;

    static inline StoreMediator* Instance = nullptr;

    // ---- Entry points of other windows ----------------------------------------------------------
    // The store button: outside combat (or inside an own-camp region) opens the store when the
    // own bag allows it; in combat, or without an own unit, shows the refusal and opens nothing.
    // True when the store opened.
    static bool OpenFromGoldButton();
    // Queues the purchase of a catalogue item for the own player (a ship purchase for a ship).
    // False (nothing queued) for an id that names no item or without an input collector.
    static bool QueuePurchase(int32_t itemId);
    // Whether the own hero may use the store now.
    static bool OutOfCombat(const WarRole* self);

    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::BattleContextView; }
    void OnRegister() override;
    void OnRemove() override;
    // Drawn above the rest of the HUD (the minimap, the panels opened after its layer was made).
    void OnShow() override;
    void OnHide() override {}

    // ---- Tabs and the grid ------------------------------------------------------------------------
    void LeftButtonEvent(int tab) { SetUIState(static_cast<ShopUIState>(tab)); }
    void SetUIState(ShopUIState tab);
    void SetLeftButtonImage(int tab);
    void SetRecommendItemList(const std::vector<int>& ids);
    void InitilItem(const std::vector<const ItemBase*>& items, int update);
    void UpdateUIState();
    const std::vector<const ItemBase*>* TabList(ShopUIState tab) const;
    // Cells of a grid whose columns hold n1, n2 and n3 items (the last row ends at its last
    // filled column).
    static int CellCount(size_t n1, size_t n2, size_t n3);
    // The items of a tab's category, table order, without those not sold (price -1).
    static std::vector<const ItemBase*> Category(const std::vector<const ItemBase*>& all, ItemType_Enum type);

    // ---- Selection and the detail panel -----------------------------------------------------------
    void SelectItem(int32_t itemid, int reset, bool barred);
    void SelectCurrentBagItem(int index, int reset);
    void ShowItemMessage(const ItemBase* item, int have);
    void SetItemMessageState(int have);
    // The item the detail panel shows for purchase (-1: none); a purchase buys it.
    int32_t ShownItemId() const { return shownItemId_; }

    // ---- Actions ----------------------------------------------------------------------------------
    void BuyItem();
    void SellItem();
    void AddCoin();
    void YuYueButtonEvent();
    void QuXiaoYuYueButtonEvent();
    void SetCancelYuGouSignal(int itemId);
    void CheckYuYue(int itemId);
    void SetEquipBtnList(const ItemBase* item);
    void SetCompositeButton(CompositeButtonState s);
    void SetCompositeButtonState(const ItemBase* item);
    void SetCompositeState(CompositeButtonState s);
    void CompositeButtonOnClickEvent() { SetCompositeState(CompositeState); }
    void ReturnButtonEvent();
    void SetScrollBar();

    // ---- Ship skills and recipe lines -------------------------------------------------------------
    void SetShipSkillUI(int32_t unitId);
    void SetShipSkillUIInfo(const std::vector<std::string>& ids);
    void ShowLine(StoreItemMediator* selected);
    void DrawLines(Transform* a, Transform* b);
    LineItemMove* GetLine();
    void ReturnLines();

    StoreItemMediator* CellOf(int32_t itemId) const;
    const ItemBase* FindItem(int32_t id) const;

  protected:
    void Update() override;

  private:
    StoreItemView* GetStoreItemView();
    void BindRole();
    void BindUnit();
    void BindButtons();
    void ClearButtons();
    void MoveTree(float y);
    int32_t MyPlayerId() const;
    void SendSpecial(int kind, int32_t param) const;

    ListenerId recommendListener_ = 0;
    ListenerId cancelListener_ = 0;
    ListenerId roleInitListener_ = 0;
    StoreLinks roleLinks_;
    StoreLinks unitLinks_;
    int32_t shownItemId_ = -1;
};

}  // namespace naval
