/*
 * Fills the view's fields by looking up the window's controls by name, and hands the view type to
 * the window registration. Containers are found first and kept as local transforms, and the
 * controls inside them are searched beneath those, so a statement that uses a container must stay
 * below the one that finds it. A container that is not found leaves its dependants null instead of
 * stopping the pass. List entries are added even when null, which ties an index to the same tab,
 * slot or row.
 */
#include "ui/battle/store/StoreView.h"

#include "app/windows/WindowRegistration.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/CompositeRectView.h"
#include "ui/battle/store/StoreSkillInfoItemView.h"
#include "ui/battle/store/VerticalScrollRect.h"

namespace naval {

namespace {
// Passes a missing object on as a null transform, so a lookup result can be converted without a
// check at the call site.
Transform* T(GameObject* go) {
    return go != nullptr ? go->transform() : nullptr;
}
}  // namespace

// The pass can be repeated: single fields are overwritten and each list is cleared before it is
// refilled. Without the clears, a second run would leave twelve tabs instead of six, with the old
// pointers at the front.
void StoreView::init() {
    ReturnButton = GetControl<GameObject>("ReturnButton");
    GoldText = GetControl<Text>("GoldText");
    Transform* centreParent = T(GetControl<GameObject>("ParentCentre", T(GetControl<GameObject>("Parent"))));
    LeftBtnList.clear();
    LeftImageList.clear();
    LeftTextList.clear();
    LeftText1List.clear();
    // Each name adds one entry to all four lists, null or not. If only WeaponButton is missing,
    // index 2 is null in all four and index 3 still means DurableButton.
    for (const char* name : kTabNames) {
        GameObject* tab = centreParent != nullptr ? GetControl<GameObject>(name, centreParent) : nullptr;
        LeftBtnList.push_back(tab);
        LeftImageList.push_back(tab != nullptr ? tab->GetComponent<Image>() : nullptr);
        LeftTextList.push_back(tab != nullptr ? GetControl<GameObject>("Text", tab->transform()) : nullptr);
        LeftText1List.push_back(tab != nullptr ? GetControl<GameObject>("Text_1", tab->transform())
                                               : nullptr);
    }
    Transform* equipment = T(GetControl<GameObject>("Equipment"));
    EquipBtnList.clear();
    EquipImageList.clear();
    EquipItemList.clear();
    // Slot names count from 1 and the lists from 0, so EquipImage_1 lands at index 0 and
    // EquipImage_6 at index 5.
    for (int i = 1; i <= 6; ++i) {
        GameObject* slot = equipment != nullptr
                               ? GetControl<GameObject>("EquipImage_" + std::to_string(i), equipment)
                               : nullptr;
        EquipBtnList.push_back(slot != nullptr ? GetControl<GameObject>("ImageBG", slot->transform())
                                               : nullptr);
        EquipImageList.push_back(slot != nullptr ? GetControl<Image>("IconImage", slot->transform())
                                                 : nullptr);
    }
    // These controls are searched under the equipment container itself, not under the numbered
    // slots, and keep the order of kBagNames.
    for (const char* name : kBagNames)
        EquipItemList.push_back(equipment != nullptr ? GetControl<GameObject>(name, equipment) : nullptr);
    GameObject* allItem = centreParent != nullptr ? GetControl<GameObject>("AllItem", centreParent) : nullptr;
    LineParent = allItem != nullptr ? GetControl<RectTransform>("LineParent", allItem->transform()) : nullptr;
    // The rect of AllItem itself, whereas LineParent and StoreItemParent are controls found
    // beneath it.
    StoreItemParentParent = allItem != nullptr ? allItem->GetComponent<RectTransform>() : nullptr;
    StoreItemParent =
        allItem != nullptr ? GetControl<RectTransform>("AllItemParent", allItem->transform()) : nullptr;
    ItemMessage = GetControl<GameObject>("ItemMessage");
    // Must be set before the scrollbar just below and the scroll component at the end of the pass,
    // since both are searched beneath it.
    CentreTrans = centreParent != nullptr ? GetControl<GameObject>("Centre", centreParent) : nullptr;
    StoreScrollBar =
        CentreTrans != nullptr ? GetControl<Scrollbar>("ChatScrollbar", CentreTrans->transform()) : nullptr;
    EquipMessage = GetControl<GameObject>("EquipMessage");
    // The two message panels reuse control names such as SellButton and BuyButton, so every lookup
    // below passes the panel it means.
    Transform* equipPanel = T(EquipMessage);
    Transform* shipPanel = T(ItemMessage);
    BuyGoldTran = equipPanel != nullptr ? GetControl<RectTransform>("BuyGoldTran", equipPanel) : nullptr;
    // Narrows the search to the price line, so BuyGoldTran has to be set first. When it is null,
    // only the image and the number beneath it stay null; the other controls of the equipment
    // panel are still looked up.
    Transform* priceLine = BuyGoldTran != nullptr ? BuyGoldTran->transform() : nullptr;
    BuyGoldImage = priceLine != nullptr ? GetControl<Image>("BuyGoldImage", priceLine) : nullptr;
    BoatNameText = shipPanel != nullptr ? GetControl<Text>("BoatNameText", shipPanel) : nullptr;
    BoatLocationTextOne = shipPanel != nullptr ? GetControl<Text>("BoatLocationTextOne", shipPanel) : nullptr;
    BoatMessageText = shipPanel != nullptr ? GetControl<Text>("BoatMessageText", shipPanel) : nullptr;
    // The same control name is looked up under two parents: GoldeNUmeber1 is the one in the
    // equipment panel's price line, GoldeNUmeber the one in the ship panel.
    GoldeNUmeber1 = priceLine != nullptr ? GetControl<Text>("GoldeNUmeber", priceLine) : nullptr;
    GoldeNUmeber = shipPanel != nullptr ? GetControl<Text>("GoldeNUmeber", shipPanel) : nullptr;
    YuYueButton = equipPanel != nullptr ? GetControl<GameObject>("YuYueButton", equipPanel) : nullptr;
    QuXiaoYuYueButton =
        equipPanel != nullptr ? GetControl<GameObject>("QuXiaoYuYueButton", equipPanel) : nullptr;
    BuyButton = equipPanel != nullptr ? GetControl<GameObject>("BuyButton", equipPanel) : nullptr;
    EquipmentCaseButton =
        equipment != nullptr ? GetControl<GameObject>("EquipmentCaseButton", equipment) : nullptr;
    SellButton = shipPanel != nullptr ? GetControl<GameObject>("SellButton", shipPanel) : nullptr;
    SellButton_Equip = equipPanel != nullptr ? GetControl<GameObject>("SellButton", equipPanel) : nullptr;
    ItemBuyButton = shipPanel != nullptr ? GetControl<GameObject>("BuyButton", shipPanel) : nullptr;
    EquipNameText = equipPanel != nullptr ? GetControl<Text>("EquipNameText", equipPanel) : nullptr;
    EquipMessageTextEq = equipPanel != nullptr ? GetControl<Text>("EquipMessageText", equipPanel) : nullptr;
    skillitems.clear();
    SkillImageList.clear();
    SkillTextList.clear();
    for (int i = 1; i <= 4; ++i) {
        // The space and the brackets are part of the control name: the first row is "ROne (1)" and
        // goes to index 0.
        GameObject* row = shipPanel != nullptr
                              ? GetControl<GameObject>("ROne (" + std::to_string(i) + ")", shipPanel)
                              : nullptr;
        skillitems.push_back(row);
        SkillImageList.push_back(row != nullptr ? GetControl<Image>("Image", row->transform()) : nullptr);
        SkillTextList.push_back(row != nullptr ? GetControl<Text>("Text", row->transform()) : nullptr);
    }
    CompositeButton = GetControl<GameObject>("CompositeButton");
    CompositeButtonText =
        CompositeButton != nullptr ? GetControl<Text>("ButtonText", CompositeButton->transform()) : nullptr;
    GameObject* arrow =
        CompositeButton != nullptr ? GetControl<GameObject>("Image", CompositeButton->transform()) : nullptr;
    CompositeJiantou = T(arrow);
    SkillInfoObj = GetControl<GameObject>("SkillInfo");
    SkillInfoItem.clear();
    // A missing SkillInfo still yields four entries, all null, so the list has the same length
    // either way.
    for (int i = 1; i <= 4; ++i)
        SkillInfoItem.push_back(SkillInfoObj != nullptr
                                    ? GetControl<StoreSkillInfoItemView>("SkillItem_" + std::to_string(i),
                                                                         SkillInfoObj->transform())
                                    : nullptr);
    CompositeMediator = GetControl<CompositeRectView>("CompositeInfo");
    // Fetched from the assets by path, not from the window's controls, so it does not depend on
    // any container above.
    kuangkuangkuang = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/ShopItemBG");
    VerticalScrollRectClass = CentreTrans != nullptr
                                  ? GetControl<VerticalScrollRect>("ChatScrollRect", CentreTrans->transform())
                                  : nullptr;
}

void StoreView::RegisterType() {
    RegisterWindowView<StoreView>();
}

}  // namespace naval
